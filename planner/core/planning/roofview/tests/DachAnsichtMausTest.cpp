// Placing a module field with one click, evaluating picks, hover hints and
// the dead-area menu, without a view.

#include "planner/core/planning/roofview/DachAnsichtMaus.h"

#include <gtest/gtest.h>

#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "platform/Locale.h"
#include "statics/model/HausDachpunkte.h"

namespace planner::planning {
namespace {

using cad::TPoint3D;
using testing::Dach;
using testing::Rad;
using testing::TestProjekt;

// The three checks are non-fatal, so one call reports every coordinate that is off. Failures carry
// this helper's line, which is why the table-driven tests name their case with SCOPED_TRACE.
void ExpectNear(const TPoint3D& a, const TPoint3D& b, double eps = 1e-9) {
  EXPECT_NEAR(a.X, b.X, eps);
  EXPECT_NEAR(a.Y, b.Y, eps);
  EXPECT_NEAR(a.Z, b.Z, eps);
}

// The page appends a field 3000 mm along the eave and 2000 mm deep with its
// upper left corner at the origin; the view then waits for the click.
struct Platzieren {
  // The placement works on the caller's insertState and pendingSize rather than on its own copies,
  // so the tests read its progress from these two members.
  explicit Platzieren(const Dach& d) : t(d), platzierung(insertState, pendingSize) {
    TUniversalObject* feld = AddModulfeld(t.plan);
    // The field is stored flat: 2000 mm is its depth along the slope, with Z still 0. The pitch
    // comes in only with Start.
    statics::SetProperty5005(GetModulfeldEcken(feld), {3000, -2000, 0});
    ecken = GetModulfeldEcken(feld);
  }
  TestProjekt t;
  uint8_t insertState = kInsertIdle;
  // Both variables are declared before platzierung, so they are initialised by the time its
  // constructor receives them.
  TPoint3D pendingSize;
  TModulfeldPlatzierung platzierung;
  // Corner record of the appended field, kept so that a test can read back the P1 and P2 that
  // Platziere writes.
  TUniversalObject* ecken;
};

TEST(ModulfeldPlatzierungTest, StartTakesTheNewestFieldAlongTheSlope) {
  Platzieren p(Dach{.Form = statics::kDachformPultdach});
  ASSERT_TRUE(p.platzierung.Start(p.t.plan, 30));
  EXPECT_EQ(p.insertState, kInsertWaiting);
  // 2000 mm down a 30 degree slope is 1732.05 mm in Y and 1000 mm in Z, so the pending size
  // becomes (3000, -1732.05, -1000).
  ExpectNear(p.pendingSize, {3000, -2000 * std::cos(Rad(30)), -2000 * std::sin(Rad(30))});
  // The rectangle hangs from the cursor to the right and down the slope.
  ExpectNear(p.platzierung.GegenEcke({10, 20, 30}, 10), {310, 20 - 200 * std::cos(Rad(30)), 30 - 100});

  // Without a module field Start returns false and must leave state and size alone. The size
  // begins as (1, 2, 3) so that a reset to zero would show.
  TestProjekt ohneFeld;
  uint8_t state = kInsertIdle;
  TPoint3D size{1, 2, 3};
  TModulfeldPlatzierung leer(state, size);
  EXPECT_FALSE(leer.Start(ohneFeld.plan, 30));
  EXPECT_EQ(state, kInsertIdle);
  ExpectNear(size, {1, 2, 3});
}

// Mono-pitch roof 12 m x 10 m, 30 degrees, no overhangs: the face runs from
// the eave at Y = -5000 (Z = 226.5) to the upper edge at Y = 5000 (Z = 6000).
// Each corner that falls off the face is replaced on its own.
TEST(ModulfeldPlatzierungTest, CornersOffTheFaceMoveOntoTheOutlineEachOnItsOwn) {
  // The click times the scale is the upper left corner in mm, and the tilted field size added to
  // it gives the lower right one.
  const double c = std::cos(Rad(30)), n = std::sin(Rad(30));
  const double traufZ = 6000 - std::tan(Rad(30)) * 10000;
  struct Fall {
    const char* name;
    int form;
    TPoint3D klick;  // drawing units, scale 10
    TPoint3D p1, p2;
  };
  // Second case: the click gives P1 = (-1000, -4000, 3000), and P2 would be at Y = -5732, below
  // the eave at -5000. P2 is then replaced whole, so its X also jumps from 2000 to 6000. Third
  // case: P1 at Y = 6000 is replaced, but P2 is still measured from the click: 6000 - 1732 = 4268
  // lies on the face and stays.
  const Fall faelle[] = {
      {"on the face", statics::kDachformPultdach, {-100, 100, 500}, {-1000, 1000, 5000},
       {2000, 1000 - 2000 * c, 5000 - 2000 * n}},
      {"lower right corner beyond the eave", statics::kDachformPultdach, {-100, -400, 300}, {-1000, -4000, 3000},
       {6000, -5000, traufZ}},
      {"upper left corner above the upper edge", statics::kDachformPultdach, {-100, 600, 700}, {-6000, 5000, 6000},
       {2000, 6000 - 2000 * c, 7000 - 2000 * n}},
      {"both off, right of the verge", statics::kDachformPultdach, {700, 0, 0}, {-6000, 5000, 6000},
       {6000, -5000, traufZ}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Platzieren p(Dach{.Form = f.form});
    // Platziere needs a waiting placement, so Start has to run first; after Abbrechen it returns
    // false.
    p.platzierung.Start(p.t.plan, 30);
    ASSERT_TRUE(p.platzierung.Platziere(p.t.plan, p.t.haus, f.klick, 10));
    EXPECT_EQ(p.insertState, kInsertPlaced);
    ExpectNear(statics::GetKoordP1(p.ecken), f.p1, 1e-6);
    ExpectNear(statics::GetKoordP2(p.ecken), f.p2, 1e-6);
  }
}

TEST(ModulfeldPlatzierungTest, OutlineCornersByRoofForm) {
  struct Fall {
    int form;
    // For the two hip forms X comes from a different outline point than Y and Z, so the three
    // coordinates have separate indices.
    int oben[3];  // outline points giving X, Y and Z of the upper left corner
    int unten;
  } faelle[] = {
      {statics::kDachformPultdach, {3, 3, 3}, 1}, {statics::kDachformTrogdach, {4, 4, 4}, 2},
      {statics::kDachformSatteldach, {3, 3, 3}, 1}, {statics::kDachformWalmdach, {0, 3, 3}, 1},
      {statics::kDachformWalmflaeche, {4, 3, 3}, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.form);
    TestProjekt t(Dach{.Form = f.form});
    const statics::TDachpunkte u = statics::Dachumriss(t.haus);
    // P1 lies far beyond the upper right and P2 far beyond the lower left, so both are off the
    // face in every form and both get replaced.
    TPoint3D p1{1e6, 1e6, 0}, p2{-1e6, -1e6, 0};
    ErsetzeEckenAusserhalb(t.haus, p1, p2);
    ExpectNear(p1, {u[f.oben[0]].X, u[f.oben[1]].Y, u[f.oben[2]].Z});
    ExpectNear(p2, u[f.unten]);
  }
}

TEST(ModulfeldPlatzierungTest, AnotherButtonEndsPlacingAndWritesNothing) {
  Platzieren p(Dach{.Form = statics::kDachformPultdach});
  p.platzierung.Start(p.t.plan, 30);
  EXPECT_TRUE(p.platzierung.Abbrechen());
  EXPECT_EQ(p.insertState, kInsertIdle);
  // A second cancel finds nothing waiting and returns false, so the result tells whether a
  // placement was really ended.
  EXPECT_FALSE(p.platzierung.Abbrechen());
  EXPECT_FALSE(p.platzierung.Platziere(p.t.plan, p.t.haus, {0, 0, 0}, 10));
  ExpectNear(statics::GetKoordP1(p.ecken), {0, 0, 0});
  ExpectNear(statics::GetKoordP2(p.ecken), {3000, -2000, 0});
}

// Two rows: modules 0 (deleted), 1, 2 and 3, 4.
class PickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.ReiheMit({{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}, 1000, 1000, 0, {true, false, false});
    // Numbers run on from the first row, so this row holds modules 3 and 4, and the flags mark 4
    // as deleted.
    t.ReiheMit({{0, -2000, 0}, {1000, -2000, 0}}, 1000, 1000, 0, {false, true});
  }
  TestProjekt t;
};

TEST_F(PickTest, ExaminationStopsAtTheFirstModuleAndTheLastPickNamesTheDeletedFlag) {
  using E = TPickErgebnis;
  struct Fall {
    const char* name;
    std::vector<TGepicktesObjekt> picks;
    E::Art art;
    std::vector<int32_t> selection;
    bool deleted;
    int32_t bereich;
  };
  // One module among the picks makes the result Module and drops any dead area, even one picked
  // earlier. Without a module the last pick decides the kind. The selection comes back ascending:
  // picks 3, 1 give {1, 3}. The deleted flag follows the last pick, not the selection: 0 then 2
  // gives false, 2 then 0 gives true.
  const Fall faelle[] = {
      {"nothing", {}, E::Nichts, {}, false, -1},
      {"modules before a dead area", {{kTagPanel, 3}, {kTagPanel, 1}, {kTagToterBereich, 0}}, E::Module, {1, 3},
       true, -1},
      {"dead area before a module", {{kTagToterBereich, 2}, {kTagPanel, 4}}, E::Module, {4}, true, -1},
      {"last pick decides the flag", {{kTagPanel, 0}, {kTagPanel, 2}}, E::Module, {0, 2}, false, -1},
      {"last pick deleted", {{kTagPanel, 2}, {kTagPanel, 0}}, E::Module, {0, 2}, true, -1},
      {"ends on the dead area", {{kTagModulFeldlaenge, 0}, {kTagToterBereich, 1}}, E::ToterBereich, {}, false, 1},
      {"ends on a chain", {{kTagToterBereich, 1}, {kTagModulFeldlaenge, 0}}, E::Anderes, {}, false, -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const TPickErgebnis e = WertePickAus(f.picks, t.plan);
    EXPECT_EQ(e.Ergebnis, f.art);
    EXPECT_EQ(e.Selection, f.selection);
    EXPECT_EQ(e.ContainsDeleted, f.deleted);
    EXPECT_EQ(e.ToterBereichIndex, f.bereich);
  }
}

TEST_F(PickTest, ModuleNumbersRunOverAllRows) {
  // The first row has three modules, so number 3 is the first of the second row. With five modules
  // in all, 5 is just past the end.
  EXPECT_EQ(GetModulNachNummer(t.plan, 3), t.ModulIn(1, 0));
  EXPECT_EQ(GetModulNachNummer(t.plan, 5), nullptr);
  EXPECT_EQ(GetModulNachNummer(t.plan, -1), nullptr);
}

class HinweisTest : public ::testing::Test {
 protected:
  // The expected texts use a decimal comma. The previous locale is kept and put back in TearDown,
  // so later tests do not inherit the German one.
  void SetUp() override { alt = platform::SetCurrentLocale(platform::GermanLocale()); }
  void TearDown() override { platform::SetCurrentLocale(alt); }
  platform::LocaleSettings alt;
};

TEST_F(HinweisTest, ObstacleHeightGoesAlongTheSlopeOfThePlannedFace) {
  struct Fall {
    const char* name;
    int art;
    double breite, laengeHang;  // mm
    double neigung;             // pitch of the planned face
    const char* hinweis;
  } faelle[] = {
      {"roof window", 3, 800, 1200, 30, "Hindernis: Dachfenster (Breite: 800,00 mm / Höhe: 1200,00 mm)"},
      {"chimney on a steep face", 4, 500.5, 640, 45, "Hindernis: Schornstein (Breite: 500,50 mm / Höhe: 640,00 mm)"},
      {"wide custom area", 1, 12346, 1000, 30,
       "Hindernis: Benutzerdefiniert (Breite: 1,235E4 mm / Höhe: 1000,00 mm)"},
      {"dormer", 2, 2000, 999.996, 10, "Hindernis: Gaube (Breite: 2000,00 mm / Höhe: 1000,00 mm)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TestProjekt t;
    const double a = Rad(f.neigung);
    // The corner is given as plan offsets: 1200 mm along a 30 degree slope is only 1039.23 mm in
    // Y. The hint has to show 1200 again, which needs the pitch passed in the call.
    t.ToterBereich({0, 0, 0}, {f.breite, -f.laengeHang * std::cos(a), -f.laengeHang * std::sin(a)}, f.art);
    EXPECT_EQ(DachAnsichtHinweis(t.texte, kTagToterBereich, 0, "ToterBereich", t.plan, f.neigung), f.hinweis);
  }
}

TEST_F(HinweisTest, HintByTag) {
  TestProjekt t;
  TUniversalObject* typ = t.Modultyp(1700, 1000);
  TModulListe::SetHersteller(typ, "Sonnwerk");
  TModulListe::SetModell(typ, "SW-400");
  struct Fall {
    int32_t tag;
    const char* hinweis;
  } faelle[] = {
      {kTagPanel, "PV-Modul / Typ: Sonnwerk, SW-400"},
      {kTagXRail, "Kreuzschiene"},
      {kTagModulabstandLinks, "linker Abstand"},
      {kTagModulabstandRechts, "rechter Abstand"},
      {kTagModulabstandOben, "oberer Abstand"},
      {kTagModulabstandUnten, "unterer Abstand"},
      {kTagModulFeldlaenge, "MassketteModulFeldlaenge"},
      {kTagToterBereich, "MassketteModulFeldlaenge"},  // no such dead area: its name
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.tag);
    // The project has a module type but no rows, so the panel hint takes maker and model from the
    // type and not from module 3.
    EXPECT_EQ(DachAnsichtHinweis(t.texte, f.tag, 3, "MassketteModulFeldlaenge", t.plan, 30), f.hinweis);
  }
}

TEST(ToterBereichMenueTest, OpensOnlyForASelectedDeadAreaWhileNothingIsPlaced) {
  struct Fall {
    uint8_t insert, tot;
    int32_t index, anzahl;
    bool offen;
  } faelle[] = {
      {kInsertIdle, kToterBereichPicked, 0, 1, true},   {kInsertPlaced, kToterBereichPlaced, 1, 2, true},
      {kInsertIdle, kToterBereichIdle, -1, 1, false},   {kInsertIdle, kToterBereichIdle, 1, 1, false},
      {kInsertWaiting, kToterBereichIdle, 0, 1, false}, {kInsertIdle, kToterBereichPlacing, 0, 1, false},
  };
  for (const Fall& f : faelle) {
    // The states are uint8_t, which a stream would print as characters, hence the casts to int.
    EXPECT_EQ(ToterBereichMenueErlaubt(f.insert, f.tot, f.index, f.anzahl), f.offen)
        << int(f.insert) << " " << int(f.tot) << " " << f.index << " " << f.anzahl;
  }
}

}  // namespace
}  // namespace planner::planning
