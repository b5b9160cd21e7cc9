/*
 * Prepares a plan for the construction and afterwards condenses the calculated utilisations into
 * one proof state. InitPlanungsListen has to run before anything is written into the child lists.
 * After the calculation SetzeBereichNachweise turns the utilisations of a zone into flags, and
 * BerechneNachgewiesen reads those flags to write the state of the configuration.
 * EntzieheNachweisBeiEntferntenModulen comes last: it only ever lowers the state to 0, and a later
 * BerechneNachgewiesen would overwrite that.
 */
#include "statics/model/PlanungsInit.h"

#include <array>

#include "objectstore/UniList.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace statics {

namespace {

// Key under which a child is looked up later, and the name it receives when it is created.
struct TKind {
  int32_t Key;
  const char* Name;
};

// In the order in which a fresh plan receives them.
constexpr std::array<TKind, 18> kPlanungsListen{{
    {plan::kKindModulkoords, "Modulkoords"},
    {plan::kKindModulStraenge, "ModulStraenge"},
    {plan::kKindSchienen, "Schienen"},
    {plan::kKindAdapterList, "AdapterList"},
    {plan::kKindBlechList, "BlechList"},
    {plan::kKindDeletedModule, "DeletedModule"},
    {plan::kKindPVFeldSize, "PVFeldSize"},
    {plan::kKindRutschsicherungen, "Rutschsicherungen"},
    {plan::kKindToteBereiche, "ToteBereiche"},
    {plan::kKindKreuzschienen, "Kreuzschienen"},
    {plan::kKindStueckliste, "Stueckliste"},
    {plan::kKindSchienenverbinder, "Schienenverbinder"},
    {plan::kKindBeschriftungen, "Beschriftungen"},
    {plan::kKindTraufStuecke, "TraufStuecke"},
    {plan::kKindFirstStuecke, "FirstStuecke"},
    {plan::kKindSeitenSogsicherung, "SeitenSogsicherung"},
    {plan::kKindMittenSogsicherung, "MittenSogsicherung"},
    {plan::kKindModulFelder, "ModulFelder"},
}};

bool Ueber1(const TUniversalObject* zone, int32_t id) { return ReadShortDouble(zone, id) > 1.0; }

}  // namespace

void InitPlanungsListen(TUniversalObject* plan) {
  if (!plan) return;
  TUniversalList* kinder = plan->ProvideChildren();
  for (const TKind& k : kPlanungsListen) {
    // A child that is already there is left out completely, so a second call on the same plan adds
    // nothing.
    if (kinder->FindByKey(k.Key, true)) continue;
    // The module fields draw their id from the whole tree, the others from the plan's list.
    TUniversalList* idWurzel = k.Key == plan::kKindModulFelder ? nullptr : kinder;
    TUniversalObject* kind = kinder->Add(idWurzel, k.Key, k.Name);
    if (!kind) continue;
    // This child carries values of its own instead of items, hence a property list and no child
    // list.
    if (k.Key == plan::kKindPVFeldSize) {
      kind->ProvideShortPropertyList();
    } else {
      kind->ProvideChildren();
    }
  }
}

void SetzeBereichNachweise(TUniversalObject* zone) {
  if (!zone) return;
  // Four utilisations share this one flag, and a single excess is enough: 0.80, 1.02, 0.50 and 0
  // give false. The flags below depend on one utilisation each.
  SetBereichNachweisBefestiger(zone, !(Ueber1(zone, plan::kAuslastungBefestiger) ||
                                       Ueber1(zone, plan::kAuslastungHakenSchub) ||
                                       Ueber1(zone, plan::kAuslastungHakenZug) ||
                                       Ueber1(zone, plan::kAuslastungHakenInteraktion)));
  SetBereichNachweisSpannungSchiene(zone, !Ueber1(zone, plan::kAuslastungSpannungSchiene));
  SetBereichNachweisDurchbiegungSchiene(zone, !Ueber1(zone, plan::kAuslastungDurchbiegungSchiene));
  SetBereichNachweisKragarmSchiene(zone, !Ueber1(zone, plan::kAuslastungKragarmSchiene));
  SetBereichNachweisSchienenanschluss(zone, !Ueber1(zone, plan::kAuslastungSchienenanschluss));
  SetBereichNachweisSpannungKreuzschiene(zone, !Ueber1(zone, plan::kAuslastungSpannungKreuzschiene));
  SetBereichNachweisDurchbiegungKreuzschiene(zone, !Ueber1(zone, plan::kAuslastungDurchbiegungKreuzschiene));
  SetBereichNachweisKragarmKreuzschiene(zone, !Ueber1(zone, plan::kAuslastungKragarmKreuzschiene));
}

