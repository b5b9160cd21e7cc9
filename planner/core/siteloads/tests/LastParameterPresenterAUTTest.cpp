// The Austrian load page without widgets: the town list supplying snow zone
// and vb,0, the two input variants and their modes, the altitude tolerance,
// direct inputs in imperial units, the terrain picker, the map reloads, and
// a town list that cannot be read.

#include "planner/core/siteloads/LastParameterPresenterAUT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "SiteLoadsTestSupport.h"
#include "planner/core/common/EinheitenUtils.h"
#include "productstore/DBWlzSlzAUT_.h"
#include "statics/model/LastParameterListAUT.h"

namespace planner::test {
namespace {

namespace lp = statics::LastParameterListAUT;

// Cosine of the fixture's 30 degree roof pitch, a factor in the expected snow loads below.
constexpr double kCos30 = 0.86602540378443865;

// Appends one town to the list. The snow zone is stored as text, since names such as "2*" are not
// numbers; the page has to turn it into the stored zone number.
void Ort(TUniversalList& orte, const char* stadt, const char* bl, double vb0, const char* zone) {
  TUniversalObject* ort = TPLZListAUT::NewItem(orte);
  ort->SetName(stadt);
  ort->SetShortText(bl, TPLZListAUT::IdBL);
  ort->SetShortDouble(vb0, TPLZListAUT::IdVb0);
  ort->SetShortText(zone, TPLZListAUT::IdSLZ);
}

// Stands in for the widgets: the callbacks return what a test has put into kategorie, gesucht and
// dateiFehlt, and record what the page asked for. A test therefore sets these fields before it
// calls the page method that opens the picker or the search.
class AustrianPageTest : public ::testing::Test {
 protected:
  AustrianPageTest() : page(sink, GermanTexts()) {
    page.OnKarte = [this](const std::string& name) { karten.push_back(name); };
    // The flag is recorded before the possible throw, so it is known even when loading fails. The
    // exception leaves the list empty, as no town has been added by then.
    page.LoadTowns = [this](TPLZListAUT& orte, bool local) {
      geladenLokal = local;
      if (dateiFehlt) throw std::runtime_error("Die Datei >cplzaut.cdb< wurde nicht gefunden!");
      Ort(orte, "Innauen", "Tirol", 25.0, "3");
      Ort(orte, "Donaufeld", "Wien", 25.1, "2*");
      Ort(orte, "Zillerbach", "Tirol", 21.0, "4");
    };
    page.Choose = [this](const PickerLayout& picker, int aktuell) -> std::optional<int> {
      geoeffnet.emplace_back(picker.name, aktuell);
      return kategorie;
    };
    page.SearchTown = [this](const TPLZListAUT&) { return gesucht; };
  }
  // LoadTowns and OnKarte must be connected before InitPage, which already calls them. OnChange is
  // connected afterwards, so changes starts at 0 for the edits of the test.
  void Init(bool local = true) {
    page.InitPage(p.Lasten(), p.Haus(), local, p.Konfigurationen());
    page.OnChange = [this] { ++changes; };
  }

