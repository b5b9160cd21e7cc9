// The language server online: httpsrvr on loopback serves the registered
// LanguagePack library; the dictionary fills itself through the web client.

#include <gtest/gtest.h>

#include <memory>

#include "languages/ICoLanguages.h"
#include "languages/LangList.h"
#include "languages/OnlineServer.h"
#include "languages/ResLang.h"
#include "platform/remote/WebConnection.h"
#include "testing/com/ComTestSupport.h"
#include "testing/net/HttpsrvrProcess.h"

namespace languages {
namespace {

using platform::Variant;
using platform::remote::RemoteCallError;
using platform::remote::RemoteTransportError;
using platform::remote::WebConnection;
namespace com = platform::com;

// Runs the registration program on the language library, with -u placed ahead of the path to
// unregister. It checks with EXPECT because a fatal gtest assertion cannot sit in a function that
// returns a value; callers wrap the result in ASSERT_TRUE to stop there.
bool RunRegsvr(bool unregister) {
  std::vector<std::string> argv{ROOFPLAN_REGSVR_PATH};
  if (unregister) argv.push_back("-u");
  argv.push_back(ROOFPLAN_LANGUAGEPACK_PATH);
  std::string output;
  const bool ok = comtest::RunProgram(argv, &output) == 0;
  EXPECT_TRUE(ok) << output;
  return ok;
}

class LanguagePackOnlineTest : public ::testing::Test {
 protected:
  // The server's port is known only once the process exists, so the client's host is set last.
  void SetUp() override {
    ASSERT_TRUE(RunRegsvr(false));
    server = std::make_unique<nettest::HttpsrvrProcess>(root.Root(), std::vector<std::string>{"--threads", "2"});
    SetOnlineServerHost("http://127.0.0.1:" + std::to_string(server->Port()));
  }
  void TearDown() override {
    // server is null when SetUp stopped at the registration or when a test has reset it.
    if (server) {
      EXPECT_EQ(0, server->Stop()) << server->Log();
    }
  }

  // Declared before server, so it is destroyed after it and outlives the process that was given
  // its path.
  testsupport::HermeticRoot root;
  std::unique_ptr<nettest::HttpsrvrProcess> server;
};

TEST_F(LanguagePackOnlineTest, EndpointUrlIsTheFixedPathOnTheConfiguredHost) {
  EXPECT_EQ(server->Url(), OnlineServerUrl());
  EXPECT_TRUE(OnlineServerUrl().starts_with("http://127.0.0.1:"));
  EXPECT_TRUE(OnlineServerUrl().ends_with("/Scripts/httpsrvr.dll"));
}

TEST_F(LanguagePackOnlineTest, ResultArrayOnlineHasTheServersLayout) {
  const WebConnection connection(OnlineServerUrl(), CLASS_CoLanguages);
  const com::CallResult answer = connection.Call("getResUL_DEU");
  // The array comes back as the call's single argument; the fatal checks on both sizes guard the
  // indexing below.
  ASSERT_EQ(1u, answer.args.size());
  const platform::VariantArray& a = answer.args[0].Array();
  // Ids and texts alternate, so 1986 elements are 993 pairs and the last pair sits at 1984 and
  // 1985.
  ASSERT_EQ(1986u, a.size());
  EXPECT_EQ("101000", a[0].AsString());
  EXPECT_EQ("Modul einfügen", a[1].AsString());
  EXPECT_EQ("1144092", a[1984].AsString());
  EXPECT_EQ("Senden", a[1985].AsString());
  TLangList german;
  FillLangList_DEU(german);
  EXPECT_EQ(german.ToVariant(), answer.args[0]);
}

TEST_F(LanguagePackOnlineTest, DictionaryLoadsEveryLanguageOnline) {
  struct Case {
    uint8_t language;
    void (*fill)(TLangList&);
    const char* unnamedProject;
  };
  const Case cases[] = {
      {kLanguageGerman, FillLangList_DEU, "Unbennant"},   {kLanguageEnglish, FillLangList_ENG, "Unknown"},
      {kLanguageFrench, FillLangList_FRA, "Inconnu"},     {kLanguageSpanish, FillLangList_ESP, "Desconocido"},
      {kLanguageItalian, FillLangList_ITA, "Sconosciuto"},
  };
  // One dictionary is reused for all five languages, so matching a freshly filled list also proves
  // that each load replaces the previous entries.
  TLangList dictionary;
  for (const Case& c : cases) {
    dictionary.LoadLanguage(false, c.language);
    EXPECT_EQ(c.language, dictionary.Language);
    EXPECT_EQ(c.unnamedProject, dictionary.GetText(106000));
    TLangList local;
    c.fill(local);
    EXPECT_EQ(local.ToVariant(), dictionary.ToVariant());
  }
}

TEST_F(LanguagePackOnlineTest, UnregisteredClassFailsWithTheServersCode) {
  // The server is already running here, so the load gets an answer that carries an error code, not
  // a transport failure.
  ASSERT_TRUE(RunRegsvr(true));
  TLangList dictionary;
  // A marker entry: finding it afterwards shows that the failed load did not clear the list.
  dictionary.AddText(1, "bleibt");
  try {
    dictionary.LoadLanguage(false, kLanguageEnglish);
    FAIL() << "no error";
  } catch (const RemoteCallError& e) {
    EXPECT_EQ(com::REGDB_E_CLASSNOTREG, e.Code());
  }
  EXPECT_EQ("bleibt", dictionary.GetText(1));
}

TEST_F(LanguagePackOnlineTest, UnreachableServerFailsAndLeavesTheDictionary) {
  ASSERT_EQ(0, server->Stop());
  TLangList dictionary;
  dictionary.AddText(1, "bleibt");
  EXPECT_THROW(dictionary.LoadLanguage(false, kLanguageGerman), RemoteTransportError);
  EXPECT_EQ(kLanguageGerman, dictionary.Language);
  EXPECT_EQ("bleibt", dictionary.GetText(1));
  // The process was stopped above; dropping it keeps TearDown from stopping it a second time.
  server.reset();
}

}  // namespace
}  // namespace languages
