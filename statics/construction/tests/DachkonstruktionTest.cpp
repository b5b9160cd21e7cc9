#include "statics/construction/Dachkonstruktion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objectstore/StoreStream.h"
#include "platform/UiHook.h"
#include "platform/tests/TestSupport.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ShortValues.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using cad::TPoint3D;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

const double kCos30 = std::cos(M_PI / 6);
const double kTan30 = std::tan(M_PI / 6);

// Counts the messages the construction shows instead of showing them.
class Meldungen {
 public:
  Meldungen()
      : vorher_(platform::SetMessageHandler([this](const std::string& text, platform::DialogType typ, unsigned, int) {
          texte.push_back(text);
          typen.push_back(typ);
          return static_cast<int>(platform::ResultOK);
        })) {}
  ~Meldungen() { platform::SetMessageHandler(vorher_); }
  std::vector<std::string> texte;
  std::vector<platform::DialogType> typen;

 private:
  platform::MessageHandler vorher_;
};

// A gabled face of 30° (10 m along the eave, the face 5 m deep in plan) with
// rafters 800 apart, purlins 600 apart, members 80 wide, and two rows of three
// portrait modules 1000 x 1700, the lower row 19 mm below the upper one.
class Dachkonstruktion : public ::testing::Test {
 protected:
  Dachkonstruktion() : haus_(Masse()) {
    SetSparrenabstand(haus_, 800);
    SetPfettenabstand(haus_, 600);
    SetSparrenbreite(haus_, 80);
    traufe_ = -GetTraufabstand(haus_, {0, 0, 0}, 1.0);
  }
  static HausMasse Masse() {
    HausMasse m;
    m.B = 10000;
    m.T = 30;
    return m;
  }
  double Z(double y) const { return 3000 + (y - traufe_) * kTan30; }
  void Module(TestPlan& plan) {
    plan.Modul(1700, 1000);
    const double oben = traufe_ + 3600;
    const double unten = oben - 1700 * kCos30 - 19;
    plan.Reihe({{-2000, oben, Z(oben)}, {-981, oben, Z(oben)}, {38, oben, Z(oben)}}, 1000, 1700, kCos30, 0.5);
    plan.Reihe({{-2000, unten, Z(unten)}, {-981, unten, Z(unten)}, {38, unten, Z(unten)}}, 1000, 1700, kCos30, 0.5);
  }
  static std::vector<uint8_t> Bytes(TUniversalObject* plan) {
    TMemoryStream stream;
    plan->SaveToStream(stream, kStoreVersion);
    return stream.Bytes();
  }
  static int32_t Anzahl(const TUniversalObject* holder) { return GetAnzahlStraenge(holder); }
  static int32_t Haken(const TUniversalObject* holder, int32_t i) {
    return GetHakenKoords(GetStrang(holder, i))->Count();
  }
  static bool Flag(const TUniversalObject* plan, int32_t id) { return ReadShortBoolean(plan, id); }

  TestHaus haus_;
  double traufe_ = 0;
};

TEST_F(Dachkonstruktion, PendixOnRaftersFastensTheRails) {
  Meldungen meldungen;
  TestPlan plan;
  Module(plan);
  SetModulausrichtung(plan, 0);
  SetSchienenausrichtung(plan, 1);  // the rafters set it to 0
  SetBefestigungsart(haus_, 0);
  ErstelleDachkonstruktion(plan, haus_, kLiniePendix);

  EXPECT_EQ(GetSchienenausrichtung(plan), 0);
  ASSERT_EQ(Anzahl(plan.Schienen()), 4);  // two per row
  EXPECT_EQ(Anzahl(GetKreuzschienen(plan)), 0);
  // 3088 mm of rail over rafters 800 apart: three or four fasteners each.
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_GE(Haken(plan.Schienen(), i), 3) << i;
    EXPECT_LE(Haken(plan.Schienen(), i), 4) << i;
    EXPECT_EQ(GetClampKoords(GetStrang(plan.Schienen(), i))->Count(), 2) << i;
  }
  // Only the lower row has no module below it: two positions per module.
  EXPECT_EQ(GetRutschsicherungen(plan)->Count(), 6);
  for (int32_t id : {5009, 5010, 5011, 5013, 5018, 5023}) EXPECT_TRUE(Flag(plan, id)) << id;
  EXPECT_EQ(GetNachgewiesen(plan), 2);
  EXPECT_TRUE(meldungen.texte.empty());
}

