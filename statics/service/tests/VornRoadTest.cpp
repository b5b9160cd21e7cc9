// The Vorn road on the demo roof, with the product files of the demo data:
// one configuration per request, the rail design on it, the material and
// weight steps called with the line's articles, the progress window of local
// mode, the zones of US sites, and the release of the article source and the
// window on every way out.

#include "statics/service/VornRoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "objectstore/PropertyShort.h"
#include "platform/tests/TestSupport.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/LastParameterListUSA_CBC.h"
#include "statics/model/LastenList.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/RoofZoneDispatch.h"
#include "testing/HermeticRoot.h"
#include "testing/statics/ArticleSources.h"
#include "testing/statics/VornRequestSupport.h"

namespace statics {
namespace {

namespace fs = std::filesystem;

class JournalWindow final : public platform::ProgressWindow {
 public:
  explicit JournalWindow(std::vector<std::string>& journal) : journal_(journal) {}
  ~JournalWindow() override { journal_.push_back("close"); }
  void SetCaption(const std::string& text) override { journal_.push_back("caption:" + text); }
  void SetLabel(const std::string& text) override { journal_.push_back("label:" + text); }
  void SetRange(int minimum, int maximum) override {
    journal_.push_back("range:" + std::to_string(minimum) + "-" + std::to_string(maximum));
  }
  void SetPosition(int position) override {
    position_ = position;
    journal_.push_back("position:" + std::to_string(position));
  }
  int Position() const override { return position_; }
  void ProcessMessages() override {}
  void Pause(int milliseconds) override { journal_.push_back("pause:" + std::to_string(milliseconds)); }

 private:
  std::vector<std::string>& journal_;
  int position_ = 0;
};

struct MaterialCall {
  double neigung = 0;
  int32_t language = -1;
  int32_t land = -1;
  bool rails = false;
  bool railCaps = false;
  int32_t sheets = 0;
  bool haus = false;
};

class VornRoad : public ::testing::Test {
 protected:
  VornRoad() {
    root_.LinkDemoData();
    previous_ = platform::SetProgressFactory([this] { return std::make_unique<JournalWindow>(journal_); });
    schritte_.Material = [this](TUniversalObject* k, const TVornArtikel& a, double neigung, int32_t language,
                                int32_t land, TUniversalObject* haus) {
      calls_.push_back({neigung, language, land, a.Rails != nullptr, a.RailCaps != nullptr,
                        a.Bleche ? a.Bleche->Count() : 0, haus != nullptr});
      konfigurationen_.push_back(k);
    };
    schritte_.Gesamtgewicht = [this](TUniversalObject*) { ++gewichte_; };
  }
  ~VornRoad() override { platform::SetProgressFactory(previous_); }

  TArticleSourceOpener Watched(bool ohneBasisschienen = false) {
    return [this, ohneBasisschienen](int32_t isLocal) {
      opened_.push_back(isLocal);
      return std::make_unique<testing::WatchedFilesSource>(released_, ohneBasisschienen ? TBaseRails::ItemKey : 0);
    };
  }

  std::unique_ptr<TUniversalList> Run(int32_t isLocal, int32_t language, int32_t land, const TArticleSourceOpener& open) {
    return LoadObjectList(CalcAllSystem2(request_.Variant(), isLocal, language, 2, land, 0, schritte_, open));
  }

