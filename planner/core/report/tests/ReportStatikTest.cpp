// The statics pages of the long printout and the foreign wind boxes, built from a small project.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "platform/Locale.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/construction/pendix/NachweisAmBau.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterListFRA.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

class ReportStatikTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected texts carry a decimal comma, such as "0,209". Locale and language list outlive
    // the fixture, so the old locale is kept for TearDown and the list is emptied before it is
    // filled.
    previous_ = platform::SetCurrentLocale(platform::GermanLocale());
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
    TUniversalObject* info = project_.GetProjectInfos();
    SetProduktlinie(info, 0);
    SetLangausdruck(info, true);
    TUniversalObject* haus = project_.GetHausparameter();
    statics::SetDachform(haus, 3);
    statics::SetBefestigungsart(haus, 1);  // purlins: the statics still take the rafter spacing
    statics::SetSparrenabstand(haus, 1000);
    statics::SetPfettenabstand(haus, 1250);
    statics::SetGebaeudehoehe(haus, 10000);
  }
  void TearDown() override {
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  // A chosen configuration with rails on fasteners, as the construction left
  // it on the purlins: rails up the slope (orientation 1), hooks 1250 mm
  // apart (the purlin spacing, not the rafter spacing) with 0.5 m overhangs,
  // deflection divisor 200. Rail Iy = Iz = Wy = Wz = 10, hook 3 / 6 / -4 kN;
  // one zone V1: design 1.0 / 0.5 / -0.5 / 0, characteristic pressure 1.0.
  void Konfiguration(double iy = 10) {
    TUniversalObject* k = project_.GetKonfigurationen()->Add(nullptr, 20013, "Konfiguration");
    planning::SetProperty10069(k, true);
    statics::InitPlanungsListen(k);
    statics::SetSchienenausrichtung(k, 1);
    statics::SetDurchbiegungsgrenze(k, 200);
    TUniversalObject* schiene = k->ProvideChildren()->Add(nullptr, 2001, "Schiene");
    statics::WriteShortDouble(schiene, 10018, 10);
    // The one rail value a test can vary. With iy = 0 the deflections have nothing to divide by,
    // while the other three entries stay at 10.
    statics::WriteShortDouble(schiene, 10019, iy);
    statics::WriteShortDouble(schiene, 10020, 10);
    statics::WriteShortDouble(schiene, 10021, 10);
    TUniversalList artikel;
    TUniversalObject* haken = artikel.Add(nullptr, statics::plan::kKindRoofHook, "RoofHook");
    article::WriteDouble(haken, ArticleId::StrainPressureSuctionParallelKN, 3.0);
    article::WriteDouble(haken, ArticleId::StrainPressureVerticalKN, 6.0);
    article::WriteDouble(haken, ArticleId::StrainSuctionVerticalKN, -4.0);
    statics::SetRoofHook(k, haken);
    TUniversalObject* strang = statics::AddStrang(statics::GetSchienen(k), {500, 4000, 0}, {500, 0, 0});
    statics::SetUeberstandAnfang(strang, 500);
    statics::SetUeberstandEnde(strang, 500);
    // The hooks lie 3500 - 2250 = 2250 - 1000 = 1250 mm apart, which gives the 1.25 m span. The
    // first sits 4000 - 3500 = 500 mm from the start of the rail, in line with the overhang set
    // above.
    for (double y : {3500.0, 2250.0, 1000.0}) statics::THakenKoords::AddHakenKoord(*statics::GetHakenKoords(strang), {500, y, 0});
    TUniversalObject* bereiche = k->ProvideChildren()->Add(nullptr, 1, "Bereiche");
    TUniversalObject* zone = bereiche->ProvideChildren()->Add(nullptr, 10000, "Bereich");
    statics::SetBereichName(zone, "V1");
    statics::SetBereichDruckD(zone, 1.0);
    statics::SetBereichSchubD(zone, 0.5);
    statics::SetBereichSogD(zone, -0.5);
    statics::SetBereichDruckK(zone, 1.0);
  }

  // Calls this one builder directly, without a printing run, so the patch holds what
  // BuildBefestigerStatik wrote and nothing that a module has merged. Each call makes a new
  // module, which keeps the state of an earlier one out of the result.
  ReportPatch Build() {
    TDataModule_Report module(sink_);
    module.SetProject(&project_, kMetric);
    ReportPatch p;
    module.BuildBefestigerStatik(p);
    return p;
  }
  // A region the builder did not mention is a failure of its own, distinct from one set to hidden.
  // EXPECT_NE does not leave the function, so the iterator is tested again before it is read.
  static bool Shown(const ReportPatch& p, const std::string& name) {
    const auto it = p.state.visible.find(name);
    EXPECT_NE(it, p.state.visible.end()) << name << " was not decided";
    return it != p.state.visible.end() && it->second;
  }

  platform::LocaleSettings previous_;
  testing_support::ScriptedMessageSink sink_;
  TProjectData project_;
};

