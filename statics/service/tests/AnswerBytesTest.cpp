// The stored-form answers of the Pendix road on the demo roof (60 landscape
// modules on purlins, demo catalogue), pinned byte for byte: making the
// engine or the object store faster must not change a single byte that a
// planner or an online client receives.
//
// When the answers change on purpose (the engine's results or the demo
// catalogue changed), the failure prints the new size and digest to pin.

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "statics/service/ICalculation.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/tests/CalculationTestSupport.h"
#include "testing/statics/PendixRequestSupport.h"

namespace statics {
namespace {

using platform::Variant;
using namespace platform::com;

// Size and 64-bit FNV-1a digest of the bytes, as "size:digest".
std::string Fingerprint(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001b3ull;
  }
  std::ostringstream text;
  text << bytes.size() << ':' << std::hex << std::setw(16) << std::setfill('0') << hash;
  return text.str();
}

class DemoRoofAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    root.LinkDemoData();
    anfrage.Demodach();
    server = TCalculation::Create();
  }

  testsupport::HermeticRoot root;
  testing::TestAnfrage anfrage;
  ComPtr<TCalculation> server;
};

TEST_F(DemoRoofAnswers, AreTheRecordedBytes) {
  struct Case {
    const char* call;
    int32_t language;
    const char* expected;
  };
  const Case cases[] = {
      {"createAllPendixPosibilities", 0, "84547:8031aeb13217d53c"},
      {"calcAllPosibilities", 0, "218118:37580fc3ddfd0d25"},
      {"calcAllPosibilities", 1, "217277:b0dff9fa46a64835"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " language " + std::to_string(c.language));
    Variant value;
    const HRESULT hr = std::string(c.call) == "calcAllPosibilities"
                           ? server->calcAllPosibilities(anfrage.AlsVariant(), 2, c.language, 0, 0, 0, &value)
                           : server->createAllPendixPosibilities(anfrage.AlsVariant(), 2, c.language, 0, 0, 0, &value);
    ASSERT_EQ(S_OK, hr);
    ASSERT_TRUE(value.IsBytes());
    EXPECT_EQ(c.expected, Fingerprint(value.Bytes()));

    // What the reader makes of the answer writes the same bytes again.
    std::unique_ptr<TUniversalList> gelesen = LoadObjectList(value);
    EXPECT_EQ(value.Bytes(), SaveObjectList(*gelesen).Bytes());
  }
}

// A caller in the same process may take the answers unpacked: the same list,
// which packed gives the recorded bytes again.
TEST_F(DemoRoofAnswers, UnpackedForACallerInTheSameProcessAreTheSameList) {
  ComPtr<ICalculationAnswerForm> form = ComPtr<ICalculation>(server.Get()).As<ICalculationAnswerForm>();
  ASSERT_TRUE(form);
  ASSERT_EQ(S_OK, form->SetPackedAnswers(false));
  const Variant request = anfrage.AlsVariant();
  Variant value;
  ASSERT_EQ(S_OK, server->calcAllPosibilities(request, 2, 0, 0, 0, 0, &value));
  std::unique_ptr<TUniversalList> gelesen = LoadObjectList(value);
  EXPECT_EQ(value.Bytes(), SaveObjectList(*gelesen, false).Bytes());
  EXPECT_EQ("218118:37580fc3ddfd0d25", Fingerprint(SaveObjectList(*gelesen).Bytes()));

  // The other answers of the object follow the same form; packed again on request.
  std::unique_ptr<TUniversalList> eine = std::make_unique<TUniversalList>();
  eine->AddCopy(gelesen->At(0), true, true, 0);
  Variant einzeln;
  ASSERT_EQ(S_OK, server->CalcSingleConfiguration(request, SaveObjectList(*eine), 0, 0, 2, 0, &einzeln));
  EXPECT_EQ(einzeln.Bytes(), SaveObjectList(*LoadObjectList(einzeln), false).Bytes());
  ASSERT_EQ(S_OK, form->SetPackedAnswers(true));
  Variant gepackt;
  ASSERT_EQ(S_OK, server->createAllPendixPosibilities(request, 2, 0, 0, 0, 0, &gepackt));
  EXPECT_EQ("84547:8031aeb13217d53c", Fingerprint(gepackt.Bytes()));
}

}  // namespace
}  // namespace statics