  GermanProject p;  // duopitch, 30 degrees, 8 m
  ScriptedSink sink;
  LastParameterPresenterAUT page;
  std::vector<std::string> karten;
  std::optional<int> kategorie;
  // An empty optional means a cancelled search, while an empty string means OK without a row; the
  // page treats the two differently.
  std::optional<std::string> gesucht;
  std::vector<std::pair<std::string, int>> geoeffnet;
  // Stays empty until LoadTowns has run, so a load that never happened cannot pass for one with
  // false.
  std::optional<bool> geladenLokal;
  bool dateiFehlt = false;
  int changes = 0;
};

TEST_F(AustrianPageTest, OpensInTheTownListVariantAndRecomputesBothLoads) {
  TUniversalObject* l = p.Lasten();
  lp::SetSchneelastzone(l, 2);
  lp::SetGelaendehoehe(l, 500.0);
  lp::SetVb0(l, 25.0);
  lp::SetGelaendekategorie(l, 1);
  lp::SetSchneelast(l, 9.9);
  Init(false);
  EXPECT_EQ(geladenLokal, false) << "the page's mode reaches the load";
  const auto& a = page.Zeige();
  for (const SiteLoadTeil* teil : {&a.schnee, &a.wind}) {
    EXPECT_EQ(teil->modus, LastParameterPresenterAUT::kStadtliste);
    EXPECT_FALSE(teil->direkteingabeGewaehlt);
    EXPECT_FALSE(teil->radiosAktiv);
    EXPECT_FALSE(teil->eingabeAktiv);
    EXPECT_FALSE(teil->listeAktiv);
  }
  EXPECT_TRUE(a.hoeheAktiv);
  EXPECT_TRUE(a.gelaendeAktiv);
  EXPECT_TRUE(a.stadtAktiv);
  EXPECT_EQ(a.schnee.zoneIndex, 1);
  // Zone 2 at 500 m: 1.293 * (1 + 0.4717) is about 1.903, and times 0.8 and cos 30 the roof load
  // is about 1.318.
  const double sk = 1.293 * (1 + std::pow(500.0 / 728.0, 2.0));
  EXPECT_NEAR(lp::GetSchneelast(l), sk * 0.8 * kCos30, 1e-12) << "the stored 9.9 is recomputed";
  // 0.390625 is 25 * 25 / 1600, the basic pressure for vb,0 = 25. The factor 0.8 is the building
  // height of 8 m over 10 m, which gives about 0.778 in all.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(l), 2.1 * 0.390625 * std::pow(0.8, 0.24), 1e-12) << "8 m, category II";
  EXPECT_EQ(a.gelaende, "GelaendeAUTII");
  EXPECT_TRUE(a.schnee.gueltig);
  EXPECT_TRUE(a.wind.gueltig);
  EXPECT_EQ(karten, std::vector<std::string>{"mapslzaut"});
  EXPECT_EQ(changes, 0) << "nobody listens during the opening";
  EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(AustrianPageTest, ChoosingATownStoresItsZoneAndVb0AndRecomputesBothLoads) {
  Init();
  // The category goes straight into the model, because a town brings only its zone and vb,0;
  // without a category the wind load could not be computed below.
  lp::SetGelaendekategorie(p.Lasten(), 2);
  gesucht = "Innauen";
  page.StadtSuchen();
  TUniversalObject* l = p.Lasten();
  EXPECT_EQ(lp::GetStadtname(l), "Innauen");
  EXPECT_EQ(lp::GetSchneelastzone(l), 3);
  EXPECT_EQ(lp::GetVb0(l), 25.0);
  EXPECT_EQ(page.Zeige().schnee.zoneIndex, 2) << "the zone list shows \"3\"";
  EXPECT_EQ(page.Zeige().stadt, "Innauen");
  EXPECT_NEAR(lp::GetSchneelast(l), 1.935 * 0.8 * kCos30, 1e-12);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(l), 1.75 * 0.390625, 1e-12) << "8 m raised to 10 m in category III";
  EXPECT_EQ(changes, 2) << "snow update, then wind update";

  // A cancelled search changes nothing.
  gesucht.reset();
  page.StadtSuchen();
  EXPECT_EQ(lp::GetStadtname(l), "Innauen");
  EXPECT_EQ(changes, 2);

  // OK without a visible row: an empty town, zone and vb,0 0, both loads invalid.
  gesucht = "";
  page.StadtSuchen();
  EXPECT_EQ(lp::GetSchneelastzone(l), 0);
  EXPECT_EQ(lp::GetVb0(l), 0.0);
  // The two loads mark an invalid result differently: the snow load becomes negative, the velocity
  // pressure becomes 0.
  EXPECT_LT(lp::GetSchneelast(l), 0.0);
  EXPECT_EQ(lp::GetGeschwindigkeitsdruck(l), 0.0);
  EXPECT_FALSE(page.Zeige().schnee.gueltig);
  EXPECT_FALSE(page.Zeige().wind.gueltig);
}

TEST_F(AustrianPageTest, ManualVariantAndItsModes) {
  Init();
  page.ManuellGeklickt();
  // The reference is taken once and read again after later clicks, so the checks rely on the page
  // updating this same object rather than handing out copies.
  const auto& a = page.Zeige();
  EXPECT_FALSE(a.stadtAktiv);
  EXPECT_TRUE(a.schnee.direkteingabeGewaehlt && a.schnee.radiosAktiv && a.schnee.eingabeAktiv);
  EXPECT_FALSE(a.schnee.listeAktiv || a.hoeheAktiv || a.gelaendeAktiv || a.wind.listeAktiv);
  gesucht = "Innauen";
  page.StadtSuchen();
  EXPECT_EQ(lp::GetStadtname(p.Lasten()), "") << "the town field is disabled";

  page.SchneelastZoneGeklickt();
  page.WindlastZoneGeklickt();
  EXPECT_TRUE(a.schnee.listeAktiv && a.hoeheAktiv && a.wind.listeAktiv && a.gelaendeAktiv);
  page.SchneelastZoneGewaehlt(0);  // "2*"
  // At 728 m the altitude factor is 1 + 1 = 2, so zone "2*" gives 2 * 1.0362 = 2.0724.
  page.GelaendehoeheGeaendert(platform::Variant(728.0));
  EXPECT_NEAR(lp::GetSchneelastBoden(p.Lasten()), 2.0724, 1e-12);
  page.Vb0Geaendert(25.0);
  kategorie = 1;
  page.GelaendeBetreten();
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 2.1 * 0.390625 * std::pow(0.8, 0.24), 1e-12);

