// Constructions that no check covers are never answered "proved": requests
// as a user sends them (XML through the server object, object-store requests
// in-process) on the demo catalogue. A missing adapter article, a fastening
// into a substructure nothing checks, hooks of another fastening base and a
// row the construction removed each leave the configuration at state 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UiHook.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/XMLErgebnisInterface.h"
#include "statics/service/XmlBinding.h"
#include "statics/service/tests/XmlRequestTestSupport.h"
#include "testing/com/ComTestSupport.h"
#include "testing/statics/PendixRequestSupport.h"

namespace statics {
namespace {

using platform::Variant;
using platform::com::S_OK;

class NotProvedWithoutCheck : public ::testing::Test {
 protected:
  NotProvedWithoutCheck() { root_.LinkDemoData(); }

  // The proof state of every configuration the XML answer lists.
  std::vector<int32_t> States(const std::string& request) {
    std::string text;
    EXPECT_EQ(S_OK, server_->calcAllPosibilitiesByParamString(request, &text));
    pugi::xml_document answer;
    xml::LoadDocument(answer, text);
    const ergebnis::TXMLErgebnislisteType root = ergebnis::GetErgebnisliste(answer);
    std::vector<int32_t> states;
    for (int32_t i = 0; i < root.Count(); ++i) states.push_back(root[i].Nachgewiesen());
    EXPECT_FALSE(states.empty()) << text.substr(0, 300);
    return states;
  }

  std::unique_ptr<TUniversalList> Calculate(testing::TestAnfrage& anfrage) {
    Variant value;
    EXPECT_EQ(S_OK, server_->calcAllPosibilities(anfrage.AlsVariant(), 2, 0, 0, 0, 1, &value));
    return LoadObjectList(value);
  }

  testsupport::HermeticRoot root_;
  platform::com::ComPtr<TCalculation> server_ = TCalculation::Create();
};

TEST_F(NotProvedWithoutCheck, QuarnAdaptersWithoutTheirArticleAreNotProved) {
  // Every adapter chosen on timber: the adapters and the fastening are checked.
  const std::vector<int32_t> alle = States(xmltest::QuarnRequest().Text());
  EXPECT_NE(std::vector<int32_t>(alle.size(), 0), alle) << "the full choice is checked";
  // Without the top adapter the upper end clamps still stand on adapters of
  // that kind (type 1), and no article of it was checked.
  const std::vector<int32_t> ohne = States(xmltest::QuarnRequest().Remove("Planugsparameter/AdapterOben").Text());
  EXPECT_EQ(std::vector<int32_t>(ohne.size(), 0), ohne);
}

TEST_F(NotProvedWithoutCheck, QuarnOnConcreteOrHollowBlocksIsNotProved) {
  // Only the timber fastening has a check: on the others the fastening into
  // the substructure is checked nowhere.
  for (const char* unterkonstruktion : {"1", "3"}) {
    const std::vector<int32_t> states =
        States(xmltest::QuarnRequest().Set("HausParameter/Unterkonstruktion", unterkonstruktion).Text());
    EXPECT_EQ(std::vector<int32_t>(states.size(), 0), states) << unterkonstruktion;
  }
}

// The demo catalogue holds pantile hooks for rafters, purlins and battens:
// each base is offered, and proved with, only its own.
TEST_F(NotProvedWithoutCheck, PendixOffersOnlyTheHooksMadeForTheFasteningBase) {
  const struct {
    const char* was;
    void (*richte)(testing::TestAnfrage&);
    int32_t basis;
  } faelle[] = {
      {"rafters", [](testing::TestAnfrage&) {}, 0},
      {"purlins (the demo roof)", [](testing::TestAnfrage& a) { a.Demodach(); }, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    testing::TestAnfrage anfrage;
    f.richte(anfrage);
    const std::unique_ptr<TUniversalList> konfigurationen = Calculate(anfrage);
    int32_t mitHaken = 0;
    for (int32_t i = 0; i < konfigurationen->Count(); ++i) {
      const TUniversalObject* haken = GetRoofHook(konfigurationen->At(i));
      if (!haken) continue;
      ++mitHaken;
      EXPECT_EQ(f.basis, article::ReadEnum(haken, ArticleId::BefestigungsArt))
          << article::ReadText(haken, ArticleId::ItemNo);
    }
    EXPECT_GT(mitHaken, 0);
  }
}

// A lone module beside the field on rafters 3000 mm apart: its cross rails
// reach one rafter only, so the construction removes its row. The answer
// keeps the module, marked removed, never proved, and the message names the
// row (the third, its first module's corner).
TEST_F(NotProvedWithoutCheck, ARowTheConstructionRemovedIsNamedAndNotProved) {
  testing::TestAnfrage anfrage;
  SetSparrenabstand(anfrage.haus, 3000);
  TUniversalList* reihe = AddModulStrang(*GetModulStraenge(anfrage.planung));
  TModulKoords::AddModulKoord(*reihe, {-5500, -3000, 0}, {-5500 + 1650, -3990, 0});
  std::vector<std::string> meldungen;
  const platform::MessageHandler vorher =
      platform::SetMessageHandler([&](const std::string& text, platform::DialogType, unsigned, int) {
        meldungen.push_back(text);
        return static_cast<int>(platform::ResultOK);
      });
  const std::unique_ptr<TUniversalList> konfigurationen = Calculate(anfrage);
  platform::SetMessageHandler(vorher);
  ASSERT_GT(konfigurationen->Count(), 0);
  for (int32_t i = 0; i < konfigurationen->Count(); ++i) {
    TUniversalObject* k = konfigurationen->At(i);
    const TUniversalList* module = GetModulStraenge(k)->At(2)->Children();
    ASSERT_EQ(1, module->Count());
    EXPECT_TRUE(GetProperty5066(module->At(0))) << i;
    EXPECT_EQ(0, GetNachgewiesen(k)) << i;
  }
  ASSERT_FALSE(meldungen.empty());
  EXPECT_NE(std::string::npos, meldungen[0].find("[3: -5500 / -3000 mm]")) << meldungen[0];
}

}  // namespace
}  // namespace statics
