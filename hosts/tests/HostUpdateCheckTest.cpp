// RoofPlanHost's update decisions: the catalogue comparison against a server
// on loopback (signed catalogues only), the 30-day reminder, the first-run
// question, the trace-log line it trusts, and the missing updater.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "hosts/AppHostForm.h"
#include "hosts/HostUpdateCheck.h"
#include "platform/DateTime.h"
#include "platform/tests/TestSupport.h"
#include "setupcenter/core/DLSetupDirs.h"
#include "setupcenter/core/UpdateTreePacker.h"
#include "setupcenter/tools/StaticFileServer.h"

namespace hosts {
namespace {

namespace fs = std::filesystem;
using platform::RegistryHive;
// Holds the values these tests set: FirstRun in the current user's hive, UpdateServer and
// LastRemind in the local machine's.
constexpr const char* kKey = "Software\\Trelmar Calc";

// An output stream does not create missing folders, so the parents come first. Binary mode keeps
// the log's CR LF pairs as given, and the temporary stream closes at the end of its statement, so
// the file is complete on return.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class HostUpdateCheckTest : public ::testing::Test {
 protected:
  HostUpdateCheckTest() : registry(platform::Registry::ForThisProcess()) {
    // Each test gets a fresh key pair: Catalogue() signs with the secret half and the checks are
    // given the public half.
    setupcenter::GenerateUpdateKeyPair(publicKey, secretKey);
    setupcenter::TDLSetupDirs dirs(registry);
    shared = dirs.CommonZorDir();
    downloads = dirs.DownloadDir();
    www = temp.Path() / "www";
    fs::create_directories(www);
    fs::create_directories(downloads);
  }

  // A signed catalogue container whose stored name is `name`.
  void Catalogue(const std::string& name, const fs::path& container) {
    // The source is named after `name` and its content is the same for every catalogue, so two
    // containers differ in meaning only by the stored name, such as RPUpdate_2026-01.xml against
    // RPUpdate_2026-02.xml.
    const fs::path source = temp.Path() / "src" / name;
    Write(source, "<STRUCT/>");
    std::string error;
    ASSERT_TRUE(setupcenter::PackSignedFile(source, container, secretKey, error)) << error;
  }

  // Writes the trace log that leads the check to the local container. The address in it differs
  // from the test server's, so a check that followed it would leave no matching request there.
  void Log(const std::string& containerPath) {
    Write(fs::path(shared) / "VURE.log",
          "\r\n\r\n[Connection\r\nlItem.Filename = " + containerPath + "\r\nlURL = http://evil.example/x.zml\r\n");
  }

  // Builds a new check for each call, so no state passes from one comparison to the next. The
  // answer is always yes, which means a false result cannot come from the user declining.
  bool Compare(std::vector<std::string>* asked = nullptr) {
    THostUpdateCheck check(registry, publicKey);
    check.Ask = [&](const std::string& text) {
      if (asked) asked->push_back(text);
      return true;
    };
    return check.CompareCatalogues();
  }

