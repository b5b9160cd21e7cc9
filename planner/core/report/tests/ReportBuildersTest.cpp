// The section builders on small projects: what they print and what they show or hide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/project/DBPrices_.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "platform/Locale.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterListUSA_CBC.h"
#include "statics/model/LastenList.h"
#include "statics/model/ShortValues.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

// Sets up a small project by hand, lets one builder of the report module write into an empty
// ReportPatch, and leaves the test to read the tables, formulas and visibilities from it. Each
// test sets just the values it is about. A configuration does not exist until a test asks for one,
// because its absence is a case of its own.
class ReportBuilderTest : public ::testing::Test {
 protected:
  // The expected strings have a decimal comma and the labels come from the dictionary, so both
  // must be in place before a builder runs. The locale and the dictionary are global: the old
  // locale is kept for TearDown, and entries left by earlier tests are cleared before the German
  // ones go in.
  void SetUp() override {
    previous_ = platform::SetCurrentLocale(platform::GermanLocale());
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
  }
  // Runs after a failed test as well, so a test may change the locale without restoring it.
  void TearDown() override {
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  TUniversalObject* Info() { return project_.GetProjectInfos(); }
  TUniversalObject* Haus() { return project_.GetHausparameter(); }
  TUniversalObject* Lasten() { return project_.GetLastparameter(); }

  // A chosen configuration with an empty zone list.
  TUniversalObject* Konfiguration() {
    // Created on the first call and returned again afterwards, so a test can call this and AddZone
    // in any order and still have a single configuration.
    if (!konfiguration_) {
      konfiguration_ = project_.GetKonfigurationen()->Add(nullptr, 20013, "Konfiguration");
      planning::SetProperty10069(konfiguration_, true);
      bereiche_ = konfiguration_->ProvideChildren()->Add(nullptr, 1, "Bereiche");
    }
    return konfiguration_;
  }
  // Creates the configuration when there is none yet, so adding a zone also ends the case without
  // a configuration. Names are not checked: two zones may be given the same one.
  TUniversalObject* AddZone(const std::string& name) {
    Konfiguration();
    TUniversalObject* zone = bereiche_->ProvideChildren()->Add(nullptr, 10000, "Bereich");
    statics::SetBereichName(zone, name);
    return zone;
  }

  // Each call replaces the module, so a builder sees the project as it is at that moment and
  // carries nothing over from an earlier call. A reference returned before is dangling afterwards;
  // the tests therefore call the builder directly on the result.
  TDataModule_Report& Module(uint8_t system = kMetric) {
    module_ = std::make_unique<TDataModule_Report>(sink_);
    module_->SetProject(&project_, system);
    module_->SetPreisListe(&preise_);
    return *module_;
  }

  // A name missing from the map is not the same as hidden: it means the builder left the element
  // to the layout. Asking here for such a name fails the test, so use Decided where leaving it
  // alone is the expected result.
  static bool Shown(const ReportPatch& p, const std::string& name) {
    const auto it = p.state.visible.find(name);
    EXPECT_NE(it, p.state.visible.end()) << name << " was not decided";
    return it != p.state.visible.end() && it->second;
  }
  static bool Decided(const ReportPatch& p, const std::string& name) { return p.state.visible.count(name) > 0; }

  platform::LocaleSettings previous_;
  testing_support::ScriptedMessageSink sink_;
  TProjectData project_;
  // There is no file at this path, so the list starts without prices and a test adds its own.
  TPreisListe preise_{"/nonexistent/cprices.cdb"};
  // Plain pointers into the tree below project_, valid as long as the configuration is not removed
  // there.
  TUniversalObject* konfiguration_ = nullptr;
  TUniversalObject* bereiche_ = nullptr;
  // Last in the list, so it is destroyed first, while the project, price list and sink it was
  // given still exist.
  std::unique_ptr<TDataModule_Report> module_;
};

// ---- Project data ---------------------------------------------------------------------------

TEST_F(ReportBuilderTest, ProjectBoxesShowWhereAValueIsGiven) {
  // The only value in the project: it shows the client's box, and that one box is enough to show
  // the whole section and its page break.
  SetAuftraggeberEmail(Info(), "kunde@example.org");
  ReportPatch p;
  Module().BuildProjektDaten(p);
  EXPECT_FALSE(Shown(p, "RegionProjekt"));
  EXPECT_TRUE(Shown(p, "RegionAuftraggeber"));
  EXPECT_TRUE(Shown(p, "SubReport_ProjektInfos"));
  EXPECT_TRUE(Shown(p, "PageBreakProjektInfos"));
  EXPECT_FALSE(Decided(p, "RegionAufsteller"));  // the installer box keeps its layout visibility
  // Every row is written, also the empty ones, labels in the order of the table.
  ASSERT_EQ(p.Projekt->size(), 3u);
  EXPECT_EQ((*p.Projekt)[0], (TProjektDataRecord{GetText(112011), ""}));
  EXPECT_EQ((*p.Projekt)[1].Bezeichner, GetText(112013));
  EXPECT_EQ((*p.Projekt)[2].Bezeichner, GetText(112012));
  ASSERT_EQ(p.Auftraggeber->size(), 5u);
  EXPECT_EQ((*p.Auftraggeber)[4], (TProjektDataRecord{GetText(112020), "kunde@example.org"}));
  ASSERT_EQ(p.Aufsteller->size(), 5u);
  EXPECT_EQ((*p.Aufsteller)[0].Bezeichner, GetText(112022));

  // Now the other way round: the value moves from the client to the project box, and the two
  // visibilities must swap.
  SetAuftraggeberEmail(Info(), "");
  SetProjektnummer(Info(), "2026-17");
  ReportPatch q;
  Module().BuildProjektDaten(q);
  EXPECT_TRUE(Shown(q, "RegionProjekt"));
  EXPECT_FALSE(Shown(q, "RegionAuftraggeber"));
  EXPECT_EQ((*q.Projekt)[2].Wert, "2026-17");

  // With the last value gone both boxes are empty, so the section and its page break disappear
  // too.
  SetProjektnummer(Info(), "");
  ReportPatch leer;
  Module().BuildProjektDaten(leer);
  EXPECT_FALSE(Shown(leer, "SubReport_ProjektInfos"));
  EXPECT_FALSE(Shown(leer, "PageBreakProjektInfos"));
}

// ---- Number formats and the parts-list section ----------------------------------------------

TEST_F(ReportBuilderTest, WeightFormatsFollowTheMeasurementSystem) {
  {
    ReportPatch p;
    Module().SetZahlenFormate(p);  // no configuration
    EXPECT_FALSE(Shown(p, "SubReport_Stueckliste"));
    // Without a parts list no format is set at all, rather than one with a default unit.
    EXPECT_TRUE(p.state.displayFormat.empty());
  }
  TUniversalObject* liste = Konfiguration()->ProvideChildren()->Add(nullptr, 11000, "Stueckliste");
  // Three items, because the record count below has to be that of the list's children.
  for (int i = 0; i < 3; ++i) liste->ProvideChildren()->Add(nullptr, 11001, "StueckListItem");
  struct Case {
    uint8_t system;
    // The part after the semicolon is for negative numbers. The pattern itself is written with a
    // decimal point even under the German locale.
    const char* format;
  } cases[] = {{kMetric, "#,0.000 kg;-#,0.000 kg"}, {kImperial, "#,0.000 lbf;-#,0.000 lbf"}};
  for (const Case& c : cases) {
    ReportPatch p;
    Module(c.system).SetZahlenFormate(p);
    for (const char* name : {"ppDBText23", "ppDBText39", "ppDBCalc2", "ppDBCalc4"})
      EXPECT_EQ(p.state.displayFormat.at(name), c.format) << name;
    EXPECT_EQ(p.state.recordCount.at(kPipelineStueckliste), 3);
    EXPECT_FALSE(Shown(p, "RegionStueckliste"));  // an empty price list prints no prices
    EXPECT_TRUE(Shown(p, "RegionStueckListeOhnePreise"));
  }
  // A single price is enough to swap the two parts-list regions.
  AddPreis(preise_);
  ReportPatch p;
  Module().SetZahlenFormate(p);
  EXPECT_TRUE(Shown(p, "RegionStueckliste"));
  EXPECT_FALSE(Shown(p, "RegionStueckListeOhnePreise"));
}

// ---- Load section ---------------------------------------------------------------------------

TEST_F(ReportBuilderTest, LoadBoxesByCountryAndSite) {
  namespace lp = statics::LastParameterList;
  // Same order as the columns of expected in the cases below.
  const char* boxes[] = {"RegionSchneelast", "RegionWindLast", "RegionExponierteLage", "RegionAussergewoehnlicheLast"};
  // The boxes depend on more than their own value. A snow load or velocity pressure of 0 hides all
  // four, even at an exposed lowland site. The Australian case has a ground snow load of -1 and
  // still shows snow and wind, as the roof snow load is 0.1.
  struct Case {
    const char* what;
    uint8_t land;
    double s, q, sk;
    bool exponiert, tiefland;
    int expected[4];  // per box: 1 shown, 0 hidden
  } cases[] = {
      {"German site", 0, 0.68, 0.5, 0.85, false, false, {1, 1, 0, 0}},
      {"exposed, lowlands", 0, 0.68, 0.5, 0.85, true, true, {1, 1, 1, 1}},
      {"no snow load", 0, 0.0, 0.5, 0.85, true, true, {0, 0, 0, 0}},
      {"no velocity pressure", 3, 0.68, 0.0, 0.85, false, false, {0, 0, 0, 0}},
      {"Australia", 5, 0.1, 0.9, -1, false, false, {1, 1, 0, 0}},
      {"Austria", 6, 0.68, 0.5, 0.85, true, true, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SetLand(Info(), c.land);
    lp::SetSchneelast(Lasten(), c.s);
    lp::SetGeschwindigkeitsdruck(Lasten(), c.q);
    lp::SetSchneelastBoden(Lasten(), c.sk);
    lp::SetExponierteLage(Lasten(), c.exponiert);
    lp::SetNorddeutschesTiefland(Lasten(), c.tiefland);
    ReportPatch p;
    Module().BuildLastFormeln(p);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(p, boxes[i]), c.expected[i] == 1) << c.what << " " << boxes[i];
    // A box's formulas are written only when the box is shown: imageQ goes with the snow box,
    // imageH with the exposed site and imageAd with the exceptional load.
    EXPECT_EQ(p.state.formulas.count("imageQ"), c.expected[0] == 1 ? 1u : 0u) << c.what;
    EXPECT_EQ(p.state.formulas.count("imageH"), c.expected[2] == 1 ? 1u : 0u) << c.what;
    EXPECT_EQ(p.state.formulas.count("imageAd"), c.expected[3] == 1 ? 1u : 0u) << c.what;
    EXPECT_EQ(p.state.formulas.count("imageAm"), 1u) << c.what;  // module pictures always
  }
}

TEST_F(ReportBuilderTest, GroundSnowLoadOfMinusOneHidesItsDerivationOnly) {
  namespace lp = statics::LastParameterList;
  lp::SetSchneelast(Lasten(), 0.68);
  lp::SetGeschwindigkeitsdruck(Lasten(), 0.5);
  const char* derivation[] = {"labelSchneelastAufdemBoden", "imageSk", "labelSchneeFormbeiwert",
                              "imageM1", "labelDachwinkelAbminderung", "imageDi"};
  // Exactly -1 marks a missing ground snow load. The neighbour -0.999 and the plain 0 must both
  // count as values, so a test for negative or for zero would be wrong.
  for (double sk : {-1.0, -0.999, 0.0}) {
    lp::SetSchneelastBoden(Lasten(), sk);
    ReportPatch p;
    Module().BuildLastFormeln(p);
    for (const char* name : derivation) {
      if (sk == -1.0)
        EXPECT_FALSE(Shown(p, name)) << name;
      else
        EXPECT_FALSE(Decided(p, name)) << sk << " " << name;
    }
    EXPECT_FALSE(Decided(p, "labelSchneeLastSi"));  // the roof snow load row stays
    EXPECT_EQ(p.state.formulas.at("imageSi"), (FormulaPicture{R"(s\\{|i} =)", "labelSchneeLastSi", true}));
    // Checked for -1 as well: the formula is written although its picture is hidden then.
    EXPECT_EQ(p.state.formulas.at("imageM1").markup, R"(\#m\\{|i} =)");
  }
}

TEST_F(ReportBuilderTest, UsLoadBoxesUseTheUsLoadObject) {
  namespace usa = statics::LastParameterListUSA_CBC;
  SetLand(Info(), 8);
  // Written through the US accessors to the same load object; the snow load and velocity pressure
  // used for other countries are not set here.
  usa::SetSchneelast(Lasten(), 1.2);
  usa::SetWindgeschwindigkeit(Lasten(), 40);
  ReportPatch p;
  Module().BuildLastFormeln(p);
  EXPECT_TRUE(Shown(p, "RegionSchneelast"));
  EXPECT_TRUE(Shown(p, "RegionWindLast"));
  // These two boxes are decided as hidden, not left to the layout.
  EXPECT_FALSE(Shown(p, "RegionExponierteLage"));
  EXPECT_FALSE(Shown(p, "RegionAussergewoehnlicheLast"));
  EXPECT_EQ(p.state.formulas.count("imageSk"), 1u);
  // The wind speed takes the place of the velocity pressure: at 0 it hides the snow box as well,
  // although the snow load is still 1.2.
  usa::SetWindgeschwindigkeit(Lasten(), 0);
  ReportPatch q;
  Module().BuildLastFormeln(q);
  EXPECT_FALSE(Shown(q, "RegionSchneelast"));
  EXPECT_FALSE(Shown(q, "RegionExponierteLage"));
}

TEST_F(ReportBuilderTest, RoofZoneAndActionRows) {
  // The roof form comes first because the printed name of a zone depends on it.
  statics::SetDachform(Haus(), 3);
  TUniversalObject* v1 = AddZone("V1");
  statics::SetBereichCpeMin(v1, -1.3);
  statics::SetBereichCpeMax(v1, 0.2);
  statics::SetBereichWindDruck(v1, 1.0);
  statics::SetBereichWindSog(v1, -0.75);
  statics::SetBereichAuslastungSpannungSchiene(v1, 0.8734);
  statics::SetBereichAuslastungDurchbiegungSchiene(v1, 0.5);
  statics::SetBereichKragarmZulSchiene(v1, 0.4);
  statics::SetBereichAuslastungKragarmSchiene(v1, 1.2);
  statics::SetBereichAuslastungBefestiger(v1, 0.25);
  statics::SetBereichAuslastungHakenSchub(v1, 0.1);
  statics::SetBereichAuslastungHakenZug(v1, 0.2);
  statics::SetBereichAuslastungHakenInteraktion(v1, 0.3);
  statics::SetBereichDruckD(v1, 1.35);
  statics::SetBereichSogK(v1, -0.812);
  AddZone("V2");
  AddZone("V1");  // same name: printed once in each table

  ReportPatch p;
  Module().BuildLastFormeln(p);
  // Three zones were added but two rows come out, since the second V1 is dropped. The first one's
  // values are kept, which the checks below rely on: the later V1 has none set.
  ASSERT_EQ(p.Dachbereiche->size(), 2u);
  const TDachbereichDataRecord& r = (*p.Dachbereiche)[0];
  EXPECT_EQ(r.Bereich, GetText(112152));  // the display name of V1 on a duopitch roof
  EXPECT_EQ(r.MinCpe, "-1,300");
  EXPECT_EQ(r.MaxCpe, "0,200");
  EXPECT_EQ(r.Winddruck, "1,000");
  EXPECT_EQ(r.WindSog, "-0,750");
  // Utilisations are stored as fractions and printed as percentages with one decimal: 0.8734 x 100
  // = 87.34, so 87,3 %.
  EXPECT_EQ(r.AuslastungSpannung, "87,3 %");
  EXPECT_EQ(r.AuslastungDurchbiegung, "50,0 %");
  EXPECT_EQ(r.KragarmLaenge, "0,4 m");
  // Above 100 % the value is printed as it is, not capped.
  EXPECT_EQ(r.KragarmDurchbiegung, "120,0 %");
  EXPECT_EQ(r.AuslastungBefestiger, "25,0 %");
  EXPECT_EQ(r.AuslastungSchraubeAbscheren, "10,0 %");
  EXPECT_EQ(r.AuslastungSchraubeHerausziehen, "20,0 %");
  EXPECT_EQ(r.AuslastungSchraubeAbscherenUndHerausziehen, "30,0 %");
  ASSERT_EQ(p.Tragsicherheit->size(), 2u);
  const TTragsicherheitsDataRecord& a = (*p.Tragsicherheit)[0];
  EXPECT_EQ(a.Field[0], GetText(112152));
  EXPECT_EQ(a.Field[1], "1,350");   // design, pressure normal
  // An action that was never set on the zone prints as zero, not as an empty cell.
  EXPECT_EQ(a.Field[2], "0,000");
  EXPECT_EQ(a.Field[7], "-0,812");  // characteristic, suction normal
  EXPECT_TRUE(Shown(p, "SubReport_Dachbereiche"));
  EXPECT_TRUE(Shown(p, "RegionTragsicherheitswerte"));
  EXPECT_TRUE(Shown(p, "SubReport_AuslastungsItems"));
  EXPECT_FALSE(Shown(p, "SubReport_AuslastungsitemsQuarn"));

  // Imperial: wind actions as line loads, 1 kN/m = 68.5218 lb/ft; the actions stay as stored.
  ReportPatch imperial;
  Module(kImperial).BuildLastFormeln(imperial);
  // Rounded to two decimals but printed with three: 68.5218 becomes 68.52 and then 68,520, where
  // rounding to three would give 68,522.
  EXPECT_EQ((*imperial.Dachbereiche)[0].Winddruck, "68,520");
  EXPECT_EQ((*imperial.Dachbereiche)[0].WindSog, "-51,390");  // -0.75 x 68.5218 = -51.39
  EXPECT_EQ((*imperial.Tragsicherheit)[0].Field[1], "1,350");
}

TEST_F(ReportBuilderTest, ProductLineTwoPrintsOnlyZonesWithModules) {
  SetProduktlinie(Info(), 2);
  // The flag marks a zone as having modules. V2 in the middle goes without it, so leaving it out
  // must not disturb the order of the others.
  statics::SetBereichFlag10119(AddZone("V1"), true);
  AddZone("V2");
  statics::SetBereichFlag10119(AddZone("V3"), true);
  ReportPatch p;
  Module().BuildLastFormeln(p);
  ASSERT_EQ(p.Dachbereiche->size(), 2u);
  ASSERT_EQ(p.Tragsicherheit->size(), 2u);
  // Both tables have to apply the same filter in the same order, otherwise a row of actions would
  // stand beside the wrong zone.
  EXPECT_EQ(p.Tragsicherheit->at(1).Field[0], p.Dachbereiche->at(1).Bereich);
  EXPECT_NE(p.Dachbereiche->at(0).Bereich, p.Dachbereiche->at(1).Bereich);

  // The same three zones under another product line: the filter no longer applies, and the two
  // utilisation tables change places.
  SetProduktlinie(Info(), 1);  // line 1 prints all zones, with the hook utilisation table
  ReportPatch q;
  Module().BuildLastFormeln(q);
  EXPECT_EQ(q.Dachbereiche->size(), 3u);
  EXPECT_TRUE(Shown(q, "SubReport_AuslastungsitemsQuarn"));
  EXPECT_FALSE(Shown(q, "SubReport_AuslastungsItems"));
}

TEST_F(ReportBuilderTest, WithoutConfigurationTheZoneTablesHide) {
  ReportPatch p;
  Module().BuildLastFormeln(p);
  for (const char* name :
       {"RegionTragsicherheitswerte", "labelDachbereiche", "SubReport_Dachbereiche", "SubReport_Auslastung"})
    EXPECT_FALSE(Shown(p, name)) << name;
  // The tables are there but empty, not null, so whoever prints them can read them without a
  // configuration.
  EXPECT_TRUE(p.Dachbereiche->empty());
  EXPECT_TRUE(p.Tragsicherheit->empty());
  EXPECT_EQ(p.state.formulas.count("imageLK1"), 1u);  // combinations and notes still
  EXPECT_FALSE(p.Bemessungshinweise->empty());
}

TEST_F(ReportBuilderTest, LoadCombinationsWriteTheirFactorsInTheLocale) {
  ReportPatch p;
  Module().BuildLastFormeln(p);
  EXPECT_FALSE(Shown(p, "RegionLastFallkombinationenUSA"));
  // The factors are formatted in the current locale with two decimals. No configuration or zone is
  // needed for this.
  EXPECT_EQ(p.state.formulas.at("imageLK1"),
            (FormulaPicture{R"(E\\{|d} = 1,35 * G\\{|k} + 1,50 * S\\{|k})", "labelLK1", true}));
  EXPECT_EQ(p.state.formulas.at("imageLK3").markup,
            R"(E\\{|d} = 1,35 * G\\{|k} + 1,50 * (W\\{|k,Druck} + 0,5 * S\\{|k}))");
  // A factor of 1 is left out and its blank stays, which is why two spaces stand before G and A.
  // The comparison is exact, so the spacing is part of the result.
  EXPECT_EQ(p.state.formulas.at("imageLK5").markup, R"(E\\{|d} =  G\\{|k} +  A\\{|d} + 0,5 * W\\{|k,Druck})");
  EXPECT_EQ(p.state.formulas.at("imageLK6").markup, R"(E\\{|d} =  G\\{|k} + 1,50 * W\\{|k,Sog})");
  EXPECT_EQ(p.state.formulas.at("imagePsiS1000"),
            (FormulaPicture{R"(\#y\\{|0,S} =)", "labelKombinationsbeiwertSchnee1000", true}));

  // From here on the factors carry a decimal point. The setting stays in force for the Austrian
  // case below, and TearDown puts the earlier locale back.
  platform::SetCurrentLocale(platform::EnglishLocale());
  SetLand(Info(), 7);
  ReportPatch us;
  Module().BuildLastFormeln(us);
  EXPECT_FALSE(Shown(us, "RegionLastfallkombinationen"));
  // The region of the rules in use keeps its layout visibility; the other one is hidden.
  EXPECT_FALSE(Decided(us, "RegionLastFallkombinationenUSA"));
  EXPECT_EQ(us.state.formulas.at("pimgLK2").markup, R"(E\\{|d} = 1.20 * (D + F + T) + 1.60 * H + 0.50 * S)");
  // The label numbers do not follow the picture numbers here: pimgLK7 belongs to labelLK6.
  EXPECT_EQ(us.state.formulas.at("pimgLK7"),
            (FormulaPicture{R"(E\\{|d} = 0.90 * D + 1.00 * E + 1.60 * H)", "labelLK6", true}));
  EXPECT_EQ(us.state.formulas.count("imageLK1"), 0u);

  SetLand(Info(), 6);  // Austria combines by the European rules
  ReportPatch at;
  Module().BuildLastFormeln(at);
  EXPECT_FALSE(Decided(at, "RegionLastfallkombinationen"));
  EXPECT_FALSE(Shown(at, "RegionLastFallkombinationenUSA"));
  // The same formula as in the German case, with 1.50 in place of 1,50: the country picks the
  // rules, the locale the notation.
  EXPECT_EQ(at.state.formulas.at("imageLK6").markup, R"(E\\{|d} =  G\\{|k} + 1.50 * W\\{|k,Sog})");
  EXPECT_EQ(at.state.formulas.count("pimgLK1"), 0u);
}

TEST_F(ReportBuilderTest, DesignNotesByProductLineAndCountry) {
  struct Case {
    uint8_t linie, land;
    std::vector<int32_t> ids;
  } cases[] = {
      {0, 0, {112189, 112190, 112191, 112192, 112193}},
      {2, 0, {112190, 112191, 112192, 112193}},
      {1, 6, {112189, 112193}},
      {2, 1, {112193}},
  };
  for (const Case& c : cases) {
    SetProduktlinie(Info(), c.linie);
    SetLand(Info(), c.land);
    ReportPatch p;
    Module().BuildLastFormeln(p);
    std::vector<THinweisRecord> expected;
    for (int32_t id : c.ids) expected.push_back({GetText(id)});
    // Compares the whole table, so an extra note or a changed order fails too.
    EXPECT_EQ(*p.Bemessungshinweise, expected) << int(c.linie) << " " << int(c.land);
  }
}

// ---- Roof and house tables ------------------------------------------------------------------

class DachDatenTest : public ReportBuilderTest {
 protected:
  // The base class goes first, as it installs the locale and dictionary. Lengths are stored in mm
  // and angles in degrees. The measurements all differ from one another, so a builder that reads
  // the wrong one prints a number the test does not expect.
  void SetUp() override {
    ReportBuilderTest::SetUp();
    TUniversalObject* h = Haus();
    statics::SetDacheindeckungsart(h, 1);
    statics::SetTraufwinkel(h, 35);
    statics::SetGiebelwinkel(h, 45);
    statics::SetSparrenbreite(h, 60);
    statics::SetSparrenhoehe(h, 160);
    statics::SetSparrenabstand(h, 800);
    statics::SetPfettenabstand(h, 1250);
    statics::SetLattenbreite(h, 50);
    statics::SetLattenhoehe(h, 30);
    statics::SetLattenabstand(h, 350);
    statics::SetOrtsueberhang(h, 300);
    statics::SetFirstueberhang(h, 250);
    statics::SetTraufueberhang(h, 400);
    statics::SetGebaeudelaenge(h, 12000);
    statics::SetGebaeudebreite(h, 8500);
    statics::SetGebaeudehoehe(h, 10000);
  }
  // Sets the roof form and fastening base, runs the builder and returns a copy of the roof table.
  // Both are written on every call, so a fastening base from an earlier call does not linger.
  std::vector<TProjektDataRecord2Col> Dach(int32_t form, int32_t befestigung = 0, uint8_t system = kMetric) {
    statics::SetDachform(Haus(), form);
    statics::SetBefestigungsart(Haus(), befestigung);
    ReportPatch p;
    Module(system).BuildDachDaten(p);
    // Kept because the same run also fills the house table, which the callers read from here.
    last_ = p;
    return *p.Dachmasse;
  }
  ReportPatch last_;
};

TEST_F(DachDatenTest, RowsByRoofForm) {
  const std::string covering = GetText(104007);
  using R = TProjektDataRecord2Col;
  // The left pair describes the roof and the right pair its members, filled side by side. The left
  // side is longer here, so its last row has empty cells on the right. Cross-sections stay in mm
  // with one decimal; overhangs and spacings become metres with two: 300 mm is 0,30 m. This roof
  // form prints no ridge overhang.
  EXPECT_EQ(Dach(3), (std::vector<R>{
                         {GetText(112007), covering, GetText(112148), "60,0 mm"},
                         {GetText(112005), "35 °", GetText(112149), "160,0 mm"},
                         {GetText(112034), "0,30 m", GetText(112008), "0,80 m"},
                         {GetText(112036), "0,40 m", "", ""},
                     }));
  const auto pult = Dach(1);
  // One row more than above: the ridge overhang comes in before the eave overhang.
  ASSERT_EQ(pult.size(), 5u);
  EXPECT_EQ(pult[3], (R{GetText(112035), "0,25 m", "", ""}));
  EXPECT_EQ(pult[4], (R{GetText(112036), "0,40 m", "", ""}));
  // The hip end face prints its gable pitch and has no ridge or eave overhang.
  EXPECT_EQ(Dach(5), (std::vector<R>{
                         {GetText(112007), covering, GetText(112148), "60,0 mm"},
                         {GetText(112006), "45 °", GetText(112149), "160,0 mm"},
                         {GetText(112034), "0,30 m", GetText(112008), "0,80 m"},
                     }));
  // Form 0 stands for no roof form chosen: one roof row remains, and the house table keeps its
  // label with an empty value.
  statics::SetDachform(Haus(), 0);
  ReportPatch p;
  Module().BuildDachDaten(p);
  EXPECT_EQ(p.Dachmasse->size(), 1u);
  EXPECT_EQ(p.Hausmasse->at(0), (TProjektDataRecord{GetText(112004), ""}));
}

TEST_F(DachDatenTest, MemberLabelsByFasteningBase) {
  // Fastening base 1 names the members as purlins and takes the spacing from the purlin distance,
  // 1250 mm, instead of the rafters' 800.
  const auto pfetten = Dach(4, 1);
  EXPECT_EQ(pfetten[0].Bezeichner2, "Pfettenbreite");
  EXPECT_EQ(pfetten[1].Bezeichner2, "Pfettenhöhe");
  EXPECT_EQ(pfetten[2], (TProjektDataRecord2Col{GetText(112034), "0,30 m", GetText(112092), "1,25 m"}));
  // Fastening base 2 takes width, height and spacing from the battens: 50, 30 and 350 mm. The roof
  // side on the left is not affected.
  const auto latten = Dach(2, 2);
  EXPECT_EQ(latten[0].Wert2, "50,0 mm");
  EXPECT_EQ(latten[1], (TProjektDataRecord2Col{GetText(112005), "35 °", "Lattenhöhe", "30,0 mm"}));
  EXPECT_EQ(latten[2].Bezeichner2, GetText(112264));
  EXPECT_EQ(latten[2].Wert2, "0,35 m");
}

TEST_F(DachDatenTest, HouseRowsAndImperialUnits) {
  // Called for the house table it leaves in last_; the returned roof table is not needed.
  Dach(3);
  EXPECT_EQ(*last_.Hausmasse, (std::vector<TProjektDataRecord>{
                                  {GetText(112004), GetText(104003)},
                                  {GetText(112031), "12,00 m"},
                                  {GetText(112032), "8,50 m"},
                                  {GetText(112033), "10,00 m"},
                              }));
  // Imperial: mm as inch ("''", 60 mm = 2.362 inch), m as feet and inches.
  const auto dach = Dach(5, 0, kImperial);
  // The exact text matters, with two apostrophes for inches and the decimal comma of the German
  // locale even in imperial units.
  EXPECT_EQ(dach[0].Wert2, "2,4 ''");
  EXPECT_EQ(dach[1].Wert2, "6,3 ''");  // 160 mm = 6.299 inch, one decimal also on the hip end
  // 300 / 25.4 = 11.81 inches, less than a foot, so the feet are printed as 0 and not left out.
  // The trailing blank belongs to the format.
  EXPECT_EQ(dach[2].Wert, "0' 11,81'' ");  // 0.3 m
  // 10 m = 32.8084 ft: 32 feet and 0.8084 x 12 = 9.70 inches.
  EXPECT_EQ(last_.Hausmasse->at(3).Wert, "32' 9,70'' ");
}

}  // namespace
}  // namespace planner::report

