// The planning chain on hand-built objects with the recording double of the
// construction steps: the order of the steps per product line, what the chain
// keeps of the planner's work, the overlap test and the row helpers.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ShortValues.h"
#include "statics/model/ToteBereiche.h"
#include "testing/RecordingKonstruktionsSchritte.h"

namespace planner::planning {
namespace {

using testing::Dach;
using testing::TestProjekt;
using testing_support::RecordingKonstruktionsSchritte;
using Aufrufe = std::vector<std::string>;

// Portrait modules 1000 x 1650 in one field of 3 x 2.
void EinFeld(TestProjekt& p, double x = 0) {
  // The length comes first, then the width. The field fits the modules exactly: 3 x 1000 + 2 x 19
  // + 50 = 3088 wide and 2 x 1650 + 19 = 3319 high, hence 6 modules.
  p.Modultyp(1650, 1000);
  p.Feld(x, 0, 3088, 3319);
}

void Plane(TestProjekt& p, RecordingKonstruktionsSchritte& s, int32_t linie) {
  // Each call builds a new chain, so whatever survives from one run to the next is carried by the
  // plan in p, not by the chain object.
  TPlanungsKette(s, p.Dienste()).PlaneModulfelder(p.plan, p.haus, linie);
}

// The two calls that open a run once a module type is set, on all three product lines. Vorn makes
// them even when it then builds nothing.
const Aufrufe kLeeren = {"LoescheStraenge(Schienen)", "LoescheStraenge(Kreuzschienen)"};

// Takes the first list by value, so the shared kLeeren stays as it is.
Aufrufe Mit(Aufrufe a, const Aufrufe& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- Pendix: step order ---------------------------------------------------------------------

struct PendixFall {
  std::string name;
  // In these cases 2 is the timber substructure. It brings in ErstelleKreuzschienen and
  // BearbeiteUnterkonstruktion, which 1 leaves out.
  int unterkonstruktion;
  bool kreuzschienen;       // the double leaves a cross-rail strand, and a cross-rail article is set
  // What the double reports from PruefeSchienenUeberstand. A value of 1 makes the chain delete the
  // cross rails and go through the steps that depend on them a second time; 0 goes straight on.
  int32_t schienenUeberstand;
  // The calls after the two clearing steps of kLeeren, which the test puts in front.
  Aufrufe erwartet;
};

class PendixReihenfolgeTest : public ::testing::TestWithParam<PendixFall> {};

// Fasteners are built twice even without a rail overhang, because PruefeKreuzschienenUeberstand
// runs between the two passes. With an overhang a third pass follows the rebuilt cross rails,
// while the clamps are not built again.
TEST_P(PendixReihenfolgeTest, StepsRunInTheirFixedOrder) {
  const PendixFall& f = GetParam();
  Dach d;
  d.Unterkonstruktion = f.unterkonstruktion;
  TestProjekt p(d);
  EinFeld(p);
  // A value that is easy to recognise: it shows up again as the argument of ErstelleBefestiger
  // and, with cross rails, of ErstelleKreuzschienen.
  statics::SetSchienenabstand(p.plan, 600);
  RecordingKonstruktionsSchritte s;
  s.Schienen = {{{0, 0, 0}, {3000, 0, 0}}};
  if (f.kreuzschienen) {
    TUniversalList artikel;
    // With the article and the strand below, ErstelleKreuzschienen receives the spacing 600
    // instead of -1, and ErstellePavrocks joins the sequence.
    statics::SetKreuzschienenTyp(p.plan, artikel.Add(nullptr, 1, "Kreuzschiene"));
    s.Kreuzschienen = {{{100, 0, 0}, {100, -3000, 0}}};
  }
  s.SchienenUeberstand = f.schienenUeberstand;
  Plane(p, s, 0);
  EXPECT_EQ(s.Aufrufe, Mit(kLeeren, f.erwartet));
  // The same six flags have to be set at the end of all four sequences, with or without timber.
  // The id is printed so that a failure names the missing flag.
  for (int32_t id : {5009, 5010, 5011, 5013, 5018, 5023}) EXPECT_TRUE(statics::ReadShortBoolean(p.plan, id)) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, PendixReihenfolgeTest,
    ::testing::Values(
        PendixFall{"HolzOhneKreuzschienen", 2, false, 0,
                   {"ErstelleSchienen(0)", "ErstelleKreuzschienen(-1)", "ErstelleRutschsicherungen", "ErstelleKlemmen",
                    "ErstelleBefestiger(600)", "BearbeiteUnterkonstruktion", "PruefeKreuzschienenUeberstand",
                    "ErstelleBefestiger(600)", "PruefeSchienenUeberstand", "PasseSchienenlaengenAn",
                    "BearbeiteUnterkonstruktion", "ZaehleSparrenKreuzungen"}},
        PendixFall{"HolzMitKreuzschienen", 2, true, 0,
                   {"ErstelleSchienen(0)", "ErstelleKreuzschienen(600)", "ErstelleRutschsicherungen",
                    "ErstelleKlemmen", "ErstelleBefestiger(600)", "ErstellePavrocks", "BearbeiteUnterkonstruktion",
                    "PruefeKreuzschienenUeberstand", "ErstelleBefestiger(600)", "PruefeSchienenUeberstand",
                    "PasseSchienenlaengenAn", "BearbeiteUnterkonstruktion", "ZaehleSparrenKreuzungen"}},
        PendixFall{"SchienenUeberstandBautKreuzschienenNeu", 2, true, 1,
                   {"ErstelleSchienen(0)", "ErstelleKreuzschienen(600)", "ErstelleRutschsicherungen",
                    "ErstelleKlemmen", "ErstelleBefestiger(600)", "ErstellePavrocks", "BearbeiteUnterkonstruktion",
                    "PruefeKreuzschienenUeberstand", "ErstelleBefestiger(600)", "PruefeSchienenUeberstand",
                    "LoescheStraenge(Kreuzschienen)", "ErstelleKreuzschienen(600)", "PruefeKreuzschienenUeberstand",
                    "ErstelleRutschsicherungen", "ErstelleBefestiger(600)", "ErstellePavrocks",
                    "PasseSchienenlaengenAn", "BearbeiteUnterkonstruktion", "ZaehleSparrenKreuzungen"}},
        // Without a timber substructure no cross rails are laid and no weak strand is looked for.
        PendixFall{"OhneHolz", 1, false, 1,
                   {"ErstelleSchienen(0)", "ErstelleRutschsicherungen", "ErstelleKlemmen", "ErstelleBefestiger(600)",
                    "PruefeKreuzschienenUeberstand", "ErstelleBefestiger(600)", "PruefeSchienenUeberstand",
                    "LoescheStraenge(Kreuzschienen)", "PruefeKreuzschienenUeberstand", "ErstelleRutschsicherungen",
                    "ErstelleBefestiger(600)", "PasseSchienenlaengenAn"}}),
    [](const auto& info) { return info.param.name; });

// A cross rail over fewer than two members goes, and the modules on it are marked deleted.
TEST(PendixSchwacheStraenge, CrossRailOverTooFewMembersIsRemovedWithItsModules) {
  // 0 stands for rafters, 1 for purlins and 2 for battens. The first two differ in the counting
  // step that the chain calls.
  for (int befestigung : {0, 1, 2}) {
    Dach d;
    d.Befestigung = befestigung;
    TestProjekt p(d);
    EinFeld(p);
    RecordingKonstruktionsSchritte s;
    // Across both module rows of the field, inside the first column.
    s.Kreuzschienen = {{{300, 100, 0}, {300, -3500, 0}}};
    // The double reports one crossing, one short of the two members a strand needs.
    s.Kreuzungen = 1;
    Plane(p, s, 0);
    const int32_t uebrig = statics::GetAnzahlStraenge(statics::GetKreuzschienen(p.plan));
    // On battens the chain does not judge the strand by its crossings, so the same count of 1
    // leaves the strand and its 6 modules in place.
    if (befestigung == 2) {
      EXPECT_EQ(uebrig, 1) << "battens count no members";
      EXPECT_EQ(ZaehleAktiveModule(p.plan), 6);
      continue;
    }
    EXPECT_EQ(uebrig, 0) << befestigung;
    // The count has to come directly before the deletion, since its result decides whether the
    // strand goes.
    EXPECT_EQ(s.Aufrufe.back(), "LoescheModuleAmStrang");
    EXPECT_EQ(s.Aufrufe[s.Aufrufe.size() - 2],
              befestigung == 0 ? "ZaehleSparrenKreuzungen" : "ZaehlePfettenKreuzungen");
    EXPECT_LT(ZaehleAktiveModule(p.plan), 6);
  }
}

TEST(PlaneModulfelder, FasteningBaseSetsTheRailOrientation) {
  struct Fall {
    int befestigung;
    int vorher;
    int nachher;
  };
  // Rafters force 0 and purlins force 1. Both start from the opposite value, so a missing write
  // would show. Battens keep what was set, tried with 1 and with 0.
  for (const Fall& f : {Fall{0, 1, 0}, Fall{1, 0, 1}, Fall{2, 1, 1}, Fall{2, 0, 0}}) {
    Dach d;
    d.Befestigung = f.befestigung;
    TestProjekt p(d);
    statics::SetSchienenausrichtung(p.plan, f.vorher);
    RecordingKonstruktionsSchritte s;
    Plane(p, s, 0);  // no module type: the orientation is written all the same
    EXPECT_EQ(statics::GetSchienenausrichtung(p.plan), f.nachher) << f.befestigung;
    // Without a module type the run ends before the clearing steps, so existing strands are not
    // touched.
    EXPECT_TRUE(s.Aufrufe.empty());
    EXPECT_EQ(statics::GetProperty10120(p.plan), 0);
  }
}

TEST(PlaneModulfelder, DeadAreasOfKindFiveAreGoneAfterTheNextRun) {
  TestProjekt p;
  // The last argument is the kind. Entries of kind 5 stand before and after the one of kind 4, so
  // the removal has to cope with the first and the last position of the list.
  p.ToterBereich({0, 0, 0}, {100, -100, 0}, 5);
  p.ToterBereich({500, 0, 0}, {600, -100, 0}, 4);
  p.ToterBereich({700, 0, 0}, {800, -100, 0}, 5);
  RecordingKonstruktionsSchritte s;
  // No module type is set here, so the dead areas go even in a run that lays no modules.
  Plane(p, s, 2);
  const TUniversalList* tote = statics::GetToteBereiche(p.plan);
  ASSERT_EQ(tote->Count(), 1);
  EXPECT_EQ(statics::GetProperty5022(tote->At(0)), 4);
  // 10120 holds the product line passed to the run, here 2.
  EXPECT_EQ(statics::GetProperty10120(p.plan), 2);
}

// ---- Quarn and Vorn ---------------------------------------------------------------------------

TEST(PlaneQuarn, NonRectangularFieldWarnsAndBuildsNothing) {
  // The modules are laid and 5010 and 5013 set in both cases. The rectangle check comes after that
  // and decides only whether rails, clamps and adapters follow.
  for (bool rechteckig : {true, false}) {
    TestProjekt p;
    EinFeld(p);
    RecordingKonstruktionsSchritte s;
    s.Rechteckig = rechteckig;
    Plane(p, s, 1);
    EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{3, 3}));
    EXPECT_TRUE(GetProperty5010(p.plan));
    EXPECT_TRUE(GetProperty5013(p.plan));
    if (rechteckig) {
      EXPECT_EQ(s.Aufrufe, Mit(kLeeren, {"IstModulfeldRechteckig", "ErstelleSchienen(0)", "ErstelleKlemmen",
                                         "ErstelleAdapter"}));
      EXPECT_TRUE(p.meldungen.Shown().empty());
      continue;
    }
    EXPECT_EQ(s.Aufrufe, Mit(kLeeren, {"IstModulfeldRechteckig"}));
    ASSERT_EQ(p.meldungen.Shown().size(), 1u);
    const Message& m = p.meldungen.Shown()[0];
    EXPECT_EQ(m.Kind, platform::DialogType::Warning);
    EXPECT_EQ(m.Buttons, unsigned{platform::ButtonOK});
    EXPECT_EQ(m.Instruction, "Rechteckige Felder");
    // The expected text is read through the same id, so the wording may change without breaking
    // the test. The next check is needed because two empty texts would also be equal.
    EXPECT_EQ(m.Text, p.texte.GetText(112277));
    EXPECT_FALSE(m.Text.empty());
  }
}

struct VornFall {
  std::string name;
  int deckung;
  int befestigung;
  // A framed module rules the line out, even on a roof that suits it otherwise.
  bool gerahmt;
  // Whether construction steps are expected after the two clearing calls.
  bool baut;
};

class PlaneVornTest : public ::testing::TestWithParam<VornFall> {};

// Three things end the run early: a framed module, covering 5, and covering 4 on purlins. Unlike
// Quarn with a field that is not rectangular, Vorn shows no message then.
TEST_P(PlaneVornTest, BuildsOnlyOnSuitableRoofsAndSilently) {
  const VornFall& f = GetParam();
  Dach d;
  d.Deckung = f.deckung;
  d.Befestigung = f.befestigung;
  TestProjekt p(d);
  p.Modultyp(1700, 1000, 0, false, f.gerahmt);
  p.Feld(0, 0, 5000, 4000);
  RecordingKonstruktionsSchritte s;
  Plane(p, s, 2);
  EXPECT_TRUE(p.meldungen.Shown().empty());
  if (!f.baut) {
    // The strands are cleared before the roof is judged, so an unsuitable roof also loses the
    // rails of an earlier run.
    EXPECT_EQ(s.Aufrufe, kLeeren);
    // 5009 stays unset here and is set after a full build, which lets a reader of the plan tell
    // the two outcomes apart.
    EXPECT_FALSE(GetProperty5009(p.plan));
    return;
  }
  // The rails are shortened before the eave pieces are made and fitted once more after them. The
  // hooks come later, when the rails have their final form.
  EXPECT_EQ(s.Aufrufe, Mit(kLeeren, {"ErstelleSchienen(2)", "KuerzeVornSchienen", "ErstelleTraufStuecke",
                                     "PasseVornSchienenAn", "ErstelleVornHaken", "ErstelleSogsicherungen",
                                     "ErstelleFirstStuecke"}));
  EXPECT_EQ(statics::GetSchienenausrichtung(p.plan), 1);
  EXPECT_TRUE(GetProperty5009(p.plan));
  EXPECT_TRUE(GetProperty5010(p.plan));
}

INSTANTIATE_TEST_SUITE_P(Faelle, PlaneVornTest,
                         ::testing::Values(VornFall{"Geeignet", 1, 0, false, true},
                                           VornFall{"GerahmtesModul", 1, 0, true, false},
                                           VornFall{"DeckungFuenf", 5, 0, false, false},
                                           VornFall{"AufPfetten", 4, 1, false, false}),
                         [](const auto& info) { return info.param.name; });

// ---- Pendix: what a re-plan keeps -------------------------------------------------------------

int32_t Geloeschte(const TestProjekt& p) {
  int32_t n = 0;
  for (int32_t r = 0; r < p.AnzahlReihen(); ++r) {
    for (int32_t i = 0; i < p.Reihe(r)->Count(); ++i) n += statics::GetProperty5066(p.ModulIn(r, i)) ? 1 : 0;
  }
  return n;
}

// Only sets the deleted flag. The modules stay in their rows until the next run of the chain looks
// at the field as a whole.
void LoescheFeld(TestProjekt& p, int32_t feld) {
  for (int32_t r = 0; r < p.AnzahlReihen(); ++r) {
    for (int32_t i = 0; i < p.Reihe(r)->Count(); ++i) {
      if (GetModulfeldNummer(p.ModulIn(r, i)) == feld) statics::SetProperty5066(p.ModulIn(r, i), true);
    }
  }
}

TEST(PendixNeuplanung, UnchangedReplanKeepsEveryDeletedFlag) {
  TestProjekt p;
  EinFeld(p);
  RecordingKonstruktionsSchritte s;
  Plane(p, s, 0);
  statics::SetProperty5066(p.ModulIn(0, 0), true);
  statics::SetProperty5066(p.ModulIn(1, 2), true);
  Plane(p, s, 0);
  // A third run on rows that are already split must neither split them further nor join them
  // again.
  Plane(p, s, 0);
  EXPECT_EQ(Geloeschte(p), 2);
  EXPECT_EQ(statics::CountChildItems(p.Reihen()), 6);
  // Each deleted module ends its row.
  EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{1, 3, 2}));
  // The rest of a split row goes to the end of the list. Deleting (0,0) cuts the first row into 1
  // + 2; the untouched second row keeps index 1 with its 3 modules, and the 2 left over become row
  // 2. Both flags are therefore found at their old indexes.
  EXPECT_TRUE(statics::GetProperty5066(p.ModulIn(0, 0)));
  EXPECT_TRUE(statics::GetProperty5066(p.ModulIn(1, 2)));
}

