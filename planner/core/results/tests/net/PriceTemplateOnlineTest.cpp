// The price template online: httpsrvr on loopback serves the product database
// server over the demo database, which holds the same articles as the demo
// product files. The database names the product lines of base rails, sheets
// and suction guards only; the product files name them for every article.
// So the template read through the server's methods lists the sheets and
// suction guards the local template lists, in the same order, and the local
// one adds the line's other articles.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "languages/OnlineServer.h"
#include "planner/core/results/PriceFileActions.h"
#include "testing/HermeticRoot.h"
#include "testing/ScriptedMessageSink.h"
#include "testing/productstore/OnlineProductStore.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Rows(const planner::sheets::PriceTemplate& t) {
  std::vector<std::string> out;
  for (const auto& a : t.articles) out.push_back(a.nr + " | " + a.text);
  return out;
}

class PriceTemplateOnlineTest : public ::testing::Test {
 protected:
  PriceTemplateOnlineTest() {
    std::string address = online.Reader().Url();
    address.resize(address.size() - std::string(platform::remote::kEndpointPath).size());
    languages::SetOnlineServerHost(address);
    planner::SetMessageSink(&sink);
    // The demo product files without the rubber parts.
    root.CreateDataFolder();
    for (const auto& entry : fs::directory_iterator(ROOFPLAN_DEMO_DATA_DIR)) {
      if (entry.path().filename() == "cgummi.db") continue;
      fs::create_symlink(entry.path(), root.DataFolder() / entry.path().filename());
    }
  }
  ~PriceTemplateOnlineTest() override {
    planner::SetMessageSink(nullptr);
    languages::SetOnlineServerHost(languages::kDefaultOnlineServerHost);
    EXPECT_EQ(0, online.Stop()) << online.Log();
  }

  struct DemoDatabase {
    DemoDatabase() { database.CopyDemoDatabase(); }
    producttest::ScratchDatabase database;
  } demo;
  producttest::OnlineProductStore online{"connection = " + demo.database.ConnectionString() + "\n"};
  // Created after the server so that the planner's folders are its own.
  testsupport::HermeticRoot root;
  testing_support::ScriptedMessageSink sink;
};

TEST_F(PriceTemplateOnlineTest, ServerAndFilesGiveTheSameTemplate) {
  auto text = [](int32_t id) { return "#" + std::to_string(id); };
  for (uint8_t line : {0, 1, 2}) {
    for (uint8_t country : {0, 3, 4}) {
      planner::PriceTemplateSetup setup;
      setup.productLine = line;
      setup.country = country;
      const planner::sheets::PriceTemplate local = planner::BuildPriceTemplate(setup, text);
      setup.local = false;
      const planner::sheets::PriceTemplate served = planner::BuildPriceTemplate(setup, text);
      EXPECT_GT(local.articles.size(), 10u) << int(line);
      const std::vector<std::string> all = Rows(local);
      std::vector<std::string> common;
      const std::vector<std::string> servedRows = Rows(served);
      const std::set<std::string> servedSet(servedRows.begin(), servedRows.end());
      for (const std::string& row : all)
        if (servedSet.count(row)) common.push_back(row);
      EXPECT_EQ(servedRows, common) << "line " << int(line) << " country " << int(country);
      EXPECT_GT(all.size(), servedRows.size()) << "line " << int(line);
    }
  }
  EXPECT_TRUE(sink.Shown().empty()) << sink.Shown().front().Text;
}

}  // namespace