  platform::test::TempFolder temp;
  // Members are built in declaration order: the temporary folder, then the variable pointing at
  // it, then the registry. Moving the registry up would open it before ROOFPLAN_ROOT is set.
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  platform::Registry registry;
  setupcenter::UpdatePublicKey publicKey{};
  setupcenter::UpdateSecretKey secretKey{};
  std::string shared, downloads;
  fs::path www;
};

TEST_F(HostUpdateCheckTest, ANewerSignedServerCatalogueIsOffered) {
  setupcenter::tools::StaticFileServer server(www);
  ASSERT_TRUE(server.Start());
  registry.WriteString(RegistryHive::LocalMachine, kKey, "UpdateServer", server.BaseURL());
  // The downloaded catalogue is 2026-01 and the server holds 2026-02, so exactly one question is
  // due.
  Catalogue("RPUpdate_2026-01.xml", fs::path(downloads) / "RPUpdate.zml");
  Catalogue("RPUpdate_2026-02.xml", www / "RPUpdate.zml");
  Log((fs::path(downloads) / "RPUpdate.zml").string());
  std::vector<std::string> asked;
  EXPECT_TRUE(Compare(&asked));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], kUpdateQuestion);
  // The server comes from the setting, never from the log's address.
  for (const auto& r : server.Requests()) EXPECT_EQ(r.path.rfind("/RPUpdate.zml", 0), 0u) << r.path;

  // The same catalogue: nothing to offer.
  Catalogue("RPUpdate_2026-01.xml", www / "RPUpdate.zml");
  // Compare() appends to the list, so the earlier question has to go before the next count.
  asked.clear();
  EXPECT_FALSE(Compare(&asked));
  EXPECT_TRUE(asked.empty());

  // A server catalogue whose signature does not verify is never compared.
  Catalogue("RPUpdate_2027.xml", www / "RPUpdate.zml");
  std::string bytes;
  {
    // The block closes the reader before the same file is written again.
    std::ifstream in(www / "RPUpdate.zml", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // One flipped bit keeps the length but breaks the signature. The stored name says 2027, newer
  // than the local 2026-01, so only the failed verification can explain that no question comes.
  bytes[10] ^= 1;
  Write(www / "RPUpdate.zml", bytes);
  EXPECT_FALSE(Compare(&asked));
  EXPECT_TRUE(asked.empty());
}

TEST_F(HostUpdateCheckTest, TheLogNamesTheLocalContainerOnlyInTheDownloadFolder) {
  const std::string inside = (fs::path(downloads) / "RPUpdate.zml").string();
  EXPECT_EQ(LocalCatalogueFromLog("x\r\nlItem.Filename = " + inside + "\r\n", downloads), inside);
  EXPECT_EQ(LocalCatalogueFromLog("lItem.Filename = " + inside, downloads), inside);  // last line
  EXPECT_EQ(LocalCatalogueFromLog("lItem.Filename = /etc/passwd\r\n", downloads), "");
  // This path begins with the download folder's text yet leads out of it, so comparing prefixes
  // alone would wrongly accept it.
  EXPECT_EQ(LocalCatalogueFromLog("lItem.Filename = " + downloads + "/../x.zml\r\n", downloads), "");
  // A subfolder is refused too: the container must lie directly in the download folder.
  EXPECT_EQ(LocalCatalogueFromLog("lItem.Filename = " + downloads + "/sub/x.zml\r\n", downloads), "");
  EXPECT_EQ(LocalCatalogueFromLog("lItem.Filename = \r\n", downloads), "");
  // The marker is matched with its exact case; a small i in "litem" finds nothing.
  EXPECT_EQ(LocalCatalogueFromLog("litem.Filename = " + inside, downloads), "");
}

TEST_F(HostUpdateCheckTest, ReminderAfterThirtyDaysAndTheFirstRunQuestion) {
  // With the first run over, Decide() goes on to the reminder instead of the first-run question.
  registry.WriteBool(RegistryHive::CurrentUser, kKey, "FirstRun", false);
  const double today = platform::EncodeDate(2026, 12, 17);
  struct Case {
    const char* lastRemind;
    bool asked;
  };
  // Counted to 17.12.2026, 17.11. is 30 days back and asks, while 18.11. is 29 days back and does
  // not. A missing or unreadable date does not ask either.
  for (const Case& c : {Case{"17.11.2026", true}, Case{"18.11.2026", false}, Case{nullptr, false},
                        Case{"kein Datum", false}}) {
    // Every case sets or deletes the value anew, because a case that asks overwrites it with
    // today's date.
    if (c.lastRemind)
      registry.WriteString(RegistryHive::LocalMachine, kKey, "LastRemind", c.lastRemind);
    else
      registry.DeleteValue(RegistryHive::LocalMachine, kKey, "LastRemind");
    std::vector<std::string> asked;
    THostUpdateCheck check(registry, publicKey);
    check.Today = [&] { return today; };
    check.Ask = [&](const std::string& text) {
      asked.push_back(text);
      return false;
    };
    // Ask answers no, so the result is false whether or not a question came; the count below tells
    // the cases apart.
    EXPECT_FALSE(check.Decide(1));
    EXPECT_EQ(asked.size(), c.asked ? 1u : 0u) << (c.lastRemind ? c.lastRemind : "none");
    if (c.asked) {
      EXPECT_EQ(asked[0], HostUpdateTexts(1).reminder);
      // Asked today: the next start does not ask again.
      EXPECT_EQ(registry.ReadString(RegistryHive::LocalMachine, kKey, "LastRemind"), "17.12.2026");
    }
  }
  // The first run: the flag is cleared before the question, whatever the answer.
  registry.DeleteValue(RegistryHive::CurrentUser, kKey, "FirstRun");
  // Stays empty if Ask never runs. An empty optional is not equal to false, so the comparison
  // below also proves that the question was asked.
  std::optional<bool> flagWhileAsked;
  THostUpdateCheck check(registry, publicKey);
  check.Ask = [&](const std::string& text) {
    EXPECT_EQ(text, HostUpdateTexts(0).firstRun);
    flagWhileAsked = registry.ReadBool(RegistryHive::CurrentUser, kKey, "FirstRun");
    return true;
  };
  EXPECT_TRUE(check.Decide(0));
  EXPECT_EQ(flagWhileAsked, false);
  // A language number without texts of its own falls back to the form's name and an empty
  // reminder.
  EXPECT_EQ(HostUpdateTexts(7).title, "NewAppHostForm");
  EXPECT_EQ(HostUpdateTexts(7).reminder, "");
}

TEST_F(HostUpdateCheckTest, WithoutSetupHostTheUserIsToldAndTheWindowStays) {
  registry.WriteBool(RegistryHive::CurrentUser, kKey, "FirstRun", false);
  TNewAppHostForm host(registry, {"RoofPlanHost"}, [](const std::string&) { return false; });
  host.show();
  // No planner control is registered here: the start error's box comes first.
  bool startErrorShown = false;
  // Tries again every 20 ms until a message box is modal. The function has a name so that it can
  // pass itself to the next timer.
  std::function<void()> closeStartError = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return QTimer::singleShot(20, closeStartError);
    EXPECT_EQ(box->text(), host.StartError());
    startErrorShown = true;
    box->done(1);
  };
  QTimer::singleShot(0, closeStartError);
  ASSERT_TRUE(QTest::qWaitFor([&] { return startErrorShown; }, 10000));
  QString shown;
  // Set before the click, because the click does not return while its message box is open; the
  // timer fires in the box's own event loop.
  QTimer::singleShot(50, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->done(1);
    }
  });
  EXPECT_FALSE(host.btnUpdateClick(QString::fromStdString(temp.Path().string())));
  EXPECT_EQ(shown.toStdString(), kNoUpdaterMessage);
  EXPECT_TRUE(host.isVisible());
  // The path is empty for a folder without the updater and the full file path for one that holds
  // it.
  EXPECT_EQ(SetupHostPath(temp.Path().string()), "");
  EXPECT_EQ(SetupHostPath(ROOFPLAN_SETUPHOST_DIR), std::string(ROOFPLAN_SETUPHOST_DIR) + "/SetupHost");
}

}  // namespace
}  // namespace hosts
