// The construction driver on the Quarn and Vorn lines: which plans each line
// builds, which it refuses, and the Quarn warning.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UiHook.h"
#include "statics/construction/Dachkonstruktion.h"
#include "statics/construction/MeldungsTexte.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ShortValues.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

struct Meldung {
  std::string text;
  platform::DialogType typ;
  unsigned knoepfe;
};

class Meldungen {
 public:
  Meldungen()
      : vorher_(platform::SetMessageHandler([this](const std::string& text, platform::DialogType typ,
                                                   unsigned knoepfe, int) {
          liste.push_back({text, typ, knoepfe});
          return static_cast<int>(platform::ResultOK);
        })) {}
  ~Meldungen() { platform::SetMessageHandler(vorher_); }
  std::vector<Meldung> liste;

 private:
  platform::MessageHandler vorher_;
};

bool Flag(const TUniversalObject* plan, int32_t id) { return ReadShortBoolean(plan, id); }

HausMasse Flach() {
  HausMasse m;
  m.T = 0;
  m.G = 0;
  return m;
}

// Portrait modules 1000 x 1700 on a flat face: a row of two from x 0 and a
// row below it with a 2 mm joint, shifted by `versatz` along the eave.
void QuarnFeld(TestPlan& plan, double versatz) {
  plan.Modul(1700, 1000);
  SetModulausrichtung(plan, 0);
  plan.Reihe({{0, 0, 0}, {1000, 0, 0}}, 1000, 1700, 1, 0);
  plan.Reihe({{versatz, -1702, 0}, {versatz + 1000, -1702, 0}}, 1000, 1700, 1, 0);
}

TEST(DachkonstruktionQuarn, RectangularFieldGetsRailsClampsAndAdapters) {
  Meldungen meldungen;
  TestPlan plan;
  QuarnFeld(plan, 0);
  TestHaus haus(Flach());
  AddStrang(GetKreuzschienen(plan), {0, 0, 0}, {0, 100, 0});
  ErstelleDachkonstruktion(plan, haus, kLinieQuarn);
  EXPECT_EQ(GetAnzahlStraenge(plan.Schienen()), 4);
  EXPECT_EQ(GetAnzahlStraenge(GetKreuzschienen(plan)), 0);
  // Portrait without short-side clamping puts the adapters on the battens:
  // one per end clamp and per clamp, 2 + 1 on each of the four rails.
  EXPECT_EQ(GetAdapterList(plan)->Count(), 12);
  EXPECT_TRUE(Flag(plan, 5010));
  EXPECT_TRUE(Flag(plan, 5013));
  EXPECT_FALSE(Flag(plan, 5009));
  EXPECT_EQ(GetNachgewiesen(plan), 2);
  EXPECT_TRUE(meldungen.liste.empty());
}

// Rows edge to edge whose ends are not flush: a warning with the two texts,
// nothing planned, the flags still set and the empty construction unproven.
TEST(DachkonstruktionQuarn, OtherFieldsAreWarnedAboutAndPlanNothing) {
  const TTextQuelle alt = SetTextQuelle([](int32_t id, uint8_t) -> std::string {
    if (id == 112276) return "Rechteckige Felder";
    if (id == 112277) return "Nur rechteckige Modulfelder.";
    return "";
  });
  for (bool mitTexten : {true, false}) {
    if (!mitTexten) SetTextQuelle({});
    Meldungen meldungen;
    TestPlan plan;
    QuarnFeld(plan, 500);
    TestHaus haus(Flach());
    AddStrang(plan.Schienen(), {0, 0, 0}, {1000, 0, 0});
    ErstelleDachkonstruktion(plan, haus, kLinieQuarn);
    EXPECT_EQ(GetAnzahlStraenge(plan.Schienen()), 0);
    EXPECT_EQ(GetAdapterList(plan)->Count(), 0);
    EXPECT_TRUE(Flag(plan, 5010));
    EXPECT_TRUE(Flag(plan, 5013));
    EXPECT_EQ(GetNachgewiesen(plan), 0);
    ASSERT_EQ(meldungen.liste.size(), 1u);
    EXPECT_EQ(meldungen.liste[0].text, mitTexten ? "Rechteckige Felder\n\nNur rechteckige Modulfelder." : "");
    EXPECT_EQ(meldungen.liste[0].typ, platform::DialogType::Warning);
    EXPECT_EQ(meldungen.liste[0].knoepfe, static_cast<unsigned>(platform::ButtonOK));
  }
  SetTextQuelle(alt);
}

// The Vorn fixture of the rail layout: portrait modules 1000 x 1700 in a field
// 3100 wide and 4000 deep, no roof form, battens 50 wide: 8 short strands.
class DachkonstruktionVorn : public ::testing::Test {
 protected:
  DachkonstruktionVorn() : haus_(OhneForm()) {
    plan_.Modul(1700, 1000);
    SetLattenbreite(haus_, 50);
    SetDacheindeckungsart(haus_, 1);
    plan_.Feld({0, 4000, 500}, {3100, 0, 500});
  }
  static HausMasse OhneForm() {
    HausMasse m;
    m.Form = 0;
    return m;
  }
  TestPlan plan_;
  TestHaus haus_;
};

TEST_F(DachkonstruktionVorn, PlansStrandsAndTheirPieces) {
  SetSchienenausrichtung(plan_, 0);
  ErstelleDachkonstruktion(plan_, haus_, kLinieVorn);
  EXPECT_EQ(GetSchienenausrichtung(plan_), 1);
  const TUniversalObject* schienen = plan_.Schienen();
  ASSERT_EQ(GetAnzahlStraenge(schienen), 8);
  for (int32_t i = 0; i < 8; ++i) EXPECT_GT(GetHakenKoords(GetStrang(schienen, i))->Count(), 0) << i;
  EXPECT_GT(GetAnzahlTraufStuecke(GetTraufStuecke(plan_)), 0);
  EXPECT_GT(GetAnzahlFirstStuecke(GetFirstStuecke(plan_)), 0);
  EXPECT_TRUE(Flag(plan_, 5009));
  EXPECT_TRUE(Flag(plan_, 5010));
  EXPECT_FALSE(Flag(plan_, 5011));
}

TEST_F(DachkonstruktionVorn, RefusedRoofsPlanNothing) {
  struct Fall {
    const char* name;
    int deckung, befestigung;
    bool gerahmt;
  };
  const Fall faelle[] = {{"covering 5", 5, 0, false}, {"purlins", 1, 1, false}, {"framed", 1, 0, true}};
  for (const Fall& f : faelle) {
    for (bool mitStrang : {true, false}) {
      TestPlan plan;
      plan.Modul(1700, 1000);
      TModulListe::SetIsFramed(plan.Modultyp(), f.gerahmt);
      plan.Feld({0, 4000, 500}, {3100, 0, 500});
      TestHaus haus(OhneForm());
      SetLattenbreite(haus, 50);
      SetDacheindeckungsart(haus, f.deckung);
      SetBefestigungsart(haus, f.befestigung);
      if (mitStrang) AddStrang(plan.Schienen(), {0, 100, 0}, {0, 0, 0});
      ErstelleDachkonstruktion(plan, haus, kLinieVorn);
      EXPECT_EQ(GetAnzahlStraenge(plan.Schienen()), mitStrang ? 1 : 0) << f.name;
      EXPECT_EQ(GetAnzahlTraufStuecke(GetTraufStuecke(plan)), 0) << f.name;
      EXPECT_FALSE(Flag(plan, 5009)) << f.name;
      EXPECT_EQ(GetNachgewiesen(plan), 0) << f.name;
    }
  }
}

}  // namespace
}  // namespace statics
