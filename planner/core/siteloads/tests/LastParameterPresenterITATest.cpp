// The Italian load page without widgets: wind zone, roughness class and
// surroundings from their pickers, the coast distance, the altitude moving
// both loads, the surroundings gating the roof snow load, direct inputs.

#include "planner/core/siteloads/LastParameterPresenterITA.h"

#include <gtest/gtest.h>

#include <map>

#include "SiteLoadsTestSupport.h"
#include "planner/core/common/EinheitenUtils.h"
#include "statics/model/LastParameterListITA.h"

namespace planner::test {
namespace {

namespace lp = statics::LastParameterListITA;
using Ids = std::vector<std::pair<int32_t, int32_t>>;

// Slope factor of the fixture's 30 degree roof, used in the expected roof snow loads.
constexpr double kCos30 = 0.86602540378443865;

class ItalianPageTest : public ::testing::Test {
 protected:
  ItalianPageTest() : page(sink, GermanTexts()) {
    page.OnKarte = [this](const std::string& name) { karten.push_back(name); };
    // Stands in for the picker dialog: it records the picker's name with the current value passed
    // by the page, then answers from wahl. A picker without an entry there returns nullopt, as if
    // closed without a choice, so Waehle has to run before the step that opens it.
    page.Choose = [this](const PickerLayout& picker, int aktuell) -> std::optional<int> {
      geoeffnet.emplace_back(picker.name, aktuell);
      const auto found = wahl.find(picker.name);
      if (found == wahl.end()) return std::nullopt;
      return found->second;
    };
  }
  // OnChange is connected after InitPage, so changes counts what a test does to the page and not
  // its setup.
  void Init() {
    page.InitPage(p.Lasten(), p.Konfigurationen(), p.Haus());
    page.OnChange = [this] { ++changes; };
  }
  void Waehle(const std::string& picker, int wert) { wahl[picker] = wert; }
  Ids Shown() const { return ShownIds(sink, {113020, 113021, 113022, 113023, 113030}); }

  GermanProject p;  // duopitch, 30 degrees, 8 m
  // The page takes sink in its constructor, so sink has to be declared before it: members are
  // built in this order and destroyed in reverse.
  ScriptedSink sink;
  LastParameterPresenterITA page;
  std::vector<std::string> karten;
  std::map<std::string, int> wahl;
  std::vector<std::pair<std::string, int>> geoeffnet;
  int changes = 0;
};

TEST_F(ItalianPageTest, Zone3ClassCFifteenKilometresFromTheCoast) {
  Init();
  EXPECT_TRUE(sink.Shown().empty());
  page.GelaendehoeheGeaendert(platform::Variant(300.0));
  page.AbstandZurKuesteGeaendert(15.0);
  Waehle("TWindZoneFormITA", 3);
  page.WindZoneBetreten();
  EXPECT_TRUE(sink.Shown().empty()) << "no class yet: nothing to warn about";
  Waehle("TGKatFormITA", 3);
  page.GelaendeBetreten();
  // Category III, ce(8 m) = 1.995, q = 27^2 / 1600 x 1.995 x 1.2 x 1.5.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 1.636, 5e-4);
  EXPECT_EQ(page.Zeige().windZone, "Zone 3");
  EXPECT_EQ(page.Zeige().gelaende, "Klasse C");
  EXPECT_TRUE(page.Zeige().wind.gueltig);
  EXPECT_EQ(geoeffnet, (std::vector<std::pair<std::string, int>>{{"TWindZoneFormITA", 0}, {"TGKatFormITA", 0}}));
  // The same zone again changes nothing.
  const int vorher = changes;
  // wahl still holds 3 for this picker, so it answers with the zone already stored.
  page.WindZoneBetreten();
  EXPECT_EQ(changes, vorher);
}

TEST_F(ItalianPageTest, SurroundingsGateTheRoofSnowLoad) {
  Init();
  page.GelaendehoeheGeaendert(platform::Variant(1000.0));
  page.SchneelastZoneGewaehlt(3);  // "3"
  TUniversalObject* l = p.Lasten();
  EXPECT_NEAR(lp::GetSchneelastBoden(l), 2.714, 5e-4);
  EXPECT_DOUBLE_EQ(lp::GetSchneeformbeiwert(l), 0.8);
  EXPECT_EQ(lp::GetSchneelast(l), 0.0) << "surroundings 0: no roof snow load is written";
  EXPECT_FALSE(page.Zeige().schnee.gueltig);
  Waehle("TUmgebungFormITA", 3);  // sheltered
  page.UmgebungBetreten();
  // Ground load times shape 0.8, cos 30 and 1.1 for the sheltered site: 2.714 x 0.8 x 0.866 x 1.1
  // is about 2.07. Choosing the surroundings is enough to compute it; the zone and altitude
  // entered earlier are picked up from the section.
  EXPECT_NEAR(lp::GetSchneelast(l), lp::GetSchneelastBoden(l) * 0.8 * kCos30 * 1.1, 1e-12);
  EXPECT_EQ(page.Zeige().umgebung, "Abgeschirmt");
  EXPECT_TRUE(page.Zeige().schnee.gueltig);
}

TEST_F(ItalianPageTest, TheAltitudeMovesSnowAndWind) {
  Init();
  Waehle("TWindZoneFormITA", 1);
  Waehle("TGKatFormITA", 2);  // B: category III near the coast
  Waehle("TUmgebungFormITA", 2);
  page.AbstandZurKuesteGeaendert(5.0);
  page.WindZoneBetreten();
  page.GelaendeBetreten();
  page.UmgebungBetreten();
  page.SchneelastZoneGewaehlt(0);
  page.GelaendehoeheGeaendert(platform::Variant(900.0));
  const double q900 = lp::GetGeschwindigkeitsdruck(p.Lasten());
  const double sk900 = lp::GetSchneelastBoden(p.Lasten());
  page.GelaendehoeheGeaendert(platform::Variant(1200.0));
  // The pressure grows with the square of vb and the other factors cancel out in the quotient,
  // which leaves 729 / 625 = 1.1664.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()) / q900, (27.0 * 27.0) / (25.0 * 25.0), 1e-9)
      << "vb from 25 to 27 m/s";
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()), 1.39 * (1 + (1200.0 / 728) * (1200.0 / 728)), 1e-9);
  EXPECT_GT(lp::GetSchneelastBoden(p.Lasten()), sk900);
}

