// A commit killed at every one of its steps: the next start of the updater or
// of the planner host finds the journal the killed process left and brings
// both install roots back to all old or forward to all new, and no staging
// folder stays behind. A journal that points outside the roots is not obeyed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "setupcenter/core/InstallJournal.h"
#include "setupcenter/core/tests/UpdateRunSupport.h"

namespace setupcenter {
namespace {

using namespace test;

TStructInfoItem& Top(TMainStructInfoCollection& c) { return *c.Items.at(0); }

bool HasStagingFolder(const fs::path& root) {
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.path().filename().string().rfind(kStagingFolderPrefix, 0) == 0) return true;
  return false;
}

class InstallRecovery : public UpdateRun {
 public:
  void SetUp() override {
    UpdateRun::SetUp();
    common_ = fs::path(dirs_->CommonDir()) / "SharedFiles";
    // The program set: one file replaced, one new in new folders, one
    // unchanged, one marked for deletion.
    Source("a.txt", "new a");
    Source("Sub/Deep/c.txt", "new c");
    Source("same.txt", "same");
    Pack("RPUpdate");
    Resign([](TMainStructInfoCollection& c) {
      auto& items = Top(c).Dir->Items;
      TStructInfoItem& gone = InsertEmpty(items, items.size(), false);
      gone.Name = "gone.txt";
      gone.DeleteMe = true;
    });
    // A second set installs into the common files folder: one commit spans two roots.
    fs::remove_all(dir_.Path() / "src");
    Source("SharedFiles/shared.dat", "new shared");
    Source("SharedFiles/extra.dat", "new extra");
    Pack("Shared");
    Resign([](TMainStructInfoCollection& c) { Top(c).SpecialDir = "[commonfilesdir]"; }, "Shared");
  }

  void WriteOldInstall() {
    fs::remove_all(install_);
    fs::remove_all(common_);
    WriteBytes(install_ / "a.txt", "old a");
    WriteBytes(install_ / "same.txt", "same");
    WriteBytes(install_ / "gone.txt", "gone");
    WriteBytes(install_ / "Plans" / "roof.vxp", "the user's project");
    WriteBytes(common_ / "shared.dat", "old shared");
  }

  std::pair<std::map<std::string, std::string>, std::map<std::string, std::string>> State() {
    return {Snapshot(install_), Snapshot(common_)};
  }