TEST_F(ReportStatikTest, RowsOfTheFourProofs) {
  Konfiguration();
  const ReportPatch p = Build();
  EXPECT_TRUE(Shown(p, "SubReport_Statik"));
  EXPECT_TRUE(Shown(p, "pgbrkStatik"));
  // The zone is stored under the name "V1", but the rows print this text from the language list.
  const std::string v1 = GetText(112152);

  // The engine's proof at the built span of 1.25 m.
  ASSERT_EQ(p.StatikBefestiger->size(), 1u);
  const TBefestigerStatikDataRecord& f = p.StatikBefestiger->front();
  EXPECT_EQ(f.Bereich, v1);
  EXPECT_DOUBLE_EQ(f.L, 1.25);
  EXPECT_DOUBLE_EQ(f.B, 1.2);
  // B x L x design action: 1.2 x 1.25 x 0.5 = 0.75. The two normal forces below use the same 1.5
  // m² with 1.0 and -0.5.
  EXPECT_NEAR(f.Fpar, 0.75, 1e-12);  // the hook takes the parallel load also on rails up the slope
  EXPECT_NEAR(f.FsenkDruck, 1.5, 1e-12);
  EXPECT_NEAR(f.FsenkSog, -0.75, 1e-12);

  // Rails up the slope carry the normal loads only; moments in kNm, the stress in kN/cm².
  ASSERT_EQ(p.StatikSchienenspannung->size(), 1u);
  const TSchienenspannungStatikDataRecord& s = p.StatikSchienenspannung->front();
  // 1.5625 is the span squared, 1.25 x 1.25, and the load is the design pressure 1.0, which
  // exceeds the suction of 0.5 in magnitude. The span moment is 0.158 and the support moment
  // -0.183, so a signed maximum would pick the smaller one.
  EXPECT_NEAR(s.M1Senk, 0.101 * 1.5625, 1e-12);
  EXPECT_NEAR(s.MBSenk, -0.117 * 1.5625, 1e-12);
  EXPECT_NEAR(s.MMaxSenk, 0.1828125, 1e-12);  // the support moment by magnitude
  EXPECT_DOUBLE_EQ(s.MMaxPar, 0.0);
  EXPECT_NEAR(s.SigVorh, 1.828125, 1e-12);  // 100 x 0.1828125 / 10

  ASSERT_EQ(p.StatikSchienendurchbiegung->size(), 1u);
  const TSchienendurchbiegungStatikDataRecord& d = p.StatikSchienendurchbiegung->front();
  EXPECT_NEAR(d.Fsenk, 0.345284598214, 1e-10);  // 125^4 x 0.0099 x 1.0 / 100 / 7000 / 10
  EXPECT_DOUBLE_EQ(d.Fpar, 0.0);
  EXPECT_NEAR(d.Fvorh, d.Fsenk, 1e-15);
  EXPECT_NEAR(d.Fzul, 0.625, 1e-12);  // 1.25 m / 200

  // The 0.5 m overhang beside the 1.25 m span: (50^3/8 + 50^2 x 125/6 - 125^3/24) x 0.5 / 70000.
  ASSERT_EQ(p.StatikKragarm->size(), 1u);
  const TKragarmStatikDataRecord& k = p.StatikKragarm->front();
  // sqrt(2 M / q) with M = 10 x 15.455 / 100 = 1.5455 kNm: sqrt(3.091 / 1.0) for the normal load
  // here, sqrt(3.091 / 0.5) for the parallel load in the next line.
  EXPECT_NEAR(k.Lky, 1.758124000, 1e-8);
  EXPECT_NEAR(k.Lkx, 2.486362805, 1e-8);
  // The overhang as built, not the length of about 1.76 m that the bending strength alone would
  // allow.
  EXPECT_DOUBLE_EQ(k.Lk, 0.5);
  // The bracket comes to 15625 + 52083.3 - 81380.2 = -13671.9, because the long span lifts the
  // short overhang. The row carries the magnitude, about 0.098 cm, so that it can be compared with
  // Fzul.
  EXPECT_NEAR(k.Fvorh, 13671.875 * 0.5 / 70000, 1e-12);
  // 50 cm / 150: the cantilever has its own limit and does not use the divisor 200 of the span.
  EXPECT_NEAR(k.Fzul, 1.0 / 3.0, 1e-12);

  // The utilisations they give are the engine's: what the zone table prints.
  const statics::TNachweisAmBau engine = statics::NachweisAmBau(project_.GetKonfigurationen()->At(0));
  ASSERT_EQ(engine.Zonen.size(), 1u);
  // The utilisations are about 1.828 / 15.455 = 0.118, 0.345 / 0.625 = 0.552 and 0.098 / 0.333 =
  // 0.293. With a tolerance of 1e-15, a change to the formulas of just the page or just the engine
  // shows up here.
  EXPECT_NEAR(s.SigVorh / 15.455, engine.Zonen[0].AuslastungSpannung, 1e-15);
  EXPECT_NEAR(d.Fvorh / d.Fzul, engine.Zonen[0].AuslastungDurchbiegung, 1e-15);
  EXPECT_NEAR(k.Fvorh / k.Fzul, engine.Zonen[0].AuslastungKragarm, 1e-15);

  EXPECT_EQ(p.state.formulas.at("pimgMBRechts"),
            (FormulaPicture{R"(M\\{|Bm} * l\\{2|} * q)", "labelSchienenName", true}));
  // The divisor in the text agrees with the limit set in Konfiguration and with Fzul above.
  EXPECT_EQ(p.state.formulas.at("pimgSchienenStatikDurchbiegungFZulRechts").markup, "l / 200");
  EXPECT_EQ(p.state.formulas.count("pimgStatikKragarmFvorhRechts"), 1u);
}

