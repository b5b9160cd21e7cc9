// The Pendix road through httpsrvr on loopback: the same configurations as
// in-process, and failures reaching the client with their text.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/remote/WebConnection.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/Stueckliste.h"
#include "statics/service/ICalculation.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/tests/CalculationTestSupport.h"
#include "testing/net/HttpsrvrProcess.h"
#include "testing/statics/PendixRequestSupport.h"

namespace statics {
namespace {

using platform::Variant;
using platform::remote::RemoteCallError;
using platform::remote::WebConnection;
namespace com = platform::com;

// The product files and the server start are left to each test, because a test may first change
// the articles or choose other data. What all tests share is the temporary root, the request and
// the clean stop of the server at the end.
class PendixOnline : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body but still run TearDown, so TearDown can
    // meet a null server.
    ASSERT_TRUE(calctest::RunRegsvr(false));
    testing::StandardArtikel(artikel);
  }
  // The files are written before the process is started, so the server finds them from its first
  // request. A change to artikel has to come before this call, since only the state at this moment
  // reaches the data folder.
  void Start() {
    artikel.WriteFiles(root.DataFolder());
    server = std::make_unique<nettest::HttpsrvrProcess>(root.Root(), std::vector<std::string>{"--threads", "2"});
  }
  void TearDown() override {
    if (server) {
      // A server that ends with another exit code than 0 fails the test even when all comparisons
      // passed; its log is then printed with the failure.
      EXPECT_EQ(0, server->Stop()) << server->Log();
    }
  }

  // Declared first, so it is destroyed last: the server object is gone before the temporary folder
  // is removed. Its constructor also sets ROOFPLAN_ROOT before SetUp runs.
  testsupport::HermeticRoot root;
  testing::MemoryArticles artikel;
  testing::TestAnfrage anfrage;
  std::unique_ptr<nettest::HttpsrvrProcess> server;
};

TEST_F(PendixOnline, SameConfigurationsAsInProcess) {
  Start();
  const WebConnection online(server->Url(), CLASS_Calculation);
  const com::CallResult result = online.Call("createAllPendixPosibilities", {anfrage.AlsVariant(), 2, 0, 0, 0, 0});
  // Six inputs plus the output value, which sits at index 6 and matches the trailing &value of the
  // in-process call below.
  ASSERT_EQ(7u, result.args.size());
  std::unique_ptr<TUniversalList> fern = LoadObjectList(result.args[6]);

  com::ComPtr<ICalculation> local = CoCalculation::Create();
  Variant value;
  ASSERT_EQ(com::S_OK, local->createAllPendixPosibilities(anfrage.AlsVariant(), 2, 0, 0, 0, 0, &value));
  std::unique_ptr<TUniversalList> hier = LoadObjectList(value);
  ASSERT_EQ(8, fern->Count());
  // Fatal on purpose, as the loop uses one index for both lists.
  ASSERT_EQ(hier->Count(), fern->Count());
  for (int32_t i = 0; i < fern->Count(); ++i) {
    EXPECT_EQ(article::ReadText(GetSchienenTyp(hier->At(i)), ArticleId::ItemNo),
              article::ReadText(GetSchienenTyp(fern->At(i)), ArticleId::ItemNo));
    // Compared without tolerance, so the way through the server must not round a value, and both
    // lists must have the same order.
    EXPECT_EQ(GetNachgewiesen(hier->At(i)), GetNachgewiesen(fern->At(i)));
    EXPECT_EQ(GetSchienenabstand(hier->At(i)), GetSchienenabstand(fern->At(i)));
    EXPECT_EQ(GetAuslastungBefestiger(hier->At(i)), GetAuslastungBefestiger(fern->At(i)));
  }
}

TEST_F(PendixOnline, AMissingProductFileReachesTheClientByName) {
  // Has to precede Start, which writes whatever lists are left.
  artikel.lists.erase(TBaseRails::DataFileName);
  Start();
  const WebConnection online(server->Url(), CLASS_Calculation);
  try {
    online.Call("createAllPendixPosibilities", {anfrage.AlsVariant(), 2, 0, 0, 0, 0});
    FAIL() << "no error";
  } catch (const RemoteCallError& e) {
    // Only the file name is searched for, so the wording around it may change.
    EXPECT_NE(std::string(e.what()).find("cbaserail.cdb"), std::string::npos) << e.what();
  }
}

// The demo roof with the demo catalogue: the completed configurations and
// their parts lists come back as in-process.
TEST_F(PendixOnline, CompletedConfigurationsOfTheDemoRoofAsInProcess) {
  // Start is not used here: it would write the test articles into the data folder, which is now a
  // link to the demo data. The link must be in place before the server starts.
  root.LinkDemoData();
  server = std::make_unique<nettest::HttpsrvrProcess>(root.Root(), std::vector<std::string>{"--threads", "2"});
  anfrage.Demodach();
  const WebConnection online(server->Url(), CLASS_Calculation);
  const com::CallResult result = online.Call("calcAllPosibilities", {anfrage.AlsVariant(), 2, 1, 0, 0, 0});
  std::unique_ptr<TUniversalList> fern = LoadObjectList(result.args[6]);

  com::ComPtr<ICalculation> local = CoCalculation::Create();
  Variant value;
  ASSERT_EQ(com::S_OK, local->calcAllPosibilities(anfrage.AlsVariant(), 2, 1, 0, 0, 0, &value));
  std::unique_ptr<TUniversalList> hier = LoadObjectList(value);
  // Two empty lists would match and compare nothing, so at least one configuration is required.
  ASSERT_GT(fern->Count(), 0);
  ASSERT_EQ(hier->Count(), fern->Count());
  for (int32_t i = 0; i < fern->Count(); ++i) {
    const TUniversalList* a = GetStueckliste(hier->At(i))->Children();
    const TUniversalList* b = GetStueckliste(fern->At(i))->Children();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->Count(), b->Count()) << i;
    // Parts are matched by position, so a different order of the same parts fails too.
    for (int32_t z = 0; z < a->Count(); ++z) {
      EXPECT_EQ(GetStuecklistenArtikelNr(a->At(z)), GetStuecklistenArtikelNr(b->At(z)));
      EXPECT_EQ(GetStuecklistenAnzahl(a->At(z)), GetStuecklistenAnzahl(b->At(z)));
      EXPECT_EQ(GetStuecklistenBeschreibung(a->At(z)), GetStuecklistenBeschreibung(b->At(z)));
    }
  }
}

}  // namespace
}  // namespace statics
