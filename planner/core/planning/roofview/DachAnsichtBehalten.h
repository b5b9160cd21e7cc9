#pragma once
// What a redraw of the roof view takes over from the drawing before it: the
// building and the roof (structure) while the house and the scale are the
// same, and each module, rail and holder drawn with the same values, so that
// deleting one module redraws that module and the rails and holders the
// re-plan changed, not the whole roof. Whatever a full redraw would show is
// shown: an item is only taken over when every value it is drawn from is
// part of its key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADEntity.h"
#include "planner/core/planning/roofview/DachAnsicht.h"

class TUniversalObject;

namespace cad {
class TCAD_Document;
class TUniversalCADObject;
}  // namespace cad

namespace planner::planning {

// The values one item is drawn from.
struct TZeichenSchluessel {
  std::array<double, 9> Werte{};
  bool operator==(const TZeichenSchluessel& other) const;
};

// Items drawn last time, in drawing order, found again by key.
class TSchluesselTabelle {
 public:
  // The keys of the last drawing; the table finds each one once.
  void Setze(std::vector<TZeichenSchluessel> schluessel);
  // The index of an unused item of that key, now used; -1 for none.
  std::int32_t Finde(const TZeichenSchluessel& key);
  const std::vector<TZeichenSchluessel>& Schluessel() const { return schluessel_; }

 private:
  std::vector<TZeichenSchluessel> schluessel_;
  std::vector<std::int32_t> plaetze_;  // open addressing: index + 1, 0 empty
  std::vector<bool> benutzt_;
  std::size_t naechster_ = 0;  // the old order is tried first
};

// The entity groups of one group, one per item (modules, rails).
class TBehalteneGruppen {
 public:
  // Sets the group's entity groups from index Kopf on aside; they were drawn
  // with the keys noted last time (none kept when the counts differ).
  void Beginne(cad::TCAD_Document& doc, cad::TUniversalCADObject* group, std::int32_t kopf, bool behalten);
  // The item's entity group of last time, appended again and made current;
  // none: it is drawn anew.
  cad::TUniversalCADObject* Nimm(cad::TCAD_Document& doc, const TZeichenSchluessel& key);
  // The item drawn, taken over or new, in order.
  void Merke(const TZeichenSchluessel& key) { neu_.push_back(key); }
  // Frees what was not taken over; the noted keys are the next drawing's.
  void Ende();

 private:
  TSchluesselTabelle alt_;
  std::vector<TZeichenSchluessel> neu_;
  std::vector<std::unique_ptr<cad::TUniversalCADObject>> beiseite_;
  cad::TUniversalCADObject* group_ = nullptr;
};

// The entities of one entity group, a run of them per item (holders).
class TBehalteneEintraege {
 public:
  void Beginne(cad::TUniversalCADObject* entityGroup, bool behalten);
  // Appends the item's entities of last time again; false: it is drawn anew.
  bool Nimm(const TZeichenSchluessel& key);
  // The item drawn with its entities from index Vorher of the list on.
  void Merke(const TZeichenSchluessel& key, std::int32_t vorher);
  void Ende();

 private:
  TSchluesselTabelle alt_;
  std::vector<std::int32_t> altAnfang_, altAnzahl_;
  std::vector<TZeichenSchluessel> neu_;
  std::vector<std::int32_t> neuAnzahl_;
  std::vector<std::unique_ptr<cad::TCAD_Entity>> beiseite_;
  cad::TUniversalCADObject* group_ = nullptr;
};

struct TDachAnsichtBehalten {
  // The house as last drawn (its stored bytes) and the scale it was drawn at.
  std::vector<std::uint8_t> Haus;
  std::int32_t ScaleFactor = 0;
  // The groups of the model after the last full redraw, in order, with how
  // they were shown and picked then.
  struct TGruppe {
    cad::TUniversalCADObject* Knoten;
    bool Sichtbar;
    bool Waehlbar;
  };
  std::vector<TGruppe> Gruppen;
  // The document's reset count then: another reset has freed those nodes.
  std::uint32_t Resets = 0;
  bool Gueltig = false;

  TBehalteneGruppen Panels, Rails, XRails, HalterGruppen;
  TBehalteneEintraege Halter, EndHalter;
  // True while a redraw takes over what it can.
  bool Aktiv = false;
};

// The stored bytes of an object, to tell whether it changed.
std::vector<std::uint8_t> Abbild(const TUniversalObject* object);

}  // namespace planner::planning