TEST_F(ItalianPageTest, TheCoastDistanceIsKeptInMetresAndShownInMiles) {
  Init();
  page.AbstandZurKuesteGeaendert(12.5);
  EXPECT_EQ(lp::GetAbstandZurKueste(p.Lasten()), 12500);
  EXPECT_EQ(page.Zeige().abstandSuffix, " km");
  page.SetEinheitenSystem(kImperial);
  EXPECT_NEAR(page.Zeige().abstand, 12.5 * 0.621, 1e-9);
  EXPECT_EQ(page.Zeige().abstandSuffix, " mi");
  // 12.5 km is 7.7625 mi, which one decimal turns into 7.8. Converted back, that would be about
  // 12.55 km, so without a check against the shown value, merely leaving the field would move the
  // stored distance.
  page.AbstandZurKuesteGeaendert(7.8);  // what the field shows with one decimal
  EXPECT_EQ(lp::GetAbstandZurKueste(p.Lasten()), 12500) << "the shown distance read back changes nothing";
  page.AbstandZurKuesteGeaendert(10.0);
  EXPECT_EQ(lp::GetAbstandZurKueste(p.Lasten()), 16093) << "10 mi = 16.0934 km, whole metres";
}

TEST_F(ItalianPageTest, ACellWithoutCategoryWarnsAndKeepsQ) {
  Init();
  page.GelaendehoeheGeaendert(platform::Variant(300.0));
  page.AbstandZurKuesteGeaendert(15.0);
  Waehle("TWindZoneFormITA", 3);
  Waehle("TGKatFormITA", 3);
  page.WindZoneBetreten();
  page.GelaendeBetreten();
  const double q = lp::GetGeschwindigkeitsdruck(p.Lasten());
  // Zone and class have already given a q, so a missing category can be seen to leave the last
  // pressure in place instead of clearing it.
  page.AbstandZurKuesteGeaendert(-0.1);  // zones 1 to 4, class C: no category on the sea side
  EXPECT_EQ(Shown(), (Ids{{113020, 113030}}));
  EXPECT_DOUBLE_EQ(lp::GetGeschwindigkeitsdruck(p.Lasten()), q);
}

TEST_F(ItalianPageTest, DirectSnowStaysUntilTheNextSnowUpdate) {
  Init();
  Waehle("TUmgebungFormITA", 2);
  page.UmgebungBetreten();
  page.SchneelastZoneGewaehlt(2);  // "2": 1.00 up to 200 m
  page.SchneelastCustomGeklickt();
  EXPECT_FALSE(page.Zeige().hoeheAktiv);
  page.SchneelastCustomGeaendert(2.5);
  EXPECT_DOUBLE_EQ(lp::GetSchneelast(p.Lasten()), 2.5);
  p.AddConfiguration();
  // UpdateLasten computes from the stored zone although the direct mode is on, so 2.5 gives way to
  // 1.0 x 0.8 x 0.866 = 0.693.
  page.UpdateLasten();  // a house change
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 1.0 * 0.8 * kCos30, 1e-12);
  page.SchneelastZoneGeklickt();
  page.SchneelastZoneGewaehlt(3);
  EXPECT_TRUE(sink.Shown().empty()) << "no question, also with configurations";
  // The list index counts from 0 and the stored zone from 1, which leaves 0 for no zone: index 3
  // is stored as 4.
  EXPECT_EQ(lp::GetSchneelastzone(p.Lasten()), 4);
}

}  // namespace
}  // namespace planner::test
