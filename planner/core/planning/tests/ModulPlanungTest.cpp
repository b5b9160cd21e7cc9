// The module planning page's commands over hand-built plans with a recording
// view: deleting and restoring modules, undo with its bound, the re-plan with
// the overlap test and a cancelled placement.

#include <gtest/gtest.h>

#include <functional>

#include "objectstore/StoreStream.h"
#include "planner/core/planning/ModulPlanung.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/tests/ModulPlanungTestView.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"

namespace {

using namespace planner::planning;
using namespace planner::planning::testing;


// Serialises the whole plan, so two equal byte vectors mean that everything stored in it matches,
// not just rows and fields. The undo text lives in the plan too and takes part in the comparison.
std::vector<uint8_t> Stream(const TUniversalObject* plan) {
  TMemoryStream s;
  plan->SaveToStream(s, kStoreVersion);
  return s.TakeBytes();
}

// Holds one project, one recording view and a counter of construction calls per test. Tests either
// take a presenter over this project or fill their own context when they need other callbacks or a
// fresh project per case.
class ModulPlanungTest : public ::testing::Test {
 public:
  // The context points into `p`, and the callbacks capture the fixture, so the presenter must not
  // outlive the test. `linie` selects the product line whose rules for deleting and re-planning
  // apply. `quarnSchritt` and `planungGeaendert` stay unset; tests that need them build their own
  // context.
  std::unique_ptr<ModulPlanungPresenter> Presenter(int linie) {
    ModulPlanungKontext k;
    k.haus = p.haus;
    k.plan = p.plan;
    k.linie = linie;
    k.meldungen = &p.meldungen;
    k.texte = &p.texte;
    k.planen = [this](TUniversalObject* plan) { LegeFelderAus(plan); };
    k.konstruieren = [this](TUniversalObject*) { ++konstruiert; };
    return std::make_unique<ModulPlanungPresenter>(std::move(k), view);
  }

  // A stand-in layout: each field becomes a row of one module on its corners.
  static void LegeFelderAus(TUniversalObject* plan) {
    TUniversalList* reihen = statics::GetModulStraenge(plan);
    reihen->Clear();
    TUniversalList* felder = GetModulFelder(plan);
    for (int32_t f = 0; f < felder->Count(); ++f) {
      const TUniversalObject* ecken = GetModulfeldEcken(felder->At(f));
      TUniversalList* reihe = statics::AddModulStrang(*reihen);
      TUniversalObject* m =
          statics::TModulKoords::AddModulKoord(*reihe, statics::GetKoordP1(ecken), statics::GetKoordP2(ecken));
      // Ties the module to the index of the field it came from.
      SetModulfeldNummer(m, f);
    }
  }

  // Reads the deleted flag of each module in one row, in row order, so a test can see which module
  // is marked while the row keeps its length.
  std::vector<bool> Geloescht(int32_t reihe) {
    std::vector<bool> flags;
    for (int32_t i = 0; i < p.Reihe(reihe)->Count(); ++i) flags.push_back(statics::GetProperty5066(p.ModulIn(reihe, i)));
    return flags;
  }

