// The calculation log: one file per thread in the application-data folder,
// written only while it exists, and safe when many worker threads trace at
// the same time.

#include "statics/model/LogUtils.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <barrier>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::test::ReadFile;

// Each test gets its own root folder through the environment variable, so no log from another run
// can be found. The path built by AppData must match the one the log code derives from that root.
class CalcLogTest : public ::testing::Test {
 protected:
  fs::path AppData() const { return temp_.Path() / "home" / "AppData"; }
  static long ThreadId() { return static_cast<long>(::syscall(SYS_gettid)); }

  platform::test::TempFolder temp_;
  // Declared after temp_ because it needs the path, and therefore destroyed before it, while the
  // folder still exists.
  platform::test::ScopedEnvironment root_{"ROOFPLAN_ROOT", temp_.Path().string()};
};

TEST_F(CalcLogTest, FileIsNamedAfterTheThreadInTheApplicationDataFolder) {
  EXPECT_EQ(GetCalcLogFileName(), (AppData() / ("CalcLog_" + std::to_string(ThreadId()) + ".txt")).string());
  std::string worker;
  // The join comes before the name is read, so the two threads never access the string at the same
  // time.
  std::thread([&] { worker = GetCalcLogFileName(); }).join();
  EXPECT_NE(worker, GetCalcLogFileName());
  EXPECT_EQ(fs::path(worker).parent_path(), AppData());
}

TEST_F(CalcLogTest, WritingWithoutALogDoesNothing) {
  WriteCalcLog("Erstelle alle Materialien für die Dachkonstrution");
  EXPECT_FALSE(fs::exists(GetCalcLogFileName()));
  // Creating with false makes no file, and since writing depends on the file existing, the next
  // line is dropped too.
  CreateCalcLog(false);
  WriteCalcLog("noch immer nichts");
  EXPECT_FALSE(fs::exists(GetCalcLogFileName()));
}

TEST_F(CalcLogTest, LinesEndInCarriageReturnLineFeedInTheWindowsCodePage) {
  CreateCalcLog(true);
  WriteCalcLog("Anlegen von Klemmen");
  WriteCalcLog("");
  WriteCalcLog("Schienenlänge = 4200");
  // The two UTF-8 bytes of ä become the single byte E4, and the empty message still produces a
  // line end. The escape stops after E4 because n is not a hex digit.
  EXPECT_EQ(ReadFile(GetCalcLogFileName()), "Anlegen von Klemmen\r\n\r\nSchienenl\xE4nge = 4200\r\n");
}

TEST_F(CalcLogTest, CreatingEmptiesAnOldLogDisabledCreateAndDeleteLeaveItAlone) {
  CreateCalcLog(true);
  WriteCalcLog("alte Zeile");
  // The flag guards create and delete alike: with false, neither empties nor removes a log that is
  // already there.
  CreateCalcLog(false);
  EXPECT_EQ(ReadFile(GetCalcLogFileName()), "alte Zeile\r\n");
  DeleteCalcLog(false);
  EXPECT_TRUE(fs::exists(GetCalcLogFileName()));
  CreateCalcLog(true);
  EXPECT_EQ(ReadFile(GetCalcLogFileName()), "");
  DeleteCalcLog(true);
  EXPECT_FALSE(fs::exists(GetCalcLogFileName()));
  DeleteCalcLog(true);  // nothing left to delete: no error
  WriteCalcLog("nach dem Löschen");
  EXPECT_FALSE(fs::exists(GetCalcLogFileName()));
}

TEST_F(CalcLogTest, ALogThatCannotBeWrittenRaises) {
  CreateCalcLog(true);
  const std::string log = GetCalcLogFileName();
  // The file has to go first, since a directory cannot be created over it.
  fs::remove(log);
  fs::create_directory(log);  // a folder in the log's place: exists, but cannot be appended to
  EXPECT_THROW(WriteCalcLog("Zeile"), std::system_error);
  EXPECT_THROW(CreateCalcLog(true), std::system_error);
}

TEST_F(CalcLogTest, WorkerThreadsTraceIntoTheirOwnFilesAtTheSameTime) {
  constexpr int kThreads = 8;
  constexpr int kLines = 400;
  CreateCalcLog(true);  // the main thread's log, which no worker may touch
  std::vector<std::string> files(kThreads);
  std::barrier start(kThreads);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      const bool tracing = t % 4 != 3;  // every fourth worker has no log: its lines are dropped
      if (tracing) CreateCalcLog(true);
      // Each worker fills only its own slot of a vector sized beforehand, so no lock is needed.
      files[static_cast<size_t>(t)] = GetCalcLogFileName();
      // The barrier makes the writing overlap. It also keeps all workers alive until each has its
      // file name, so the system cannot hand a finished thread's id to another worker.
      start.arrive_and_wait();
      for (int line = 0; line < kLines; ++line) {
        WriteCalcLog("Thread " + std::to_string(t) + " Zeile " + std::to_string(line));
      }
    });
  }
  // Joining ends all writing before the files are compared.
  for (std::thread& worker : workers) worker.join();

  for (int t = 0; t < kThreads; ++t) {
    const std::string& file = files[static_cast<size_t>(t)];
    // Workers 3 and 7 never created a log, and their 400 writes must not have made one.
    if (t % 4 == 3) {
      EXPECT_FALSE(fs::exists(file)) << "worker " << t;
      continue;
    }
    std::string expected;
    for (int line = 0; line < kLines; ++line) {
      expected += "Thread " + std::to_string(t) + " Zeile " + std::to_string(line) + "\r\n";
    }
    // Comparing the full text catches lost, mixed and reordered lines alike.
    EXPECT_EQ(ReadFile(file), expected) << "worker " << t;
  }
  EXPECT_EQ(ReadFile(GetCalcLogFileName()), "");
}

}  // namespace
