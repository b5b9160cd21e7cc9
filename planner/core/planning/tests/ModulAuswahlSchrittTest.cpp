// The planning page's module command with a scripted module dialog: the
// dialog's presets, a new field by product line (the Quarn margins, the Vorn
// frameless check and its column raster, the Pendix orientation check), the
// module taken over alone, the moved and deleted modules picked again, and
// the catalogue check of an opened project.

#include <gtest/gtest.h>

#include <functional>

#include "objectstore/StoreStream.h"
#include "planner/core/planning/ModulKatalogPruefung.h"
#include "planner/core/planning/ModulPlanung.h"
#include "planner/core/planning/tests/ModulPlanungTestView.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "platform/com/Guid.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsParameter_Const.h"

namespace {

using namespace planner::planning;
using namespace planner::planning::testing;

// The plan's store stream as a copy of it writes it: a restored snapshot is
// such a copy, and a copy leaves out empty child lists.
std::vector<uint8_t> Stream(const TUniversalObject* plan) {
  // The copy sits in a local list for the length of the call. Comparing the bytes of two such
  // copies shows whether the content of the plan changed, whatever objects hold it.
  TUniversalList halter;
  TUniversalObject* kopie = halter.Add(nullptr, plan->Key, plan->Name);
  kopie->Assign(plan, true, true, 0);
  TMemoryStream s;
  kopie->SaveToStream(s, kStoreVersion);
  return s.TakeBytes();
}

// Answers with a prepared result and keeps the presets it was shown.
struct ScriptedDialog : ModulDialog {
  ModulDialogErgebnis antwort;
  std::optional<ModulDialogVorgaben> gezeigt;
  // Runs after the presets are kept and before the answer is returned, so a test can check what
  // has already happened when the dialog opens.
  std::function<void()> beimZeigen;
  ModulDialogErgebnis Zeigen(const ModulDialogVorgaben& v) override {
    gezeigt = v;
    if (beimZeigen) beimZeigen();
    return antwort;
  }
};

// Must stay equal to the first GUID used in the cases of the take-over test; otherwise its case of
// an unchanged module would turn into a different module.
constexpr const char* kGuidGeplant = "{30000000-0000-4000-8000-000000000001}";

// The defaults describe a framed module that may lie portrait and has no short-side clamping.
// Tests override single fields by designated initializers, which have to follow the order of
// declaration.
struct KatalogModul {
  double laenge = 1650, breite = 1000;
  bool gerahmt = true, kurzeSeite = false, vertikal = true;
  const char* guid = "{30000000-0000-4000-8000-000000000001}";
};

// The callbacks of the planning context only count their calls here, and the view records what it
// is told, so a test sees which steps the presenter ran and in what order without any real layout.
// The catalogue modules are created in a list that lives as long as the fixture.
class ModulAuswahlSchritt : public ::testing::Test {
 public:
  // House and plan are read from p at the time of the call, so a test that swaps them must do so
  // first. The callbacks capture the fixture, which therefore has to outlive the presenter.
  std::unique_ptr<ModulPlanungPresenter> Presenter(int linie) {
    ModulPlanungKontext k;
    k.haus = p.haus;
    k.plan = p.plan;
    k.linie = linie;
    k.meldungen = &p.meldungen;
    k.texte = &p.texte;
    k.planen = [this](TUniversalObject*) { ++geplant; };
    k.konstruieren = [](TUniversalObject*) {};
    // The minima are handed back through the reference, and the result says whether the step could
    // load. Both come from members read at call time, so a test may still change them after the
    // presenter is built.
    k.quarnFeldSchritt = [this](QuarnMindestabstaende& a) {
      ++quarnSchritte;
      a = quarnMinima;
      return quarnLaedt;
    };
    k.vornSchritt = [this] { ++vornSchritte; };
    // Area and eave side belong together: 12 m times a slope length of 5 / cos 30° = 5.77 m gives
    // 69.28 m².
    k.dachflaecheM2 = [] { return 69.28; };
    k.dachflaechenSeiteM = [] { return 12.0; };
    return std::make_unique<ModulPlanungPresenter>(std::move(k), view);
  }