  page.OrtslisteGeklickt();
  EXPECT_TRUE(a.stadtAktiv);
  EXPECT_FALSE(a.schnee.radiosAktiv || a.wind.radiosAktiv);
}

TEST_F(AustrianPageTest, AnAltitudeChangeOfOneMetreOrLessIsNoChange) {
  lp::SetSchneelastzone(p.Lasten(), 4);
  lp::SetGelaendehoehe(p.Lasten(), 400.0);
  Init();
  const double s400 = lp::GetSchneelast(p.Lasten());
  page.GelaendehoeheGeaendert(platform::Variant(401.0));
  EXPECT_EQ(lp::GetGelaendehoehe(p.Lasten()), 400.0);
  EXPECT_EQ(changes, 0);
  // The comparison is with the stored 400, not with the rejected 401: the difference is 2, so this
  // altitude is taken.
  page.GelaendehoeheGeaendert(platform::Variant(402.0));
  EXPECT_EQ(lp::GetGelaendehoehe(p.Lasten()), 402.0);
  EXPECT_GT(lp::GetSchneelast(p.Lasten()), s400);
  EXPECT_EQ(changes, 1);
}

TEST_F(AustrianPageTest, DirectInputsInImperialUnitsAndUntilTheNextUpdate) {
  Init();
  page.SetEinheitenSystem(kImperial);
  page.ManuellGeklickt();
  page.SchneelastCustomGeaendert(30.0);  // lb/ft²
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 30.0 * 0.0478803374606, 1e-12);
  EXPECT_NEAR(page.Zeige().schnee.wert, 30.0, 1e-9);
  EXPECT_NE(page.SchneelastSettings().suffix.find("lb"), std::string::npos);
  // The count is remembered here because the clicks before it may have reported changes of their
  // own.
  const int nachSchnee = changes;
  // The shown value has been converted to lb/ft² and back, so the page must recognise it as equal
  // despite rounding; otherwise leaving the field would count as an edit.
  page.SchneelastCustomGeaendert(page.Zeige().schnee.wert);
  EXPECT_EQ(changes, nachSchnee) << "the shown value again is no change";

