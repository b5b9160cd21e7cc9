// Setup folders and the trace log.
#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "setupcenter/core/DLSetupDirs.h"
#include "setupcenter/core/tests/SetupTestSupport.h"

namespace setupcenter {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Points ROOFPLAN_ROOT at a temporary folder, so the folders and registry settings a test leaves
// behind do not reach the next one.
class SetupDirs : public ::testing::Test {
 protected:
  void SetUp() override {
    hermetic_ = std::make_unique<platform::test::ScopedEnvironment>("ROOFPLAN_ROOT", (dir_.Path() / "root").string());
  }
  TempFolder dir_;
  std::unique_ptr<platform::test::ScopedEnvironment> hermetic_;
};

TEST_F(SetupDirs, TraceLogIsUtf8WithCrLfAndLostWhileTheSharedFolderIsMissing) {
  TDLSetupDirs dirs;
  const fs::path shared = dirs.CommonZorDir();
  EXPECT_EQ(shared.filename(), "Trelmar Shared");
  // The log neither creates the shared folder nor keeps the line for later; the exact comparison
  // below shows that "lost" never appears.
  dirs.WriteLog("lost");
  EXPECT_FALSE(fs::exists(shared / "VURE.log"));
  fs::create_directories(shared);
  dirs.WriteLog("Enter PROOF_CONNECTION_Received");
  dirs.WriteLog("");
  dirs.WriteLog("Datei: Fläche.cdb");
  // The whole file is compared: no byte order mark at the start, and an empty line is a bare CR
  // LF.
  EXPECT_EQ(ReadBytes(shared / "VURE.log"), "Enter PROOF_CONNECTION_Received\r\n\r\nDatei: Fläche.cdb\r\n");
  // The argument is evaluated first, so DownloadDir writes its own "DownloadDir = " line before
  // this one. That line is what the search below looks for.
  dirs.WriteLog("DownloadDir first: " + dirs.DownloadDir());
  const std::string log = ReadBytes(shared / "VURE.log");
  EXPECT_NE(log.find("DownloadDir = " + (shared / "Downloaded Files").string() + "\r\n"), std::string::npos);
  dirs.DeleteLog();
  EXPECT_FALSE(fs::exists(shared / "VURE.log"));

  // A link in place of the log is not written through.
  WriteBytes(dir_.Path() / "elsewhere", "untouched");
  fs::create_symlink(dir_.Path() / "elsewhere", shared / "VURE.log");
  dirs.WriteLog("line");
  EXPECT_EQ(ReadBytes(dir_.Path() / "elsewhere"), "untouched");
}

// The three blocks build on each other, each with a new TDLSetupDirs because an object remembers
// its answer. First nothing exists and the user is asked, then the proposed folder exists, and
// last a machine-wide Installdir overrides it.
TEST_F(SetupDirs, InstallFolderFromRegistryProposalOrOneQuestion) {
  {
    TDLSetupDirs dirs;
    const fs::path proposal = fs::path(dirs.ProgramsDir()) / "Trelmar";
    int asked = 0;
    dirs.ChooseFolder = [&](const std::string&, const std::string& offered) -> std::optional<std::string> {
      ++asked;
      EXPECT_EQ(offered, proposal.string());
      return (dir_.Path() / "chosen" / "deep").string();
    };
    EXPECT_EQ(dirs.TrelmarDir(), (dir_.Path() / "chosen" / "deep").string());
    EXPECT_EQ(dirs.TrelmarDir(), (dir_.Path() / "chosen" / "deep").string());
    // Two calls but one question: the second is answered from the object's memory.
    EXPECT_EQ(asked, 1);
    // The settings key of the current user exists afterwards.
    EXPECT_TRUE(platform::Registry::ForThisProcess().KeyExists(platform::RegistryHive::CurrentUser, "Software\\Trelmar Calc"));
    fs::create_directories(proposal);
  }
  {
    // The new object returns the proposal, not the folder chosen before, so that choice was not
    // carried over.
    TDLSetupDirs dirs;
    dirs.ChooseFolder = [](const std::string&, const std::string&) -> std::optional<std::string> {
      ADD_FAILURE() << "no question when the proposal exists";
      return std::nullopt;
    };
    EXPECT_EQ(dirs.TrelmarDir(), (fs::path(dirs.ProgramsDir()) / "Trelmar").string());
  }
  platform::Registry::ForThisProcess().WriteString(platform::RegistryHive::LocalMachine, "Software\\Trelmar Calc",
                                                   "Installdir", (dir_.Path() / "machine-wide").string());
  {
    TDLSetupDirs dirs;
    EXPECT_EQ(dirs.TrelmarDir(), (dir_.Path() / "machine-wide").string());
    // A folder taken from the registry is created when it is missing.
    EXPECT_TRUE(fs::is_directory(dir_.Path() / "machine-wide"));
  }
}

// Cancelling yields an empty string and not the proposal, so callers must check for it before
// building a path.
TEST_F(SetupDirs, CancelledQuestionGivesNoInstallFolder) {
  TDLSetupDirs dirs;
  dirs.ChooseFolder = [](const std::string&, const std::string&) -> std::optional<std::string> { return std::nullopt; };
  EXPECT_EQ(dirs.TrelmarDir(), "");
}

}  // namespace
}  // namespace setupcenter