  // Each call appends another entry to the catalogue list. The GUID matters as much as the sizes,
  // because taking over a module compares it with the planned one.
  const TUniversalObject* Katalog(const KatalogModul& m) {
    TUniversalObject* modul = TModulListe::NewItem(katalog_);
    TModulListe::SetHersteller(modul, "Sonnwerk");
    TModulListe::SetModell(modul, "SW");
    TModulListe::SetLength(modul, m.laenge);
    TModulListe::SetWidth(modul, m.breite);
    TModulListe::SetIsFramed(modul, m.gerahmt);
    TModulListe::SetShortSide(modul, m.kurzeSeite);
    TModulListe::SetVertikalAusrichtbar(modul, m.vertikal);
    TModulListe::SetGUID(modul, platform::com::ParseGuid(m.guid));
    return modul;
  }

  // Choices not set here keep the defaults of the result; a test that depends on one sets it on
  // the returned dialog.
  ScriptedDialog Ok(const KatalogModul& m, FeldWahl feld) {
    ScriptedDialog d;
    d.antwort.ergebnis = kModulDialogOK;
    d.antwort.SetzeModul(Katalog(m));
    d.antwort.feld = feld;
    return d;
  }

  static FeldWahl SpaltenZeilen(int c, int n) {
    FeldWahl f;
    f.art = FeldWahl::SpaltenZeilen;
    f.spalten = c;
    f.zeilen = n;
    return f;
  }
  // Only the margin is set. The kind of field stays at its default, and the tests rely on that
  // being the full roof.
  static FeldWahl VollesDach(double randMM) {
    FeldWahl f;
    f.randMM = randMM;
    return f;
  }

  // New fields go to the end of the list, so the last one is the field just created. Without a
  // field the result is null, so check it before reading corners where a field is not certain.
  const TUniversalObject* LetzteFeldEcken() {
    TUniversalList* felder = GetModulFelder(p.plan);
    return felder->Count() ? GetModulfeldEcken(felder->At(felder->Count() - 1)) : nullptr;
  }

  TestProjekt p;
  RecordingView view;
  int geplant = 0, quarnSchritte = 0, vornSchritte = 0;
  bool quarnLaedt = true;
  QuarnMindestabstaende quarnMinima;

