/*
 * Checks which paths the four folder functions return, in two modes. In the first, ROOFPLAN_ROOT
 * names a temporary folder and the answers are fixed subfolders of it unless a registry value
 * overrides them. In the second that variable is removed, and HOME, the XDG variables and
 * user-dirs.dirs decide. The functions take no arguments, so the tests steer them through the
 * process environment, registry values and files. Both fixtures hold these settings as members,
 * which puts them in place before a test body runs and takes them back after it.
 */
#include "platform/ShellFolders.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Registry.h"

namespace platform {
namespace {

using test::CapturedLog;
using test::ScopedEnvironment;
using test::TempFolder;

namespace fs = std::filesystem;

// Goes with the LocalMachine hive; kShellFolders below goes with CurrentUser.
constexpr const char* kCurrentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class HermeticShellFoldersTest : public ::testing::Test {
 protected:
  fs::path Root() const { return temp_.Path(); }

  TempFolder temp_;
  // Must stay below temp_: members are initialized in declaration order and this one reads
  // temp_.Path(). Destruction runs backwards, so the variable is restored before the folder it
  // names is deleted.
  ScopedEnvironment root_{"ROOFPLAN_ROOT", temp_.Path().string()};
};

TEST_F(HermeticShellFoldersTest, AllFoldersLieUnderTheRootAndExist) {
  // Building the table already calls all four functions, so the folders have been created by the
  // time the loop looks for them.
  const std::vector<std::pair<std::string, fs::path>> cases{
      {CommonFilesFolder(), Root() / "machine" / "CommonFiles"},
      {ProgramFilesFolder(), Root() / "machine" / "Programs"},
      {ApplicationDataFolder(), Root() / "home" / "AppData"},
      {DocumentsFolder(), Root() / "home" / "Documents"},
  };
  for (const auto& [folder, expected] : cases) {
    EXPECT_EQ(folder, expected.string());
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
  }
  // Asking creates folders only; no hive is written.
  EXPECT_FALSE(fs::exists(Root() / "registry"));
}

// Covers two values per hive. Two of the paths are deliberately untidy, to show that an override
// is normalized before it is returned.
TEST_F(HermeticShellFoldersTest, RegistryValuesOverrideEachFolder) {
  Registry registry = Registry::ForThisProcess();
  const fs::path elsewhere = Root() / "elsewhere";
  registry.WriteString(RegistryHive::LocalMachine, kCurrentVersion, "CommonFilesDir", (elsewhere / "Common Files").string());
  registry.WriteString(RegistryHive::LocalMachine, kCurrentVersion, "ProgramFilesDir", (elsewhere / "Programs/").string());
  registry.WriteString(RegistryHive::CurrentUser, kShellFolders, "AppData", (elsewhere / "Roaming").string());
  // The "./" in the middle has to vanish: elsewhere/./Eigene Dateien comes back as
  // elsewhere/Eigene Dateien.
  registry.WriteString(RegistryHive::CurrentUser, kShellFolders, "Personal", (elsewhere / "./Eigene Dateien").string());

  EXPECT_EQ(CommonFilesFolder(), (elsewhere / "Common Files").string());
  EXPECT_EQ(ProgramFilesFolder(), (elsewhere / "Programs").string());  // no trailing separator
  EXPECT_EQ(ApplicationDataFolder(), (elsewhere / "Roaming").string());
  EXPECT_EQ(DocumentsFolder(), (elsewhere / "Eigene Dateien").string());
  // An overridden folder is created on request just like a default one; nothing in the test made
  // it.
  EXPECT_TRUE(fs::is_directory(elsewhere / "Common Files"));

  // The override is read on every call, so removing it brings the default back.
  registry.DeleteValue(RegistryHive::LocalMachine, kCurrentVersion, "CommonFilesDir");
  EXPECT_EQ(CommonFilesFolder(), (Root() / "machine" / "CommonFiles").string());
}

TEST_F(HermeticShellFoldersTest, UnusableOverridesAreIgnored) {
  Registry registry = Registry::ForThisProcess();
  registry.WriteInteger(RegistryHive::LocalMachine, kCurrentVersion, "CommonFilesDir", 5);  // wrong type
  registry.WriteString(RegistryHive::CurrentUser, kShellFolders, "AppData", "relative/AppData");
  registry.WriteString(RegistryHive::CurrentUser, kShellFolders, "Personal", "");
  // Starts after the registry writes, so the lines counted below come from the three folder
  // queries alone.
  CapturedLog log;
  EXPECT_EQ(CommonFilesFolder(), (Root() / "machine" / "CommonFiles").string());
  EXPECT_EQ(ApplicationDataFolder(), (Root() / "home" / "AppData").string());
  EXPECT_EQ(DocumentsFolder(), (Root() / "home" / "Documents").string());
  const std::vector<std::string> lines = log.Lines();
  // An assertion rather than an expectation, because the next lines index lines[0] and lines[1].
  // Their order is that of the calls above: CommonFilesDir first, then AppData.
  ASSERT_EQ(lines.size(), 2u);  // the empty value is simply "not set"
  EXPECT_NE(lines[0].find("CommonFilesDir"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("relative/AppData"), std::string::npos) << lines[1];
}

// Without ROOFPLAN_ROOT: the XDG defaults, with every XDG folder pointed into a
// temporary folder.
class XdgShellFoldersTest : public ::testing::Test {
 protected:
  fs::path Home() const { return temp_.Path() / "home"; }

  TempFolder temp_;
  // Removes the variable even if the shell running the tests has set it; otherwise the rooted mode
  // would take over.
  ScopedEnvironment root_{"ROOFPLAN_ROOT", std::nullopt};
  ScopedEnvironment home_{"HOME", (temp_.Path() / "home").string()};
  ScopedEnvironment config_{"XDG_CONFIG_HOME", (temp_.Path() / "config").string()};
  // Cleared so that a value from the user's session cannot hide the user-dirs.dirs file or the
  // default.
  ScopedEnvironment documents_{"XDG_DOCUMENTS_DIR", std::nullopt};
};

TEST_F(XdgShellFoldersTest, FoldersFollowTheXdgVariables) {
  ScopedEnvironment data("XDG_DATA_HOME", (temp_.Path() / "data").string());
  // The relative first entry must be skipped, not resolved against the working directory, so
  // share1 wins although it stands second.
  ScopedEnvironment dirs("XDG_DATA_DIRS", "relative/share:" + (temp_.Path() / "share1").string() + ":" +
                                              (temp_.Path() / "share2").string());
  EXPECT_EQ(ApplicationDataFolder(), (temp_.Path() / "data" / "roofplan").string());
  EXPECT_EQ(CommonFilesFolder(), (temp_.Path() / "share1").string());  // the first absolute entry
  // No user-dirs.dirs has been written in this test, which leaves Documents below HOME.
  EXPECT_EQ(DocumentsFolder(), (Home() / "Documents").string());
  EXPECT_EQ(ProgramFilesFolder(), "/opt");
}

TEST_F(XdgShellFoldersTest, UnsetVariablesTakeTheXdgDefaults) {
  ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
  ScopedEnvironment dirs("XDG_DATA_DIRS", std::nullopt);
  EXPECT_EQ(ApplicationDataFolder(), (Home() / ".local" / "share" / "roofplan").string());
  EXPECT_EQ(CommonFilesFolder(), "/usr/local/share");
}

// Walks up the order of precedence: a file entry with $HOME, one with an absolute path, then the
// environment variable.
TEST_F(XdgShellFoldersTest, DocumentsFolderComesFromUserDirs) {
  fs::create_directories(temp_.Path() / "config");
  test::WriteFile(temp_.Path() / "config" / "user-dirs.dirs",
                  "# written by xdg-user-dirs-update\n"
                  "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                  "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  EXPECT_EQ(DocumentsFolder(), (Home() / "Dokumente").string());

  // Replaces the whole file. The next call must see the new entry, so the earlier answer may not
  // be cached; the blank in "abs docs" must survive the parsing.
  test::WriteFile(temp_.Path() / "config" / "user-dirs.dirs",
                  "XDG_DOCUMENTS_DIR=\"" + (temp_.Path() / "abs docs").string() + "\"\n");
  EXPECT_EQ(DocumentsFolder(), (temp_.Path() / "abs docs").string());

  // The environment variable comes first.
  ScopedEnvironment documents("XDG_DOCUMENTS_DIR", (temp_.Path() / "env docs").string());
  EXPECT_EQ(DocumentsFolder(), (temp_.Path() / "env docs").string());
}

}  // namespace
}  // namespace platform
