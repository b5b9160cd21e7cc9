// The Pendix road through the registered StaticsEngine library: the product
// files or the product database of the shared data folder, the calculation
// log, failures with their text, and two objects on two threads.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/com/ClassRegistry.h"
#include "statics/model/LogUtils.h"
#include "statics/service/ICalculation.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/tests/CalculationTestSupport.h"
#include "testing/statics/PendixRequestSupport.h"

namespace statics {
namespace {

namespace fs = std::filesystem;
using platform::Variant;
using namespace platform::com;

// Turns each configuration into one line that tests can compare: rail, cross rail and fixing by
// item number, then the values of GetNachgewiesen and GetSchienenabstand. A missing article
// becomes "-", and a roof hook takes precedence over a hanger bolt. "PR 40/40/PR 40/40/DH-1 2
// 1390" is rail PR 40/40, cross rail PR 40/40, hook DH-1, then 2 and 1390.
std::vector<std::string> Kombinationen(const TUniversalList& liste) {
  std::vector<std::string> k;
  auto nr = [](const TUniversalObject* a) { return a ? article::ReadText(a, ArticleId::ItemNo) : std::string("-"); };
  for (int32_t i = 0; i < liste.Count(); ++i) {
    const TUniversalObject* c = liste.At(i);
    k.push_back(nr(GetSchienenTyp(c)) + "/" + nr(GetKreuzschienenTyp(c)) + "/" +
                nr(GetRoofHook(c) ? GetRoofHook(c) : GetHangerBolt(c)) + " " +
                std::to_string(GetNachgewiesen(c)) + " " + std::to_string(GetSchienenabstand(c)));
  }
  return k;
}

// Binary mode keeps "\r\n" as written on every platform. A file that cannot be opened gives ""
// just like an empty one, so a caller that must tell them apart checks for existence first.
std::string Inhalt(const fs::path& datei) {
  std::ifstream in(datei, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PendixServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The class must be registered before Create can find it. A fatal failure here makes gtest
    // skip the test body, so no test runs on a null server.
    ASSERT_TRUE(calctest::RunRegsvr(false));
    server = CoCalculation::Create();
    testing::StandardArtikel(artikel);
  }
  fs::path DataFolder() const { return root.DataFolder(); }
  void DemoKatalog() const { root.LinkDemoData(); }

  // CheckResult throws for a failed call, and the text of that exception is the result. An hr that
  // does not throw gives "", so a non-empty text also proves that the failure reached the client.
  std::string Fehlertext(HRESULT hr, ICalculation* server) {
    try {
      CheckResult(hr, server);
    } catch (const ComError& e) {
      return e.what();
    }
    return "";
  }

  // Declared first and so destroyed last: the server object is released while its data folder
  // still exists.
  testsupport::HermeticRoot root;
  testing::MemoryArticles artikel;
  testing::TestAnfrage anfrage;
  ComPtr<ICalculation> server;
};

TEST_F(PendixServer, ProductFilesGiveTheConfigurationsOfTheRoad) {
  artikel.WriteFiles(DataFolder());
  Variant value;
  ASSERT_EQ(S_OK, server->createAllPendixPosibilities(anfrage.AlsVariant(), 2, 0, 0, 0, 0, &value));
  std::unique_ptr<TUniversalList> liste = LoadObjectList(value);

  // The same request straight through the road.
  testing::TestAnfrage direkt;
  // Fed from the articles in memory and from a request of its own, so this list depends neither on
  // the files nor on the server.
  std::unique_ptr<TKonfigurationen> erwartet =
      ErstelleAllePendixKonfigurationen(direkt.Abschnitte(), 0, 0, 0, artikel, nullptr);
  // The fixed count keeps two empty lists from passing as equal and makes the access to element 0
  // below valid.
  ASSERT_EQ(8, erwartet->Count());
  EXPECT_EQ(Kombinationen(*erwartet), Kombinationen(*liste));
  EXPECT_EQ("PR 40/40/PR 40/40/DH-1 2 1390", Kombinationen(*liste)[0]);

  // A product line whose low byte is 0 is the Pendix line as well.
  Variant wieder;
  ASSERT_EQ(S_OK, server->createAllPendixPosibilities(anfrage.AlsVariant(), 2, 0, 256, 0, 0, &wieder));
  EXPECT_EQ(Kombinationen(*liste), Kombinationen(*LoadObjectList(wieder)));
}

TEST_F(PendixServer, LocalModeOneRestartsTheCalculationLogAndTwoLeavesIt) {
  artikel.WriteFiles(DataFolder());
  const fs::path log = GetCalcLogFileName();
  fs::create_directories(log.parent_path());
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // server runs.
  std::ofstream(log) << "vorher\r\n";
  Variant value;
  ASSERT_EQ(S_OK, server->createAllPendixPosibilities(anfrage.AlsVariant(), 2, 0, 0, 0, 0, &value));
  EXPECT_EQ("vorher\r\n", Inhalt(log));
  ASSERT_EQ(S_OK, server->createAllPendixPosibilities(anfrage.AlsVariant(), 1, 0, 0, 0, 0, &value));
  // Needed because Inhalt would return "" for a deleted log too; the log has to exist and be
  // empty.
  ASSERT_TRUE(fs::exists(log));
  EXPECT_EQ("", Inhalt(log));
  DeleteCalcLog(true);
}

TEST_F(PendixServer, AMissingProductFileFailsTheCallNamingIt) {
  artikel.lists.erase(TRoofHooks::DataFileName);
  artikel.WriteFiles(DataFolder());
  // Starts with a value so that IsEmpty below proves that the failing call cleared it.
  Variant value(1.0);
  const HRESULT hr = server->createAllPendixPosibilities(anfrage.AlsVariant(), 2, 0, 0, 0, 0, &value);
  EXPECT_TRUE(Failed(hr));
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_NE(Fehlertext(hr, server.Get()).find("croofhook.cdb"), std::string::npos);

  // No product database either: the call fails and says so.
  const HRESULT db = server->createAllPendixPosibilities(anfrage.AlsVariant(), 0, 0, 0, 0, 0, &value);
  EXPECT_TRUE(Failed(db));
  EXPECT_FALSE(Fehlertext(db, server.Get()).empty());
  EXPECT_TRUE(value.IsEmpty());
}

TEST_F(PendixServer, DatabaseAndProductFilesOfTheDemoCatalogueAgree) {
  DemoKatalog();
  Variant dateien, datenbank;
  ASSERT_EQ(S_OK, server->createAllPendixPosibilities(anfrage.AlsVariant(), 2, 0, 0, 0, 0, &dateien));
  const HRESULT hr = server->createAllPendixPosibilities(anfrage.AlsVariant(), 0, 0, 0, 0, 0, &datenbank);
  ASSERT_EQ(S_OK, hr) << Fehlertext(hr, server.Get());
  const std::vector<std::string> k = Kombinationen(*LoadObjectList(dateien));
  // Two empty lists would agree as well.
  EXPECT_FALSE(k.empty());
  EXPECT_EQ(k, Kombinationen(*LoadObjectList(datenbank)));
  // Customer group 1 sees fewer profiles than group 2 in the demo catalogue.
  Variant gruppe1, gruppe2;
  ASSERT_EQ(S_OK, server->createAllPendixPosibilities(anfrage.AlsVariant(), 2, 0, 0, 0, 1, &gruppe1));
  ASSERT_EQ(S_OK, server->createAllPendixPosibilities(anfrage.AlsVariant(), 2, 0, 0, 0, 2, &gruppe2));
  EXPECT_LT(LoadObjectList(gruppe1)->Count(), LoadObjectList(gruppe2)->Count());
}

TEST_F(PendixServer, TwoObjectsOnTwoThreadsCalculateApart) {
  artikel.WriteFiles(DataFolder());
  testing::TestAnfrage ohneKreuzschienen;
  ohneKreuzschienen.OhneKreuzschienen();
  const Variant anfragen[] = {anfrage.AlsVariant(), ohneKreuzschienen.AlsVariant()};
  std::vector<std::string> erwartet[2];
  for (int i = 0; i < 2; ++i) {
    Variant v;
    ASSERT_EQ(S_OK, server->createAllPendixPosibilities(anfragen[i], 2, 0, 0, 0, 0, &v));
    erwartet[i] = Kombinationen(*LoadObjectList(v));
  }
  // If both requests gave the same configurations, results swapped between the threads would go
  // unnoticed.
  ASSERT_NE(erwartet[0], erwartet[1]);
  std::atomic<int> falsch{0};
  // Mismatches are counted in an atomic because both threads may add to it; the verdict is given
  // on the main thread after the joins. The captured locals outlive both threads for the same
  // reason.
  auto arbeiter = [&](int i) {
    ComPtr<ICalculation> eigener = CoCalculation::Create();
    for (int n = 0; n < 10; ++n) {
      Variant v;
      // The status is tested first, so a failed call counts as wrong without its value being
      // unpacked.
      if (eigener->createAllPendixPosibilities(anfragen[i], 2, 0, 0, 0, 0, &v) != S_OK ||
          Kombinationen(*LoadObjectList(v)) != erwartet[i]) {
        ++falsch;
      }
    }
  };
  std::thread a(arbeiter, 0);
  std::thread b(arbeiter, 1);
  a.join();
  b.join();
  EXPECT_EQ(0, falsch.load());
}

}  // namespace
}  // namespace statics