 private:
  TModulListe katalog_;
};

// Each case gets its own project and a bare context, since what is offered depends on the product
// line, the substructure, the module and the stored flags together.
TEST_F(ModulAuswahlSchritt, TheDialogIsPresetByProductLineAndPlannedModule) {
  struct Fall {
    int linie;
    int unterkonstruktion;
    bool kurzeSeiteErlaubt;
    int ausrichtung;
    bool klemmungGespeichert;
    ModulDialogSchalter kragarme, mindest, teleskop, klemmung;
  };
  // Short-side clamping needs the permission of the module as well as the line: in the first case
  // it is allowed and stored, so it is offered and checked; in the second the module forbids it,
  // and the stored flag no longer counts.
  const std::vector<Fall> faelle = {
      // Pendix: telescope pieces from their flag, minimum distances not offered.
      {0, 2, true, 0, true, {true, false}, {false, {}}, {true, true}, {true, true}},
      // Cantilevers only on substructure 2.
      {0, 1, false, 0, true, {false, false}, {false, {}}, {true, true}, {false, {}}},
      // Quarn portrait: no short-side clamping, whatever was stored.
      {1, 2, true, 0, true, {true, false}, {true, true}, {false, {}}, {false, false}},
      {1, 2, true, 1, false, {true, false}, {true, true}, {false, {}}, {true, false}},
      // Vorn: never short-side clamping.
      {2, 2, true, 1, true, {true, false}, {false, {}}, {false, {}}, {false, {}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE("line " + std::to_string(f.linie) + " substructure " + std::to_string(f.unterkonstruktion));
    TestProjekt q(Dach{.Unterkonstruktion = f.unterkonstruktion});
    q.Modultyp(1650, 1000, f.ausrichtung, f.kurzeSeiteErlaubt);
    statics::SetKlemmungKurzeSeite(q.plan, f.klemmungGespeichert);
    // Messages, texts and the planning callbacks stay unset, so presetting the dialog has to do
    // without them.
    ModulPlanungKontext k;
    k.haus = q.haus;
    k.plan = q.plan;
    k.linie = f.linie;
    k.dachflaecheM2 = [] { return 69.28; };
    k.dachflaechenSeiteM = [] { return 12.0; };
    RecordingView v;
    const ModulDialogVorgaben g = ModulPlanungPresenter(std::move(k), v).ModulDialogVorbelegen();
    // Both parts of a switch are compared, so one that is offered correctly but checked wrongly
    // fails too.
    const auto gleich = [](const ModulDialogSchalter& a, const ModulDialogSchalter& b) {
      return a.enabled == b.enabled && a.checked == b.checked;
    };
    EXPECT_TRUE(gleich(g.kragarmeVerlaengern, f.kragarme));
    EXPECT_TRUE(gleich(g.mindestAbstand, f.mindest));
    EXPECT_TRUE(gleich(g.teleskop, f.teleskop));
    EXPECT_TRUE(gleich(g.klemmungKurzeSeite, f.klemmung));
    // Half the smaller of 12 m and 10 m; the editor starts at its maximum.
    EXPECT_DOUBLE_EQ(g.randMaxM, 5.0);
    EXPECT_DOUBLE_EQ(g.randM, 5.0);
    // The width is limited by the eave side and the length by area over side, 69.28 / 12 = 5.77 m.
    // The editors for an own size start at 1 m x 1 m, well inside both limits.
    EXPECT_DOUBLE_EQ(g.breiteMaxM, 12.0);
    EXPECT_NEAR(g.laengeMaxM, 69.28 / 12.0, 1e-12);
    EXPECT_DOUBLE_EQ(g.laengeM, 1.0);
    EXPECT_DOUBLE_EQ(g.breiteM, 1.0);
  }
}

// One OK must end in exactly one undo step that covers the choices, the module and the new field
// together.
TEST_F(ModulAuswahlSchritt, OkOnPendixStoresTheChoicesTakesASnapshotAndLetsTheFieldBePlaced) {
  auto presenter = Presenter(0);
  // The snapshot carries the description of the change that follows it, and
  // every refresh writes the show flags.
  SetUndoText(p.plan, "Module einfügen");
  presenter->RefreshPlanung();
  const std::vector<uint8_t> vorher = Stream(p.plan);
  ScriptedDialog d = Ok({.laenge = 1650, .breite = 1000}, SpaltenZeilen(3, 2));
  d.antwort.kragarmeVerlaengern = true;
  d.antwort.mindestAbstand = false;
  d.antwort.teleskop = false;
  d.antwort.klemmungKurzeSeite = true;
  presenter->ModulAuswahl(d);

  ASSERT_EQ(presenter->Undo().Count(), 1);
  EXPECT_EQ(presenter->Undo().LastText(), "Module einfügen");
  // The cantilever choice is kept in Property10122 and the telescope choice in
  // AuswahlJeBasisschiene. Two answers are true and two false, so writing the same value to all
  // four would fail.
  EXPECT_TRUE(statics::GetProperty10122(p.plan));
  EXPECT_FALSE(GetMindestabstandBeachten(p.plan));
  EXPECT_FALSE(statics::GetAuswahlJeBasisschiene(p.plan));
  EXPECT_TRUE(statics::GetKlemmungKurzeSeite(p.plan));
  ASSERT_NE(statics::GetModultyp(p.plan), nullptr);
  EXPECT_EQ(TModulListe::GetModell(statics::GetModultyp(p.plan)), "SW");
  // 3 x 1000 + 2 x 19 + 50 along the eave, 2 x 1650 + 19 up the slope.
  const TUniversalObject* ecken = LetzteFeldEcken();
  ASSERT_NE(ecken, nullptr);
  EXPECT_EQ(statics::GetKoordP2(ecken).X, 3088);
  // The corners of a field still to be placed hold the size on the face: the height is the full
  // 3319 counted downwards, not shortened by the pitch. A full-roof field holds plan coordinates
  // instead.
  EXPECT_EQ(statics::GetKoordP2(ecken).Y, -3319);
  EXPECT_EQ(view.log.back(), "Platzieren");
  EXPECT_EQ(vornSchritte, 0);
  EXPECT_EQ(quarnSchritte, 0);

  // The bytes must match the state before the dialog, including the show flags, which is why the
  // plan was refreshed before the comparison stream was taken.
  presenter->Rueckgaengig();
  EXPECT_EQ(Stream(p.plan), vorher) << "undo returns to before the dialog's choices";
}

// The plan starts in portrait and the module forbids it. The orientation must be turned before the
// field is sized: one portrait column would take 1000 + 50 = 1050 along the eave, the landscape
// one takes 1650.
TEST_F(ModulAuswahlSchritt, APendixModuleThatMayNotLiePortraitTurnsTheOrientation) {
  auto presenter = Presenter(0);
  statics::SetModulausrichtung(p.plan, 0);
  ScriptedDialog d = Ok({.vertikal = false}, SpaltenZeilen(1, 1));
  presenter->ModulAuswahl(d);
  ASSERT_EQ(p.meldungen.Shown().size(), 1u);
  EXPECT_EQ(p.meldungen.Shown()[0].Instruction, "Modulausrichtung unzulässig");
  EXPECT_EQ(statics::GetModulausrichtung(p.plan), 1);
  const auto& log = view.log;
  EXPECT_NE(std::find(log.begin(), log.end(), "Ausrichtungen 0 1"), log.end()) << "portrait is disabled";
  // Only the start of the entry is compared, so the test does not depend on what follows it.
  EXPECT_NE(std::find_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("Bilder 7"); }),
            log.end())
      << "the landscape picture";
  // The field is sized for the turned module: landscape, 1650 along the eave.
  EXPECT_EQ(statics::GetKoordP2(LetzteFeldEcken()).X, 1650);
}

// With the minima kept, the side margin rises from 300 to 500 and the slope margin to the larger
// of 1900 and 1250, with one message. Without them the requested 300 stays and nothing is
// reported.
TEST_F(ModulAuswahlSchritt, QuarnFullRoofKeepsTheMarginsOfItsCoversOnlyWhenAsked) {
  quarnMinima = {1900, 1250, 500, 500};
  for (const bool beachten : {true, false}) {
    SCOPED_TRACE(beachten);
    // A fresh project for each pass keeps the field and message counts apart. The context is built
    // by hand because the fixture's helper is tied to the project p.
    TestProjekt q;
    ModulPlanungKontext k;
    k.haus = q.haus;
    k.plan = q.plan;
    k.linie = 1;
    k.meldungen = &q.meldungen;
    k.texte = &q.texte;
    k.planen = [](TUniversalObject*) {};
    int schritte = 0;
    k.quarnFeldSchritt = [&](QuarnMindestabstaende& a) {
      ++schritte;
      a = quarnMinima;
      return true;
    };
    RecordingView v;
    ModulPlanungPresenter presenter(std::move(k), v);
    ScriptedDialog d = Ok({}, VollesDach(300));
    d.antwort.mindestAbstand = beachten;
    presenter.ModulAuswahl(d);
    EXPECT_EQ(schritte, 1) << "the Quarn step runs either way";
    ASSERT_EQ(GetModulFelder(q.plan)->Count(), 1);
    const TUniversalObject* ecken = GetModulfeldEcken(GetModulFelder(q.plan)->At(0));
    const double s = beachten ? 500 : 300, d2 = beachten ? 1900 : 300;
    // The face begins at X -6000, so the left corner lies at -5500 with the minima and at -5700
    // without. The slope margin is projected into the plan by the cosine of the pitch.
    EXPECT_NEAR(statics::GetKoordP1(ecken).X, s - 6000, 1e-9);
    EXPECT_NEAR(statics::GetKoordP1(ecken).Y, -d2 * q.cosA, 1e-9);
    EXPECT_EQ(q.meldungen.Shown().size(), beachten ? 1u : 0u);
  }
}

// If the Quarn step fails, nothing of the OK answer may remain: no choice, module, field or
// snapshot. This differs from the Vorn refusal, which keeps the module and the snapshot.
TEST_F(ModulAuswahlSchritt, AQuarnStepThatCannotLoadLeavesThePlanningAsItWas) {
  auto presenter = Presenter(1);
  quarnLaedt = false;
  // Refreshing first writes the show flags, so they are part of the comparison stream and a later
  // refresh does not look like a change.
  presenter->RefreshPlanung();
  const std::vector<uint8_t> vorher = Stream(p.plan);
  ScriptedDialog d = Ok({}, VollesDach(300));
  presenter->ModulAuswahl(d);
  EXPECT_EQ(quarnSchritte, 1);
  EXPECT_EQ(Stream(p.plan), vorher);
  EXPECT_TRUE(presenter->Undo().Empty());
}

TEST_F(ModulAuswahlSchritt, VornRunsItsStepFirstAndRefusesAFramedModule) {
  auto presenter = Presenter(2);
  ScriptedDialog d = Ok({.gerahmt = true}, SpaltenZeilen(2, 2));
  // The expectation runs inside the dialog call. Checked only afterwards, the count would not tell
  // whether the step came before or after the dialog.
  d.beimZeigen = [this] { EXPECT_EQ(vornSchritte, 1) << "the Vorn step comes before the dialog"; };
  presenter->ModulAuswahl(d);
  ASSERT_EQ(p.meldungen.Shown().size(), 1u);
  EXPECT_EQ(p.meldungen.Shown()[0].Instruction, "Modulauswahl unzulässig");
  EXPECT_EQ(p.meldungen.Shown()[0].Kind, platform::DialogType::Error);
  // The outcome fixes where the frameless check sits: after the snapshot and the storing of the
  // module, before a field is created and handed to the view for placing.
  EXPECT_EQ(GetModulFelder(p.plan)->Count(), 0) << "no field";
  EXPECT_EQ(presenter->Undo().Count(), 1) << "the snapshot stays";
  EXPECT_NE(statics::GetModultyp(p.plan), nullptr) << "and so does the module";
  EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "Platzieren"), 0);
}