// Portrait modules on purlins: rails along the eave, cross rails up the slope
// carry the fasteners, and each rail gets a connector under every cross rail.
TEST_F(Dachkonstruktion, PendixOnPurlinsWithCrossRails) {
  Meldungen meldungen;
  TestPlan plan;
  Module(plan);
  SetModulausrichtung(plan, 0);
  SetBefestigungsart(haus_, 1);
  ErstelleDachkonstruktion(plan, haus_, kLiniePendix);

  EXPECT_EQ(GetSchienenausrichtung(plan), 1);
  const TUniversalObject* kreuz = GetKreuzschienen(plan);
  ASSERT_GT(Anzahl(kreuz), 0);
  const double h = 40;
  for (int32_t k = 0; k < Anzahl(kreuz); ++k) {
    const TUniversalObject* strang = GetStrang(kreuz, k);
    EXPECT_TRUE(IstStrangSenkrecht(strang)) << k;
    EXPECT_GE(Haken(kreuz, k), 2) << k;
    // Trimmed: the upper end lies at most half a member width beyond the
    // highest fastener or connector it holds.
    double oben = -1e300;
    const TUniversalList* eigene = GetHakenKoords(strang);
    for (int32_t i = 0; i < eigene->Count(); ++i) oben = std::max(oben, GetKoordP1(eigene->At(i)).Y);
    const TPoint3D p1 = GetStrangAnfang(strang);
    for (int32_t s = 0; s < Anzahl(plan.Schienen()); ++s) {
      const TUniversalList* v = GetHakenKoords(GetStrang(plan.Schienen(), s));
      for (int32_t i = 0; i < v->Count(); ++i) {
        const TPoint3D c = GetKoordP1(v->At(i));
        if (std::fabs(c.X - p1.X) <= 1 && c.Y <= p1.Y) oben = std::max(oben, c.Y + h * kCos30);
      }
    }
    // The trim moves the end down the slope by the excess over h measured in
    // plan, so a short gap remains; untrimmed it would be H/4 in plan.
    EXPECT_GE(p1.Y - oben, h * kCos30 - 1e-6) << k;
    EXPECT_LT(p1.Y - oben, 100) << k;
  }
  // Each rail holds exactly its connectors: one per cross rail over it.
  for (int32_t s = 0; s < Anzahl(plan.Schienen()); ++s) {
    const TUniversalObject* schiene = GetStrang(plan.Schienen(), s);
    const TPoint3D a = GetStrangAnfang(schiene), e = GetStrangEnde(schiene);
    int32_t ueber = 0;
    for (int32_t k = 0; k < Anzahl(kreuz); ++k) {
      const TPoint3D p1 = GetStrangAnfang(GetStrang(kreuz, k)), p2 = GetStrangEnde(GetStrang(kreuz, k));
      if (p1.X >= a.X && p1.X < e.X && p2.Y < a.Y && p1.Y > a.Y - 20 * kCos30) ++ueber;
    }
    EXPECT_EQ(Haken(plan.Schienen(), s), ueber) << s;
    EXPECT_GT(ueber, 0) << s;
  }
  // The overhangs are measured on the trimmed cross rails.
  for (int32_t k = 0; k < Anzahl(kreuz); ++k) {
    EXPECT_LT(GetUeberstandAnfang(GetStrang(kreuz, k)), 1000) << k;
  }
  for (int32_t id : {5009, 5010, 5011, 5013, 5018, 5023}) EXPECT_TRUE(Flag(plan, id)) << id;
  EXPECT_TRUE(meldungen.texte.empty());
}