TEST(PendixNeuplanung, DeletingEveryModuleOfTheLastFieldRemovesTheField) {
  TestProjekt p;
  EinFeld(p);
  p.Feld(5000, 0, 3088, 3319);
  RecordingKonstruktionsSchritte s;
  Plane(p, s, 0);
  ASSERT_EQ(statics::CountChildItems(p.Reihen()), 12);
  // Field numbers count from 0, so 1 is the field added second.
  LoescheFeld(p, 1);
  Plane(p, s, 0);
  EXPECT_EQ(GetModulFelder(p.plan)->Count(), 1);
  EXPECT_EQ(statics::CountChildItems(p.Reihen()), 6);
  // The modules of a removed field leave the rows together with their flags; they are not kept as
  // deleted ones.
  EXPECT_EQ(Geloeschte(p), 0);
}

// The field that goes is not the last: the last field's modules take its
// number, so the next re-plan still finds them and keeps the field.
TEST(PendixNeuplanung, DeletingAnEarlierFieldRenumbersTheLaterFieldsModules) {
  TestProjekt p;
  EinFeld(p);
  p.Feld(5000, 0, 3088, 3319);
  RecordingKonstruktionsSchritte s;
  Plane(p, s, 0);
  LoescheFeld(p, 0);
  Plane(p, s, 0);
  ASSERT_EQ(GetModulFelder(p.plan)->Count(), 1);
  ASSERT_EQ(statics::CountChildItems(p.Reihen()), 6);
  EXPECT_EQ(GetModulfeldNummer(p.ModulIn(0, 0)), 0);
  // The second run is the real check. Modules that still carried number 1 would match no field in
  // a list of one.
  Plane(p, s, 0);
  EXPECT_EQ(GetModulFelder(p.plan)->Count(), 1);
  EXPECT_EQ(statics::CountChildItems(p.Reihen()), 6);
  // The modules stay where they were laid: the field begins at 5000, and the first module lies 25
  // inside it, half of the 50 in the width sum.
  EXPECT_EQ(p.P1(0, 0).X, 5025);
}