TEST_F(ModulAuswahlSchritt, VornColumnsAndRowsLeaveRoomForExactlyThoseModules) {
  // The length adds both edges, 10, the modules and one gap fewer than there are columns: 10 + 10
  // + 3000 + 20 = 3040 for three. The height adds its fixed parts, the rows and 60 per gap between
  // rows: 25 + 100 + 3400 + 60 + 300 + 10 = 3895 for two.
  struct Fall {
    int ausrichtung, spalten, zeilen, system;
    double laenge, hoehe;
  };
  // Module 1700 x 1000, batten width 50: pitches at the edge and inside are
  // the extent along the eave + 5 and + 10 (+ 7 and + 13 on system 2).
  for (const Fall& f : std::vector<Fall>{
           {0, 3, 2, 0, 2 * 5 + 10 + 3 * 1000 + 10 * 2, 25 + 100 + 2 * 1700 + 60 + 300 + 10},
           {0, 1, 1, 0, 2 * 5 + 10 + 1000, 25 + 100 + 1700 + 300 + 10},
           {0, 4, 1, 2, 2 * 7 + 10 + 4 * 1000 + 13 * 3, 25 + 100 + 1700 + 300 + 10},
           // Landscape: the gap is the pitch less the module's long side.
           {1, 5, 3, 0, 2 * 5 + 10 + 5 * 1700 + 10 * 4, 25 + 100 + 3 * 1000 + 120 + 300 + 10}}) {
    SCOPED_TRACE(std::to_string(f.ausrichtung) + " " + std::to_string(f.spalten));
    TestProjekt q;
    q.Modultyp(1700, 1000, f.ausrichtung, false, false);
    // The fastening system has to be set before placing, since the edge and inner pitches depend
    // on it.
    SetBefestigungssystem(q.plan, f.system);
    ModulPlanungKontext k;
    k.haus = q.haus;
    k.plan = q.plan;
    k.linie = 2;
    RecordingView v;
    ModulPlanungPresenter presenter(std::move(k), v);
    // Called directly, so neither the dialog nor the Vorn step takes part and only the sizing is
    // under test.
    EXPECT_TRUE(presenter.PlatziereModulfeld(SpaltenZeilen(f.spalten, f.zeilen), {}));
    const TUniversalObject* ecken = GetModulfeldEcken(GetModulFelder(q.plan)->At(0));
    EXPECT_DOUBLE_EQ(statics::GetKoordP2(ecken).X, f.laenge);
    EXPECT_DOUBLE_EQ(statics::GetKoordP2(ecken).Y, -f.hoehe);
    // The layout counts the same columns in the placed field.
    TUniversalObject* platziert = statics::GetPVFeldSize(q.plan);
    // The counting functions work on a field lying in space, so the height on the face is split
    // into plan depth and drop: 3895 at 30° becomes about 3373 and 1947.5. Getting the same
    // columns and rows back shows that sizing and layout use matching pitches; change one and the
    // other must follow.
    statics::SetProperty5002(platziert, {0, 0, 0});
    statics::SetProperty5005(platziert, {f.laenge, -f.hoehe * q.cosA, -f.hoehe * q.sinA});
    EXPECT_EQ(statics::ZaehleVornSpalten(q.plan, 2), f.spalten);
    EXPECT_EQ(statics::ZaehleVornReihen(q.plan, q.haus, 2), f.zeilen);
  }
}