  // Stages and commits both sets in a child process that is killed at the
  // `killAt`-th step of its commit (0: never). True when it was killed.
  bool CommitInChild(int killAt) {
    const pid_t child = ::fork();
    if (child == 0) {
      TDLProgramCollection run(publicKey_);
      if (!Stage(run, {"RPUpdate", "Shared"})) ::_exit(3);
      int step = 0;
      run.OnCommitStep = [&] {
        if (++step == killAt) ::kill(::getpid(), SIGKILL);
      };
      ::_exit(run.CommitInstall() ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return false;
  }

  fs::path common_;
};

TEST_F(InstallRecovery, AKillAtEveryStepOfTheCommitEndsAllOldOrAllNewAtTheNextStart) {
  WriteOldInstall();
  const auto allOld = State();
  ASSERT_FALSE(CommitInChild(0));
  const auto allNew = State();
  ASSERT_EQ(allNew.first.at("a.txt"), "Fnew a");
  ASSERT_EQ(allNew.first.at("Sub/Deep/c.txt"), "Fnew c");
  ASSERT_EQ(allNew.first.count("gone.txt"), 0u);
  ASSERT_EQ(allNew.second.at("shared.dat"), "Fnew shared");
  ASSERT_FALSE(HasStagingFolder(install_));

  std::vector<std::string> outcomes;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    WriteOldInstall();
    if (!CommitInChild(step)) break;
    ASSERT_TRUE(HasStagingFolder(install_)) << "the killed run left its journal";
    // The next start: the roots come from the machine's settings, as the hosts find them.
    std::vector<std::string> log;
    RecoverInterruptedInstalls(ConfiguredInstallRoots(platform::Registry::ForThisProcess()),
                               [&](const std::string& line) { log.push_back(line); });
    const auto state = State();
    EXPECT_TRUE(state == allOld || state == allNew) << ::testing::PrintToString(state.first)
                                                    << ::testing::PrintToString(state.second);
    outcomes.push_back(state == allNew ? "new" : "old");
    EXPECT_FALSE(HasStagingFolder(install_));
    EXPECT_FALSE(HasStagingFolder(dirs_->CommonDir()));
    EXPECT_FALSE(log.empty());
    // Once the commit reached all new, a later kill never takes it back.
    if (outcomes.size() > 1 && outcomes[outcomes.size() - 2] == "new") {
      EXPECT_EQ(outcomes.back(), "new");
    }
  }
  // Kills before the mark and after it: both directions were taken.
  ASSERT_GE(outcomes.size(), 2u);
  EXPECT_EQ(outcomes.front(), "old");
  EXPECT_EQ(outcomes.back(), "new");
  // A run after the recovery installs normally.
  TDLProgramCollection again(publicKey_);
  EXPECT_TRUE(Install(again, {"RPUpdate", "Shared"}));
}

TEST_F(InstallRecovery, StagingFoldersOfEndedRunsGoThoseOfRunningOnesStay) {
  // An ended run: a child that exits while its files are staged.
  const pid_t child = ::fork();
  if (child == 0) {
    TDLProgramCollection run(publicKey_);
    ::_exit(Stage(run, {"RPUpdate", "Shared"}) ? 0 : 3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const fs::path ended = install_ / (kStagingFolderPrefix + std::to_string(child));
  ASSERT_TRUE(fs::is_directory(ended));
  // This process is running and stages too.
  TDLProgramCollection running(publicKey_);
  ASSERT_TRUE(Stage(running, {"RPUpdate"}));
  EXPECT_FALSE(fs::exists(ended)) << "staging removed the folder of the ended run";
  const fs::path own = install_ / (kStagingFolderPrefix + std::to_string(::getpid()));
  ASSERT_TRUE(fs::is_directory(own));
  WriteBytes(install_ / (std::string(kStagingFolderPrefix) + "x") / "f", "not a staging folder of a process");
  RecoverInterruptedInstalls({install_});
  EXPECT_TRUE(fs::is_directory(own));
  EXPECT_TRUE(fs::exists(install_ / (std::string(kStagingFolderPrefix) + "x") / "f"));
  EXPECT_TRUE(running.CommitInstall());
  EXPECT_FALSE(fs::exists(own));
}

TEST_F(InstallRecovery, AJournalPointingOutsideTheRootsIsNotObeyed) {
  // A dead process id: a child that has ended.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const fs::path staging = install_ / (kStagingFolderPrefix + std::to_string(child));
  fs::create_directories(staging);
  WriteBytes(staging / "1.file.replaced", "planted");
  const std::vector<TInstallJournal> journals = {
      {{}, {{install_, outside_ / "keep.txt", staging / "1.file", staging / "1.file.replaced"}}, {}},
      {{}, {{install_, install_ / "a.txt", outside_ / "x", {}}}, {}},
      {{}, {{outside_, outside_ / "keep.txt", staging / "1.file", staging / "1.file.replaced"}}, {}},
      {{}, {}, {{outside_, outside_ / "keep.txt", false}}},
      {{outside_ / "made"}, {}, {}},
  };
  for (const auto& journal : journals) {
    ASSERT_TRUE(WriteInstallJournal(staging, journal));
    std::vector<std::string> log;
    RecoverInterruptedInstalls({install_}, [&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(ReadBytes(outside_ / "keep.txt"), "outside the install");
    EXPECT_TRUE(fs::exists(staging)) << "a refused journal keeps its folder";
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("Install journal refused"), std::string::npos);
  }
  // A damaged journal is refused the same way.
  WriteBytes(staging / "install.journal", "install journal 1\nM /a\n");
  RecoverInterruptedInstalls({install_});
  EXPECT_TRUE(fs::exists(staging));
}

}  // namespace
}  // namespace setupcenter
