// Whole setup runs against update trees served on loopback: the good run,
// tampered containers and catalogues, missing files, a silent server, a
// dropped connection that resumes, the program list and the size question.
// Nothing unverified is installed; after an aborted run the install folder is
// byte-identical.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "setupcenter/core/StatusTexts.h"
#include "setupcenter/run/tests/net/SetupRunSupport.h"

namespace setupcenter {
namespace {

namespace fs = std::filesystem;
using test::SetupRun;
using test::WriteBytes;
using tools::StaticFileServer;

// The leading slash matches the path in the server's request list and in its faults. Where the
// file itself is meant, substr(1) takes the slash off, because joining a folder with an absolute
// path would discard the folder.
const std::string kContainer = "/RoofPlan/lib/tool.bin.z";

TEST_F(SetupRun, AGoodTreeInstallsEverythingAndEndsWithTheSuccessForm) {
  Pack();
  Serve();
  Run();
  // The optional is empty until the run reports a result, so this has to stop the test before the
  // value is read.
  ASSERT_TRUE(host.success.has_value());
  EXPECT_TRUE(*host.success);
  EXPECT_EQ(test::ReadBytes(install_ / "Liesmich.txt"), "Demo\n");
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two strings of 200000 bytes.
  EXPECT_TRUE(test::ReadBytes(install_ / "lib/tool.bin") == Payload(200000));
  EXPECT_EQ(test::ReadBytes(install_ / "data/cmodule.cdb"), std::string(50000, 'm'));
  // The step forms in order, the licence shown once and stored.
  EXPECT_EQ(host.shown, (std::vector<TSetupStep>{TSetupStep::Connection, TSetupStep::Download, TSetupStep::Install,
                                                  TSetupStep::Final}));
  ASSERT_EQ(host.licences.size(), 1u);
  EXPECT_NE(host.licences[0].find("Licence"), std::string::npos);
  const fs::path shared = fs::path(dirs_->CommonZorDir());
  EXPECT_TRUE(fs::exists(shared / "license_eng.rtf"));
  EXPECT_TRUE(fs::exists(shared / "Merged.xml"));
  // The installed containers are gone, the catalogue container stays.
  const fs::path downloads = dirs_->DownloadDir();
  EXPECT_TRUE(fs::exists(downloads / "RPUpdate.zml"));
  EXPECT_FALSE(fs::exists(downloads / "RoofPlan/lib/tool.bin.z"));
  EXPECT_EQ(host.overall, 100);
  // The chain of the run, in order.
  EXPECT_EQ(recorder.Only({"PROOF_CONNECTION", "LICENSE", "IEPROGINFO_DOWNLOAD", "OPTIONAL_FILES", "DOWNLOAD(",
                           "DOWNLOAD_END", "VERIFICATION_START", "VERIFICATION_END", "INSTALLATION_START",
                           "INSTALLATION_END", "MODULES_START", "MODULES_END", "REMOVE", "ABORT"}),
            (std::vector<std::string>{"PROOF_CONNECTION(0,0)", "PROOF_CONNECTION_END(0,0)", "LICENSETEXT(0,0)",
                                      "LICENSE_END(1,0)", "IEPROGINFO_DOWNLOAD(1,0)", "IEPROGINFO_DOWNLOAD_END(1,0)",
                                      "OPTIONAL_FILES_END(0,0)", "DOWNLOAD(0,0)", "DOWNLOAD_END(0,0)",
                                      "VERIFICATION_START(2,0)", "VERIFICATION_END(0,0)", "INSTALLATION_START(0,0)",
                                      "INSTALLATION_END(0,0)", "MODULES_START(0,0)", "MODULES_END(0,0)",
                                      "REMOVE_TEMPORARY_FILES(0,0)"}));
  // These messages are checked apart because the list above asks for "DOWNLOAD(" with its bracket,
  // which leaves DOWNLOAD_START out. The three packed files give three messages, with w running
  // from 0 to 2.
  EXPECT_EQ(recorder.Only({"DOWNLOAD_START"}),
            (std::vector<std::string>{"DOWNLOAD_START(0,0)", "DOWNLOAD_START(1,0)", "DOWNLOAD_START(2,0)"}));
  // Trace lines the planner host reads, and the sections of the run.
  const auto lines = LogLines();
  // The lines below are read by index up to 4, so a shorter log must end the test here.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[2], "[Connection");
  EXPECT_EQ(lines[4], "Enter PROOF_CONNECTION_Received");
  EXPECT_TRUE(LogHas("lItem.Filename = " + (downloads / "RPUpdate.zml").string()));
  EXPECT_TRUE(LogHas("lURL = " + server->BaseURL() + "/RPUpdate.zml"));
  EXPECT_TRUE(LogHas("DLZIP.FileInfo.CRC <> localCRC"));
  EXPECT_TRUE(LogHas("[Verification]"));
  EXPECT_TRUE(LogHas("[Installation]"));
  EXPECT_TRUE(LogHas("Exit MODULES_END_Received"));
  EXPECT_TRUE(LogHas("ResponseCode=200:OK"));
  // One question only: the download size.
  ASSERT_EQ(host.questions.size(), 1u) << host.questions.back() << "\n" << Log();
  EXPECT_NE(host.questions[0].find("The download size is approximately"), std::string::npos);

  // A second run on the same control: the licence is the stored one, nothing is to download.
  host.shown.clear();
  host.questions.clear();
  recorder.messages.clear();
  Run();
  // The list was not cleared between the runs, so a count still at 1 means the licence was not
  // asked for again.
  EXPECT_EQ(host.licences.size(), 1u);
  EXPECT_TRUE(host.questions.empty());
  // Three files gave VERIFICATION_START(2,0) in the first run, one less than their number; with
  // nothing to fetch the same value is -1.
  EXPECT_TRUE(recorder.Has("VERIFICATION_START(-1,0)"));
  EXPECT_TRUE(*host.success);
}

TEST_F(SetupRun, ATamperedContainerIsRefusedAndAbortLeavesTheInstallAsItWas) {
  Pack();
  // An older file is put in place first, so an install that went ahead would change the snapshot
  // by overwriting as well as by adding.
  WriteBytes(install_ / "Liesmich.txt", "old text\n");
  const auto before = test::Snapshot(install_);
  std::string bytes = test::ReadBytes(www_ / kContainer.substr(1));
  // Flipping one bit in the middle leaves the length as it was, so a check of the size alone would
  // let the container pass.
  bytes[bytes.size() / 2] ^= 0x01;
  WriteBytes(www_ / kContainer.substr(1), bytes);
  Serve();
  Run();
  ASSERT_TRUE(host.success.has_value());
  EXPECT_FALSE(*host.success);
  EXPECT_EQ(test::Snapshot(install_), before);
  // Question 0 is the download size, so the verification question is expected at index 1.
  ASSERT_GE(host.questions.size(), 2u);
  // The verification question names the file and the reason.
  const std::string& question = host.questions[1];
  EXPECT_NE(question.find(SetupText(25)), std::string::npos);
  EXPECT_NE(question.find("tool.bin.z"), std::string::npos);
  // Either reason will do: the test fixes that the container is refused, not which check notices
  // the damage first.
  EXPECT_TRUE(question.find(SetupText(1108)) != std::string::npos || question.find(SetupText(1109)) != std::string::npos)
      << question;
  EXPECT_TRUE(LogHas("ABORT in VERIFICATION_START_Received (0)"));
}

TEST_F(SetupRun, IgnoringARefusedContainerInstallsTheOthersButNeverIt) {
  Pack();
  // A container that passes its own checksum but not the catalogue's SHA-256.
  std::string other = Payload(200000);
  // One changed byte keeps the length equal. Packing the result again gives the container a
  // matching checksum of its own, which leaves the hash in the catalogue as the check that can
  // catch it.
  other[1000] ^= 0x40;
  WriteBytes(dir_.Path() / "other.bin", other);
  std::string error;
  TZlibHandler zip;
  zip.Input = (dir_.Path() / "other.bin").string();
  zip.Output = (www_ / kContainer.substr(1)).string();
  zip.FileInfo.Name = "tool.bin";
  ASSERT_EQ(zip.Compress(), kContainerDone);
  // Ignore (5) is pressed only when the question carries text 1109. A refusal for another reason
  // gets Abort (3) and would fail the success check below, so the test also proves which check
  // refused. Questions without an Ignore button get Yes (6).
  host.answer = [](const std::string& text, TMsgDlgButtons buttons) {
    if (Has(buttons, TMsgDlgBtn::mbIgnore)) return text.find(SetupText(1109)) != std::string::npos ? 5 : 3;
    return 6;
  };
  Serve();
  Run();
  ASSERT_TRUE(host.success.has_value());
  // Ignoring a container leaves the run successful, so success alone does not mean that each file
  // was installed. That is why the missing file is checked separately.
  EXPECT_TRUE(*host.success);
  EXPECT_FALSE(fs::exists(install_ / "lib/tool.bin"));
  EXPECT_EQ(test::ReadBytes(install_ / "Liesmich.txt"), "Demo\n");
}

TEST_F(SetupRun, ATamperedCatalogueIsRefusedBeforeAnythingIsRead) {
  Pack();
  std::string bytes = test::ReadBytes(www_ / "RPUpdate.zml");
  // The signature file stays as packed, so it no longer fits the changed catalogue container.
  bytes[400] ^= 0x20;
  WriteBytes(www_ / "RPUpdate.zml", bytes);
  const auto before = test::Snapshot(install_);
  Serve();
  Run();
  ASSERT_TRUE(host.success.has_value());
  EXPECT_FALSE(*host.success);
  EXPECT_EQ(test::Snapshot(install_), before);
  EXPECT_TRUE(LogHas("ABORT in IEPROGINFO_DOWNLOAD_END_Received (0)"));
  const std::string log = Log();
  EXPECT_NE(log.find("Signature refused"), std::string::npos);
  EXPECT_EQ(server->Requests().size(), 5u);  // dummy, licence + signature, catalogue + signature: no file
}

TEST_F(SetupRun, AnOlderReleaseServedAfterANewerOneIsRefusedWithAMessage) {
  Pack("RPUpdate", {}, 5);
  Serve();
  Run();
  ASSERT_TRUE(host.success.has_value());
  ASSERT_TRUE(*host.success);
  // The snapshot is taken after release 5 went in, so the later comparison shows that the newer
  // files stayed and not merely that nothing was added.
  const auto installed = test::Snapshot(install_);
  // The server now hands out an older release, validly signed.
  Source("Liesmich.txt", "Old demo\n");
  // The same catalogue is packed again with release number 4 in place of 5.
  Pack("RPUpdate", {}, 4);
  // The first run left true here; without the reset the check after the second run would be
  // satisfied by the old value.
  host.success.reset();
  host.questions.clear();
  Run();
  ASSERT_TRUE(host.success.has_value());
  EXPECT_FALSE(*host.success);
  EXPECT_EQ(test::Snapshot(install_), installed);
  ASSERT_FALSE(host.questions.empty());
  // The refusal is the first question of the run, so it comes before the download size is asked.
  EXPECT_EQ(host.questions[0], SetupText(123));
  // The check above compares the text with its own table entry, so the wording is tested here to
  // show that the entry speaks of the release.
  EXPECT_NE(SetupText(123).find("older release"), std::string::npos);
  EXPECT_TRUE(LogHas("Older release refused: RPUpdate 4 after 5"));
  EXPECT_TRUE(LogHas("ABORT in IEPROGINFO_DOWNLOAD_END_Received (0)"));
}

TEST_F(SetupRun, AMissingFileAsksToRetryAndCancelStopsTheRun) {
  Pack();
  const auto before = test::Snapshot(install_);
  Serve();
  server->AddFault({kContainer, StaticFileServer::FaultKind::NotFound, 0, -1});
  host.answer = [](const std::string& text, TMsgDlgButtons buttons) {
    // Cancel (2) is pressed only on a question that offers it and carries text 23. The size
    // question gets Yes (6), since otherwise the run would end before the container is requested.
    return Has(buttons, TMsgDlgBtn::mbCancel) && text.find(SetupText(23)) != std::string::npos ? 2 : 6;
  };
  // No final form shows in this case, so Run comes back through its quiet rule: no transfer
  // running and no new message for 1.5 seconds.
  Run();
  EXPECT_FALSE(host.success.has_value());  // stopped where it was: no final form
  ASSERT_EQ(host.questions.size(), 2u);
  // The text is the cause, an empty line and then the retry question. Index 0 again holds the size
  // question.
  EXPECT_EQ(host.questions[1], HTTPStatusText(404) + "\n\n" + SetupText(23));
  EXPECT_EQ(test::Snapshot(install_), before);
  EXPECT_TRUE(LogHas("ResponseCode=404:" + HTTPStatusText(404)));
}

TEST_F(SetupRun, ASilentServerIsGivenUpAfterTheTimeOut) {
  Pack();
  Serve();
  server->AddFault({kContainer, StaticFileServer::FaultKind::Stall, 5000, -1});
  // Manager() creates the proxy here and Run uses the same one, so the shortened time-out is in
  // force when the run starts.
  Manager().IEDownload.TimeOut = 700;
  Manager().IEDownload.TimerIntervall = 100;
  // Cancelling on text 23 ends the run after the first time-out, which makes the count of two
  // questions below exact.
  host.answer = [&](const std::string& text, TMsgDlgButtons) {
    return text.find(SetupText(23)) == std::string::npos ? 6 : 2;
  };
  Run();
  ASSERT_EQ(host.questions.size(), 2u);
  // The container was asked for and its server stalled: the time-out, not a
  // refused connection, ended the download.
  bool containerAsked = false;
  for (const auto& r : server->Requests()) containerAsked = containerAsked || r.path == kContainer;
  EXPECT_TRUE(containerAsked);
  EXPECT_EQ(host.questions[1], URLErrorText(INET_E_CONNECTION_TIMEOUT) + "\n\n" + SetupText(23));
  // The folder itself is checked as well, because a missing install folder would make the missing
  // file prove nothing.
  EXPECT_TRUE(fs::exists(install_) && !fs::exists(install_ / "lib/tool.bin"));
}

TEST_F(SetupRun, ADroppedConnectionResumesWhereItStopped) {
  Pack();
  Serve();
  // The connection breaks after 60000 bytes and the final 1 limits the fault to one request, so
  // the retry gets through. The payload hardly compresses, which keeps the container longer than
  // 60000 bytes; a small one would be complete before the break.
  server->AddFault({kContainer, StaticFileServer::FaultKind::Drop, 60000, 1});
  Run();
  ASSERT_TRUE(host.success.has_value());
  EXPECT_TRUE(*host.success);
  EXPECT_TRUE(test::ReadBytes(install_ / "lib/tool.bin") == Payload(200000));
  std::vector<std::string> ranges;
  for (const auto& r : server->Requests())
    if (r.path == kContainer) ranges.push_back(r.range);
  // The first request has no range. The second starts at 60000, the number of bytes already
  // received, and leaves the end open.
  EXPECT_EQ(ranges, (std::vector<std::string>{"", "bytes=60000-"}));
  ASSERT_EQ(host.questions.size(), 2u);  // size question, retry question
}

TEST_F(SetupRun, NoToTheSizeQuestionAbortsWithTooMuchData) {
  Pack();
  Serve();
  host.answer = [](const std::string& text, TMsgDlgButtons) {
    // No (7) goes to the size question alone; Cancel (2) answers whatever else might come up.
    return text.find("download size") != std::string::npos ? 7 : 2;
  };
  const auto before = test::Snapshot(install_);
  Run();
  ASSERT_TRUE(host.success.has_value());
  EXPECT_FALSE(*host.success);
  EXPECT_TRUE(LogHas("ABORT too much data"));
  // The answer ends the download handler before its closing trace line, so the missing line shows
  // that the run stopped inside that step.
  EXPECT_FALSE(LogHas("Exit DOWNLOAD_Received"));
  EXPECT_TRUE(recorder.Has("ABORT(34,0)"));
  EXPECT_EQ(test::Snapshot(install_), before);
}

TEST_F(SetupRun, ProgramListsWithEmptyEntriesAndWithoutNames) {
  Pack("a");
  Pack("b");
  Serve();
  // The list has three entries. The first message carries w 3 and l 0 for "a"; the second carries
  // w 2 and l 1 for "b", so by then the empty entry is no longer counted and "b" has moved up to
  // index 1.
  host.programs = "a,,b";
  Run();
  EXPECT_EQ(recorder.Only({"IEPROGINFO_DOWNLOAD("}),
            (std::vector<std::string>{"IEPROGINFO_DOWNLOAD(3,0)", "IEPROGINFO_DOWNLOAD(2,1)"}));
  EXPECT_EQ(Manager().ProgramCollection.Count(), 2u);
  EXPECT_TRUE(host.success.value_or(false));

  host.programs = ",";
  // A final step left over from the run before would make Ended true at once, and Run would hardly
  // wait for the new run.
  host.shown.clear();
  Run();
  // A lone comma still reaches the catalogue step and fails there for want of a name. An empty
  // string, tried next, already ends the run one step earlier, in LICENSE_END.
  EXPECT_TRUE(LogHas("ABORT in IEPROGINFO_DOWNLOAD_Received (0)"));
  host.programs = "";
  host.shown.clear();
  Run();
  EXPECT_TRUE(LogHas("ABORT in LICENSE_END_Received (0)"));
}

TEST_F(SetupRun, AnUnreachableServerAsksAgainAndRestartsTheLog) {
  // Nothing is expected to listen on port 1, so the connection is refused at once and no server
  // has to be started.
  host.ip = "http://127.0.0.1:1";
  int asked = 0;
  // The counter goes up before the comparison: the first question sees 1 and gets Yes (6), the
  // second sees 2 and gets Cancel (2). That makes two connection attempts.
  host.answer = [&](const std::string&, TMsgDlgButtons) { return ++asked < 2 ? 6 : 2; };
  Run();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(recorder.Only({"PROOF_CONNECTION("}),
            (std::vector<std::string>{"PROOF_CONNECTION(0,0)", "PROOF_CONNECTION(0,0)"}));
  EXPECT_EQ(host.questions[0], SetupText(17));
  const auto lines = LogLines();
  // Two attempts were made but one section heading is left, so the second attempt began the log
  // anew instead of adding to it.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Connection"), 1);
  EXPECT_EQ(Manager().OverallPosition, 0);
}

TEST_F(SetupRun, ADeclinedLicenceKeepsTheOldTextAndEndsTheRun) {
  Pack();
  const fs::path local = fs::path(dirs_->CommonZorDir()) / "license_eng.rtf";
  // The stored text differs from the served one, which makes the run ask for consent again.
  WriteBytes(local, "{\\rtf1 old}");
  host.acceptLicence = false;
  Serve();
  Run();
  // The new text may replace the stored one only after it was accepted; storing it before the
  // answer would fail here.
  EXPECT_EQ(test::ReadBytes(local), "{\\rtf1 old}");
  EXPECT_TRUE(recorder.Has("LICENSEDECLINED(1,0)"));
  EXPECT_FALSE(recorder.Has("LICENSE_END(1,0)"));
  EXPECT_TRUE(LogHas("LicenseDlg showmodal"));
  EXPECT_FALSE(fs::exists(install_ / "Liesmich.txt"));
  EXPECT_EQ(host.questions.back(), SetupText(18));
}

TEST_F(SetupRun, AnUnsignedLicenceIsSkippedAndTheRunGoesOn) {
  Pack();
  // Only the signature is removed and the licence container stays on the server, so the case is a
  // licence that cannot be verified and not one that is missing.
  fs::remove(www_ / "license_eng_rtf.zlf.sig");
  Serve();
  Run();
  EXPECT_TRUE(host.licences.empty());
  EXPECT_TRUE(host.success.value_or(false));
  EXPECT_FALSE(fs::exists(fs::path(dirs_->CommonZorDir()) / "license_eng.rtf"));
}

}  // namespace
}  // namespace setupcenter

