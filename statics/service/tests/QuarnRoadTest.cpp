// The Quarn road: the adapter checks of the zones that hold adapters, the
// span of those checks, and the road on the demo roof with the product files
// of the demo data (US deflection limit, steps in order, progress window,
// release of the source and the window on a failure).

#include "statics/service/QuarnRoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "objectstore/PropertyShort.h"
#include "platform/tests/TestSupport.h"
#include "statics/frame/Nachweise.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/LastParameterListUSA_CBC.h"
#include "statics/model/LastenList.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "statics/service/ICalculation_Impl.h"
#include "testing/HermeticRoot.h"
#include "testing/statics/ArticleSources.h"
#include "testing/statics/PlanTestSupport.h"
#include "testing/statics/VornRequestSupport.h"

namespace statics {
namespace {

namespace fs = std::filesystem;
using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

// ---- the adapter checks ---------------------------------------------------------------------

TEST(AdapterAuslastungId, ByType) {
  // The ids do not rise with the type: 0 has the highest, and 1 and 2 lie between 3 and 0. They
  // cannot be computed as a base plus the type. A type without an id gives 0.
  EXPECT_EQ(5070, AdapterAuslastungId(0));
  EXPECT_EQ(5068, AdapterAuslastungId(1));
  EXPECT_EQ(5069, AdapterAuslastungId(2));
  EXPECT_EQ(5067, AdapterAuslastungId(3));
  EXPECT_EQ(0, AdapterAuslastungId(4));
  EXPECT_EQ(0, AdapterAuslastungId(-1));
}

// What the road writes for a type, the zone's accessor of that type reads.
TEST(AdapterAuslastungId, TheZoneAccessorOfEachTypeReadsIt) {
  // The position in this array is the adapter type, so the accessors must stay in this order.
  double (*const lesen[])(const TUniversalObject*) = {GetBereichAuslastungAdapterTyp0, GetBereichAuslastungAdapterTyp1,
                                                       GetBereichAuslastungAdapterTyp2, GetBereichAuslastungAdapterTyp3};
  for (int32_t typ = 0; typ < 4; ++typ) {
    TUniversalList zonen;
    TUniversalObject* zone = zonen.Add(nullptr, 1, "Zone");
    // The value differs for each type and is not 0, for example 2.25 for type 2. A wrong accessor
    // therefore cannot return it by chance, and an id that was not written reads as 0.
    WriteShortDouble(zone, AdapterAuslastungId(typ), 0.25 + typ);
    for (int32_t andere = 0; andere < 4; ++andere) {
      EXPECT_EQ(lesen[andere](zone), andere == typ ? 0.25 + typ : 0.0) << typ << " read as " << andere;
    }
  }
}

TEST(AdapterSpannweite, ByOrientationAndShortSideClamping) {
  // Module 1700 x 1000: portrait H 1000 / V 1700, landscape H 1700 / V 1000.
  struct Case {
    // Orientation 0 is portrait and 1 is landscape. The span is the 1000 side in both, and becomes
    // 1700 when the plan clamps the short side and the module allows it; the plan's setting alone
    // changes nothing.
    int32_t ausrichtung;
    bool klemmung;
    bool shortSide;
    double span;
  } cases[] = {
      {0, false, false, 1000}, {0, true, false, 1000}, {0, true, true, 1700},
      {1, false, false, 1000}, {1, true, false, 1000}, {1, true, true, 1700},
  };
  for (const auto& c : cases) {
    // A new plan for each case, so that no setting carries over from the one before.
    TestPlan plan;
    TModulListe::SetShortSide(plan.Modul(1700, 1000), c.shortSide);
    SetModulausrichtung(plan, c.ausrichtung);
    SetKlemmungKurzeSeite(plan, c.klemmung);
    EXPECT_EQ(c.span, AdapterSpannweite(plan)) << c.ausrichtung << c.klemmung << c.shortSide;
  }
}

// A portrait configuration (module 1700 x 1000, area 1.7 m²) with two zones,
// design loads parallel 0.3 / -0.5, pressure 0.8, suction -1.2 kN/m², and
// adapters chosen at the top and bottom.
class QuarnAdapterCheck : public ::testing::Test {
 protected:
  QuarnAdapterCheck() : haus_(HausMasse{}) {
    plan_.Modul(1700, 1000);
    SetModulausrichtung(plan_, 0);
    plan_.Reihe({{0, 3000, 0}}, 1000, 1700, 1, 0);
    // The zones meet at y = 2000: V1 lies above it up to 5000, V2 below it down to 0. V2 is added
    // second and is thus the last zone of the plan.
    oben_ = Zone("V1", 0, 2000, 5000, 5000);
    unten_ = Zone("V2", 0, 0, 5000, 2000);
    // Substructure 2 is timber, for which the hook check runs. Tests that want the adapter checks
    // alone set 1.
    SetUnterkonstruktion(haus_, 2);
  }
  TUniversalObject* Zone(const char* name, double x0, double y0, double x1, double y1) {
    TUniversalObject* zone = plan_.Zone(x0, y0, x1, y1);
    SetBereichName(zone, name);
    SetBereichSchubD(zone, 0.3);
    SetBereichSogSchubD(zone, -0.5);
    SetBereichDruckD(zone, 0.8);
    SetBereichSogD(zone, -1.2);
    return zone;
  }
  // The article belongs to the list adapter_, so the pointer stays valid for the whole test.
  // Suction strength is given as a negative number, like the suction load of the zones.
  TUniversalObject* Artikel(int32_t typ, double parallel, double druck, double sog) {
    TUniversalObject* a = TLumoraHooks::NewItem(adapter_);
    TLumoraHooks::SetTyp(a, static_cast<uint8_t>(typ));
    TLumoraHooks::SetStrainPressureSuctionParallelKN(a, parallel);
    TLumoraHooks::SetStrainPressureVerticalKN(a, druck);
    TLumoraHooks::SetStrainSuctionVerticallKN(a, sog);
    return a;
  }
  void AdapterBei(double x, double y) {
    TUniversalObject* a = AddAdapter(*GetAdapterList(plan_));
    SetAdapterKoord(a, {x, y, 0});
  }
  // Computes the expected utilisation of one article by calling the underlying check directly. The
  // span of 1000 must match what AdapterSpannweite gives for the portrait plan of this fixture,
  // otherwise the comparisons fail without a fault in the road.
  static double Einzeln(const TUniversalObject* zone, const TUniversalObject* artikel) {
    double u = 0;
    PruefeBefestigerabstand(zone, 1, u, 1000, TLumoraHooks::GetStrainPressureSuctionParallelKN(artikel),
                            TLumoraHooks::GetStrainPressureVerticalKN(artikel),
                            TLumoraHooks::GetStrainSuctionVerticallKN(artikel), 1.0, 1);
    return u;
  }

