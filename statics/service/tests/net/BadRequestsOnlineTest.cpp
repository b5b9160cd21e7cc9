// Bad requests sent to httpsrvr as a user would send them: each is answered
// with its refusal, and SIGTERM stops the server while such requests and
// ordinary calculations keep coming in.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/remote/WebConnection.h"
#include "statics/service/ICalculation.h"
#include "statics/service/tests/CalculationTestSupport.h"
#include "statics/service/tests/XmlRequestTestSupport.h"
#include "testing/net/HttpsrvrProcess.h"

namespace statics {
namespace {

using platform::remote::WebConnection;

class BadRequestsOnline : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(calctest::RunRegsvr(false));
    root.LinkDemoData();
    server = std::make_unique<nettest::HttpsrvrProcess>(root.Root(),
                                                        std::vector<std::string>{"--threads", "4", "--stop-grace", "2"});
  }
  WebConnection Connection() const { return WebConnection(server->Url(), CLASS_Calculation); }
  std::string Answer(const std::string& request) const {
    return Connection().Call("calcAllPosibilitiesByParamString", {request}).args[1].AsString();
  }

  testsupport::HermeticRoot root;
  std::unique_ptr<nettest::HttpsrvrProcess> server;
};

TEST_F(BadRequestsOnline, RefusedWithTheirMessageAndTheServerStopsWhileTheyRun) {
  using xmltest::RequestText;
  const std::string nullAbstand = RequestText().Set("HausParameter/Befestigerabstand", "0").Text();
  const std::string steil = RequestText().Set("HausParameter/Traufwinkel", "89").Text();
  EXPECT_EQ(Answer(nullAbstand),
            "Die Anfrage wurde abgewiesen: der Befestigerabstand (Sparrenabstand) von 0 mm liegt außerhalb des "
            "zulässigen Bereichs von 100 mm bis 10000 mm.");
  const std::string antwort = Answer(steil);
  EXPECT_EQ(antwort,
            "Die Anfrage wurde abgewiesen: die Dachneigung (Traufwinkel) von 89° liegt außerhalb des zulässigen "
            "Bereichs von 0° bis 75°.");
  EXPECT_EQ(antwort.find(".cpp"), std::string::npos);

  // Bad and ordinary requests from four clients, until the server goes away.
  std::atomic<bool> weg{false};
  std::atomic<int> beantwortet{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < 4; ++c) {
    clients.emplace_back([&, c] {
      const std::string anfrage = c % 2 == 0 ? nullAbstand : std::string(xmltest::kPendixRequest);
      while (!weg) {
        try {
          Answer(anfrage);
          ++beantwortet;
        } catch (const std::exception&) {
          weg = true;
        }
      }
    });
  }
  for (int i = 0; i < 3000 && beantwortet < 8 && !weg; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(beantwortet.load(), 8);
  EXPECT_EQ(server->Stop(), 0) << server->Log();
  weg = true;
  for (std::thread& t : clients) t.join();
}

}  // namespace
}  // namespace statics
