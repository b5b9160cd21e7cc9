/*
 * Turns short brace-written records into real article lists, so a test states just the fields it
 * cares about and the defaults fill the rest. Each record becomes one new list item in the order
 * given, written through the list classes' own setters. The planning object sits in a list of its
 * own, whose serialized bytes a test can take before and after a call and compare.
 */
#pragma once
// Small article lists and a German text table for the Quarn and Vorn
// parameter forms, and a plan whose store stream shows any change.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/UniList.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBQuarnBlech_.h"

namespace planner::planning::testing {

// An id outside the table gives an empty string, not an error.
inline std::string DeutscherText(int32_t id) {
  static const std::map<int32_t, std::string> texte{
      {1000086, "Keins"},
      {1000122, "Standard Sogsicherung Mitte"},
      {1000123, "Alternative Sogsicherung Mitte L=6cm"},
      {1000124, "Sogsicherung durchgehend"},
  };
  const auto it = texte.find(id);
  return it == texte.end() ? std::string() : it->second;
}

struct Blech {
  std::string name;
  TBlechTyp typ;
  double laenge = 0;
  std::string linien = "1";     // membership set 10106
  int system = 1;               // system code 10098
  const char* regionen = nullptr;  // country set 10105; nil: field missing
  bool aktiv = true;
};

inline TUniversalObject* AddBlech(TQuarnBleche& list, const Blech& b) {
  TUniversalObject* item = TQuarnBleche::NewItem(list);
  TQuarnBleche::SetItemNo(item, b.name);
  TQuarnBleche::SetDescription_DEU(item, b.name);
  // The English text differs from the German one, so a test can tell which language a form has
  // read.
  TQuarnBleche::SetDescription_ENG(item, b.name + " (en)");
  TQuarnBleche::SetBlechTyp(item, b.typ);
  TQuarnBleche::SetLength(item, b.laenge);
  TQuarnBleche::SetAttachmentSystem(item, article::ParseAttachmentSystemSet(b.linien));
  TQuarnBleche::SetArtikelZugehoerigkeit(item, b.system);
  // A null pointer skips the setter, so the field is never written; an empty string would still be
  // written.
  if (b.regionen) TQuarnBleche::SetArtikelregionen(item, b.regionen);
  TQuarnBleche::SetIsActive(item, b.aktiv);
  return item;
}

inline std::unique_ptr<TQuarnBleche> Bleche(const std::vector<Blech>& bleche) {
  auto list = std::make_unique<TQuarnBleche>();
  for (const Blech& b : bleche) AddBlech(*list, b);
  return list;
}

struct Adapter {
  std::string name;
  int typ;
  int system = 1;
};

inline std::unique_ptr<TLumoraHooks> Adapterliste(const std::vector<Adapter>& adapter) {
  auto list = std::make_unique<TLumoraHooks>();
  for (const Adapter& a : adapter) {
    TUniversalObject* item = TLumoraHooks::NewItem(*list);
    TLumoraHooks::SetItemNo(item, a.name);
    TLumoraHooks::SetDescription_DEU(item, a.name);
    TLumoraHooks::SetTyp(item, a.typ);
    TLumoraHooks::SetArtikelZugehoerigkeit(item, a.system);
    TLumoraHooks::SetForHolzUnterkonstruktion(item, true);
  }
  return list;
}

// A planning object alone in its list; Stream() shows every change of it.
struct PlanObjekt {
  // Must stay declared before plan: members are initialised in declaration order, and plan is
  // created inside this list.
  TUniversalList liste;
  TUniversalObject* plan = liste.Add(nullptr, 100000, "Planung");
  // The arguments are the same on each call, so they cannot be the cause of a difference between
  // two streams.
  std::vector<uint8_t> Stream() { return liste.SerializeForSave("", 17); }
};

}  // namespace planner::planning::testing