TEST_F(ReportStatikTest, RailWithoutMomentOfInertiaPrintsEmptyDeflections) {
  Konfiguration(0);
  const ReportPatch p = Build();
  const TKragarmStatikDataRecord& k = p.StatikKragarm->front();
  // Lky rests on section modulus and load, and Lk on the built overhang, so both keep their
  // values. The deflections divide by the moment of inertia and become NaN, which stands for an
  // empty field.
  EXPECT_FALSE(std::isnan(k.Lky));
  EXPECT_DOUBLE_EQ(k.Lk, 0.5);
  EXPECT_TRUE(std::isnan(k.Fvorh));
  EXPECT_TRUE(std::isnan(p.StatikSchienendurchbiegung->front().Fsenk));
}

TEST_F(ReportStatikTest, ConfigurationOutsideTheEnginesProofPrintsEmptyRows) {
  Konfiguration();
  TUniversalObject* k = project_.GetKonfigurationen()->At(0);
  // Cross rails of the same type as the rails take the configuration out of the engine's proof.
  // The pages stay visible and the row keeps its zone name, but its figures become NaN.
  statics::SetKreuzschienenTyp(k, statics::GetSchienenTyp(k));
  const ReportPatch p = Build();
  EXPECT_TRUE(Shown(p, "SubReport_Statik"));
  ASSERT_EQ(p.StatikBefestiger->size(), 1u);
  EXPECT_EQ(p.StatikBefestiger->front().Bereich, GetText(112152));
  EXPECT_TRUE(std::isnan(p.StatikBefestiger->front().Fpar));
  EXPECT_TRUE(std::isnan(p.StatikSchienenspannung->front().SigVorh));
  EXPECT_TRUE(std::isnan(p.StatikSchienendurchbiegung->front().Fvorh));
  EXPECT_TRUE(std::isnan(p.StatikKragarm->front().Lk));
}

TEST_F(ReportStatikTest, OnlyProductLineZeroWithLongPrintoutAndConfigurationShowsStatics) {
  struct Case {
    uint8_t linie;
    bool lang, konfiguration, shown;
  } cases[] = {
      {0, true, true, true}, {1, true, true, false}, {2, true, true, false},
      {0, false, true, false}, {0, true, false, false},
  };
  for (const Case& c : cases) {
    // Konfiguration() adds to the list. Without clearing, the case with no configuration would
    // still find those of the cases before it.
    project_.GetKonfigurationen()->Clear();
    if (c.konfiguration) Konfiguration();
    SetProduktlinie(project_.GetProjectInfos(), c.linie);
    SetLangausdruck(project_.GetProjectInfos(), c.lang);
    const ReportPatch p = Build();
    EXPECT_EQ(Shown(p, "SubReport_Statik"), c.shown) << int(c.linie) << c.lang << c.konfiguration;
    EXPECT_EQ(Shown(p, "pgbrkStatik"), c.shown);
    // On a hidden page the table is left unset in the patch, which is not the same as an empty
    // table.
    EXPECT_EQ(p.StatikKragarm.has_value(), c.shown);
    EXPECT_EQ(p.state.formulas.count("pimgMB"), c.shown ? 1u : 0u);
    // The tables' column heads: fixed formulas in the font of the head "B".
    if (c.shown) {
      EXPECT_EQ(p.state.formulas.at("pimgKragarmLk"), (FormulaPicture{R"(l\\{|k} [m])", "plblB", true}));
      EXPECT_EQ(p.state.formulas.at("pimgSpannungSigVorh").markup, R"(\#s\\{|vorh} [kN/cm\\{2|}])");
      EXPECT_EQ(p.state.formulas.at("pimgSpannungMmaxSenk").markup, R"(M\\{|Max,senk} [kNm])");
    } else {
      EXPECT_EQ(p.state.formulas.count("pimgKragarmLk"), 0u);
    }
  }
}