// Fastened on battens at even spacing, clamped on the short side: cross rails
// along the eave over rails up the slope; the fasteners go on the rails.
TEST_F(Dachkonstruktion, PendixOnBattensWithCrossRails) {
  Meldungen meldungen;
  TestPlan plan;
  Module(plan);
  TModulListe::SetShortSide(plan.Modultyp(), true);
  SetKlemmungKurzeSeite(plan, true);
  SetModulausrichtung(plan, 0);
  SetSchienenausrichtung(plan, 0);
  SetSchienenabstand(plan, 500);
  SetBefestigungsart(haus_, 2);
  ErstelleDachkonstruktion(plan, haus_, kLiniePendix);

  EXPECT_EQ(GetSchienenausrichtung(plan), 0);  // base 2 leaves it
  // The per-module layout on battens: four rails along the eave from -2018
  // to 1056 (3074 mm). Spacing 500: k1 = 8, k2 = 7, so 7 fasteners with the
  // margin ceil((3074 - 3000) / 2) = 37, at -1981 + 500 j.
  ASSERT_EQ(Anzahl(plan.Schienen()), 4);
  for (int32_t s = 0; s < 4; ++s) {
    const TUniversalList* haken = GetHakenKoords(GetStrang(plan.Schienen(), s));
    ASSERT_EQ(haken->Count(), 7) << s;
    for (int32_t j = 0; j < 7; ++j) EXPECT_NEAR(GetKoordP1(haken->At(j)).X, -1981 + 500 * j, 1e-9) << s;
  }
  ASSERT_GT(Anzahl(GetKreuzschienen(plan)), 0);
  for (int32_t k = 0; k < Anzahl(GetKreuzschienen(plan)); ++k) EXPECT_EQ(Haken(GetKreuzschienen(plan), k), 0);
  for (int32_t id : {5009, 5010, 5011, 5013, 5018, 5023}) EXPECT_TRUE(Flag(plan, id)) << id;
  EXPECT_TRUE(meldungen.texte.empty());  // no members to count on battens
}

TEST_F(Dachkonstruktion, SecondRunYieldsTheSameTree) {
  struct Fall {
    int befestigung;
    bool kurz;
  };
  for (const Fall& f : {Fall{0, false}, Fall{1, false}, Fall{2, true}}) {
    TestPlan plan;
    Module(plan);
    TModulListe::SetShortSide(plan.Modultyp(), true);
    SetKlemmungKurzeSeite(plan, f.kurz);
    SetModulausrichtung(plan, 0);
    SetBefestigungsart(haus_, f.befestigung);
    ErstelleDachkonstruktion(plan, haus_, kLiniePendix);
    const std::vector<uint8_t> erste = Bytes(plan);
    ErstelleDachkonstruktion(plan, haus_, kLiniePendix);
    EXPECT_EQ(Bytes(plan), erste) << f.befestigung;
    EXPECT_GT(erste.size(), 1000u);
  }
}

// Members so far apart that no strand crosses two, and no lengthening reaches
// one: every cross rail is reported. On rafters (landscape modules, cross
// rails along the eave) each is deleted after its report; on purlins
// (portrait modules, cross rails up the slope) each is reported and kept.
// Walking from the last strand, a deletion never skips a neighbour.
TEST_F(Dachkonstruktion, UnfastenableCrossRailsReportedKeptOnPurlinsOnly) {
  struct Fall {
    int befestigung, ausrichtung;
    bool behalten;
  };
  for (const Fall& f : {Fall{0, 1, false}, Fall{1, 0, true}}) {
    Meldungen meldungen;
    TestPlan plan;
    Module(plan);
    SetModulausrichtung(plan, f.ausrichtung);
    SetBefestigungsart(haus_, f.befestigung);
    SetSparrenabstand(haus_, 20000);
    SetPfettenabstand(haus_, 20000);
    ErstelleDachkonstruktion(plan, haus_, kLiniePendix);
    const int32_t kreuz = Anzahl(GetKreuzschienen(plan));
    const size_t gemeldet = meldungen.texte.size();
    EXPECT_GE(gemeldet, 2u) << f.befestigung;
    EXPECT_EQ(kreuz, f.behalten ? static_cast<int32_t>(gemeldet) : 0) << f.befestigung;
    for (platform::DialogType typ : meldungen.typen) EXPECT_EQ(typ, platform::DialogType::Error);
    EXPECT_EQ(Anzahl(plan.Schienen()), 4) << f.befestigung;  // the rails stay
  }
}

// Without cross rails on a timber substructure the rails are walked: every
// one that crosses fewer than two rafters is reported and deleted; on another
// substructure nothing is walked.
TEST_F(Dachkonstruktion, UnfastenableRailsDeletedOnTimberOnly) {
  for (int unterkonstruktion : {2, 1}) {
    Meldungen meldungen;
    TestPlan plan;
    Module(plan);
    SetModulausrichtung(plan, 0);
    SetBefestigungsart(haus_, 0);
    SetUnterkonstruktion(haus_, unterkonstruktion);
    SetSparrenabstand(haus_, 20000);
    ErstelleDachkonstruktion(plan, haus_, kLiniePendix);
    if (unterkonstruktion == 2) {
      EXPECT_EQ(meldungen.texte.size(), 4u);
      EXPECT_EQ(Anzahl(plan.Schienen()), 0);
      EXPECT_EQ(GetNachgewiesen(plan), 0);  // too few rails for a construction
    } else {
      EXPECT_TRUE(meldungen.texte.empty());
      EXPECT_EQ(Anzahl(plan.Schienen()), 4);
    }
  }
}