  TestPlan plan_;
  TestHaus haus_;
  TLumoraHooks adapter_;
  TUniversalObject* oben_;
  TUniversalObject* unten_;
};

TEST_F(QuarnAdapterCheck, HookUtilisationsOnTimberInZonesWithAdapters) {
  AdapterBei(1000.4, 3000.5);  // rounds to (1000, 3000): V1
  PruefeQuarnAdapter(plan_, haus_);
  EXPECT_TRUE(GetBereichFlag10119(oben_));
  EXPECT_FALSE(GetBereichFlag10119(unten_));
  // max(0.3, 0.5) · 1.7 / 2 / 2.04 and 1.2 · 1.7 / 2 / 2.62.
  EXPECT_NEAR(0.208333, GetBereichAuslastungHakenSchub(oben_), 1e-6);
  EXPECT_NEAR(0.389313, GetBereichAuslastungHakenZug(oben_), 1e-6);
  // The interaction is the sum of the squares, 0.0434 + 0.1516 = 0.1950. The tolerance is wider
  // because the two inputs are rounded here.
  EXPECT_NEAR(0.208333 * 0.208333 + 0.389313 * 0.389313, GetBereichAuslastungHakenInteraktion(oben_), 1e-5);
  EXPECT_EQ(0.0, GetBereichAuslastungHakenSchub(unten_));
  // The plan keeps the largest of the hook values: 0.389 from suction, above 0.208 from shear and
  // 0.195 from the interaction.
  EXPECT_NEAR(0.389313, GetAuslastungBefestiger(plan_), 1e-6);  // no adapter chosen
}

TEST_F(QuarnAdapterCheck, NoHookCheckOnOtherSubstructures) {
  SetUnterkonstruktion(haus_, 1);
  AdapterBei(1000, 3000);
  TUniversalObject* mitte = Artikel(1, 10, 10, -10);
  SetAdapter(plan_, mitte);
  PruefeQuarnAdapter(plan_, haus_);
  // Asks for presence because a missing value also reads as 0; the hook check must not have
  // written anything.
  EXPECT_FALSE(HasShortValue(oben_, 5041));
  EXPECT_FALSE(HasShortValue(oben_, 5042));
  const double u = Einzeln(oben_, mitte);
  EXPECT_GT(u, 0.0);
  // The middle adapter is of type 1, whose id is 5068.
  EXPECT_NEAR(u, ReadShortDouble(oben_, 5068), 1e-12);
  EXPECT_NEAR(u, GetAuslastungBefestiger(plan_), 1e-12);
}

TEST_F(QuarnAdapterCheck, AdaptersOfOneTypeKeepTheLargestUtilisation) {
  SetUnterkonstruktion(haus_, 1);
  AdapterBei(1000, 3000);
  // Top and bottom of type 0; the top one is weaker and more used.
  TUniversalObject* schwach = Artikel(0, 1.0, 1.0, -1.0);
  TUniversalObject* stark = Artikel(0, 4.0, 4.0, -4.0);
  TUniversalObject* mitte = Artikel(3, 2.0, 2.0, -2.0);
  SetAdapterOben(plan_, schwach);
  SetAdapter(plan_, mitte);
  SetAdapterUnten(plan_, stark);
  PruefeQuarnAdapter(plan_, haus_);
  const double uSchwach = Einzeln(oben_, schwach);
  const double uStark = Einzeln(oben_, stark);
  // Without this difference the test could not tell which of the two results was kept.
  ASSERT_GT(uSchwach, uStark);
  EXPECT_NEAR(uSchwach, ReadShortDouble(oben_, 5070), 1e-12);
  EXPECT_NEAR(Einzeln(oben_, mitte), ReadShortDouble(oben_, 5067), 1e-12);
  EXPECT_EQ(0.0, ReadShortDouble(oben_, 5068));
  // The value of the plan is the largest over all types, here again that of the weak top adapter.
  EXPECT_NEAR(uSchwach, GetAuslastungBefestiger(plan_), 1e-12);
  EXPECT_EQ(1, GetBereichMaxFelderBefestiger(oben_));
}

TEST_F(QuarnAdapterCheck, AZoneWithoutAdaptersGetsNoResultsButItsProofsAnew) {
  SetUnterkonstruktion(haus_, 1);
  AdapterBei(1000, 3000);
  SetAdapter(plan_, Artikel(2, 1.0, 1.0, -1.0));
  // A utilisation of 2.0 next to a proof marked as passed is contradictory. The check has to
  // derive the proof again and turn it to false, even in a zone that holds no adapter.
  SetBereichAuslastungSpannungSchiene(unten_, 2.0);
  SetBereichNachweisSpannungSchiene(unten_, true);
  PruefeQuarnAdapter(plan_, haus_);
  EXPECT_FALSE(HasShortValue(unten_, 5069));
  EXPECT_FALSE(HasShortValue(unten_, 10059));
  EXPECT_FALSE(GetBereichNachweisSpannungSchiene(unten_));
  EXPECT_TRUE(HasShortValue(oben_, 5069));
}

TEST_F(QuarnAdapterCheck, AnAdapterOutsideEveryZoneMarksTheLastZone) {
  // Both zones end at 5000, so the point lies in neither. The adapter is not dropped but counted
  // for the last zone in the list, V2.
  AdapterBei(9000, 9000);
  PruefeQuarnAdapter(plan_, haus_);
  EXPECT_FALSE(GetBereichFlag10119(oben_));
  EXPECT_TRUE(GetBereichFlag10119(unten_));
}

TEST(QuarnAdapterCheckOhneZonen, MarksNothing) {
  TestPlan plan;
  TestHaus haus(HausMasse{});
  plan.Modul(1700, 1000);
  // There is no last zone to fall back on, so the adapter has nowhere to go. The call must still
  // return and leave the utilisation at 0.
  SetAdapterKoord(AddAdapter(*GetAdapterList(plan)), {100, 100, 0});
  PruefeQuarnAdapter(plan, haus);
  EXPECT_EQ(0.0, GetAuslastungBefestiger(plan));
}

// ---- the road ------------------------------------------------------------------------------------

class JournalWindow final : public platform::ProgressWindow {
 public:
  explicit JournalWindow(std::vector<std::string>& journal) : journal_(journal) {}
  // The entry is written on destruction, so "close" in the journal proves that the road let go of
  // the window.
  ~JournalWindow() override { journal_.push_back("close"); }
  void SetCaption(const std::string& text) override { journal_.push_back("caption:" + text); }
  void SetLabel(const std::string& text) override { journal_.push_back("label:" + text); }
  void SetRange(int, int maximum) override { journal_.push_back("max:" + std::to_string(maximum)); }
  void SetPosition(int position) override {
    position_ = position;
    journal_.push_back("position:" + std::to_string(position));
  }
  int Position() const override { return position_; }
  void ProcessMessages() override {}
  // Returns at once, so the tests do not wait for the pause at the end of a run.
  void Pause(int) override {}

