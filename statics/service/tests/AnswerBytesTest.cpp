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

}  // namespace
}  // namespace statics