  testsupport::HermeticRoot root_;
  testing::VornRequest request_;
  TVornSchritte schritte_;
  std::vector<std::string> journal_;
  std::vector<MaterialCall> calls_;
  std::vector<TUniversalObject*> konfigurationen_;
  std::vector<int32_t> opened_;
  bool released_ = false;
  int gewichte_ = 0;
  platform::ProgressFactory previous_;
};

TEST_F(VornRoad, OneProvedConfigurationWithItsRailDesignAndMaterial) {
  const auto result = Run(1, 0, 0, OpenArticleSource);
  ASSERT_EQ(1, result->Count());
  TUniversalObject* k = result->At(0);
  EXPECT_EQ("Konfiguration", k->Name);
  EXPECT_EQ(20013, k->Key);
  EXPECT_TRUE(GetFlag5061(k));
  // The configuration carries the planning: its module type, rows and strands.
  ASSERT_NE(nullptr, GetModultyp(k));
  EXPECT_EQ(10, GetAnzahlStraenge(GetSchienen(k)));
  // The rail article is the first base rail of the line, with its sections.
  const TUniversalObject* rail = GetSchienenTyp(k);
  ASSERT_NE(nullptr, rail);
  EXPECT_GT(TBaseRails::GetStaticWy(rail), 0.0);
  // The zones of the duopitch face, every one of them copied once.
  TUniversalList* zones = GetBereiche(k);
  ASSERT_NE(nullptr, zones);
  EXPECT_EQ(6, zones->Count());
  int32_t withSupports = 0;
  for (int32_t z = 0; z < zones->Count(); ++z) withSupports += GetBereichFlag10119(zones->At(z)) ? 1 : 0;
  EXPECT_EQ(2, withSupports);  // V1 and V2 hold the columns
  EXPECT_GT(GetAuslastungDurchbiegungSchiene(k), 0.0);
  EXPECT_GT(GetAuslastungSpannungSchiene(k), 0.0);
  EXPECT_GT(GetAuslastungBefestiger(k), 0.0);
  EXPECT_NE(0, GetNachgewiesen(k));
  // Material and weight, once each, with the pitch, language and country.
  ASSERT_EQ(1u, calls_.size());
  EXPECT_EQ(30.0, calls_[0].neigung);
  EXPECT_EQ(0, calls_[0].language);
  EXPECT_EQ(0, calls_[0].land);
  EXPECT_TRUE(calls_[0].rails);
  EXPECT_TRUE(calls_[0].railCaps);
  EXPECT_TRUE(calls_[0].haus);
  EXPECT_EQ(1, gewichte_);
  // Local mode: the log is started and the window shows 1 of 1.
  EXPECT_TRUE(fs::exists(GetCalcLogFileName()));
  EXPECT_EQ((std::vector<std::string>{"caption:Fortschritt", "position:0", "range:0-1",
                                      "label:Berechne Konfiguration 1 von 1", "label:Berechne Konfiguration 1 von 1",
                                      "position:1", "pause:300", "close"}),
            journal_);
}

TEST_F(VornRoad, TheWindowSpeaksTheRequestsLanguage) {
  const struct {
    int32_t language;
    const char* caption;
    const char* label;
  } cases[] = {{2, "caption:Progress", "label:Calculate Configuration 1 de 1"},
               {7, "caption:", "label:11"},
               {4, "caption:Progressi", "label:Calcolare Configurazione 1 di 1"}};
  for (const auto& c : cases) {
    journal_.clear();
    Run(1, c.language, 0, Watched());
    ASSERT_GE(journal_.size(), 4u) << c.language;
    EXPECT_EQ(c.caption, journal_[0]) << c.language;
    EXPECT_EQ(c.label, journal_[3]) << c.language;
    EXPECT_EQ("close", journal_.back());
  }
}

TEST_F(VornRoad, OnlineShowsNoWindowAndStartsNoLog) {
  const auto result = Run(0, 0, 0, Watched());
  EXPECT_EQ(1, result->Count());
  EXPECT_TRUE(journal_.empty());
  EXPECT_FALSE(fs::exists(GetCalcLogFileName()));
  EXPECT_EQ(std::vector<int32_t>{0}, opened_);
  EXPECT_TRUE(released_);
}

TEST_F(VornRoad, WithoutBaseRailThereIsNoRailArticleNoDesignAndNoRailLists) {
  SetNachgewiesen(request_.Planung(), 2);
  request_.Rail(20, 40, 10, 12);  // a rail the planner chose earlier does not stand in
  const auto result = Run(2, 0, 0, Watched(true));
  TUniversalObject* k = result->At(0);
  EXPECT_EQ(nullptr, GetSchienenTyp(k));
  TUniversalList* zones = GetBereiche(k);
  for (int32_t z = 0; z < zones->Count(); ++z) EXPECT_FALSE(GetBereichFlag10119(zones->At(z)));
  EXPECT_EQ(0.0, GetAuslastungDurchbiegungSchiene(k));
  // The planner's proof state does not stand for a design that never ran:
  // nothing was checked, so not proved (0), not "failed" (1).
  EXPECT_EQ(0, GetNachgewiesen(k));
  ASSERT_EQ(1u, calls_.size());
  EXPECT_FALSE(calls_[0].rails);
  EXPECT_FALSE(calls_[0].railCaps);
  // IsLocal 2 reads the files like 1 but starts no log and shows no window.
  EXPECT_FALSE(fs::exists(GetCalcLogFileName()));
  EXPECT_TRUE(journal_.empty());
}

TEST_F(VornRoad, EarlierZonesOfThePlanningAreReplaced) {
  TUniversalObject* alt = request_.Planung()->ProvideChildren()->Add(nullptr, plan::kKindBereiche, "Bereiche");
  TUniversalObject* zone = alt->ProvideChildren()->Add(nullptr, 10000, "Bereich");
  SetBereichName(zone, "ALT");
  const auto result = Run(1, 0, 0, Watched());
  TUniversalList* zones = GetBereiche(result->At(0));
  ASSERT_NE(nullptr, zones);
  EXPECT_EQ(6, zones->Count());
  for (int32_t z = 0; z < zones->Count(); ++z) EXPECT_NE("ALT", GetBereichName(zones->At(z)));
}

TEST_F(VornRoad, UsSitesTakeTheUsZones) {
  namespace usa = LastParameterListUSA_CBC;
  TUniversalObject* lasten = request_.Lasten();
  lasten->ShortProperties()->Clear();
  usa::SetWindgeschwindigkeit(lasten, 40);
  usa::SetSchneelast(lasten, 1.2);
  usa::SetGelaendekategorie(lasten, 2);
  usa::SetImportanceLevel(lasten, 2);
  usa::SetGelaendehoehe(lasten, 300);
  SetNachgewiesen(request_.Planung(), 2);
  TUDachLasten expected;
  ASSERT_EQ(kLoadOk, expected.LoadFromVariant(CreateRoofZonesUSA(2, 2, 10000, 8000, 6000, 30, 30, 300, 300, 0, 0.0,
                                                                   40, 1.2, 300, 20, 1000, 1700, 2, false),
                                              ""));
  ASSERT_GT(expected.Count(), 0);
  const auto result = Run(1, 1, 7, Watched());
  TUniversalList* zones = GetBereiche(result->At(0));
  ASSERT_NE(nullptr, zones);
  ASSERT_EQ(expected.Count(), zones->Count());
  for (int32_t z = 0; z < zones->Count(); ++z) {
    EXPECT_EQ(GetBereichName(expected.At(z)), GetBereichName(zones->At(z)));
    EXPECT_EQ(GetBereichCpeMin(expected.At(z)), GetBereichCpeMin(zones->At(z)));
  }
  EXPECT_EQ(7, calls_.at(0).land);
  // The US load section gives the rail design no velocity pressure and no
  // roof snow: the configuration is not designed and not proved.
  EXPECT_EQ(0, GetNachgewiesen(result->At(0)));
  for (int32_t z = 0; z < zones->Count(); ++z) EXPECT_FALSE(GetBereichFlag10119(zones->At(z)));
}

TEST_F(VornRoad, AFailingStepReleasesTheSourceAndTheWindow) {
  schritte_.Material = [](TUniversalObject*, const TVornArtikel&, double, int32_t, int32_t, TUniversalObject*) {
    throw std::runtime_error("Materialfehler");
  };
  EXPECT_THROW(Run(1, 0, 0, Watched()), std::runtime_error);
  EXPECT_TRUE(released_);
  ASSERT_FALSE(journal_.empty());
  EXPECT_EQ("close", journal_.back());
  // A request the object store cannot read fails before any source is opened.
  opened_.clear();
  EXPECT_ANY_THROW(CalcAllSystem2(platform::Variant(platform::ByteArray{1, 2, 3}), 1, 0, 2, 0, 0, schritte_,
                                  Watched()));
  EXPECT_TRUE(opened_.empty());
}

TEST_F(VornRoad, RefusesToRunWithoutItsMaterialSteps) {
  EXPECT_THROW(CalcAllSystem2(request_.Variant(), 1, 0, 2, 0, 0, TVornSchritte{}, Watched()), std::invalid_argument);
  EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace statics