namespace planner::report {
namespace {

// A module that never got a project prints empty tables and hides what needs a configuration.
TEST(ReportBuildersWithoutProject, EveryBuilderRunsOnNothing) {
  testing_support::ScriptedMessageSink sink;
  // Neither SetProject nor SetPreisListe is called, so each builder has to cope with missing data
  // by itself.
  TDataModule_Report module(sink);
  // One patch for all five builders: they add to it in turn, and the checks at the end read the
  // combined result.
  ReportPatch p;
  module.BuildProjektDaten(p);
  module.SetZahlenFormate(p);
  module.BuildLastFormeln(p);
  module.BuildBefestigerStatik(p);
  module.BuildDachDaten(p);
  EXPECT_FALSE(p.state.visible.at("SubReport_ProjektInfos"));
  EXPECT_FALSE(p.state.visible.at("SubReport_Stueckliste"));
  EXPECT_FALSE(p.state.visible.at("SubReport_Dachbereiche"));
  EXPECT_FALSE(p.state.visible.at("SubReport_Statik"));
  // The tables keep their labelled rows without a project: one for the roof, as with roof form 0,
  // and four for the house. Just the counts are compared, because this test loads no dictionary.
  EXPECT_EQ(p.Dachmasse->size(), 1u);
  EXPECT_EQ(p.Hausmasse->size(), 4u);
}

}  // namespace
}  // namespace planner::report