TEST(PendixNeuplanung, AddingAFieldKeepsTheOlderModulesDeletedOnesIncluded) {
  TestProjekt p;
  EinFeld(p);
  RecordingKonstruktionsSchritte s;
  Plane(p, s, 0);
  statics::SetProperty5066(p.ModulIn(0, 1), true);
  // This run splits the row behind the deleted module, so the position noted below already belongs
  // to the split rows.
  Plane(p, s, 0);
  const cad::TPoint3D vorher = p.P1(0, 0);
  p.Feld(5000, 0, 3088, 3319);
  Plane(p, s, 0);
  EXPECT_EQ(statics::CountChildItems(p.Reihen()), 12);
  EXPECT_EQ(Geloeschte(p), 1);
  EXPECT_EQ(p.P1(0, 0).X, vorher.X);
  // Rows of a new field are appended, so the last row must carry field number 1 and lie at 5000 or
  // beyond.
  const int32_t letzte = p.AnzahlReihen() - 1;
  EXPECT_EQ(GetModulfeldNummer(p.ModulIn(letzte, 0)), 1);
  EXPECT_GE(p.P1(letzte, 0).X, 5000);
}

TEST(PendixNeuplanung, SecondFieldAtTheSameCornersMoves500AlongTheEave) {
  TestProjekt p;
  EinFeld(p);
  p.Feld(0, 0, 3088, 3319);
  RecordingKonstruktionsSchritte s;
  Plane(p, s, 0);
  const TUniversalList* felder = GetModulFelder(p.plan);
  const TUniversalObject* erstes = GetModulfeldEcken(felder->At(0));
  const TUniversalObject* zweites = GetModulfeldEcken(felder->At(1));
  EXPECT_EQ(statics::GetKoordP1(erstes).X, 0);
  // The later field gives way. Its left edge goes from 0 to 500 and its right edge from 3088 to
  // 3588, so the width stays 3088, and the first field is left alone.
  EXPECT_EQ(statics::GetKoordP1(zweites).X, 500);
  EXPECT_EQ(statics::GetKoordP2(zweites).X, 3588);
  EXPECT_EQ(statics::GetKoordP1(zweites).Y, statics::GetKoordP1(erstes).Y);
}

