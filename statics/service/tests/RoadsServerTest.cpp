// The Quarn and Vorn roads through the registered StaticsEngine library, on
// the demo roof with the demo product files: one configuration per request,
// proved with its parts list; CalcSingleConfiguration redesigns the rails of
// the first Vorn configuration only.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/UiHook.h"
#include "statics/construction/MeldungsTexte.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "statics/service/ICalculation.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/tests/CalculationTestSupport.h"
#include "testing/statics/VornRequestSupport.h"

namespace statics {
namespace {

using platform::Variant;
using namespace platform::com;

class RoadsServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calctest::RunRegsvr(false));
    root.LinkDemoData();
    SetUnterkonstruktion(request.Haus(), 2);
  }
  std::unique_ptr<TUniversalList> Calculate(int32_t line) {
    ComPtr<ICalculation> server = CoCalculation::Create();
    Variant value;
    const HRESULT hr = server->calcAllPosibilities(request.Variant(), 1, 0, line, 0, 0, &value);
    if (hr != S_OK) {
      try {
        CheckResult(hr, server.Get());
      } catch (const ComError& e) {
        ADD_FAILURE() << e.what();
      }
      return std::make_unique<TUniversalList>();
    }
    return LoadObjectList(value);
  }
  static int32_t Zeilen(TUniversalObject* k) {
    const TUniversalObject* stueckliste = GetStueckliste(k);
    return stueckliste && stueckliste->Children() ? stueckliste->Children()->Count() : 0;
  }

  testsupport::HermeticRoot root;
  testing::VornRequest request;
};

TEST_F(RoadsServer, VornRequestGivesOneDesignedConfigurationWithItsPartsList) {
  const auto result = Calculate(2);
  ASSERT_EQ(1, result->Count());
  TUniversalObject* k = result->At(0);
  EXPECT_NE(nullptr, GetSchienenTyp(k));
  EXPECT_TRUE(GetFlag5061(k));
  EXPECT_GT(GetAuslastungDurchbiegungSchiene(k), 0.0);
  EXPECT_GT(GetAuslastungBefestiger(k), 0.0);
  EXPECT_GT(Zeilen(k), 0);
  EXPECT_NE(0, GetNachgewiesen(k));
}

TEST_F(RoadsServer, QuarnRequestGivesOneConfigurationWithItsPartsList) {
  const auto result = Calculate(1);
  ASSERT_EQ(1, result->Count());
  TUniversalObject* k = result->At(0);
  EXPECT_EQ("Konfiguration", k->Name);
  EXPECT_EQ(6, GetBereiche(k)->Count());
  EXPECT_GT(Zeilen(k), 0);
  // The adapters of the construction were checked on timber.
  int32_t marked = 0;
  for (int32_t z = 0; z < GetBereiche(k)->Count(); ++z) marked += GetBereichFlag10119(GetBereiche(k)->At(z)) ? 1 : 0;
  EXPECT_GT(marked, 0);
  EXPECT_GT(GetAuslastungBefestiger(k), 0.0);
}

TEST_F(RoadsServer, SingleVornConfigurationIsDesignedFirstOnly) {
  const auto result = Calculate(2);
  ASSERT_EQ(1, result->Count());
  const double entworfen = GetAuslastungDurchbiegungSchiene(result->At(0));
  ASSERT_GT(entworfen, 0.0);
  // Two copies with the design results wiped.
  TUniversalList zwei;
  for (int i = 0; i < 2; ++i) {
    TUniversalObject* k = zwei.Add(nullptr, 20013, "Konfiguration");
    k->Assign(result->At(0), true, true, 0);
    SetAuslastungDurchbiegungSchiene(k, 0);
    SetNachgewiesen(k, 2);
  }
  ComPtr<ICalculation> server = CoCalculation::Create();
  Variant value;
  ASSERT_EQ(S_OK, server->CalcSingleConfiguration(request.Variant(), zwei.SaveToVariant(true, "", 0), 2, 0, 1, 0,
                                                  &value));
  const auto back = LoadObjectList(value);
  ASSERT_EQ(2, back->Count());
  EXPECT_DOUBLE_EQ(entworfen, GetAuslastungDurchbiegungSchiene(back->At(0)));
  EXPECT_EQ(GetNachgewiesen(result->At(0)), GetNachgewiesen(back->At(0)));
  EXPECT_EQ(0.0, GetAuslastungDurchbiegungSchiene(back->At(1)));
  EXPECT_EQ(2, GetNachgewiesen(back->At(1)));
}

// The construction's messages are looked up in the request's language while
// the call runs; the thread's language is restored afterwards. The object is
// made in this process, so its texts come from this test's text source.
TEST_F(RoadsServer, MessagesOfACalculationUseTheRequestLanguage) {
  // Landscape modules, the lower row moved beside the upper one and half up
  // its height: the field is no rectangle, which the Quarn line reports. The
  // field moves 2000 mm left so that both rows stay on the roof face.
  SetModulausrichtung(request.Planung(), 1);
  for (int32_t r = 0; r < 2; ++r) {
    TUniversalList* reihe = GetModulStraenge(request.Planung())->At(r)->Children();
    for (int32_t i = 0; i < reihe->Count(); ++i) {
      for (const int32_t punkt : {5002, 5005}) {
        cad::TPoint3D p = ReadShortPoint(reihe->At(i), punkt);
        p.X += r == 1 ? 2000 : -2000;
        p.Y += r == 1 ? 500 : 0;
        WriteShortPoint(reihe->At(i), punkt, p);
      }
    }
  }

  std::vector<uint8_t> sprachen;
  const TTextQuelle alt = SetTextQuelle([&sprachen](int32_t id, uint8_t sprache) {
    sprachen.push_back(sprache);
    return std::to_string(id) + "/" + std::to_string(sprache);
  });
  std::vector<std::string> meldungen;
  const platform::MessageHandler vorher =
      platform::SetMessageHandler([&meldungen](const std::string& text, platform::DialogType, unsigned, int) {
        meldungen.push_back(text);
        return static_cast<int>(platform::ResultOK);
      });
  SetMeldungsSprache(3);
  Variant value;
  const HRESULT hr = TCalculation::Create()->calcAllPosibilities(request.Variant(), 1, 1, 1, 0, 0, &value);
  const uint8_t danach = GetMeldungsSprache();
  SetMeldungsSprache(0);
  platform::SetMessageHandler(vorher);
  SetTextQuelle(alt);

  EXPECT_EQ(S_OK, hr);
  EXPECT_EQ(3, danach);
  ASSERT_FALSE(sprachen.empty());
  for (const uint8_t sprache : sprachen) EXPECT_EQ(1, sprache);
  ASSERT_FALSE(meldungen.empty());
  EXPECT_NE(std::string::npos, meldungen[0].find("112277/1")) << meldungen[0];
}

}  // namespace
}  // namespace statics
