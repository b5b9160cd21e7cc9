/*
 * Exercises a registry that keeps each hive as a JSON file in one folder, both through its methods
 * and by looking at the files themselves. The fixture gives a test its own folder, and every new
 * Registry opened on it has to agree with what earlier ones wrote. The tests move from values,
 * keys and name rules to the guarantees of the file: whole replacement, no lost writes between
 * threads or processes, and damaged files set aside with a log line. The last group checks how
 * environment variables decide where the hive files lie.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cctype>
#include <thread>

#include "TestSupport.h"
#include "platform/HiveFile.h"

namespace platform {
namespace {

using test::CapturedLog;
using test::FileNamesIn;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

constexpr RegistryHive HKCU = RegistryHive::CurrentUser;
constexpr RegistryHive HKLM = RegistryHive::LocalMachine;
constexpr RegistryHive HKCR = RegistryHive::ClassesRoot;
// Two keys, one below the other: the backslash separates levels and the blank belongs to the
// second name.
constexpr const char* kSettings = "Software\\Trelmar Calc";

// GoogleTest builds a new fixture object for each test, so no hive carries over from one to the
// next. The registry folder is not created here; tests that place a hive file by hand create it
// first.
class RegistryTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder() const { return temp_.Path() / "registry"; }
  std::filesystem::path HkcuFile() const { return Folder() / "HKCU.json"; }
  // Returns a separate object on the same folder at each call, which lets a test read back through
  // the files instead of through the object that wrote.
  Registry Open() const { return Registry::InFolder(Folder()); }

  TempFolder temp_;
};

TEST_F(RegistryTest, ValuesOfEveryTypeSurviveInEachHive) {
  Registry writer = Open();
  writer.WriteInteger(HKCU, kSettings, "Language", 4);
  writer.WriteInteger(HKCU, kSettings, "Negative", -2147483647);
  writer.WriteBool(HKCU, kSettings, "AutoUpdate", false);
  writer.WriteString(HKCU, kSettings, "ModulFavorit", "{6F1E2C3D-0000-4000-8000-00000000ABCD}");
  writer.WriteString(HKLM, kSettings, "InstallDir", "/opt/Trelmar ä €");
  writer.WriteString(HKCR, "CLSID\\{14363B08-0B60-404C-A2F1-974F7DFCC37E}\\InprocServer32", "", "/usr/lib/x.so");
  writer.WriteString(HKCU, kSettings, "Empty", "");

  // A fresh object reads the files again, as another process would.
  const Registry reader = Open();
  EXPECT_EQ(reader.ReadInteger(HKCU, kSettings, "Language"), 4);
  EXPECT_EQ(reader.ReadInteger(HKCU, kSettings, "Negative"), -2147483647);
  // Integers are stored as unsigned 32-bit numbers in two's complement: 4294967296 - 2147483647 =
  // 2147483649, which is 0x80000001. ReadInteger turns it back into the signed number.
  EXPECT_EQ(reader.ReadValue(HKCU, kSettings, "Negative"), RegistryValue(uint32_t{0x80000001u}));
  EXPECT_EQ(reader.ReadBool(HKCU, kSettings, "AutoUpdate"), false);
  // A bool has no type of its own in the hive; false is the number 0 and true the number 1.
  EXPECT_EQ(reader.ReadValue(HKCU, kSettings, "AutoUpdate"), RegistryValue(0u));
  EXPECT_EQ(reader.ReadString(HKCU, kSettings, "ModulFavorit"), "{6F1E2C3D-0000-4000-8000-00000000ABCD}");
  EXPECT_EQ(reader.ReadString(HKLM, kSettings, "InstallDir"), "/opt/Trelmar ä €");
  // A leading backslash is ignored, so this is the key written above without one. The empty value
  // name is valid and names a value like any other.
  EXPECT_EQ(reader.ReadString(HKCR, "\\CLSID\\{14363B08-0B60-404C-A2F1-974F7DFCC37E}\\InprocServer32", ""),
            "/usr/lib/x.so");
  // An empty string is a present value and must stay distinct from nullopt, which means that the
  // value is missing.
  EXPECT_EQ(reader.ReadString(HKCU, kSettings, "Empty"), "");

  // Each hive has its own file: the machine's value is not the user's.
  EXPECT_EQ(reader.ReadString(HKCU, kSettings, "InstallDir"), std::nullopt);
  EXPECT_FALSE(reader.KeyExists(HKLM, "CLSID"));
  EXPECT_EQ(reader.ReadValue(HKCU, kSettings, "Missing"), std::nullopt);
  EXPECT_EQ(reader.ReadValue(HKCU, "Software\\Missing", "Language"), std::nullopt);
}

// A settled hive is parsed once and shared; any change of the file, even one
// of the same size stamped with the same modification time, is read again.
TEST_F(RegistryTest, SettledHiveIsSharedUntilItsFileChanges) {
  Open().WriteInteger(HKCU, kSettings, "Language", 4);
  // The file's time is moved an hour back so that the hive counts as settled rather than just
  // written. The same time is stamped again after each later change, so the modification time
  // never gives the change away.
  const auto longAgo = std::filesystem::last_write_time(HkcuFile()) - std::chrono::hours(1);
  std::filesystem::last_write_time(HkcuFile(), longAgo);

  const HiveFile hive(HkcuFile());
  const auto first = hive.Read();
  EXPECT_EQ(hive.Read(), first);
  EXPECT_EQ(Open().ReadInteger(HKCU, kSettings, "Language"), 4);

  std::string text = ReadFile(HkcuFile());
  // The value is the only 4 in the file, since neither the key names nor the type name contain
  // digits. Replacing it by another single digit keeps the file size.
  const size_t digit = text.find('4');
  ASSERT_NE(digit, std::string::npos);
  text[digit] = '5';
  WriteFile(HkcuFile(), text);  // in place, as another program might
  std::filesystem::last_write_time(HkcuFile(), longAgo);
  // Size and modification time are the same as at the first read, so the change has to be noticed
  // by something else.
  EXPECT_NE(hive.Read(), first);
  EXPECT_EQ(Open().ReadInteger(HKCU, kSettings, "Language"), 5);

  // The same check for a change made by the registry itself: a cached hive must not outlive a
  // write, even when the old time is stamped on the new file.
  Open().WriteInteger(HKCU, kSettings, "Language", 6);
  std::filesystem::last_write_time(HkcuFile(), longAgo);
  EXPECT_EQ(Open().ReadInteger(HKCU, kSettings, "Language"), 6);
}

// Pins the exact text of the file: names in sorted order, two blanks per level, a newline at the
// end, and no \"keys\" or \"values\" member where a key has none. Changing the writer's layout
// breaks this comparison even if the hive still reads back.
TEST_F(RegistryTest, HiveFileHoldsTheDocumentedJson) {
  Registry registry = Open();
  registry.WriteInteger(HKCU, kSettings, "Language", 1);
  registry.WriteString(HKCU, kSettings, "PaperSizeConstruction", "A3");
  EXPECT_EQ(ReadFile(HkcuFile()),
            "{\n"
            "  \"keys\": {\n"
            "    \"Software\": {\n"
            "      \"keys\": {\n"
            "        \"Trelmar Calc\": {\n"
            "          \"values\": {\n"
            "            \"Language\": {\n"
            "              \"data\": 1,\n"
            "              \"type\": \"REG_DWORD\"\n"
            "            },\n"
            "            \"PaperSizeConstruction\": {\n"
            "              \"data\": \"A3\",\n"
            "              \"type\": \"REG_SZ\"\n"
            "            }\n"
            "          }\n"
            "        }\n"
            "      }\n"
            "    }\n"
            "  }\n"
            "}\n");
}

// The layout differs from what the registry writes: everything is packed onto few lines, \"type\"
// stands before \"data\", and the key is spelled SOFTWARE. The reader must depend on none of this.
TEST_F(RegistryTest, ReadsAHandWrittenHive) {
  std::filesystem::create_directories(Folder());
  WriteFile(Folder() / "HKLM.json", R"({"keys": {"SOFTWARE": {"keys": {"Microsoft": {"keys": {"Windows": {"keys": {
      "CurrentVersion": {"values": {"CommonFilesDir": {"type": "REG_SZ", "data": "/srv/common"},
                                    "Build": {"type": "REG_DWORD", "data": 4294967295}}}}}}}}}}})");
  const Registry registry = Open();
  const char* key = "Software\\Microsoft\\Windows\\CurrentVersion";
  EXPECT_EQ(registry.ReadString(HKLM, key, "CommonFilesDir"), "/srv/common");
  EXPECT_EQ(registry.ReadValue(HKLM, key, "Build"), RegistryValue(4294967295u));
  // 4294967295 has all 32 bits set, so the signed reading is -1, while ReadValue above returns the
  // unsigned number.
  EXPECT_EQ(registry.ReadInteger(HKLM, key, "Build"), -1);
}

TEST_F(RegistryTest, NamesCompareCaseInsensitivelyAndKeepTheirCase) {
  Registry registry = Open();
  registry.WriteInteger(HKCU, "Software\\Trelmar Calc", "Language", 2);
  EXPECT_TRUE(registry.KeyExists(HKCU, "SOFTWARE\\trelmar calc"));
  EXPECT_EQ(registry.ReadInteger(HKCU, "software\\TRELMAR CALC", "LANGUAGE"), 2);

  // Writing under other cases changes the same key and value.
  registry.WriteInteger(HKCU, "SOFTWARE\\TRELMAR CALC", "language", 3);
  // The parents already exist under another spelling. They must be found and reused, not created a
  // second time, which the single names listed below prove.
  registry.CreateKey(HKCU, "software\\trelmar calc\\Sub");
  // The empty path stands for the hive itself, so this lists its top-level keys.
  EXPECT_EQ(registry.SubkeyNames(HKCU, ""), std::vector<std::string>{"Software"});
  EXPECT_EQ(registry.SubkeyNames(HKCU, "Software"), std::vector<std::string>{"Trelmar Calc"});
  EXPECT_EQ(registry.ValueNames(HKCU, kSettings), std::vector<std::string>{"Language"});
  EXPECT_EQ(registry.ReadInteger(HKCU, kSettings, "Language"), 3);

  // Accented Latin letters fold too.
  registry.WriteString(HKCU, "Größe\\ÄRA", "Wert", "x");
  EXPECT_EQ(registry.ReadString(HKCU, "GRÖSSE\\ära", "WERT"), std::nullopt);  // ß is not "SS"
  EXPECT_EQ(registry.ReadString(HKCU, "GRÖßE\\ära", "WERT"), "x");
}

// The names are created out of order, so creation order cannot pass for sorting. Plain byte order
// would fail as well, because it puts Delta before beta.
TEST_F(RegistryTest, EnumerationIsOrderedCaseInsensitively) {
  Registry registry = Open();
  for (const char* name : {"beta", "Alpha", "gamma", "Delta"}) {
    registry.CreateKey(HKCR, std::string("CLSID\\") + name);
    registry.WriteString(HKCR, "CLSID", name, name);
  }
  const std::vector<std::string> expected{"Alpha", "beta", "Delta", "gamma"};
  EXPECT_EQ(registry.SubkeyNames(HKCR, "CLSID"), expected);
  EXPECT_EQ(registry.ValueNames(HKCR, "CLSID"), expected);
  // Listing below a missing key gives an empty list, not an error.
  EXPECT_TRUE(registry.SubkeyNames(HKCR, "Missing").empty());
  EXPECT_TRUE(registry.ValueNames(HKCR, "Missing").empty());
}

// A stored value of the wrong type throws, whereas a missing one gives nullopt. The text \"1\" is
// not converted to a number, so callers cannot mistake one kind of value for the other.
TEST_F(RegistryTest, TypedReadsRefuseTheOtherType) {
  Registry registry = Open();
  registry.WriteString(HKCU, kSettings, "Supervisor", "1");
  registry.WriteInteger(HKCU, kSettings, "PaperSizeConstruction", 3);
  registry.WriteInteger(HKCU, kSettings, "HoldLocal", 2);
  EXPECT_THROW(registry.ReadInteger(HKCU, kSettings, "Supervisor"), ERegistryError);
  EXPECT_THROW(registry.ReadBool(HKCU, kSettings, "Supervisor"), ERegistryError);
  EXPECT_THROW(registry.ReadString(HKCU, kSettings, "PaperSizeConstruction"), ERegistryError);
  EXPECT_EQ(registry.ReadBool(HKCU, kSettings, "HoldLocal"), true);  // any non-zero number is true
  // Overwriting changes the type.
  registry.WriteBool(HKCU, kSettings, "Supervisor", true);
  EXPECT_EQ(registry.ReadInteger(HKCU, kSettings, "Supervisor"), 1);
}

TEST_F(RegistryTest, KeysAreCreatedWithParentsAndDeleted) {
  Registry registry = Open();
  const std::string clsid = "CLSID\\{C142F5EC-21AB-484B-BA96-C39EC34B315B}";
  // One call creates the whole chain of missing parents, which the KeyExists checks below rely on.
  registry.CreateKey(HKCR, clsid + "\\Implemented Categories\\{CAT}");
  registry.WriteString(HKCR, clsid, "Web", "1");
  EXPECT_TRUE(registry.KeyExists(HKCR, "CLSID"));
  EXPECT_TRUE(registry.KeyExists(HKCR, clsid + "\\Implemented Categories\\"));
  EXPECT_TRUE(registry.KeyExists(HKCR, ""));  // the hive itself

  // A key with subkeys is not deleted by the single deletion.
  EXPECT_FALSE(registry.DeleteKey(HKCR, clsid + "\\Implemented Categories"));
  EXPECT_TRUE(registry.KeyExists(HKCR, clsid + "\\Implemented Categories\\{CAT}"));
  // Keys have to go from the bottom up: once {CAT} is deleted, its parent has no subkeys left and
  // can be deleted too. Repeating that deletion returns false because the key is gone.
  EXPECT_TRUE(registry.DeleteKey(HKCR, clsid + "\\Implemented Categories\\{cat}"));
  EXPECT_TRUE(registry.DeleteKey(HKCR, clsid + "\\Implemented Categories"));
  EXPECT_FALSE(registry.DeleteKey(HKCR, clsid + "\\Implemented Categories"));

  // The tree deletion takes values and everything below.
  registry.CreateKey(HKCR, clsid + "\\InprocServer32");
  // The key still holds the value Web and a subkey, and both go with it. The parent CLSID stays.
  EXPECT_TRUE(registry.DeleteKeyTree(HKCR, clsid));
  EXPECT_FALSE(registry.KeyExists(HKCR, clsid));
  EXPECT_TRUE(registry.KeyExists(HKCR, "CLSID"));
  EXPECT_FALSE(registry.DeleteKeyTree(HKCR, clsid));
  EXPECT_FALSE(registry.DeleteKeyTree(HKCR, "Missing\\Deeper"));

  // The hive itself cannot be deleted. Such a path throws instead of returning false, and a lone
  // backslash counts as the empty path.
  EXPECT_THROW(registry.DeleteKey(HKCR, ""), ERegistryError);
  EXPECT_THROW(registry.DeleteKeyTree(HKCR, "\\"), ERegistryError);
}

TEST_F(RegistryTest, ValuesAreDeleted) {
  Registry registry = Open();
  registry.WriteInteger(HKCU, kSettings, "FirstRun", 1);
  // Deletion finds the name in any case, and deleting it again or under a missing key returns
  // false.
  EXPECT_TRUE(registry.DeleteValue(HKCU, kSettings, "firstrun"));
  EXPECT_FALSE(registry.DeleteValue(HKCU, kSettings, "FirstRun"));
  EXPECT_FALSE(registry.DeleteValue(HKCU, "Missing", "FirstRun"));
  EXPECT_TRUE(registry.KeyExists(HKCU, kSettings));  // the key stays
}

TEST_F(RegistryTest, BadNamesAndTextsAreRefused) {
  Registry registry = Open();
  const std::string longName(256, 'k');
  // One k and 512 more make 513 levels, one beyond the limit.
  const std::string deep = [] {
    std::string path = "k";
    for (int i = 0; i < 512; ++i) path += "\\k";
    return path;  // 513 keys
  }();
  // The bad keys are an empty name between two backslashes, a name of 256 characters, an embedded
  // NUL, malformed UTF-8 and a path that is too deep. The NUL string needs its explicit length, as
  // a plain literal would end at the NUL. In \"\\xC3(\" the first byte announces a second one that
  // the bracket cannot be.
  for (const std::string& key : {std::string("a\\\\b"), longName, std::string("a\0b", 3), std::string("\xC3("), deep}) {
    SCOPED_TRACE(key.substr(0, 20));
    EXPECT_THROW(registry.CreateKey(HKCU, key), ERegistryError);
    // Reading methods check the path too, so a malformed key is an error and not simply a missing
    // key.
    EXPECT_THROW(registry.KeyExists(HKCU, key), ERegistryError);
  }
  EXPECT_THROW(registry.WriteString(HKCU, kSettings, "Name", std::string("a\0b", 3)), ERegistryError);
  EXPECT_THROW(registry.WriteString(HKCU, kSettings, "Name", "\xFF"), ERegistryError);
  // 16384 characters is one more than a value name may have; the limit of 16383 is written
  // successfully below.
  EXPECT_THROW(registry.WriteInteger(HKCU, kSettings, std::string(16384, 'v'), 1), ERegistryError);
  EXPECT_FALSE(std::filesystem::exists(HkcuFile()));  // nothing was written

  // The limits themselves are allowed.
  registry.CreateKey(HKCU, std::string(255, 'k'));
  // Dropping the first two characters, a k and its backslash, leaves 512 levels.
  registry.CreateKey(HKCU, deep.substr(2));  // 512 keys
  registry.WriteInteger(HKCU, kSettings, std::string(16383, 'v'), 1);
  EXPECT_TRUE(registry.KeyExists(HKCU, deep.substr(2)));
  // Read by a fresh object and under capital letters, so the longest name must survive the file
  // and still match without regard to case.
  EXPECT_TRUE(Open().ReadInteger(HKCU, kSettings, std::string(16383, 'V')).has_value());
}

// Twelve changes leave just the hive and its lock file. The lock file is expected to stay after
// the writes.
TEST_F(RegistryTest, WritesLeaveNoTemporaryFiles) {
  Registry registry = Open();
  for (int i = 0; i < 10; ++i) registry.WriteInteger(HKCU, kSettings, "Value" + std::to_string(i), i);
  registry.DeleteValue(HKCU, kSettings, "Value3");
  registry.CreateKey(HKCU, "Other");
  EXPECT_EQ(FileNamesIn(Folder()), (std::vector<std::string>{"HKCU.json", "HKCU.json.lock"}));
}

TEST_F(RegistryTest, WriteThatFailsHalfwayLeavesTheHiveAsItWas) {
  Registry registry = Open();
  registry.WriteString(HKCU, kSettings, "InstallDir", "/opt/Trelmar");
  const std::string before = ReadFile(HkcuFile());

  // In a child process whose file size limit stops the write halfway.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Room for the present hive and 100 bytes more, far too little for the filler of 100000.
    // SIGXFSZ has to be ignored first: its default action kills the process, while an ignored
    // signal lets the write return an error.
    const rlimit limit{before.size() + 100, before.size() + 100};
    // The exit status tells the outcomes apart: 2 if the limit could not be set, 1 if the write
    // went through, 0 if it threw ERegistryError as expected.
    int status = 2;
    if (::setrlimit(RLIMIT_FSIZE, &limit) == 0) {
      try {
        registry.WriteString(HKCU, kSettings, "Filler", std::string(100000, 'x'));
        status = 1;
      } catch (const ERegistryError&) {
        status = 0;
      }
    }
    ::_exit(status);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A child killed by a signal has no exit status, so this comes before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed with ERegistryError";

  // The old hive must be intact byte for byte, and the half-written temporary file must be gone.
  EXPECT_EQ(ReadFile(HkcuFile()), before);
  EXPECT_EQ(FileNamesIn(Folder()), (std::vector<std::string>{"HKCU.json", "HKCU.json.lock"}));
  EXPECT_EQ(registry.ReadString(HKCU, kSettings, "InstallDir"), "/opt/Trelmar");
}

TEST_F(RegistryTest, TemporaryFileOfADeadWriterIsRemoved) {
  Registry registry = Open();
  registry.WriteInteger(HKCU, kSettings, "Language", 1);
  // The name has to follow the pattern of the registry's own temporary files, otherwise the next
  // write would have no reason to remove it.
  WriteFile(Folder() / "HKCU.json.tmp-Ab12Cd", "{\"keys\": {");  // a writer that died before its rename
  registry.WriteInteger(HKCU, kSettings, "Language", 2);
  EXPECT_EQ(FileNamesIn(Folder()), (std::vector<std::string>{"HKCU.json", "HKCU.json.lock"}));
  EXPECT_EQ(registry.ReadInteger(HKCU, kSettings, "Language"), 2);
}

TEST_F(RegistryTest, WriteThatChangesNothingLeavesTheFile) {
  Registry registry = Open();
  registry.WriteInteger(HKCU, kSettings, "Language", 1);
  const auto before = std::filesystem::last_write_time(HkcuFile());
  // The inode number reveals a replaced file even if both writes fall within the resolution of the
  // file time.
  const auto inode = [&] {
    struct stat info {};
    ::stat(HkcuFile().c_str(), &info);
    return info.st_ino;
  };
  const auto inodeBefore = inode();
  // Three calls without effect: the same value again, a key that exists, and the deletion of a
  // value that does not.
  registry.WriteInteger(HKCU, kSettings, "Language", 1);
  registry.CreateKey(HKCU, kSettings);
  registry.DeleteValue(HKCU, kSettings, "Missing");
  EXPECT_EQ(inode(), inodeBefore);  // a rewrite would have renamed a new file over it
  EXPECT_EQ(std::filesystem::last_write_time(HkcuFile()), before);
}

// A write replaces the whole file although it changes one value. Reading, changing and replacing
// must therefore happen as one step; otherwise two writers start from the same hive and the later
// one drops the other's value. With 6 threads of 15 writes, 90 names must remain.
TEST_F(RegistryTest, ConcurrentThreadsLoseNoWrite) {
  constexpr int kThreads = 6;
  constexpr int kWritesPerThread = 15;
  std::atomic<int> failures{0};
  std::atomic<bool> writing{true};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop goes on changing t while the threads
    // run.
    threads.emplace_back([&, t] {
      Registry registry = Open();
      for (int i = 0; i < kWritesPerThread; ++i) {
        // An exception leaving a thread function would end the whole program, so failures are
        // counted here and checked after the threads have joined.
        try {
          // Name and number both identify the write: thread 2, write 7 stores 207 under T2_7, so a
          // mixed-up value shows as well as a lost one.
          registry.WriteInteger(HKCU, kSettings, "T" + std::to_string(t) + "_" + std::to_string(i), t * 100 + i);
        } catch (const ERegistryError&) {
          ++failures;
        }
      }
    });
  }
  // A reader meanwhile must always find a whole hive: a partial file would be
  // taken as damaged and set aside.
  CapturedLog log;
  std::thread reader([&] {
    const Registry registry = Open();
    while (writing) {
      try {
        registry.ValueNames(HKCU, kSettings);
      } catch (const ERegistryError&) {
        ++failures;
      }
    }
  });
  // The order matters: the reader loops until the flag is cleared, and the flag is cleared only
  // after the last writer is done, so reading overlaps the writing to its end.
  for (std::thread& thread : threads) thread.join();
  writing = false;
  reader.join();

  EXPECT_EQ(failures, 0);
  // A hive taken as damaged would have left a log line, so an empty log means that the reader saw
  // only whole files.
  EXPECT_TRUE(log.Lines().empty());
  const Registry registry = Open();
  EXPECT_EQ(registry.ValueNames(HKCU, kSettings).size(), static_cast<std::size_t>(kThreads * kWritesPerThread));
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kWritesPerThread; ++i) {
      EXPECT_EQ(registry.ReadInteger(HKCU, kSettings, "T" + std::to_string(t) + "_" + std::to_string(i)), t * 100 + i);
    }
  }
  EXPECT_EQ(FileNamesIn(Folder()), (std::vector<std::string>{"HKCU.json", "HKCU.json.lock"}));
}

// The same check across processes, which share no memory, so a lock held inside one process would
// not be enough. With 4 children of 15 writes, 60 values must remain.
TEST_F(RegistryTest, ConcurrentProcessesLoseNoWrite) {
  constexpr int kProcesses = 4;
  constexpr int kWritesPerProcess = 15;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int status = 0;
      // Every exception is caught and turned into an exit status, because the child must not carry
      // on as a second copy of the test runner.
      try {
        Registry registry = Open();
        for (int i = 0; i < kWritesPerProcess; ++i) {
          registry.WriteString(HKLM, kSettings, "P" + std::to_string(p) + "_" + std::to_string(i), std::to_string(i));
        }
      } catch (...) {
        status = 1;
      }
      ::_exit(status);
    }
    children.push_back(pid);
  }
  // Waiting starts only after all children have been forked, so that their writes can overlap.
  for (pid_t pid : children) {
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const Registry registry = Open();
  EXPECT_EQ(registry.ValueNames(HKLM, kSettings).size(), static_cast<std::size_t>(kProcesses * kWritesPerProcess));
  for (int p = 0; p < kProcesses; ++p) {
    for (int i = 0; i < kWritesPerProcess; ++i) {
      EXPECT_EQ(registry.ReadString(HKLM, kSettings, "P" + std::to_string(p) + "_" + std::to_string(i)),
                std::to_string(i));
    }
  }
}

// One broken hive file: its exact bytes, and a short description that also becomes the test's
// name.
struct DamagedCase {
  const char* what;
  std::string bytes;
};

// Builds a hive with the given number of keys below each other, all named k. Nested(1) gives
// {\"keys\": {\"k\": {}}}: each level opens two braces, which is why two are closed per level.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"keys\": {\"k\": ";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "}}";
  return text;
}

// Combines the registry fixture with a parameter, so that the test body can use both HkcuFile()
// and GetParam().
class DamagedHiveTest : public RegistryTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedHiveTest, IsSetAsideAndTheHiveStartsEmpty) {
  std::filesystem::create_directories(Folder());
  const std::string& bytes = GetParam().bytes;
  WriteFile(HkcuFile(), bytes);
  // Capturing starts before the first access, since that access is what finds the damage and logs
  // it.
  CapturedLog log;
  Registry registry = Open();

  // Damage does not surface as an error to the caller: the hive is treated as empty and the value
  // as missing.
  EXPECT_EQ(registry.ReadValue(HKCU, kSettings, "Language"), std::nullopt);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("is damaged"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("HKCU.json.damaged"), std::string::npos) << log.Lines()[0];
  EXPECT_EQ(ReadFile(Folder() / "HKCU.json.damaged"), bytes);  // kept byte for byte
  // The damaged file was moved and not copied, so its old name is free for the next write.
  EXPECT_FALSE(std::filesystem::exists(HkcuFile()));

  registry.WriteInteger(HKCU, kSettings, "Language", 1);
  EXPECT_EQ(registry.ReadInteger(HKCU, kSettings, "Language"), 1);
  // Still the one line from the first read: the newly written hive is accepted without complaint.
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The cases cover text that is not JSON, JSON of the wrong shape, and values or names the registry
// could not have written. An empty file counts as damage, not as an empty hive. Numbers are tried
// just past the range: -1 and 4294967296, which is one more than 32 bits hold. The 200000 nested
// arrays would exhaust the stack of a parser that recurses without a limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHiveTest,
    ::testing::Values(
        DamagedCase{"empty file", ""}, DamagedCase{"not JSON", "Language=1"},
        DamagedCase{"truncated", "{\"keys\": {\"Software\": {\"values\": {\"Language\": {\"type\": \"REG_DW"},
        DamagedCase{"invalid UTF-8", "{\"values\": {\"x\": {\"type\": \"REG_SZ\", \"data\": \"\xC3\x28\"}}}"},
        DamagedCase{"array", "[]"}, DamagedCase{"keys not an object", "{\"keys\": 5}"},
        DamagedCase{"unknown member", "{\"key\": {}}"},
        DamagedCase{"string with a number", "{\"values\": {\"x\": {\"type\": \"REG_SZ\", \"data\": 5}}}"},
        DamagedCase{"negative dword", "{\"values\": {\"x\": {\"type\": \"REG_DWORD\", \"data\": -1}}}"},
        DamagedCase{"dword beyond 32 bits", "{\"values\": {\"x\": {\"type\": \"REG_DWORD\", \"data\": 4294967296}}}"},
        DamagedCase{"fractional dword", "{\"values\": {\"x\": {\"type\": \"REG_DWORD\", \"data\": 1.5}}}"},
        DamagedCase{"unknown type", "{\"values\": {\"x\": {\"type\": \"REG_BINARY\", \"data\": \"00\"}}}"},
        DamagedCase{"value without data", "{\"values\": {\"x\": {\"type\": \"REG_SZ\"}}}"},
        DamagedCase{"NUL in a string", "{\"values\": {\"x\": {\"type\": \"REG_SZ\", \"data\": \"a\\u0000b\"}}}"},
        DamagedCase{"names differing in case", "{\"keys\": {\"Software\": {}, \"SOFTWARE\": {}}}"},
        DamagedCase{"empty key name", "{\"keys\": {\"\": {}}}"},
        DamagedCase{"backslash in a key name", "{\"keys\": {\"a\\\\b\": {}}}"},
        DamagedCase{"keys nested too deep", Nested(513)},
        DamagedCase{"arrays nested very deep", std::string(200000, '[') + std::string(200000, ']')}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) {
      std::string name;
      // GoogleTest accepts only letters, digits and underscores in these names, so \"invalid
      // UTF-8\" becomes invalid_UTF_8. The cast is needed because isalnum is undefined for
      // negative char values. Descriptions must stay distinct after this replacement.
      for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Counterpart to the damaged case with 513 levels: 512 are still read. The path starts with one k
// and the loop adds 511.
TEST_F(RegistryTest, DeepestAllowedNestingIsRead) {
  std::filesystem::create_directories(Folder());
  WriteFile(HkcuFile(), Nested(512));
  std::string path = "k";
  for (int i = 1; i < 512; ++i) path += "\\k";
  EXPECT_TRUE(Open().KeyExists(HKCU, path));
}

TEST_F(RegistryTest, OversizedHiveIsSetAside) {
  std::filesystem::create_directories(Folder());
  {
    // Creates an empty file; the block closes the stream before the file is resized.
    std::ofstream out(HkcuFile());
  }
  std::filesystem::resize_file(HkcuFile(), kMaxHiveFileBytes + 1);  // sparse, reads as NUL bytes
  CapturedLog log;
  EXPECT_FALSE(Open().KeyExists(HKCU, kSettings));
  ASSERT_EQ(log.Lines().size(), 1u);
  // NUL bytes would not parse as JSON either, so the wording is what shows that the size was the
  // reason for refusal.
  EXPECT_NE(log.Lines()[0].find("larger than"), std::string::npos) << log.Lines()[0];
  EXPECT_EQ(std::filesystem::file_size(Folder() / "HKCU.json.damaged"), kMaxHiveFileBytes + 1);
}

TEST_F(RegistryTest, EarlierDamagedCopiesAreKept) {
  std::filesystem::create_directories(Folder());
  CapturedLog log;
  Registry registry = Open();
  WriteFile(HkcuFile(), "first");
  // The damaged file is moved aside before the new hive is written, so the call succeeds and
  // nothing of the old content is lost.
  registry.WriteInteger(HKCU, kSettings, "Language", 1);  // a write finds the damage too
  WriteFile(HkcuFile(), "second");
  registry.WriteInteger(HKCU, kSettings, "Language", 2);
  EXPECT_EQ(ReadFile(Folder() / "HKCU.json.damaged"), "first");
  // The plain name is already taken by the first copy, so the second gets a number instead of
  // overwriting it.
  EXPECT_EQ(ReadFile(Folder() / "HKCU.json.damaged.1"), "second");
  EXPECT_EQ(registry.ReadInteger(HKCU, kSettings, "Language"), 2);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(RegistryTest, UnwritableFolderGivesAClearError) {
  // A file where the registry folder should be: nothing can be created there.
  WriteFile(temp_.Path() / "blocked", "");
  Registry registry = Registry::InFolder(temp_.Path() / "blocked");
  try {
    registry.WriteInteger(HKCU, kSettings, "Language", 1);
    FAIL() << "expected ERegistryError";
  } catch (const ERegistryError& e) {
    // The message has to contain the path, so that a user can tell which place could not be
    // written.
    EXPECT_NE(std::string(e.what()).find("blocked"), std::string::npos) << e.what();
  }
  // Reading from the same place is no error: no hive file can be found there, so the value is
  // simply missing.
  EXPECT_EQ(registry.ReadInteger(HKCU, kSettings, "Language"), std::nullopt);
}

// A folder under the hive's name is neither taken as a missing hive nor set aside like a damaged
// one. Reading and writing both throw, and the folder stays.
TEST_F(RegistryTest, HiveFileThatIsAFolderGivesAClearError) {
  std::filesystem::create_directories(HkcuFile());
  Registry registry = Open();
  EXPECT_THROW(registry.ReadValue(HKCU, kSettings, "Language"), ERegistryError);
  EXPECT_THROW(registry.WriteInteger(HKCU, kSettings, "Language", 1), ERegistryError);
  EXPECT_TRUE(std::filesystem::is_directory(HkcuFile()));
}

TEST(RegistryLocation, RootVariableMovesAllHives) {
  TempFolder temp;
  // Set before ForThisProcess() is called, as the location is expected to come from the
  // environment at that point. Only paths are compared here; nothing is written.
  test::ScopedEnvironment root("ROOFPLAN_ROOT", temp.Path().string());
  const Registry registry = Registry::ForThisProcess();
  EXPECT_EQ(registry.HiveFilePath(HKCU), temp.Path() / "registry" / "HKCU.json");
  EXPECT_EQ(registry.HiveFilePath(HKLM), temp.Path() / "registry" / "HKLM.json");
  EXPECT_EQ(registry.HiveFilePath(HKCR), temp.Path() / "registry" / "HKCR.json");
}

// The relative root is joined to the current folder, so the path no longer depends on a later
// change of that folder.
TEST(RegistryLocation, RelativeRootIsMadeAbsolute) {
  test::ScopedEnvironment root("ROOFPLAN_ROOT", "relative/root");
  EXPECT_EQ(Registry::ForThisProcess().HiveFilePath(HKCU),
            std::filesystem::current_path() / "relative" / "root" / "registry" / "HKCU.json");
}

// Only the user's hive depends on HOME and XDG_CONFIG_HOME; the other two lie in a fixed system
// folder. While XDG_CONFIG_HOME is absolute it wins over HOME.
TEST(RegistryLocation, WithoutRootTheUserHiveFollowsXdg) {
  test::ScopedEnvironment root("ROOFPLAN_ROOT", std::nullopt);
  test::ScopedEnvironment home("HOME", "/home/planner");
  {
    test::ScopedEnvironment config("XDG_CONFIG_HOME", "/xdg/config");
    const Registry registry = Registry::ForThisProcess();
    EXPECT_EQ(registry.HiveFilePath(HKCU), "/xdg/config/roofplan/registry/HKCU.json");
    EXPECT_EQ(registry.HiveFilePath(HKLM), "/var/lib/roofplan/registry/HKLM.json");
    EXPECT_EQ(registry.HiveFilePath(HKCR), "/var/lib/roofplan/registry/HKCR.json");
  }
  // A relative XDG folder does not count.
  test::ScopedEnvironment config("XDG_CONFIG_HOME", "config");
  EXPECT_EQ(Registry::ForThisProcess().HiveFilePath(HKCU), "/home/planner/.config/roofplan/registry/HKCU.json");
}

}  // namespace
}  // namespace platform