// Whether a module differs is decided by its GUID, not its sizes: in the second case the catalogue
// entry is 1700 long but has the GUID of the planned module, so nothing is replanned and the
// planned length stays 1650.
TEST_F(ModulAuswahlSchritt, TakingOverTheModuleAloneReplansWithoutASnapshotOnlyWhenItDiffers) {
  struct Fall {
    bool geplant;
    const char* guid;
    int replans;
  };
  for (const Fall& f : std::vector<Fall>{{false, "{30000000-0000-4000-8000-000000000001}", 1},
                                         {true, "{30000000-0000-4000-8000-000000000001}", 0},
                                         {true, "{30000000-0000-4000-8000-000000000002}", 1}}) {
    SCOPED_TRACE(f.guid);
    TestProjekt q;
    // The helper builds its presenter from p, so p is pointed at the fresh project before the
    // call. The counter belongs to the fixture and has to start at zero for each case.
    p.plan = q.plan;
    p.haus = q.haus;
    geplant = 0;
    if (f.geplant) {
      q.Modultyp(1650, 1000);
      TModulListe::SetGUID(statics::GetModultyp(q.plan), platform::com::ParseGuid(kGuidGeplant));
    }
    auto presenter = Presenter(0);
    ScriptedDialog d;
    d.antwort.ergebnis = kModulDialogNurModul;
    d.antwort.SetzeModul(Katalog({.laenge = 1700, .guid = f.guid}));
    presenter->ModulAuswahl(d);
    EXPECT_EQ(geplant, f.replans);
    EXPECT_EQ(TModulListe::GetLength(statics::GetModultyp(q.plan)), f.replans ? 1700 : 1650);
    // Taking over the module alone neither takes a snapshot nor creates a field, even in the cases
    // that replan.
    EXPECT_TRUE(presenter->Undo().Empty());
    EXPECT_EQ(GetModulFelder(q.plan)->Count(), 0);
  }
}