// ---- Overlap test -----------------------------------------------------------------------------

struct UeberlagerungFall {
  std::string name;
  // Counted from the right edge of the first module at 1000, so 1.5 puts the second one at 1001.5.
  double luecke;      // between the two fields' modules along the eave, mm
  // The first module is in field 0. With 0 here both are in one field, and neighbours within a
  // field are not an overlap even when they touch.
  int32_t zweitesFeld;
  // The flag of the second module. A deleted module still takes up its place in this test.
  bool geloescht;
  bool erwartet;
};

class UeberlagerungTest : public ::testing::TestWithParam<UeberlagerungFall> {};

TEST_P(UeberlagerungTest, ModulesWithinOneMillimetreOverlap) {
  const UeberlagerungFall& f = GetParam();
  TestProjekt p;
  p.ReiheMit({{0, 0, 0}}, 1000, 1650, 0);
  p.ReiheMit({{1000 + f.luecke, 0, 0}}, 1000, 1650, f.zweitesFeld, {f.geloescht});
  EXPECT_EQ(PruefeModulfeldUeberlagerung(p.plan), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(Faelle, UeberlagerungTest,
                         ::testing::Values(UeberlagerungFall{"EinMillimeter", 1.0, 1, false, true},
                                           UeberlagerungFall{"AnderthalbMillimeter", 1.5, 1, false, false},
                                           UeberlagerungFall{"GeloeschtesModulZaehlt", 1.0, 1, true, true},
                                           UeberlagerungFall{"GleichesFeld", 0.0, 0, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST(PunktInModul, BoxWidenedByOneMillimetreInclusive) {
  // With corners 0 and 10 in X the box reaches from -1 to 11, limits included: 11 is inside, 11.01
  // outside.
  const cad::TPoint3D a{0, 0, 0}, b{10, -10, -5};
  EXPECT_TRUE(PunktInModul({11, -11, -6}, a, b));
  // The corners are swapped here: the box is the same whichever corner comes first.
  EXPECT_TRUE(PunktInModul({-1, 1, 1}, b, a));
  EXPECT_FALSE(PunktInModul({11.01, 0, 0}, a, b));
  // X and Y lie inside, but Z ends at 0 + 1, so 1.5 is out. Height counts as much as the plan
  // position.
  EXPECT_FALSE(PunktInModul({5, -5, 1.5}, a, b));
}

// ---- Row helpers ---------------------------------------------------------------------------------

TEST(TeileModulreihen, DeletedModuleEndsItsRow) {
  TestProjekt p;
  p.Modultyp(1650, 1000);
  // Corners are 1019 apart: 1000 module width plus a gap of 19.
  p.ReiheMit({{0, 0, 0}, {1019, 0, 0}, {2038, 0, 0}, {3057, 0, 0}}, 1000, 1650, 0, {false, true, false, true});
  TeileModulreihen(p.plan, p.haus);
  // The cuts fall behind modules 1 and 3. Nothing follows module 3, and no empty row may be left
  // for it.
  EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(p.P1(1, 0).X, 2038);
  EXPECT_TRUE(statics::GetProperty5066(p.ModulIn(1, 1)));
}

TEST(TeileModulreihen, ModuleInADeadAreaGoesAndSplitsItsRow) {
  // With 0 the area merely touches the middle module at X = 2019, which is no hit. With 1 it
  // starts at 2018 and reaches into the module. Its right edge at 2030 stays short of the third
  // module at 2038 in both cases.
  for (double ueberlappung : {0.0, 1.0}) {
    TestProjekt p;
    p.Modultyp(1650, 1000);
    p.ReiheMit({{0, 0, 0}, {1019, 0, 0}, {2038, 0, 0}}, 1000, 1650, 0);
    // The area's left edge at the middle module's right edge, less the overlap.
    p.ToterBereich({2019 - ueberlappung, 0, 0}, {2030, -5000, 0}, 4);
    TeileModulreihen(p.plan, p.haus);
    if (ueberlappung == 0) {
      EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{3}));
    } else {
      // The module is taken out, not flagged: 2 of the 3 are left, one on each side of the gap.
      EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{1, 1}));
      EXPECT_EQ(p.P1(1, 0).X, 2038);
    }
  }
}

TEST(EntferneDoppelteModule, LiveDuplicateOfAnotherRowGoes) {
  TestProjekt p;
  p.Modultyp(1650, 1000);
  p.ReiheMit({{0, 0, 0}}, 1000, 1650, 0);
  // The copy at 0 is flagged here and live in the first row. Only a live module can be the one
  // removed, so the row order does not save the first row.
  p.ReiheMit({{0, 0, 0}, {1019, 0, 0}}, 1000, 1650, 0, {true, false});
  EntferneDoppelteModule(p.plan);
  // The deleted copy in the later row stays; the live one of the first row goes with its row.
  ASSERT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{2}));
  EXPECT_TRUE(statics::GetProperty5066(p.ModulIn(0, 0)));
}