 private:
  std::vector<std::string>& journal_;
  int position_ = 0;
};

class QuarnRoad : public ::testing::Test {
 protected:
  QuarnRoad() {
    root_.LinkDemoData();
    // The factory and the steps below hold this fixture. The destructor puts the previous factory
    // back, so that no later test opens a window on a dead journal.
    previous_ = platform::SetProgressFactory([this] { return std::make_unique<JournalWindow>(journal_); });
    // The three steps are replaced by recorders. Their text carries the arguments, so one
    // comparison of steps_ checks the order of the calls and what was passed.
    schritte_.Konstruktion = [this](TUniversalObject* k, TUniversalObject* haus, int32_t mode) {
      steps_.push_back("konstruktion " + std::to_string(mode) + (haus ? " haus" : ""));
      seen_ = k;
    };
    schritte_.Material = [this](TUniversalObject*, const TQuarnArtikel& a, double neigung, int32_t language,
                                int32_t land) {
      // The suffix " lists" appears when all three article lists were handed over; a single
      // missing one changes the recorded text.
      steps_.push_back("material " + std::to_string(static_cast<int>(neigung)) + " " + std::to_string(language) +
                       " " + std::to_string(land) + (a.Adapter && a.Bleche && a.Nuts ? " lists" : ""));
    };
    schritte_.Gesamtpreis = [this](TUniversalObject*) { steps_.push_back("preis"); };
    SetUnterkonstruktion(request_.Haus(), 2);
  }
  ~QuarnRoad() override { platform::SetProgressFactory(previous_); }
  // The source reports its release through released_, which lives in the fixture and can still be
  // read when the source is gone.
  TArticleSourceOpener Watched() {
    return [this](int32_t) { return std::make_unique<testing::WatchedFilesSource>(released_); };
  }
  // Unpacks the returned Variant, so the tests look at the result as a caller receives it.
  std::unique_ptr<TUniversalList> Run(int32_t isLocal, int32_t language, int32_t land) {
    return LoadObjectList(CalcAllSystem1(request_.Variant(), isLocal, language, 1, land, 0, schritte_, Watched()));
  }