// A result that is neither OK nor the module alone counts as cancelled, although the answer holds
// another module and a full-roof field. The comparison stream is taken without a refresh before
// it, so the cancelled command should not write show flags either.
TEST_F(ModulAuswahlSchritt, CancellingTheDialogChangesNothing) {
  p.Modultyp(1650, 1000);
  auto presenter = Presenter(0);
  const std::vector<uint8_t> vorher = Stream(p.plan);
  ScriptedDialog d = Ok({.laenge = 1700}, VollesDach(300));
  d.antwort.ergebnis = 2;
  presenter->ModulAuswahl(d);
  EXPECT_EQ(Stream(p.plan), vorher);
  EXPECT_TRUE(presenter->Undo().Empty());
}

// All five modules are still in the rows afterwards; what changes is the grouping, with a row
// ending after each picked module. The selection therefore has to be translated to the new
// numbers.
TEST_F(ModulAuswahlSchritt, DeletedPendixModulesArePickedAgainUnderTheirNewNumbers) {
  p.ReiheMit({{0, 0, 5000}, {1000, 0, 5000}, {2000, 0, 5000}, {3000, 0, 5000}, {4000, 0, 5000}}, 1000, 1650, 0);
  auto presenter = Presenter(0);
  // Module numbers start at 0 and run on through the rows in list order. After the regrouping,
  // number 2 is the module at x = 4000, which pushes the one at 2000 to 3 and the one at 3000 to
  // 4.
  view.auswahl = {1, 3};
  presenter->LoescheAuswahl();
  // Rows now [0, 1], [4], [2, 3]: the modules at x = 1000 and 3000 are numbers 1 and 4.
  EXPECT_EQ(p.Reihenlaengen(), (std::vector<int32_t>{2, 1, 2}));
  EXPECT_EQ(view.markiert, (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(view.auswahl, (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(p.P1(2, 1).X, 3000);
  EXPECT_EQ(view.log.back(), "Markiert+Auswahl");
}

// The numbers run across both rows, so 1 is the second module of the first row and 2 the first of
// the second. The scripted layout shifts the modules without regrouping them, so the same numbers
// must come back.
TEST_F(ModulAuswahlSchritt, MovedModulesAreReplannedInPlaceAndPickedAgain) {
  p.ReiheMit({{0, 0, 5000}, {1000, 0, 5000}}, 1000, 1650, 0);
  p.ReiheMit({{0, -2000, 4000}, {1000, -2000, 4000}}, 1000, 1650, 0);
  int geaendert = 0;
  ModulPlanungKontext k;
  k.haus = p.haus;
  k.plan = p.plan;
  k.planungGeaendert = [&] { ++geaendert; };
  // The layout follows the moved field: every module 500 mm to the right.
  k.planen = [](TUniversalObject* plan) {
    const TUniversalList* reihen = statics::GetModulStraenge(plan);
    for (int32_t r = 0; r < reihen->Count(); ++r) {
      TUniversalList* reihe = reihen->At(r)->Children();
      for (int32_t i = 0; i < reihe->Count(); ++i) {
        TUniversalObject* m = reihe->At(i);
        const TPoint3D a = statics::GetKoordP1(m), b = statics::GetKoordP2(m);
        // Property5002 takes the first corner and Property5005 the second. Both get the same
        // shift, so each module keeps its size.
        statics::SetProperty5002(m, {a.X + 500, a.Y, a.Z});
        statics::SetProperty5005(m, {b.X + 500, b.Y, b.Z});
      }
    }
  };
  ModulPlanungPresenter presenter(std::move(k), view);
  view.auswahl = {1, 2};
  // Clearing the log leaves only what the move itself sends to the view.
  view.log.clear();
  presenter.ModuleVerschoben();
  EXPECT_EQ(geaendert, 1);
  EXPECT_EQ(p.P1(0, 1).X, 1500) << "planned on the planning object itself";
  EXPECT_EQ(view.markiert, (std::vector<int32_t>{1, 2})) << "the moved modules are picked again";
  // Stops here if the log is too short, because the next line reads the entry before the last and
  // the unsigned index would wrap around.
  ASSERT_GE(view.log.size(), 2u);
  EXPECT_EQ(view.log[view.log.size() - 2], "Bilder 62") << "after the redraw";
  EXPECT_EQ(view.log.back(), "Markiert");
  EXPECT_TRUE(presenter.Undo().Empty());
}

// The whole log is compared without clearing it first, so building the presenter must not write to
// the view. The modules are hidden before the view is told to take the dead area.
TEST_F(ModulAuswahlSchritt, InsertingAnObstacleTakesASnapshotAndHidesTheModules) {
  auto presenter = Presenter(0);
  presenter->HindernisEinfuegen();
  EXPECT_EQ(presenter->Undo().LastText(), "Hindernis einfügen");
  EXPECT_EQ(view.log, (std::vector<std::string>{"Module 0", "ToterBereich"}));
}

// The distance chains come first, then the show flags. The flag set in Property5009 arrives at the
// view as "Schienen 1"; for the remaining entries only their number is fixed.
TEST_F(ModulAuswahlSchritt, ANewPickRedrawsTheChainsAndAppliesTheShowFlags) {
  auto presenter = Presenter(0);
  statics::SetProperty5009(p.plan, true);
  view.log.clear();
  presenter->AuswahlGewechselt();
  ASSERT_EQ(view.log.size(), 5u);
  EXPECT_EQ(view.log[0], "Massketten");
  EXPECT_EQ(view.log[1], "Schienen 1");
}

// The update and the zoom lie between Begin and End. The start of the log is compared in order and
// the last entry must be End; what lies between is left open. On Quarn the expected start simply
// ends before the zoom.
TEST_F(ModulAuswahlSchritt, ANewUnitSystemRedrawsAndZoomsToTheRoofExceptOnQuarn) {
  for (int linie : {0, 1, 2}) {
    SCOPED_TRACE(linie);
    RecordingView v;
    ModulPlanungKontext k;
    k.haus = p.haus;
    k.plan = p.plan;
    k.linie = linie;
    ModulPlanungPresenter presenter(std::move(k), v);
    presenter.EinheitensystemGeaendert();
    std::vector<std::string> erwartet = {"Begin", "UpdateView -1"};
    if (linie != 1) erwartet.push_back("ZoomDach");
    ASSERT_GE(v.log.size(), erwartet.size() + 1);
    EXPECT_EQ(std::vector<std::string>(v.log.begin(), v.log.begin() + static_cast<long>(erwartet.size())), erwartet);
    EXPECT_EQ(v.log.back(), "End");
  }
}

// ---- the catalogue check of an opened project

TEST(ModulKatalogPruefung, OffersAMissingModuleAndWritesOnlyACompleteCatalogue) {
  // fragen counts the questions shown and gespeichert the attempts to save, so a save that fails
  // still counts as one.
  struct Fall {
    const char* name;
    bool mitModul;
    bool laedt;
    const char* imKatalog;  // model the catalogue holds
    std::vector<int> antworten;
    bool speichertOk;
    KatalogPruefung erwartet;
    size_t fragen;
    int gespeichert;
  };
  // No and Cancel lead to the same result, and neither writes. After a failed load there is not
  // even a question, because saving an incompletely loaded list would drop the entries that did
  // not load.
  const std::vector<Fall> faelle = {
      {"nothing planned", false, true, "X", {}, true, KatalogPruefung::OhneModul, 0, 0},
      {"in the catalogue", true, true, "SW", {}, true, KatalogPruefung::Vorhanden, 0, 0},
      {"added on yes", true, true, "X", {planner::kResultYes}, true, KatalogPruefung::Aufgenommen, 1, 1},
      {"no", true, true, "X", {planner::kResultNo}, true, KatalogPruefung::Abgelehnt, 1, 0},
      {"cancel", true, true, "X", {planner::kResultCancel}, true, KatalogPruefung::Abgelehnt, 1, 0},
      {"load failed", true, false, "X", {}, true, KatalogPruefung::NichtGeladen, 0, 0},
      {"save failed", true, true, "X", {planner::kResultYes}, false, KatalogPruefung::NichtGespeichert, 1, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TestProjekt q;
    if (f.mitModul) {
      TUniversalObject* m = q.Modultyp(1650, 1000);
      TModulListe::SetHersteller(m, "Sonnwerk");
      TModulListe::SetModell(m, "SW");
    }
    // The replies are queued before the check runs, as the question is answered from within it.
    for (int a : f.antworten) q.meldungen.Answer(a);
    int geladen = 0, gespeichert = 0;
    std::vector<std::string> modelle;
    KatalogZugriff z;
    z.laden = [&](TModulListe& k) {
      ++geladen;
      // The entry is added even when the load then reports failure, which imitates a partly read
      // catalogue. It carries only maker and model, so these two must be enough to recognise the
      // planned module.
      TUniversalObject* m = TModulListe::NewItem(k);
      TModulListe::SetHersteller(m, "Sonnwerk");
      TModulListe::SetModell(m, f.imKatalog);
      return f.laedt;
    };
    z.speichern = [&](TModulListe& k) {
      ++gespeichert;
      // The models are noted during the save call, while the list passed in is at hand.
      for (int32_t i = 0; i < k.Count(); ++i) modelle.push_back(TModulListe::GetModell(k.At(i)));
      return f.speichertOk;
    };
    EXPECT_EQ(CheckModulInKatalog(q.plan, z, q.meldungen, q.texte), f.erwartet);
    // Without a planned module the catalogue is not loaded at all.
    EXPECT_EQ(geladen, f.mitModul ? 1 : 0);
    EXPECT_EQ(q.meldungen.Shown().size(), f.fragen);
    if (f.fragen) {
      EXPECT_EQ(q.meldungen.Shown()[0].Buttons, planner::kButtonsYesNoCancel);
      EXPECT_EQ(q.meldungen.Shown()[0].Text, q.texte.GetText(kTextModulNichtImKatalog));
    }
    EXPECT_EQ(gespeichert, f.gespeichert);
    if (gespeichert) {
      EXPECT_EQ(modelle, (std::vector<std::string>{"X", "SW"})) << "appended to what loaded";
    }
  }
}

}  // namespace