namespace {

// A missing rail or row child does not count as incomplete; only one that exists with too little
// in it does. A single rail strand fails, two pass, and one module row is enough.
bool KonstruktionVollstaendig(const TUniversalObject* konfiguration) {
  if (!GetModultyp(konfiguration)) return false;
  const TUniversalObject* schienen = FindKind(konfiguration, plan::kKindSchienen);
  if (schienen && GetAnzahlStraenge(schienen) < 2) return false;
  const TUniversalObject* reihen = FindKind(konfiguration, plan::kKindModulStraenge);
  if (reihen && (!reihen->Children() || reihen->Children()->Count() < 1)) return false;
  return true;
}

// Relies on the flags as SetzeBereichNachweise left them, so that has to run after the last change
// to a utilisation. The four adapter utilisations have no flag and are therefore compared here
// directly.
bool BereichBestanden(const TUniversalObject* zone) {
  const bool nachweise = GetBereichNachweisBefestiger(zone) && GetBereichNachweisSpannungSchiene(zone) &&
                         GetBereichNachweisDurchbiegungSchiene(zone) && GetBereichNachweisKragarmSchiene(zone) &&
                         GetBereichNachweisSchienenanschluss(zone) && GetBereichNachweisSpannungKreuzschiene(zone) &&
                         GetBereichNachweisDurchbiegungKreuzschiene(zone) &&
                         GetBereichNachweisKragarmKreuzschiene(zone);
  return nachweise && !Ueber1(zone, plan::kAuslastungAdapterTyp3) && !Ueber1(zone, plan::kAuslastungAdapterTyp1) &&
         !Ueber1(zone, plan::kAuslastungAdapterTyp0) && !Ueber1(zone, plan::kAuslastungAdapterTyp2);
}

}  // namespace

void BerechneNachgewiesen(TUniversalObject* konfiguration) {
  if (!konfiguration) return;
  // This value remains when the configuration has no zone list, an empty one, or only zones that
  // pass.
  SetNachgewiesen(konfiguration, 2);
  if (!KonstruktionVollstaendig(konfiguration)) {
    SetNachgewiesen(konfiguration, 0);
    return;
  }
  const TUniversalList* bereiche = GetBereiche(konfiguration);
  if (!bereiche) return;
  for (int32_t i = 0; i < bereiche->Count(); ++i) {
    const TUniversalObject* zone = bereiche->At(i);
    if (BereichBestanden(zone)) continue;
    // The first failing zone in list order decides and ends the search; zones behind it no longer
    // influence the state.
    const bool haeltAuflager = GetBereichFlag10119(zone) && GetProperty10120(konfiguration) != 0;
    SetNachgewiesen(konfiguration, haeltAuflager ? 0 : 1);
    return;
  }
}

// Stops at the first marked module, since one is enough. Without a mark the state stays as it was,
// and a nil configuration gives false.
bool EntzieheNachweisBeiEntferntenModulen(TUniversalObject* konfiguration) {
  const TUniversalList* reihen = konfiguration ? GetModulStraenge(konfiguration) : nullptr;
  for (int32_t r = 0; reihen && r < reihen->Count(); ++r) {
    const TUniversalList* module = reihen->At(r)->Children();
    for (int32_t i = 0; module && i < module->Count(); ++i) {
      if (!GetProperty5066(module->At(i))) continue;
      SetNachgewiesen(konfiguration, 0);
      return true;
    }
  }
  return false;
}

}  // namespace statics
