// The module catalogue online: httpsrvr on loopback serves the registered
// product database server over an SQLite database whose module table a
// maintenance client filled; the planner reads it with getModule through the
// online endpoint and merges the user's file by GUID.

#include <gtest/gtest.h>

#include "languages/OnlineServer.h"
#include "planner/core/project/tests/ModulKatalogTestSupport.h"
#include "testing/ScriptedMessageSink.h"
#include "testing/productstore/OnlineProductStore.h"

namespace {

using namespace modultest;

void FillServerTable(TModulListe& list) {
  FillMakerCatalogue(list);
  // Out of range: never reaches the planner's lists or files.
  AddModule(list, {"Fehler", "zu lang", "{30000000-0000-4000-8000-000000000001}", 9000, 990});
}

class ModulKatalogOnlineTest : public ::testing::Test {
 protected:
  ModulKatalogOnlineTest() {
    TModulListe table;
    FillServerTable(table);
    online.Writer().Call("setModule", {table.SaveToVariant(true, "", 0)});
    std::string address = online.Reader().Url();
    address.resize(address.size() - std::string(platform::remote::kEndpointPath).size());
    languages::SetOnlineServerHost(address);
  }
  ~ModulKatalogOnlineTest() override {
    languages::SetOnlineServerHost(languages::kDefaultOnlineServerHost);
    EXPECT_EQ(0, online.Stop()) << online.Log();
  }

  producttest::ScratchDatabase database;
  producttest::OnlineProductStore online{"connection = " + database.ConnectionString() + "\n"};
  // Created after the server so that the planner's folders are its own.
  KatalogFolders folders;
  testing_support::ScriptedMessageSink sink;
};

TEST_F(ModulKatalogOnlineTest, TheServersCatalogueMergedWithTheUserFileByGuid) {
  folders.WriteUser();
  TModulListe list;
  planner::ModulKatalogEnv env;
  env.sink = &sink;
  env.texts = GermanText;
  ASSERT_TRUE(planner::LoadModulKatalog(list, false, env));
  EXPECT_TRUE(sink.Shown().empty()) << sink.Shown().front().Text;
  EXPECT_EQ(Modelle(list), (std::vector<std::string>{"SW-300", "SW-320 Glas", "LB-250", "EB-1", "EB-2"}));
  const TUniversalObject* maker = TModulListe::FindByGUID(&list, platform::com::ParseGuid(kGuidMaker1));
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(TModulListe::GetHersteller(maker), "Sonnwerk");
  EXPECT_EQ(TModulListe::GetLength(maker), 1650);
  EXPECT_TRUE(TModulListe::GetShortSide(maker));
  EXPECT_TRUE(TModulListe::GetHorizontalAusrichtbar(maker)) << "the table has no laying columns";
  EXPECT_FALSE(TModulListe::GetModuleID(maker).empty()) << "the row key comes along";
  EXPECT_FALSE(TModulListe::GetIsEditable(TModulListe::FindByGUID(&list, platform::com::ParseGuid(kGuidUser2))))
      << "online the stored user flag stays";

  // What the choice dialog writes back holds the server's checked modules.
  ASSERT_TRUE(planner::SaveUserFile(list));
  TModulListe stored;
  ASSERT_TRUE(stored.LoadFromFile(folders.UserFile().string(), "", false));
  EXPECT_EQ(Modelle(stored), Modelle(list));
}

TEST_F(ModulKatalogOnlineTest, AServerThatIsGoneIsReportedAndNothingChanges) {
  folders.WriteUser();
  const std::string before = platform::test::ReadFile(folders.UserFile());
  ASSERT_EQ(0, online.Stop());
  TModulListe list;
  planner::ModulKatalogEnv env;
  env.sink = &sink;
  EXPECT_FALSE(planner::LoadModulKatalog(list, false, env));
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_NE(sink.Shown()[0].Text.find("getModule"), std::string::npos) << sink.Shown()[0].Text;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(platform::test::ReadFile(folders.UserFile()), before);
}

}  // namespace