  TestProjekt p;
  RecordingView view;
  int konstruiert = 0;
};

// On this line a deleted module stays in its row with a flag. Deleting number 2 of five cuts the
// row behind it: modules 0 to 2 stay in the first row, and the second starts at X 3000.
TEST_F(ModulPlanungTest, DeletingTheMiddlePendixModuleSplitsTheRowAndDeletingAgainRestoresIt) {
  p.ReiheMit({{0, 0, 5000}, {1000, 0, 5000}, {2000, 0, 5000}, {3000, 0, 5000}, {4000, 0, 5000}}, 1000, 1650, 0);
  auto presenter = Presenter(0);
  view.auswahl = {2};
  presenter->LoescheAuswahl();
  EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(Geloescht(0), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(p.P1(1, 0).X, 3000);
  EXPECT_EQ(view.loeschHinweis, "Modul wiederherstellen");
  EXPECT_EQ(view.auswahl, (std::vector<int32_t>{2})) << "the module stays selected for restoring";
  EXPECT_EQ(konstruiert, 1);

  // Number 2 still means the same module, as it is now the last of the three in the first row. The
  // second call clears its flag but does not join the rows again.
  view.auswahl = {2};
  presenter->LoescheAuswahl();
  EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{3, 2})) << "no further split";
  EXPECT_EQ(Geloescht(0), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(view.loeschHinweis, p.texte.GetText(kTextModulLoeschen));
  EXPECT_TRUE(presenter->Undo().Empty()) << "deleting takes no snapshot";
  const TUniversalObject* geloescht = GetDeletedModule(p.plan);
  ASSERT_NE(geloescht, nullptr);
  EXPECT_EQ(geloescht->Children()->Count(), 2);
}

// Here deleted modules really leave the rows. Selection numbers run on across rows: with rows of 2
// and 3, numbers 0 and 1 empty the first row and leave {3}.
TEST_F(ModulPlanungTest, QuarnAndVornRemoveSelectedModules) {
  struct Fall {
    std::vector<int> reihen;
    std::vector<int32_t> auswahl;
    std::vector<int32_t> danach;
  };
  for (const Fall& f : std::vector<Fall>{{{2, 3}, {0, 1}, {3}},           // an emptied row disappears
                                         {{5}, {1, 3}, {1, 1, 1}},        // two splits, highest first
                                         {{4}, {0, 3}, {2}},              // ends of a row: no split
                                         {{2}, {7}, {2}}}) {              // a number of no module
    TestProjekt q;
    for (int n : f.reihen) {
      TUniversalList* reihe = statics::AddModulStrang(*q.Reihen());
      for (int i = 0; i < n; ++i) statics::TModulKoords::AddModulKoord(*reihe, {i * 1000.0, 0, 0}, {i * 1000.0 + 990, -1650, 0});
    }
    // Neither messages, texts nor a layout callback are given, so removing modules has to work
    // without them.
    ModulPlanungKontext k;
    k.haus = q.haus;
    k.plan = q.plan;
    k.linie = 1;
    k.konstruieren = [](TUniversalObject*) {};
    ModulPlanungPresenter presenter(std::move(k), view);
    view.auswahl = f.auswahl;
    presenter.LoescheAuswahl();
    EXPECT_EQ(q.Reihenlaengen(), f.danach);
    EXPECT_TRUE(presenter.Undo().Empty());
  }
}

// The module leaves the row, and a dead area takes its place. The area is smaller than the 1000 by
// 1650 module: 26.25 mm in from each side and 120 mm from the upper and lower edges, measured
// along the slope.
TEST_F(ModulPlanungTest, DeletingAVornModuleLeavesADeadAreaOverIt) {
  p.ReiheMit({{0, -500, 5000}, {1000, -500, 5000}}, 1000, 1650, 0);
  auto presenter = Presenter(2);
  view.auswahl = {1};
  presenter->LoescheAuswahl();
  TUniversalList* tote = statics::GetToteBereiche(p.plan);
  ASSERT_EQ(tote->Count(), 1);
  const cad::TPoint3D a = statics::GetKoordP1(tote->At(0));
  const cad::TPoint3D c = statics::GetKoordP2(tote->At(0));
  // The module starts at X 1000, so its area runs from 1000 + 26.25 to 2000 - 26.25 = 1973.75.
  EXPECT_NEAR(a.X, 1026.25, 1e-9);
  EXPECT_NEAR(a.Y, -500 - 120 * p.cosA, 1e-9);
  EXPECT_NEAR(a.Z, 5000 - 120 * p.sinA, 1e-9);
  EXPECT_NEAR(c.X, 1973.75, 1e-9);
  // 1530 is 1650 - 120 along the slope; cosA and sinA split it into the Y and Z parts.
  EXPECT_NEAR(c.Y, -500 - 1530 * p.cosA, 1e-6);
  EXPECT_NEAR(c.Z, 5000 - 1530 * p.sinA, 1e-6);
  EXPECT_EQ(p.Reihenlaengen(), std::vector<int32_t>{1});
}

TEST_F(ModulPlanungTest, UndoAfterPlacingAFieldRestoresThePlanningExactly) {
  p.Feld(0, 0, 3000, 3300);
  auto presenter = Presenter(0);
  ASSERT_TRUE(presenter->ModulfeldGeaendert());
  // The dead area and the orientation make the byte comparison cover more than fields and rows.
  p.ToterBereich({100, -100, 5000}, {400, -400, 4800}, 1);
  statics::SetModulausrichtung(p.plan, 1);
  presenter->MerkeFuerUndo(kTextUndoModuleEinfuegen);
  // Taken after the snapshot call, because the undo text is part of the plan and would otherwise
  // make the streams differ.
  const auto vorher = Stream(p.plan);
  p.Feld(5000, 0, 2000, 3300);
  // Marks the newest field as a placement still to be accepted. It has to come after the field is
  // added and before the re-plan, which decides whether the field may stay.
  presenter->FeldPlatziert();
  ASSERT_TRUE(presenter->ModulfeldGeaendert());
  EXPECT_TRUE(view.undoSichtbar);
  EXPECT_EQ(view.undoHinweis, "Undo: " + p.texte.GetText(kTextUndoModuleEinfuegen));
  ASSERT_EQ(p.AnzahlReihen(), 2);

  presenter->Rueckgaengig();
  EXPECT_EQ(p.AnzahlReihen(), 1);
  EXPECT_FALSE(view.undoSichtbar) << "the last snapshot is used";
  EXPECT_EQ(view.undoHinweis, "Undo");
  EXPECT_EQ(Stream(p.plan), vorher);
}

// The list is bounded by number and by bytes, and drops the oldest entries when either bound is
// passed. Five pushes into a list of three leave steps 5, 4 and 3, popped newest first; a pop from
// the empty list returns false.
TEST_F(ModulPlanungTest, TheUndoListDropsTheOldestPastItsBounds) {
  TUndoList undo(3);
  TUniversalList liste;
  struct {
    TUniversalObject* plan;
  } obj{liste.Add(nullptr, 100000, "Planung")};
  for (int i = 1; i <= 5; ++i) {
    SetUndoText(obj.plan, "Schritt " + std::to_string(i));
    undo.Push(obj.plan);
  }
  EXPECT_EQ(undo.Count(), 3u);
  for (const char* erwartet : {"Schritt 5", "Schritt 4", "Schritt 3"}) {
    ASSERT_TRUE(undo.Pop(obj.plan));
    EXPECT_EQ(GetUndoText(obj.plan), erwartet);
  }
  EXPECT_FALSE(undo.Pop(obj.plan));

  // A byte bound that holds two snapshots of this plan.
  SetUndoText(obj.plan, "x");
  // Measured after the text is set, so each of the following snapshots has this size.
  const size_t groesse = Stream(obj.plan).size();
  // Room for two and a half snapshots: at 100 bytes each the bound would be 250, two take 200 and
  // a third would need 300. The count limit of 50 is never reached, so only the byte bound acts.
  TUndoList knapp(50, 2 * groesse + groesse / 2);
  for (int i = 0; i < 4; ++i) knapp.Push(obj.plan);
  EXPECT_EQ(knapp.Count(), 2u);
  EXPECT_LE(knapp.Bytes(), 2 * groesse + groesse / 2);
}

TEST_F(ModulPlanungTest, AnOverlappingNewFieldIsRemovedAndTheEarlierLayoutStays) {
  p.Feld(0, 0, 3000, 3300);
  auto presenter = Presenter(0);
  // The first successful re-plan sets the accepted state that later refusals are compared with.
  ASSERT_TRUE(presenter->ModulfeldGeaendert());
  // Puts in the text that `MerkeFuerUndo` will use below, so that it makes no difference between
  // `vorher` and the later streams.
  SetUndoText(p.plan, p.texte.GetText(kTextUndoModuleEinfuegen));
  const auto vorher = Stream(p.plan);

  struct Fall {
    double x;
    bool refused;
  };
  // 1 mm from the first field's module still counts as touching it.
  for (const Fall& f : std::vector<Fall>{{3000.5, true}, {3001, true}, {3001.5, false}}) {
    SCOPED_TRACE(f.x);
    // Reset in place, so the presenter's pointer stays valid and the message count below covers
    // this round only.
    p.meldungen = {};
    presenter->MerkeFuerUndo(kTextUndoModuleEinfuegen);
    p.Feld(f.x, 0, 2000, 3300);
    presenter->FeldPlatziert();
    EXPECT_EQ(presenter->ModulfeldGeaendert(), !f.refused);
    if (f.refused) {
      ASSERT_EQ(p.meldungen.Shown().size(), 1u);
      EXPECT_EQ(p.meldungen.Shown()[0].Instruction, "Modulfeld unzulässig");
      EXPECT_EQ(GetModulFelder(p.plan)->Count(), 1);
      EXPECT_EQ(p.AnzahlReihen(), 1);
      EXPECT_EQ(Stream(p.plan), vorher);
      // Undo after a refusal must not lead to any other state than the one already shown.
      presenter->Rueckgaengig();
      EXPECT_EQ(Stream(p.plan), vorher);
    } else {
      EXPECT_EQ(p.AnzahlReihen(), 2);
    }
  }
}

// Without `FeldPlatziert` there is no new field to take back, so a refused re-plan restores the
// whole last accepted plan instead of deleting a field.
TEST_F(ModulPlanungTest, AnOverlapAfterAnotherChangeReturnsToTheLastAcceptedPlanning) {
  p.Feld(0, 0, 3000, 3300);
  p.Feld(5000, 0, 2000, 3300);
  auto presenter = Presenter(0);
  ASSERT_TRUE(presenter->ModulfeldGeaendert());
  const auto akzeptiert = Stream(p.plan);
  // A change that is no placement (here: the first field grows onto the second).
  statics::SetProperty5005(GetModulfeldEcken(GetModulFelder(p.plan)->At(0)), {5500, -3300 * p.cosA, 5000 - 3300 * p.sinA});
  EXPECT_FALSE(presenter->ModulfeldGeaendert());
  EXPECT_EQ(GetModulFelder(p.plan)->Count(), 2) << "no field is deleted";
  EXPECT_EQ(Stream(p.plan), akzeptiert);
}

// Cancelling comes before any re-plan. It removes the waiting field together with the snapshot
// taken for it; otherwise the undo button would offer a step that changes nothing.
TEST_F(ModulPlanungTest, ACancelledPlacementRemovesTheFieldAndItsSnapshot) {
  p.Feld(0, 0, 3000, 3300);
  auto presenter = Presenter(0);
  ASSERT_TRUE(presenter->ModulfeldGeaendert());
  presenter->MerkeFuerUndo(kTextUndoModuleEinfuegen);
  p.Feld(5000, 0, 2000, 3300);
  presenter->FeldPlatziert();
  presenter->PlatzierungAbgebrochen();
  EXPECT_EQ(GetModulFelder(p.plan)->Count(), 1);
  EXPECT_TRUE(presenter->Undo().Empty());
  EXPECT_FALSE(view.undoSichtbar);
}

// The main window drops the configurations computed for the old modules:
// told once for every change of the modules, never for a refused one.
TEST_F(ModulPlanungTest, TheConfigurationsHearOfEveryChangeOfTheModules) {
  using Schritt = std::function<void(ModulPlanungPresenter&, TestProjekt&)>;
  struct Fall {
    const char* was;
    Schritt tun;
    int erwartet;
  };
  // Builds a step that places a field at `x` and then either cancels it or re-plans. At 1000 the
  // field lies inside the first one, which spans 0 to 3000, and is refused; at 5000 it stands
  // clear.
  const auto platziere = [](double x, bool abbrechen) {
    return [x, abbrechen](ModulPlanungPresenter& pr, TestProjekt& q) {
      q.Feld(x, 0, 2000, 3300);
      pr.FeldPlatziert();
      if (abbrechen) {
        pr.PlatzierungAbgebrochen();
      } else {
        pr.ModulfeldGeaendert();
      }
    };
  };
  const std::vector<Fall> faelle{
      {"a field placed beside the first", platziere(5000, false), 1},
      {"a field refused for overlap", platziere(1000, false), 0},
      {"a placement cancelled", platziere(5000, true), 0},
      {"a module deleted",
       [this](ModulPlanungPresenter& pr, TestProjekt&) {
         view.auswahl = {0};
         pr.LoescheAuswahl();
       },
       1},
      {"the modules turned", [](ModulPlanungPresenter& pr, TestProjekt&) { pr.SetzeModulausrichtung(1); }, 1},
      {"the rails turned", [](ModulPlanungPresenter& pr, TestProjekt&) { pr.SetzeSchienenausrichtung(1); }, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    TestProjekt q;
    q.Feld(0, 0, 3000, 3300);
    // Both orientations start at 0, so that setting them to 1 is a real change.
    statics::SetModulausrichtung(q.plan, 0);
    statics::SetSchienenausrichtung(q.plan, 0);
    ModulPlanungKontext k;
    k.haus = q.haus;
    k.plan = q.plan;
    k.meldungen = &q.meldungen;
    k.texte = &q.texte;
    k.planen = [](TUniversalObject* plan) { LegeFelderAus(plan); };
    k.konstruieren = [](TUniversalObject*) {};
    // Declared before the presenter, whose callback holds a reference to it.
    int geaendert = 0;
    k.planungGeaendert = [&geaendert] { ++geaendert; };
    ModulPlanungPresenter presenter(std::move(k), view);
    ASSERT_TRUE(presenter.ModulfeldGeaendert());
    // Discards whatever the first layout reported, so only the step under test is counted.
    geaendert = 0;
    f.tun(presenter, q);
    EXPECT_EQ(geaendert, f.erwartet);
  }
}

TEST_F(ModulPlanungTest, ShowModulesAndRefreshSetTheShowFlags) {
  auto presenter = Presenter(0);
  // Starts true, so that the false value checked at the end must come from `ShowModule`.
  SetProperty5008(p.plan, true);
  p.plan->SetShortBoolean(true, statics::plan::kAnzeigeModule);
  presenter->ShowModule();  // hide the modules: the construction is shown
  EXPECT_FALSE(GetProperty5010(p.plan));
  EXPECT_TRUE(GetProperty5011(p.plan));
  EXPECT_TRUE(GetProperty5023(p.plan));
  presenter->ShowModule();
  EXPECT_TRUE(GetProperty5010(p.plan));
  EXPECT_FALSE(GetProperty5008(p.plan));
  EXPECT_FALSE(GetProperty5011(p.plan));
  // Drops the entries from the calls above, since the next check compares the whole log.
  view.log.clear();
  presenter->RefreshPlanung();
  // Order counts here: the rail button comes first, the panel updates sit between Begin and End,
  // and the images follow after End.
  EXPECT_EQ(view.log, (std::vector<std::string>{"Schienenknopf 0 1", "Begin", "ShowPanels 1", "UpdateView -1",
                                                "Schienen 1", "Haken 0", "Klemmen 1", "Pavrocks 0", "Zoom", "End",
                                                "Bilder 62"}));
}

// Answering No leaves the rows alone; Yes removes rows, fields and module type. The one snapshot
// taken before survives, and clearing adds none of its own. Each call asks once, hence two
// messages.
TEST_F(ModulPlanungTest, NewPlanningAsksAndClearsOnYesOnly) {
  p.Modultyp(1650, 1000);
  p.Feld(0, 0, 3000, 3300);
  auto presenter = Presenter(0);
  ASSERT_TRUE(presenter->ModulfeldGeaendert());
  presenter->MerkeFuerUndo(kTextUndoHindernis);
  p.meldungen.Answer(planner::kResultNo);
  presenter->NeuePlanung();
  EXPECT_EQ(p.AnzahlReihen(), 1);
  p.meldungen.Answer(planner::kResultYes);
  presenter->NeuePlanung();
  EXPECT_EQ(p.AnzahlReihen(), 0);
  EXPECT_EQ(GetModulFelder(p.plan)->Count(), 0);
  EXPECT_EQ(statics::GetModultyp(p.plan), nullptr);
  EXPECT_EQ(presenter->Undo().Count(), 1u) << "the undo list stays";
  EXPECT_EQ(p.meldungen.Shown().size(), 2u);
}

}  // namespace

namespace {

using namespace planner::planning;
using namespace planner::planning::testing;

// Turning the modules on this line depends on `quarnSchritt`: if it returns false, neither the
// plan nor the undo list changes. Success stores the orientation, takes a snapshot and re-plans.
TEST_F(ModulPlanungTest, QuarnOrientationChanges) {
  TUniversalObject* modul = p.Modultyp(1650, 1000, 1, true);
  TModulListe::SetShortSide(modul, true);
  p.Feld(0, 0, 3000, 3300);
  std::vector<int> schritte;
  bool schrittGelingt = true;
  ModulPlanungKontext k;
  k.haus = p.haus;
  k.plan = p.plan;
  k.linie = 1;
  k.meldungen = &p.meldungen;
  k.texte = &p.texte;
  k.planen = [](TUniversalObject* plan) { ModulPlanungTest::LegeFelderAus(plan); };
  // Records the requested orientation before answering, so failed attempts appear in `schritte`
  // too.
  k.quarnSchritt = [&](int a) {
    schritte.push_back(a);
    return schrittGelingt;
  };
  ModulPlanungPresenter presenter(std::move(k), view);
  ASSERT_TRUE(presenter.ModulfeldGeaendert());

  // Portrait with short-side clamping: the clamping goes, with a message.
  schrittGelingt = false;
  const auto vorher = Stream(p.plan);
  presenter.SetzeModulausrichtung(0);
  EXPECT_EQ(Stream(p.plan), vorher) << "a step that could not run changes nothing";
  EXPECT_TRUE(presenter.Undo().Empty());
  schrittGelingt = true;
  p.meldungen = {};
  presenter.SetzeModulausrichtung(0);
  EXPECT_EQ(statics::GetModulausrichtung(p.plan), 0);
  EXPECT_FALSE(statics::GetKlemmungKurzeSeite(p.plan));
  EXPECT_EQ(p.meldungen.Shown().size(), 1u);
  // One entry from the failed attempt and one from the successful one.
  EXPECT_EQ(schritte, (std::vector<int>{0, 0}));
  EXPECT_EQ(view.undoHinweis, "Undo: " + p.texte.GetText(kTextUndoModulHochkant));
  EXPECT_EQ(p.AnzahlReihen(), 1) << "re-planned";

  // Landscape needs battens at most 320 mm apart.
  statics::SetLattenabstand(p.haus, 321);
  presenter.SetzeModulausrichtung(1);
  EXPECT_EQ(statics::GetModulausrichtung(p.plan), 0);
  statics::SetLattenabstand(p.haus, 320);
  presenter.SetzeModulausrichtung(1);
  EXPECT_EQ(statics::GetModulausrichtung(p.plan), 1);
  EXPECT_EQ(schritte, (std::vector<int>{0, 0, 1}));
  // One snapshot for each of the two successful turns; the failed and the refused one left none.
  EXPECT_EQ(presenter.Undo().Count(), 2u);
}

}  // namespace

namespace {

using namespace planner::planning;
using namespace planner::planning::testing;

// Covers both ways of placing: a full-roof field is settled within the call, which returns false,
// while a field by columns and rows returns true and waits for its position.
TEST_F(ModulPlanungTest, PlacingAFullRoofFieldAsksWhetherToClearTheOldOnes) {
  p.Modultyp(1650, 1000);
  p.Feld(0, 0, 3000, 3300);
  auto presenter = Presenter(0);
  ASSERT_TRUE(presenter->ModulfeldGeaendert());
  struct Fall {
    int antwort;
    int felder;
  };
  // Both answers end with one field, but not the same one, so the checks below the count tell them
  // apart.
  for (const Fall& f : std::vector<Fall>{{planner::kResultNo, 1}, {planner::kResultYes, 1}}) {
    TestProjekt q;
    q.Feld(-5000, -100, 3000, 3300);
    ModulPlanungKontext k;
    k.haus = q.haus;
    k.plan = q.plan;
    k.meldungen = &q.meldungen;
    k.texte = &q.texte;
    k.planen = [](TUniversalObject* plan) { ModulPlanungTest::LegeFelderAus(plan); };
    ModulPlanungPresenter pr(std::move(k), view);
    ASSERT_TRUE(pr.ModulfeldGeaendert());
    q.meldungen.Answer(f.antwort);
    FeldWahl wahl;
    wahl.randMM = 300;
    EXPECT_FALSE(pr.PlatziereModulfeld(wahl, {}));
    // Kept, the old field overlaps the full-roof field, which is refused;
    // cleared, the full-roof field is the only one.
    EXPECT_EQ(GetModulFelder(q.plan)->Count(), f.felder);
    if (f.antwort == planner::kResultYes) {
      const cad::TPoint3D p1 = statics::GetKoordP1(GetModulfeldEcken(GetModulFelder(q.plan)->At(0)));
      // The margin of 300 mm from X -6000 gives -5700; the old field started at -5000, so this is
      // the new one.
      EXPECT_NEAR(p1.X, 300 - 6000, 1e-9);
    } else {
      // The question about clearing was shown first, so the refusal is the last message.
      EXPECT_EQ(q.meldungen.Shown().back().Instruction, "Modulfeld unzulässig");
    }
  }

  // Columns and rows: the field waits at the origin for the click.
  FeldWahl wahl;
  wahl.art = FeldWahl::SpaltenZeilen;
  wahl.spalten = 3;
  wahl.zeilen = 2;
  EXPECT_TRUE(presenter->PlatziereModulfeld(wahl, {}));
  // The earlier field keeps index 0; the new one is appended at 1.
  const TUniversalObject* ecken = GetModulfeldEcken(GetModulFelder(p.plan)->At(1));
  // Three widths of 1000 mm plus 88 mm, and below two lengths of 1650 mm plus 19 mm. Y carries no
  // cosA factor, so the waiting field is not yet tilted into the roof.
  EXPECT_EQ(statics::GetKoordP2(ecken).X, 3088);
  EXPECT_EQ(statics::GetKoordP2(ecken).Y, -3319);
}

}  // namespace
