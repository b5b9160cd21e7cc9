/*
 * Re-plans a roof layout in place: module fields are laid out into rows of modules, and the rails
 * and fittings of the product line are built to match. PlaneModulfelder is the entry and picks a
 * branch by line; the construction steps are delegated to the steps object, which is handed the
 * same planning object. Fields are laid out one at a time through a single working field, so its
 * corners must be set before each layout. The row helpers address rows and modules by position, so
 * their deletions run from the end of a list or work from a flat snapshot.
 */
#include "planner/core/planning/PlanungsKette.h"

#include <cmath>
#include <memory>
#include <vector>

#include "objectstore/UniList.h"
#include "planner/core/planning/Modulfeld.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ToteBereiche.h"

namespace planner::planning {

namespace {

using cad::TPoint3D;

// Tolerance for treating two points as the same; coordinates are in mm, so in effect only equal
// positions match.
constexpr double kGleich = 1e-10;

TUniversalList* Module(const TUniversalObject* reihe) { return reihe ? reihe->Children() : nullptr; }

// Moves every item of `von` to the end of `nach`, in order.
void VerschiebeAlle(TUniversalList& von, TUniversalList& nach) {
  // The vector is sized up front so that item i lands in slot i although the list is emptied from
  // the end. Delete with false and an out pointer hands the item over, so ownership passes through
  // the vector into the target list.
  std::vector<std::unique_ptr<TUniversalObject>> items(static_cast<size_t>(von.Count()));
  for (int32_t i = von.Count() - 1; i >= 0; --i) von.Delete(i, false, &items[static_cast<size_t>(i)]);
  for (auto& item : items) nach.InsertItem(std::move(item));
}

// Moves the modules behind index k of the row into a new row appended to the
// row list; returns the new row's module list.
TUniversalList* TeileHinter(TUniversalList& reihen, TUniversalList& module, int32_t k) {
  // The new row goes to the end of the row list, so the positions of the existing rows stay valid
  // for a caller that is looping over them.
  TUniversalList* neu = statics::AddModulStrang(reihen);
  std::vector<std::unique_ptr<TUniversalObject>> hinten;
  // With k = 1 in a row of five modules, items 4, 3 and 2 are taken out in that order and modules
  // 0 and 1 stay. If k is the last index nothing moves, and the returned list is empty.
  for (int32_t i = module.Count() - 1; i > k; --i) {
    hinten.emplace_back();
    module.Delete(i, false, &hinten.back());
  }
  // The modules were collected last to first, so reading them in reverse restores their order
  // along the row.
  for (auto it = hinten.rbegin(); it != hinten.rend(); ++it) neu->InsertItem(std::move(*it));
  return neu;
}

void LeereReihe(TUniversalList* liste) {
  if (liste) liste->Clear();
}

bool HatKreuzschienen(TUniversalObject* plan) {
  return statics::GetAnzahlStraenge(statics::GetKreuzschienen(plan)) > 0;
}

// A module flattened for the quadratic scans.
struct TModulDaten {
  // Positions in the row list and in the row's module list at the moment of flattening. They go
  // stale as soon as a row or module is inserted or deleted.
  int32_t Reihe;
  int32_t Index;
  TPoint3D P1, P2;
  int32_t Feld;
  bool Geloescht;
};

// The result is ordered by row and, within a row, by ascending index. EntferneDoppelteModule
// relies on this order when it deletes from the back. Rows without a module list contribute
// nothing, but the row numbers still count them.
std::vector<TModulDaten> Flach(const TUniversalList* reihen) {
  std::vector<TModulDaten> daten;
  if (!reihen) return daten;
  for (int32_t r = 0; r < reihen->Count(); ++r) {
    const TUniversalList* module = Module(reihen->At(r));
    if (!module) continue;
    for (int32_t m = 0; m < module->Count(); ++m) {
      const TUniversalObject* modul = module->At(m);
      daten.push_back({r, m, statics::GetKoordP1(modul), statics::GetKoordP2(modul), GetModulfeldNummer(modul),
                       statics::GetProperty5066(modul)});
    }
  }
  return daten;
}

}  // namespace

// ---- The chain ---------------------------------------------------------------------------

void SetzeArbeitsfeld(TUniversalObject* plan, int32_t feld) {
  TUniversalList* felder = GetModulFelder(plan);
  TUniversalObject* arbeitsfeld = statics::GetPVFeldSize(plan);
  // An index outside the list leaves the working field with the corners it had before.
  if (!felder || !arbeitsfeld || feld < 0 || feld >= felder->Count()) return;
  const TUniversalObject* ecken = GetModulfeldEcken(felder->At(feld));
  statics::SetProperty5002(arbeitsfeld, statics::GetKoordP1(ecken));
  statics::SetProperty5005(arbeitsfeld, statics::GetKoordP2(ecken));
}

void TPlanungsKette::VerlegeAlleFelder(TUniversalObject* plan, TUniversalObject* haus, int32_t modus) {
  const TUniversalList* felder = GetModulFelder(plan);
  for (int32_t i = 0; felder && i < felder->Count(); ++i) {
    // Separating coinciding fields can move field i itself, so it has to happen before the corners
    // of field i are copied into the working field.
    TrenneDoppelteModulfelder(plan);
    SetzeArbeitsfeld(plan, i);
    VerlegeModulfeld(dienste_, plan, haus, i, modus);
  }
}

void TPlanungsKette::PlaneModulfelder(TUniversalObject* plan, TUniversalObject* haus, int32_t linie) {
  if (!plan || !haus) return;
  // Fastening kinds 0 and 1 dictate the rail orientation and overwrite what the plan held; with
  // another kind the orientation already in the plan stays.
  switch (statics::GetBefestigungsart(haus)) {
    case 0: statics::SetSchienenausrichtung(plan, 0); break;
    case 1: statics::SetSchienenausrichtung(plan, 1); break;
    default: break;
  }
  if (TUniversalList* tote = statics::GetToteBereiche(plan)) {
    // Dead areas of kind 5 are dropped before any layout. Counting down keeps the indices of the
    // entries still to be checked valid after a deletion.
    for (int32_t i = tote->Count() - 1; i >= 0; --i) {
      if (statics::GetProperty5022(tote->At(i)) == 5) tote->Delete(i, true);
    }
  }
  SetProperty10120(plan, linie);
  // Without a module type there is nothing to lay out. The product line has already been stored at
  // this point, but the existing rows and rails are left as they are.
  if (!statics::GetModultyp(plan)) return;
  statics::InitPlanungsListen(plan);

  // Called inside the branches rather than before the switch, because the Pendix branch must copy
  // the old rows first and an unknown line must not empty anything.
  auto leereKonstruktion = [&] {
    LeereReihe(statics::GetModulStraenge(plan));
    schritte_.LoescheStraenge(statics::GetSchienen(plan));
    schritte_.LoescheStraenge(statics::GetKreuzschienen(plan));
    LeereReihe(statics::GetAdapterList(plan));
    LeereReihe(statics::GetRutschsicherungen(plan));
  };

  switch (linie) {
    case statics::kLiniePendix: {
      TUniversalList gemerkt;
      // The copy has to be taken before the lists are emptied; afterwards the deleted flags of the
      // earlier layout would be gone.
      gemerkt.Assign(statics::GetModulStraenge(plan), false, true, 0, false);
      leereKonstruktion();
      VerlegeAlleFelder(plan, haus, linie);
      // Merging compares module counts, so it must see the layout before modules are removed from
      // dead areas or as duplicates. The construction comes last because it has to start from the
      // final rows.
      VereinigeMitGemerkterPlanung(plan, gemerkt);
      TeileModulreihen(plan, haus);
      EntferneDoppelteModule(plan);
      PlanePendix(plan, haus);
      break;
    }
    case statics::kLinieQuarn:
      leereKonstruktion();
      PlaneQuarn(plan, haus);
      break;
    case statics::kLinieVorn:
      leereKonstruktion();
      PlaneVorn(plan, haus);
      break;
    default: break;
  }
}

void TPlanungsKette::EntferneSchwacheStraenge(TUniversalObject* plan, TUniversalObject* haus,
                                              TUniversalObject* holder) {
  // Only kinds 0 and 1 have a crossing count to test, rafters for 0 and purlins for 1. For other
  // kinds no strand is removed.
  const uint8_t basis = statics::GetBefestigungsart(haus);
  if (basis > 1) return;
  for (int32_t i = statics::GetAnzahlStraenge(holder) - 1; i >= 0; --i) {
    TUniversalObject* strang = statics::GetStrang(holder, i);
    const int32_t traeger = basis == 0 ? schritte_.ZaehleSparrenKreuzungen(strang, haus)
                                       : schritte_.ZaehlePfettenKreuzungen(strang, haus);
    // A strand needs at least two crossings to stay: with one or none it is removed together with
    // its modules.
    if (traeger >= 2) continue;
    // The modules are looked up through the coordinates of the strand, so they must go before the
    // strand itself is deleted.
    schritte_.LoescheModuleAmStrang(plan, statics::GetSchienenKoords(strang));
    holder->Children()->Delete(i, true);
  }
}

void TPlanungsKette::PlanePendix(TUniversalObject* plan, TUniversalObject* haus) {
  const bool holz = statics::GetUnterkonstruktion(haus) == 2;
  // This is the spacing taken from the plan alone, not the one measured between two built strands
  // by GetSchienenabstand(plan, haus) below.
  const double abstand = static_cast<double>(statics::GetSchienenabstand(plan));
  // Without a cross-rail type, -1.0 is passed in place of a spacing, so the step can tell the two
  // cases apart.
  const double kreuzWert = statics::GetKreuzschienenTyp(plan) ? abstand : -1.0;
  auto& s = schritte_;

  s.ErstelleSchienen(plan, haus, statics::kLiniePendix);
  if (holz) s.ErstelleKreuzschienen(plan, haus, kreuzWert);
  s.ErstelleRutschsicherungen(plan, haus);
  s.ErstelleKlemmen(plan, haus);
  s.ErstelleBefestiger(plan, haus, abstand);
  if (HatKreuzschienen(plan)) s.ErstellePavrocks(plan, haus);
  if (holz) s.BearbeiteUnterkonstruktion(plan, haus);
  s.PruefeKreuzschienenUeberstand(plan, haus);
  s.ErstelleBefestiger(plan, haus, abstand);
  // A result of 1 from the rail overhang check makes the parts that depend on the rails be built
  // again. The old cross rails are removed first, so that the new ones do not come on top of them.
  if (s.PruefeSchienenUeberstand(plan, haus) == 1) {
    s.LoescheStraenge(statics::GetKreuzschienen(plan));
    if (holz) s.ErstelleKreuzschienen(plan, haus, kreuzWert);
    s.PruefeKreuzschienenUeberstand(plan, haus);
    s.ErstelleRutschsicherungen(plan, haus);
    s.ErstelleBefestiger(plan, haus, abstand);
    if (HatKreuzschienen(plan)) s.ErstellePavrocks(plan, haus);
  }
  s.PasseSchienenlaengenAn(plan, haus);
  if (holz) s.BearbeiteUnterkonstruktion(plan, haus);

  // The crossing test applies to the lowest layer, which lies on the roof structure: the cross
  // rails if there are any, otherwise the rails themselves. It runs last, after the strands have
  // their final lengths.
  if (HatKreuzschienen(plan)) {
    EntferneSchwacheStraenge(plan, haus, statics::GetKreuzschienen(plan));
  } else if (holz) {
    EntferneSchwacheStraenge(plan, haus, statics::GetSchienen(plan));
  }

  // Switches on the display of the parts planned here; the matching getters in PlanungsZugriff.cpp
  // read these flags, 5010 for the modules and 5009 for the rails, for example.
  statics::SetProperty5010(plan, true);
  statics::SetProperty5011(plan, true);
  statics::SetProperty5009(plan, true);
  statics::SetProperty5018(plan, true);
  statics::SetProperty5013(plan, true);
  statics::SetProperty5023(plan, true);
}

void TPlanungsKette::PlaneQuarn(TUniversalObject* plan, TUniversalObject* haus) {
  VerlegeAlleFelder(plan, haus, statics::kLinieQuarn);
  // The modules are laid out before this test. If it fails, the user gets the warning and no
  // rails, clamps or adapters are built.
  if (schritte_.IstModulfeldRechteckig(plan, haus)) {
    schritte_.ErstelleSchienen(plan, haus, statics::kLiniePendix);
    schritte_.ErstelleKlemmen(plan, haus);
    schritte_.ErstelleAdapter(plan, haus);
  } else {
    dienste_.Melde(platform::DialogType::Warning, kTextRechteckigeFelder, kTextNurRechteckigeFelder);
  }
  statics::SetProperty5010(plan, true);
  statics::SetProperty5013(plan, true);
}

void TPlanungsKette::PlaneVorn(TUniversalObject* plan, TUniversalObject* haus) {
  const int32_t deckung = statics::GetDacheindeckungsart(haus);
  // The caller has already emptied the lists, so a roof or module that fails these conditions ends
  // up with no modules and no rails, and without a message.
  if (deckung < 1 || deckung > 4 || statics::GetBefestigungsart(haus) != 0 ||
      TModulListe::GetIsFramed(statics::GetModultyp(plan))) {
    return;
  }
  statics::SetSchienenausrichtung(plan, 1);
  const TUniversalList* felder = GetModulFelder(plan);
  // Here the rails come before the modules, one pass per field. ErstelleSchienen receives no field
  // index, so the working field must hold the corners of field i when it is called.
  for (int32_t i = 0; i < felder->Count(); ++i) {
    TrenneDoppelteModulfelder(plan);
    SetzeArbeitsfeld(plan, i);
    schritte_.ErstelleSchienen(plan, haus, statics::kLinieVorn);
  }
  schritte_.KuerzeVornSchienen(plan, haus);
  schritte_.ErstelleTraufStuecke(plan, haus);
  VerlegeAlleFelder(plan, haus, statics::kLinieVorn);
  schritte_.PasseVornSchienenAn(plan, haus);
  schritte_.ErstelleVornHaken(plan, haus);
  schritte_.ErstelleSogsicherungen(plan, haus);
  schritte_.ErstelleFirstStuecke(plan, haus);
  statics::SetProperty5009(plan, true);
  statics::SetProperty5010(plan, true);
}

// ---- Merging with the remembered layout ----------------------------------------------------

void VereinigeMitGemerkterPlanung(TUniversalObject* plan, TUniversalList& gemerkt) {
  TUniversalList* reihen = statics::GetModulStraenge(plan);
  TUniversalList* felder = GetModulFelder(plan);
  if (!reihen || !felder) return;
  const int32_t alt = statics::CountChildItems(&gemerkt);
  const int32_t neu = statics::CountChildItems(reihen);

  // Equal counts are taken to mean the same layout, so the remembered rows with their deleted
  // flags replace the new ones.
  if (alt == neu) {
    // Counting down keeps the numbers of the fields still to be tested valid. With fields 0, 1 and
    // 2 and every module of field 1 deleted, field 1 goes, the modules numbered 2 become 1, and
    // field 0 is tested next. The rows are flattened anew for each field because rows and numbers
    // may have changed.
    for (int32_t j = felder->Count() - 1; j >= 0; --j) {
      bool alleGeloescht = true;
      for (const TModulDaten& m : Flach(&gemerkt)) {
        if (m.Feld == j && !m.Geloescht) alleGeloescht = false;
      }
      if (!alleGeloescht) continue;
      felder->Delete(j, true);
      for (int32_t r = gemerkt.Count() - 1; r >= 0; --r) {
        TUniversalList* module = Module(gemerkt.At(r));
        bool haeltFeld = false;
        for (int32_t m = 0; module && m < module->Count(); ++m) {
          const TUniversalObject* modul = module->At(m);
          // At this point every module of field j is flagged as deleted, so one of them is enough
          // to identify a row of that field; the row is then dropped as a whole.
          if (GetModulfeldNummer(modul) == j && statics::GetProperty5066(modul)) haeltFeld = true;
        }
        if (!haeltFeld) continue;
        module->Clear();
        gemerkt.Delete(r, true);
      }
      // The later fields move down by one, and so must their modules' numbers.
      for (int32_t r = 0; r < gemerkt.Count(); ++r) {
        TUniversalList* module = Module(gemerkt.At(r));
        for (int32_t m = 0; module && m < module->Count(); ++m) {
          const int32_t nummer = GetModulfeldNummer(module->At(m));
          if (nummer > j) SetModulfeldNummer(module->At(m), nummer - 1);
        }
      }
    }
    reihen->Clear();
    VerschiebeAlle(gemerkt, *reihen);
    return;
  }

  // With 20 remembered and 28 new modules, the additional ones are looked for in the last field.
  // With nothing remembered, or with fewer modules than before, neither branch applies and the new
  // layout stays.
  if (alt > 0 && alt < neu) {
    const int32_t letztes = felder->Count() - 1;
    TUniversalList neueReihen;
    for (int32_t r = reihen->Count() - 1; r >= 0; --r) {
      // The first module decides which field a row belongs to. Rows of earlier fields stay in the
      // list and are discarded below in favour of the remembered ones.
      if (GetErsteModulfeldNummer(Module(reihen->At(r))) != letztes) continue;
      std::unique_ptr<TUniversalObject> reihe;
      reihen->Delete(r, false, &reihe);
      neueReihen.InsertItem(std::move(reihe));
    }
    reihen->Clear();
    VerschiebeAlle(gemerkt, *reihen);
    // Copies of the new field's rows (collected last to first): corners and field number.
    for (int32_t r = neueReihen.Count() - 1; r >= 0; --r) {
      const TUniversalList* quelle = Module(neueReihen.At(r));
      TUniversalList* ziel = statics::AddModulStrang(*reihen);
      for (int32_t m = 0; quelle && m < quelle->Count(); ++m) {
        const TUniversalObject* modul = quelle->At(m);
        TUniversalObject* kopie =
            statics::TModulKoords::AddModulKoord(*ziel, statics::GetKoordP1(modul), statics::GetKoordP2(modul));
        SetModulfeldNummer(kopie, letztes);
      }
    }
  }
}

// ---- Row helpers ------------------------------------------------------------------------------

void TrenneDoppelteModulfelder(TUniversalObject* plan) {
  TUniversalList* felder = GetModulFelder(plan);
  if (!felder) return;
  // Every ordered pair is compared with the current corners, so a field that lands on another
  // after moving is moved again. Three fields at X = 0 end at 0, 500 and 1000: field 0 pushes both
  // others to 500, then field 1 pushes field 2 on to 1000.
  for (int32_t i = 0; i < felder->Count(); ++i) {
    for (int32_t j = 0; j < felder->Count(); ++j) {
      if (i == j) continue;
      const TUniversalObject* a = GetModulfeldEcken(felder->At(i));
      TUniversalObject* b = GetModulfeldEcken(felder->At(j));
      if (!a || !b) continue;
      TPoint3D b1 = statics::GetKoordP1(b);
      TPoint3D b2 = statics::GetKoordP2(b);
      if (!cad::SamePoint3D(statics::GetKoordP1(a), b1, kGleich) ||
          !cad::SamePoint3D(statics::GetKoordP2(a), b2, kGleich)) {
        continue;
      }
      // Both corners move by the same amount, so the field keeps its size.
      b1.X += kVersatzDoppelterFelder;
      b2.X += kVersatzDoppelterFelder;
      statics::SetProperty5002(b, b1);
      statics::SetProperty5005(b, b2);
    }
  }
}

void TeileModulreihen(TUniversalObject* plan, TUniversalObject* haus) {
  TUniversalList* reihen = statics::GetModulStraenge(plan);
  if (!reihen) return;

  int32_t geloescht = 0;
  for (const TModulDaten& m : Flach(reihen)) geloescht += m.Geloescht ? 1 : 0;
  // A pass splits each row at its first deleted module that has a successor. Each deleted module
  // causes at most one split, so their number bounds the passes. A row A B C D E with B and D
  // deleted becomes A B and C D E, then C D and E.
  for (int32_t pass = 0; pass < geloescht; ++pass) {
    bool geteilt = false;
    // Rows appended by a split lie beyond n and are examined in the next pass.
    const int32_t n = reihen->Count();
    for (int32_t r = 0; r < n; ++r) {
      TUniversalList* module = Module(reihen->At(r));
      for (int32_t k = 0; module && k + 1 < module->Count(); ++k) {
        if (!statics::GetProperty5066(module->At(k))) continue;
        TeileHinter(*reihen, *module, k);
        geteilt = true;
        break;
      }
    }
    if (!geteilt) break;  // a pass that splits nothing leaves the next ones nothing either
  }

  const TUniversalList* tote = statics::GetToteBereiche(plan);
  const int32_t passe = tote ? tote->Count() : 0;
  const uint8_t ausrichtung = statics::GetModulausrichtung(plan);
  const double neigung = GetDachneigung(plan, haus);
  const double mh = statics::GetModulMassHorizontal(plan);
  const double mv = statics::GetModulMassVertikal(plan);
  for (int32_t pass = 0; pass < passe; ++pass) {
    bool entfernt = false;
    for (int32_t r = reihen->Count() - 1; r >= 0; --r) {
      TUniversalList* module = Module(reihen->At(r));
      // Scanning from the back means that the modules moved into the new row have already been
      // tested. If module 2 of five lies in a dead area, modules 3 and 4 form the new row, 2 is
      // deleted, and the scan goes on with 1.
      for (int32_t k = module ? module->Count() - 1 : -1; k >= 0; --k) {
        if (!ModulImToterBereich(tote, statics::GetKoordP1(module->At(k)), ausrichtung, neigung, mh, mv)) continue;
        TUniversalList* neu = TeileHinter(*reihen, *module, k);
        module->Delete(k, true);
        entfernt = true;
        // Nothing lay behind the removed module, so the row just appended is empty and still the
        // last one in the list.
        if (neu->Count() == 0) reihen->Delete(reihen->Count() - 1, true);
        if (module->Count() == 0) {
          reihen->Delete(r, true);
          // The row and its module list are gone, so the inner loop must not touch them again.
          break;
        }
      }
    }
    if (!entfernt) break;
  }
}

// Repeating "find the first pair from the end, remove its live partner" until
// nothing is found gives the same result as one scan from the end in which each
// module still present removes every live partner in another row: a removal
// never gives an already scanned module a partner, so every repeat would
// resume where the last one found its pair. One scan is quadratic, not cubic.
void EntferneDoppelteModule(TUniversalObject* plan) {
  TUniversalList* reihen = statics::GetModulStraenge(plan);
  if (!reihen) return;
  const std::vector<TModulDaten> daten = Flach(reihen);
  // Removals are only marked during the scan, which keeps the row and index values in the snapshot
  // valid until the deletion below.
  std::vector<char> weg(daten.size(), 0);
  for (size_t m = daten.size(); m-- > 0;) {
    if (weg[m]) continue;
    for (size_t n = daten.size(); n-- > 0;) {
      // Only live modules are removed, but a deleted module may cause the removal of a live one at
      // its place. Of two live modules at the same corner in rows 0 and 3, the one in row 3 is
      // scanned first and stays.
      if (weg[n] || daten[n].Reihe == daten[m].Reihe || daten[n].Geloescht) continue;
      if (cad::SamePoint3D(daten[m].P1, daten[n].P1, kGleich)) weg[n] = 1;
    }
  }
  std::vector<char> betroffen(static_cast<size_t>(reihen->Count()), 0);
  for (size_t i = daten.size(); i-- > 0;) {
    if (!weg[i]) continue;
    Module(reihen->At(daten[i].Reihe))->Delete(daten[i].Index, true);
    betroffen[static_cast<size_t>(daten[i].Reihe)] = 1;
  }
  for (int32_t r = reihen->Count() - 1; r >= 0; --r) {
    // Only rows emptied by this call are removed; a row that was empty before is left alone.
    if (betroffen[static_cast<size_t>(r)] && Module(reihen->At(r))->Count() == 0) reihen->Delete(r, true);
  }
}

// ---- Overlap test -------------------------------------------------------------------------------

bool PunktInModul(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b) {
  auto zwischen = [](double v, double x, double y) {
    // The two corners may come in either order, so the bounds are sorted for each axis.
    return v >= std::min(x, y) - 1.0 && v <= std::max(x, y) + 1.0;
  };
  return zwischen(p.X, a.X, b.X) && zwischen(p.Y, a.Y, b.Y) && zwischen(p.Z, a.Z, b.Z);
}

bool PruefeModulfeldUeberlagerung(TUniversalObject* plan) {
  const std::vector<TModulDaten> daten = Flach(plan ? statics::GetModulStraenge(plan) : nullptr);
  for (const TModulDaten& m : daten) {
    for (const TModulDaten& n : daten) {
      // Modules of the same field never count as overlapping. Since each pair is tested in both
      // directions, a small module inside a larger one is found when the larger one is m.
      if (n.Reihe == m.Reihe || n.Feld == m.Feld) continue;
      // P1 and P2 are opposite corners. X runs along the eave while Y and Z change together up the
      // slope, so the other two corners combine X from one with Y and Z from the other.
      const TPoint3D ecken[4] = {{n.P1.X, n.P1.Y, n.P1.Z},
                                 {n.P1.X, n.P2.Y, n.P2.Z},
                                 {n.P2.X, n.P2.Y, n.P2.Z},
                                 {n.P2.X, n.P1.Y, n.P1.Z}};
      for (const TPoint3D& e : ecken) {
        if (PunktInModul(e, m.P1, m.P2)) return true;
      }
    }
  }
  return false;
}

// ---- Rail spacing and module comparison -------------------------------------------------------

double GetSchienenabstand(TUniversalObject* plan, TUniversalObject* haus) {
  const TUniversalObject* schienen = statics::GetSchienen(plan);
  if (statics::GetAnzahlStraenge(schienen) < 2) return 0.0;
  const TUniversalObject* erster = statics::GetStrang(schienen, 0);
  const TUniversalObject* zweiter = statics::GetStrang(schienen, 1);
  const TPoint3D a = statics::GetStrangAnfang(erster);
  // The reference point lies half a strand length before the start, shifted along the strand's own
  // direction. A horizontal strand of 4000 mm starting at X = 1000 gives X = -1000. Between
  // parallel strands such a shift does not change the distance to the line of the second.
  const double halbe = statics::GetStranglaenge(erster) / 2;
  TPoint3D r = a;
  if (statics::IstStrangWaagerecht(erster)) {
    r.X -= halbe;
  } else {
    // On the slope the shift is divided between Y and Z by the roof pitch; the initial values
    // correspond to a flat roof.
    double cosA = 1.0, sinA = 0.0;
    statics::GetNeigungCosSin(plan, haus, cosA, sinA);
    r.Y -= halbe * cosA;
    r.Z -= halbe * sinA;
  }
  const TPoint3D b1 = statics::GetStrangAnfang(zweiter);
  const TPoint3D b2 = statics::GetStrangEnde(zweiter);
  // A strand without length has no direction: measure to its point.
  if (cad::SamePoint3D(b1, b2, kGleich)) return cad::Distance3D(r, b1);
  return cad::DistancePointLine(r, b1, b2);
}

bool GleichesModulOhneFlag(const TUniversalObject* a, const TUniversalObject* b) {
  // Two missing modules are equal, a missing and an existing one are not.
  if (!a || !b) return a == b;
  return cad::SamePoint3D(statics::GetKoordP1(a), statics::GetKoordP1(b), kGleich) &&
         cad::SamePoint3D(statics::GetKoordP2(a), statics::GetKoordP2(b), kGleich) &&
         GetModulfeldNummer(a) == GetModulfeldNummer(b);
}

bool GleichesModul(const TUniversalObject* a, const TUniversalObject* b) {
  return GleichesModulOhneFlag(a, b) && statics::GetProperty5066(a) == statics::GetProperty5066(b);
}

}  // namespace planner::planning