TEST_F(Dachkonstruktion, WithoutModuleTypeOnlyTheOrientationAndTheTrace) {
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  CreateCalcLog(true);
  TestPlan plan;
  AddStrang(plan.Schienen(), {0, 0, 0}, {1000, 0, 0});
  AddStrang(GetKreuzschienen(plan), {0, 0, 0}, {0, 1000, 0});
  TRutschsicherungen::AddRutschsicherung(*GetRutschsicherungen(plan), {1, 2, 3});
  SetSchienenausrichtung(plan, 0);
  SetNachgewiesen(plan, 1);
  SetBefestigungsart(haus_, 1);
  const std::vector<uint8_t> vorher = [&] {
    SetSchienenausrichtung(plan, 1);
    std::vector<uint8_t> b = Bytes(plan);
    SetSchienenausrichtung(plan, 0);
    return b;
  }();
  ErstelleDachkonstruktion(plan, haus_, kLiniePendix);
  EXPECT_EQ(GetSchienenausrichtung(plan), 1);
  EXPECT_EQ(Bytes(plan), vorher);
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()),
            "Erstelle alle Materialien f\xFCr die Dachkonstrution\r\n\r\n");
  DeleteCalcLog(true);
}

TEST_F(Dachkonstruktion, UnknownLineEmptiesTheSharedListsAndPlansNothing) {
  TestPlan plan;
  Module(plan);
  AddStrang(plan.Schienen(), {0, 0, 0}, {1000, 0, 0});
  AddStrang(GetKreuzschienen(plan), {0, 0, 0}, {0, 1000, 0});
  TRutschsicherungen::AddRutschsicherung(*GetRutschsicherungen(plan), {1, 2, 3});
  AddAdapter(*GetAdapterList(plan));
  ErstelleDachkonstruktion(plan, haus_, 7);
  EXPECT_EQ(Anzahl(plan.Schienen()), 1);  // only the lines empty the rails
  EXPECT_EQ(Anzahl(GetKreuzschienen(plan)), 0);
  EXPECT_EQ(GetRutschsicherungen(plan)->Count(), 0);
  EXPECT_EQ(GetAdapterList(plan)->Count(), 0);
  EXPECT_FALSE(Flag(plan, 5009));
  EXPECT_EQ(GetNachgewiesen(plan), 0);  // one rail is no construction
}

// The steps run in their order: the step headers of the calculation log for
// portrait modules on purlins with cross rails.
TEST_F(Dachkonstruktion, PendixStepsWriteTheirTracesInOrder) {
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  CreateCalcLog(true);
  TestPlan plan;
  Module(plan);
  SetModulausrichtung(plan, 0);
  SetBefestigungsart(haus_, 1);
  ErstelleDachkonstruktion(plan, haus_, kLiniePendix);
  const std::string log = platform::test::ReadFile(GetCalcLogFileName());
  DeleteCalcLog(true);
  std::vector<std::string> koepfe;
  for (size_t anfang = 0; anfang < log.size();) {
    const size_t ende = log.find("\r\n", anfang);
    const std::string zeile = log.substr(anfang, ende - anfang);
    if (zeile.rfind("Anlegen von", 0) == 0 || zeile.rfind("Erstelle", 0) == 0) koepfe.push_back(zeile);
    if (ende == std::string::npos) break;
    anfang = ende + 2;
  }
  const std::vector<std::string> soll = {
      "Erstelle alle Materialien f\xFCr die Dachkonstrution",
      "Anlegen von 2 Schienenstraengen pro Modulstrang",   // rail strands
      "Anlegen von 2 Rutschsicherungen",                   // slip protections
      "Anlegen von Klemmen und Endklemmen",                // clamps
      "Anlegen von Befestigern",                           // fasteners
      "Anlegen von Pavrocks",                              // connectors
      "Anlegen von Befestigern",                           // fasteners after the corrections
  };
  ASSERT_EQ(koepfe.size(), soll.size());
  for (size_t i = 0; i < soll.size(); ++i) EXPECT_EQ(koepfe[i].rfind(soll[i], 0), 0u) << koepfe[i];
}

}  // namespace
}  // namespace statics