  testsupport::HermeticRoot root_;
  testing::VornRequest request_;
  TQuarnSchritte schritte_;
  std::vector<std::string> journal_;
  std::vector<std::string> steps_;
  TUniversalObject* seen_ = nullptr;
  bool released_ = false;
  platform::ProgressFactory previous_;
};

TEST_F(QuarnRoad, OneConfigurationThroughConstructionMaterialAndPrice) {
  const auto result = Run(1, 0, 0);
  ASSERT_EQ(1, result->Count());
  EXPECT_EQ("Konfiguration", result->At(0)->Name);
  EXPECT_EQ(6, GetBereiche(result->At(0))->Count());
  // The material step gets the roof slope 30, language 0 and country 0. The price comes last.
  EXPECT_EQ((std::vector<std::string>{"konstruktion 1 haus", "material 30 0 0 lists", "preis"}), steps_);
  // The limit outside the US; country 7 below gets 360 instead.
  EXPECT_EQ(300.0, GetDurchbiegungsgrenze(result->At(0)));
  EXPECT_TRUE(fs::exists(GetCalcLogFileName()));
  // The label keeps its design text until the configuration starts.
  EXPECT_EQ((std::vector<std::string>{"caption:Fortschritt", "position:0", "max:1",
                                      "label:Berechne Konfiguration 1 von 1", "position:2", "position:1", "close"}),
            journal_);
  EXPECT_TRUE(released_);
}

TEST_F(QuarnRoad, TheAdaptersOfTheConstructionAreChecked) {
  // The request brings no adapters; the construction places one at the ridge (V1).
  schritte_.Konstruktion = [](TUniversalObject* k, TUniversalObject*, int32_t) {
    SetAdapterKoord(AddAdapter(*GetAdapterList(k)), {0, -500, 0});
  };
  const auto result = Run(1, 0, 0);
  TUniversalList* zones = GetBereiche(result->At(0));
  int32_t marked = 0;
  for (int32_t z = 0; z < zones->Count(); ++z) {
    if (!GetBereichFlag10119(zones->At(z))) continue;
    ++marked;
    EXPECT_EQ("V1", GetBereichName(zones->At(z)));
    EXPECT_GT(GetBereichAuslastungHakenZug(zones->At(z)), 0.0);  // timber: the hook check ran
  }
  // Exactly one zone may be marked; the name check in the loop alone would also pass if no zone
  // were marked.
  EXPECT_EQ(1, marked);
  EXPECT_GT(GetAuslastungBefestiger(result->At(0)), 0.0);
}

TEST_F(QuarnRoad, UsSiteHasTheDeflectionLimit360AndUsZones) {
  namespace usa = LastParameterListUSA_CBC;
  TUniversalObject* lasten = request_.Lasten();
  // The loads of the request are removed first, so that the US calculation works from the values
  // set below and not from leftovers.
  lasten->ShortProperties()->Clear();
  usa::SetWindgeschwindigkeit(lasten, 40);
  usa::SetSchneelast(lasten, 1.2);
  usa::SetGelaendekategorie(lasten, 2);
  usa::SetImportanceLevel(lasten, 2);
  const auto result = Run(0, 1, 7);
  EXPECT_EQ(360.0, GetDurchbiegungsgrenze(result->At(0)));
  EXPECT_GT(GetBereiche(result->At(0))->Count(), 0);
  // With isLocal 0 the road opens no window and starts no calculation log, in contrast to the
  // local run above.
  EXPECT_TRUE(journal_.empty());
  EXPECT_FALSE(fs::exists(GetCalcLogFileName()));
}

TEST_F(QuarnRoad, AFailingStepReleasesTheSourceAndTheWindow) {
  // Fails in the middle of the road, after the source and the window were opened, so both have to
  // be released while the exception passes through.
  schritte_.Material = [](TUniversalObject*, const TQuarnArtikel&, double, int32_t, int32_t) {
    throw std::runtime_error("Materialfehler");
  };
  EXPECT_THROW(Run(1, 0, 0), std::runtime_error);
  EXPECT_TRUE(released_);
  ASSERT_FALSE(journal_.empty());
  EXPECT_EQ("close", journal_.back());
  // Steps without functions are refused with invalid_argument.
  EXPECT_THROW(CalcAllSystem1(request_.Variant(), 1, 0, 1, 0, 0, TQuarnSchritte{}, Watched()), std::invalid_argument);
}

}  // namespace
}  // namespace statics
