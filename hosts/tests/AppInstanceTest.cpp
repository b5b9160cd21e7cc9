// One RoofPlanHost per user: a later start asks the running one to come to the
// front and ends; a lock or socket left by an instance that died does not stop
// the next start.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "hosts/AppInstance.h"
#include "platform/tests/TestSupport.h"

namespace hosts {
namespace {

namespace fs = std::filesystem;

TEST(AppInstance, ASecondStartWakesTheFirstAndGivesWay) {
  platform::test::TempFolder temp;
  const QString folder = QString::fromStdString(temp.Path().string());
  TAppInstance first(folder, "RoofPlanHost-test");
  int activated = 0;
  first.OnActivate = [&] { ++activated; };
  ASSERT_TRUE(first.Claim());
  // Lock and socket are the user's alone.
  struct stat socket{};
  ASSERT_EQ(::stat(first.SocketPath().toLocal8Bit().constData(), &socket), 0);
  EXPECT_TRUE(S_ISSOCK(socket.st_mode));
  EXPECT_EQ(socket.st_mode & 0077, 0u) << std::oct << socket.st_mode;
  {
    TAppInstance second(folder, "RoofPlanHost-test");
    EXPECT_FALSE(second.Claim());
  }
  for (int i = 0; i < 100 && activated == 0; ++i) QTest::qWait(10);
  EXPECT_EQ(activated, 1);
  // Another registry is another instance.
  TAppInstance other(folder, "RoofPlanHost-other");
  EXPECT_TRUE(other.Claim());
}

TEST(AppInstance, LeftoversOfADeadInstanceDoNotBlock) {
  platform::test::TempFolder temp;
  const QString folder = QString::fromStdString(temp.Path().string());
  TAppInstance probe(folder, "RoofPlanHost-test");
  // A lock file of a process that has ended, however recent, and its socket file.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  {
    std::ofstream lock(probe.LockPath().toStdString());
    lock << dead << "\n" << QCoreApplication::applicationName().toStdString() << "\n"
         << QSysInfo::machineHostName().toStdString() << "\n";
    std::ofstream(probe.SocketPath().toStdString()) << "left over";
  }
  TAppInstance next(folder, "RoofPlanHost-test");
  int activated = 0;
  next.OnActivate = [&] { ++activated; };
  ASSERT_TRUE(next.Claim());
  TAppInstance later(folder, "RoofPlanHost-test");
  EXPECT_FALSE(later.Claim());
  for (int i = 0; i < 100 && activated == 0; ++i) QTest::qWait(10);
  EXPECT_EQ(activated, 1);
}

TEST(AppInstance, WithoutARuntimeFolderTheProgramStarts) {
  TAppInstance nowhere("", "RoofPlanHost-test");
  EXPECT_TRUE(nowhere.Claim());
  TAppInstance missing("/nonexistent/roofplan-runtime", "RoofPlanHost-test");
  EXPECT_TRUE(missing.Claim());
}

#ifdef ROOFPLAN_ROOFPLANHOST_PATH
// The program itself: started while an instance for its registry runs, it
// wakes that one and ends at once, before it loads the planner.
TEST(AppInstance, TheProgramEndsWhenAnInstanceRuns) {
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  const fs::path runtime = temp.Path() / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  platform::Registry registry = platform::Registry::ForThisProcess();
  TAppInstance running(QString::fromStdString(runtime.string()), HostInstanceKey(registry));
  int activated = 0;
  running.OnActivate = [&] { ++activated; };
  ASSERT_TRUE(running.Claim());

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("ROOFPLAN_ROOT", QString::fromStdString(temp.Path().string()));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  program.start(ROOFPLAN_ROOFPLANHOST_PATH, {});
  ASSERT_TRUE(program.waitForStarted(5000));
  for (int i = 0; i < 1000 && program.state() != QProcess::NotRunning; ++i) QTest::qWait(10);
  ASSERT_EQ(program.state(), QProcess::NotRunning) << "the second start did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  for (int i = 0; i < 100 && activated == 0; ++i) QTest::qWait(10);
  EXPECT_EQ(activated, 1);
  // It never got as far as reading the settings.
  EXPECT_FALSE(fs::exists(temp.Path() / "registry" / "HKCU.json"));
}
#endif

}  // namespace
}  // namespace hosts