namespace setupcenter {
namespace {

using test::SetupRun;
namespace fs = std::filesystem;

// A certificate authority and a server certificate for 127.0.0.1, made with openssl.
bool MakeCertificates(const fs::path& folder) {
  const std::string f = folder.string();
  // The commands make an authority, then a server key with its request, then a certificate signed
  // by that authority. The subjectAltName entry is needed because the client connects by IP
  // address and looks for that address in the certificate.
  const std::string script =
      "cd '" + f + "' && "
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key -out ca.pem "
      "-days 2 -subj '/CN=RoofPlan test CA' && "
      "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key -out server.csr "
      "-subj '/CN=127.0.0.1' && "
      "printf 'subjectAltName=IP:127.0.0.1\\n' > san.ext && "
      "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 "
      "-extfile san.ext";
  // The brackets make the redirection cover the whole chain and not just its last command. Since
  // the steps are joined by &&, the first one that fails gives a non-zero status and the result is
  // false.
  return std::system(("(" + script + ") >/dev/null 2>&1").c_str()) == 0;
}

TEST_F(SetupRun, AnAddressWithoutSchemeIsFetchedOverHttpsWithCertificateChecks) {
  Pack();
  const fs::path certs = dir_.Path() / "certs";
  fs::create_directories(certs);
  ASSERT_TRUE(MakeCertificates(certs));
  Serve((certs / "server.pem").string(), (certs / "server.key").string());
  // The address must carry no scheme, or the test would not show that the control picks https by
  // itself.
  ASSERT_EQ(host.ip.rfind("127.0.0.1:", 0), 0u);
  // Without the deployment's authority the server is not trusted.
  host.answer = [](const std::string&, TMsgDlgButtons) { return 2; };
  Run();
  ASSERT_FALSE(host.questions.empty());
  // A certificate that cannot be verified leads to the same question as a server that cannot be
  // reached.
  EXPECT_EQ(host.questions[0], SetupText(17));
  EXPECT_TRUE(fs::exists(install_) && !fs::exists(install_ / "Liesmich.txt"));
  // With it (a machine setting) the whole run goes through.
  platform::Registry::ForThisProcess().WriteString(platform::RegistryHive::LocalMachine, "Software\\Trelmar Calc",
                                                   "UpdateCAFile", (certs / "ca.pem").string());
  // Clearing the function brings back the host's default answers; the Cancel set for the first run
  // would otherwise answer the size question too. The proxy is kept, so this run also shows that
  // the setting takes effect without building a new one.
  host.answer = nullptr;
  host.questions.clear();
  Run();
  ASSERT_TRUE(host.success.has_value());
  EXPECT_TRUE(*host.success);
  EXPECT_EQ(test::ReadBytes(install_ / "Liesmich.txt"), "Demo\n");
  EXPECT_TRUE(LogHas("lURL = https://" + host.ip + "/RPUpdate.zml"));
}

// The child side of the killed run: runs an update until it is killed.
TEST(SetupRunChild, RunsUntilKilled) {
  const char* server = std::getenv("ROOFPLAN_CHILD_SERVER");
  const char* key = std::getenv("ROOFPLAN_CHILD_KEY");
  // In an ordinary run of the test program the variables are not set and the test is skipped, not
  // failed.
  if (!server || !key) GTEST_SKIP() << "runs only as the child of the killed-run test";
  test::EnsureEventLoop();
  UpdatePublicKey publicKey{};
  ASSERT_TRUE(FromHex(key, publicKey.data(), publicKey.size()));
  test::ScriptedHost host;
  host.ip = server;
  // The proxy is built directly and not through the SetupRun fixture, whose SetUp would prepare
  // source files and a licence for a run of its own.
  TDLCSetupProxy proxy(host, publicKey);
  proxy.Manager().DelayScale = 0.01;
  proxy.Execute();
  // The condition never holds, so this just runs the event loop until the parent kills the
  // process. The 60 seconds end the child if the kill does not come.
  test::RunUntil([] { return false; }, 60);
}

TEST_F(SetupRun, ARunKilledDuringTheDownloadLeavesTheInstallAsItWas) {
  Pack();
  WriteBytes(install_ / "Liesmich.txt", "old text\n");
  const auto before = test::Snapshot(install_);
  Serve();
  // The final 1 lets the fault hit one request, which the child uses up. The parent's own run at
  // the end then gets the container in full.
  server->AddFault({kContainer, tools::StaticFileServer::FaultKind::Stall, 50000, 1});
  ::setenv("ROOFPLAN_CHILD_SERVER", host.ip.c_str(), 1);
  ::setenv("ROOFPLAN_CHILD_KEY", ToHex(publicKey_.data(), publicKey_.size()).c_str(), 1);
  // The link is resolved before the fork, so the child can start the same test program by its real
  // path.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The forked copy has only the calling thread, without those of the server, so it does nothing
  // but replace itself with a fresh process. If that fails, _exit leaves without running the
  // parent's exit handlers or its remaining tests.
  if (child == 0) {
    ::execl(self.c_str(), self.c_str(), "--gtest_filter=SetupRunChild.RunsUntilKilled", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::unsetenv("ROOFPLAN_CHILD_SERVER");
  ::unsetenv("ROOFPLAN_CHILD_KEY");
  // Killed once the container is on its way.
  bool stalled = false;
  // 400 rounds of 50 milliseconds give the child about 20 seconds to ask for the container.
  for (int i = 0; i < 400 && !stalled; ++i) {
    for (const auto& r : server->Requests()) stalled = stalled || r.path == kContainer;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // This is checked only after the child was killed and waited for, so a failing test leaves no
  // process behind.
  ASSERT_TRUE(stalled);
  EXPECT_EQ(test::Snapshot(install_), before);
  // The next run starts over and installs everything.
  Run();
  // The parent creates its own proxy only in the Run above, after the child has ended, so the two
  // do not work on the folders at the same time.
  ASSERT_TRUE(host.success.has_value());
  EXPECT_TRUE(*host.success);
  EXPECT_EQ(test::ReadBytes(install_ / "Liesmich.txt"), "Demo\n");
  EXPECT_TRUE(test::ReadBytes(install_ / "lib/tool.bin") == Payload(200000));
}

}  // namespace
}  // namespace setupcenter