// No configuration is added here: the wind boxes depend on country and long printout, unlike the
// statics pages.
TEST_F(ReportStatikTest, ForeignWindBoxesByCountryAndPrintout) {
  const char* boxes[] = {"RegionAuslandWindFrankreich", "RegionAuslandWindSpanien", "RegionAuslandWindItalien"};
  struct Case {
    uint8_t land;
    bool lang;
    int shown;  // index into boxes, -1 none
  } cases[] = {{1, true, 0}, {2, true, 1}, {3, true, 2}, {1, false, -1}, {0, true, -1}, {4, true, -1}};
  for (const Case& c : cases) {
    SetLand(project_.GetProjectInfos(), c.land);
    SetLangausdruck(project_.GetProjectInfos(), c.lang);
    const ReportPatch p = Build();
    // Each box must be decided in each case, so a box shown for one country is switched off again
    // for the next.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(p, boxes[i]), i == c.shown) << int(c.land) << " " << boxes[i];
    EXPECT_EQ(Shown(p, "SubReport_AuslandWind"), c.shown >= 0);
    EXPECT_EQ(p.state.formulas.count("pimgWindAuslandFrankreichqpErgebnis"), c.shown == 0 ? 1u : 0u);
  }
}

TEST_F(ReportStatikTest, FrenchDerivationPrintsItsValues) {
  namespace fra = statics::LastParameterListFRA;
  SetLand(project_.GetProjectInfos(), 1);
  fra::SetWindlastzone(project_.GetLastparameter(), 1);
  fra::SetGelaendekategorie(project_.GetLastparameter(), 3);
  ReportPatch p = Build();
  // Captures p by reference, so after the second Build() below it reads the new patch. at() throws
  // if a picture is missing, which keeps a missing one apart from an empty one.
  auto value = [&](const char* image) { return p.state.formulas.at(image).markup; };
  EXPECT_EQ(value("pimgWindAuslandFrankreichVb0Rechts"), "22,0");
  EXPECT_EQ(value("pimgWindAuslandFrankreichVbErgebnis"), "22,0");
  EXPECT_EQ(value("pimgWindAuslandFrankreichz0Rechts"), "0,2");
  EXPECT_EQ(value("pimgWindAuslandFrankreichz0IIRechts"), "0,05");
  EXPECT_EQ(value("pimgWindAuslandFrankreichkrRechts"), R"(0,19 * (0,2/0,05)\\{0,07|} =)");
  EXPECT_EQ(value("pimgWindAuslandFrankreichkrErgebnis"), "0,209");
  // With the building height of 10 m, ln(10 / 0.2) = 3.912 and 0.2094 x 3.912 = 0.819. It follows
  // that vm = 0.819 x 22 = 18.0, lv = 1 / 3.912 = 0.256 and qp = (1 + 7 x 0.2556) x 18.02² / 1600
  // = 0.566.
  EXPECT_EQ(value("pimgWindAuslandFrankreichcrErgebnis"), "0,819");
  EXPECT_EQ(value("pimgWindauslandFrankreichvmErgebnis"), "18,0");
  EXPECT_EQ(value("pimgWindAuslandFrankreichlvErgebnis"), "0,256");
  EXPECT_EQ(value("pimgWindAuslandFrankreichqpErgebnis"), "0,566");
  EXPECT_EQ(value("pimgWindAuslandFrankreichklRechts"), "1,0");
  EXPECT_EQ(p.state.formulas.at("pimgWindAuslandFrankreichqpRechts"),
            (FormulaPicture{R"((1 + 7 * l\\{|v}) * v\\{2|m} / 1600 =)", "labelSchienenName", true}));

  // A building no higher than the roughness length: no profile, empty values.
  statics::SetGebaeudehoehe(project_.GetHausparameter(), 150);
  p = Build();
  // kr comes from the roughness lengths alone, 0.19 x (0.2 / 0.05)^0.07, so it stays printed
  // whatever the height.
  EXPECT_EQ(value("pimgWindAuslandFrankreichkrErgebnis"), "0,209");
  for (const char* image : {"pimgWindAuslandFrankreichcrErgebnis", "pimgWindauslandFrankreichvmErgebnis",
                            "pimgWindAuslandFrankreichlvErgebnis", "pimgWindAuslandFrankreichqpErgebnis"})
    EXPECT_EQ(value(image), "") << image;
}

}  // namespace
}  // namespace planner::report