// ---- Rail spacing ------------------------------------------------------------------------------------

TEST(GetSchienenabstand, DistanceOfTheFirstStrandsMiddleFromTheSecondStrand) {
  TestProjekt p;  // pitch 30
  TUniversalObject* schienen = statics::GetSchienen(p.plan);
  // Without strands there is nothing to measure, and the result is 0 instead of an error.
  EXPECT_EQ(GetSchienenabstand(p.plan, p.haus), 0.0);
  // Two strands along the eave, 800 mm apart along the slope.
  statics::AddStrang(schienen, {0, 0, 0}, {4000, 0, 0});
  // A distance along the slope splits into cosine and sine parts: at 30 degrees 800 becomes about
  // 693 in Y and 400 in Z. Measuring in plan view would give 693, not 800.
  statics::AddStrang(schienen, {0, -800 * p.cosA, -800 * p.sinA}, {4000, -800 * p.cosA, -800 * p.sinA});
  EXPECT_NEAR(GetSchienenabstand(p.plan, p.haus), 800, 1e-9);
}

TEST(GetSchienenabstand, SecondStrandWithoutLengthMeasuresToItsPoint) {
  TestProjekt p;
  TUniversalObject* schienen = statics::GetSchienen(p.plan);
  // Up the slope, 2000 long: the reference point lies 1000 down the slope from the start.
  statics::AddStrang(schienen, {0, 0, 0}, {0, -2000 * p.cosA, -2000 * p.sinA});
  // Start and end coincide, so there is no line to drop a perpendicular on. The point lies level
  // with the reference point and 300 beside it, which is the expected result.
  statics::AddStrang(schienen, {300, -1000 * p.cosA, -1000 * p.sinA}, {300, -1000 * p.cosA, -1000 * p.sinA});
  EXPECT_NEAR(GetSchienenabstand(p.plan, p.haus), 300, 1e-9);
}