  // A typed velocity pressure is stored, and the main window hears of it.
  page.WindlastCustomGeaendert(20.0);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 20.0 * 0.0478803374606, 1e-12);
  EXPECT_EQ(changes, nachSchnee + 1);
  EXPECT_TRUE(page.Zeige().wind.gueltig);

  // Both last until the next update of their part, which recomputes them.
  lp::SetSchneelastzone(p.Lasten(), 1);
  lp::SetVb0(p.Lasten(), 25.0);
  lp::SetGelaendekategorie(p.Lasten(), 1);
  page.SchneelastZoneGeklickt();
  page.WindlastZoneGeklickt();
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 1.0362 * 0.8 * kCos30, 1e-12);
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 2.1 * 0.390625 * std::pow(0.8, 0.24), 1e-12);
  // In the zone modes the direct edits do not write.
  page.SchneelastCustomGeaendert(1.0);
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 1.0362 * 0.8 * kCos30, 1e-12);
}

TEST_F(AustrianPageTest, TheTerrainPickerUpdatesTheWindOnlyOnAChange) {
  lp::SetVb0(p.Lasten(), 25.0);
  lp::SetGelaendekategorie(p.Lasten(), 2);
  Init();
  kategorie = 2;
  page.GelaendeBetreten();
  EXPECT_EQ(changes, 0) << "the stored category again";
  kategorie.reset();
  page.GelaendeBetreten();
  EXPECT_EQ(changes, 0) << "closed without a choice";
  kategorie = 3;
  page.GelaendeBetreten();
  EXPECT_EQ(changes, 1);
  // The height ratio is 15 / 10 = 1.5 because of the minimum height, not 8 / 10; the pressure
  // comes to about 0.547.
  EXPECT_NEAR(lp::GetGeschwindigkeitsdruck(p.Lasten()), 1.2 * 0.390625 * std::pow(1.5, 0.38), 1e-12) << "8 m raised to 15 m in IV";
  EXPECT_EQ(page.Zeige().gelaende, "GelaendeAUTIV");
  // The picker opens with the category stored at that moment. The first two visits changed nothing
  // and the third stores 3 only after opening, so 2 appears three times.
  EXPECT_EQ(geoeffnet, (std::vector<std::pair<std::string, int>>{
                           {"TGKatFormAUT", 2}, {"TGKatFormAUT", 2}, {"TGKatFormAUT", 2}}));
  const PickerLayout& picker = LastParameterPresenterAUT::KategoriePicker();
  ASSERT_EQ(picker.knoepfe.size(), 3u);
  EXPECT_EQ(GermanTexts()(picker.knoepfe[2].textId), "GelaendeAUTIV");
}

TEST_F(AustrianPageTest, MovingBetweenThePartsReloadsTheOneMap) {
  Init();
  page.MausUeberWind();
  EXPECT_EQ(karten.size(), 1u) << "the wind part is where the page starts";
  page.MausUeberSchnee();
  page.MausUeberSchnee();
  // Snow and wind share one map name, yet moving to the other part loads it again; staying on the
  // same part does not.
  EXPECT_EQ(karten, (std::vector<std::string>{"mapslzaut", "mapslzaut"}));
  page.MausUeberWind();
  EXPECT_EQ(karten.size(), 3u);
}

TEST_F(AustrianPageTest, ATownListThatCannotBeReadIsReportedAndThePageStillWorks) {
  dateiFehlt = true;
  Init();
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Text, "Die Datei >cplzaut.cdb< wurde nicht gefunden!");
  // The page keeps an empty list after the failed load instead of none, so the search can still
  // run; the assertion also protects the next line from a null pointer.
  ASSERT_NE(page.Orte(), nullptr);
  EXPECT_EQ(page.Orte()->Count(), 0);
  gesucht = "Innauen";
  page.StadtSuchen();
  EXPECT_EQ(lp::GetSchneelastzone(p.Lasten()), 0) << "no town is known";
  page.ManuellGeklickt();
  page.SchneelastZoneGeklickt();
  page.SchneelastZoneGewaehlt(2);
  EXPECT_NEAR(lp::GetSchneelast(p.Lasten()), 1.935 * 0.8 * kCos30, 1e-12);
}

}  // namespace
}  // namespace planner::test