TEST(GleichesModul, FlagCountsOnlyForGleichesModul) {
  TestProjekt p;
  // The three modules share their corners, so only the flag and, further down, the field number
  // can tell them apart.
  p.ReiheMit({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1000, 1650, 0, {false, true, false});
  TUniversalObject* a = p.ModulIn(0, 0);
  TUniversalObject* b = p.ModulIn(0, 1);
  TUniversalObject* c = p.ModulIn(0, 2);
  EXPECT_FALSE(GleichesModul(a, b));
  EXPECT_TRUE(GleichesModulOhneFlag(a, b));
  EXPECT_TRUE(GleichesModul(a, c));
  SetModulfeldNummer(c, 1);
  EXPECT_FALSE(GleichesModulOhneFlag(a, c));
}


// ---- Duplicate removal against the repeated search it replaces ----------------------------------

namespace doppelte {

// A module reduced to what the comparison needs. The test gives its modules one size and one Y, so
// the X of the corner stands for the whole position.
struct M {
  double x;
  bool geloescht;
  bool operator==(const M&) const = default;
};
using Reihen = std::vector<std::vector<M>>;

// The removal as a repeated search: from the last row and module down, the
// first module with a live module of another row at the same corner; that
// partner goes (and its row when it became empty); then search again.
Reihen Wiederholt(Reihen r) {
  // One pass removes at most one module and then starts over, since erasing shifts the indexes.
  // The loop ends because the number of modules keeps falling.
  for (;;) {
    bool gefunden = false;
    for (int i = static_cast<int>(r.size()) - 1; i >= 0 && !gefunden; --i) {
      for (int a = static_cast<int>(r[i].size()) - 1; a >= 0 && !gefunden; --a) {
        for (int j = static_cast<int>(r.size()) - 1; j >= 0 && !gefunden; --j) {
          // Duplicates inside one row are left alone.
          if (j == i) continue;
          for (int b = static_cast<int>(r[j].size()) - 1; b >= 0; --b) {
            // The partner must be live, while the module it is compared with may be deleted. With
            // a live copy in each of two rows, the search starts at the later row, so the earlier
            // copy goes.
            if (r[j][b].geloescht || r[j][b].x != r[i][a].x) continue;
            r[j].erase(r[j].begin() + b);
            if (r[j].empty()) r.erase(r.begin() + j);
            // Ends the outer loops before they read r again; after the erase their indexes may
            // point past the end.
            gefunden = true;
            break;
          }
        }
      }
    }
    if (!gefunden) return r;
  }
}

}  // namespace doppelte

TEST(EntferneDoppelteModule, SameResultAsTheRepeatedSearchOnRandomPlans) {
  // The fixed seed gives the same 300 plans on each run, so a reported case number can be looked
  // up again.
  std::mt19937 zufall(20261217);
  for (int fall = 0; fall < 300; ++fall) {
    // 1 to 6 rows of 1 to 5 modules share six positions, and about one module in four is deleted.
    // Duplicates are therefore frequent, also within a row and as deleted copies. No row starts
    // out empty.
    doppelte::Reihen reihen(1 + zufall() % 6);
    for (auto& reihe : reihen) {
      reihe.resize(1 + zufall() % 5);
      for (auto& m : reihe) m = {static_cast<double>(zufall() % 6) * 1019.0, zufall() % 4 == 0};
    }
    TestProjekt p;
    for (const auto& reihe : reihen) {
      TUniversalList* liste = statics::AddModulStrang(*p.Reihen());
      for (const auto& m : reihe) {
        TUniversalObject* modul = statics::TModulKoords::AddModulKoord(*liste, {m.x, 0, 0}, {m.x + 1000, -1650, 0});
        statics::SetProperty5066(modul, m.geloescht);
      }
    }
    EntferneDoppelteModule(p.plan);
    doppelte::Reihen ergebnis;
    for (int32_t r = 0; r < p.AnzahlReihen(); ++r) {
      ergebnis.emplace_back();
      for (int32_t i = 0; i < p.Reihe(r)->Count(); ++i) {
        ergebnis.back().push_back({p.P1(r, i).X, statics::GetProperty5066(p.ModulIn(r, i))});
      }
    }
    // Compares row order, module order and flags, not just the number left, so a faster removal
    // also has to pick the same copy.
    ASSERT_EQ(ergebnis, doppelte::Wiederholt(reihen)) << "case " << fall;
  }
}

}  // namespace
}  // namespace planner::planning
