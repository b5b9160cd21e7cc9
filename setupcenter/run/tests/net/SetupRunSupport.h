/*
 * Drives a complete update inside the test process. SetUp writes the source files and the signed
 * licence; a test then packs a release, calls Serve, which starts the server and puts its address
 * into host.ip, and calls Run. Run starts the manager and turns the event loop while the manager
 * asks the scripted host and posts messages, which the recorder receives through a switch of its
 * own. The address must be set before Run, by Serve or by the test. The proxy is created on first
 * use and kept, so a second Run continues with the same manager.
 */
#pragma once
// A whole setup run against an update tree served on loopback: a scripted
// host answers the questions, records the step forms, the status texts and
// the order of the named messages.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "setupcenter/core/SetupLang.h"
#include "setupcenter/core/tests/UpdateRunSupport.h"
#include "setupcenter/run/DLCSetupProxy.h"
#include "setupcenter/run/tests/net/NetTestSupport.h"
#include "setupcenter/tools/StaticFileServer.h"

namespace setupcenter::test {

class ScriptedHost : public ISetupRunHost {
 public:
  std::string ip, programs = "RPUpdate", details;
  std::vector<std::string> questions;
  std::vector<TSetupStep> shown;
  std::vector<std::string> statuses;
  std::vector<std::string> licences;
  std::optional<bool> success;
  bool acceptLicence = true;
  int overall = 0;
  // The answer to a question; the default presses Yes, else OK, else Abort, else Cancel.
  std::function<int(const std::string& text, TMsgDlgButtons buttons)> answer;

  std::string IPAddress() override { return ip; }
  std::string Programs() override { return programs; }
  std::string Details() override { return details; }
  // The question is stored before it is answered, so it is on record whichever answer is given.
  // The results are the usual dialog codes: 1 OK, 2 Cancel, 3 Abort and 6 Yes.
  int Ask(const std::string& text, TMsgDlgType, TMsgDlgButtons buttons) override {
    questions.push_back(text);
    if (answer) return answer(text, buttons);
    if (Has(buttons, TMsgDlgBtn::mbYes)) return 6;
    if (Has(buttons, TMsgDlgBtn::mbOK)) return 1;
    if (Has(buttons, TMsgDlgBtn::mbAbort)) return 3;
    return 2;
  }
  void ShowStepForm(TSetupStep step) override { shown.push_back(step); }
  void SetSuccess(bool value) override { success = value; }
  bool AskLicence(const std::string& file) override {
    // The text is read while the question is open, so the record holds what the file contained at
    // that moment.
    licences.push_back(ReadBytes(file));
    return acceptLicence;
  }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
  void SetOverallProgress(int percent) override { overall = percent; }
  void StatusText(const std::string& text) override { statuses.push_back(text); }

  // Only the last step counts, so a test that runs twice has to empty the list in between.
  bool Ended() const { return !shown.empty() && shown.back() == TSetupStep::Final; }
};

// Records every named message of the process in order, "NAME(w,l)".
class MessageRecorder {
 public:
  // The handlers keep a pointer to this object, so it must stay where it was built. Loaded comes
  // after the names are added, because a switch gets messages only once it is loaded.
  MessageRecorder() {
    for (const auto& name : SetupMessageNames())
      sw.AddMessage(name, [this, name](TMsgSwitchItem&, std::int32_t w, std::int32_t l, std::int32_t&) {
        // Five characters are cut off, the length of "VURE_", so VURE_ABORT with 34 and 0 is
        // stored as "ABORT(34,0)".
        messages.push_back(name.substr(5) + "(" + std::to_string(w) + "," + std::to_string(l) + ")");
      });
    sw.Loaded();
  }
  // The recorded messages whose name starts with one of `prefixes`.
  std::vector<std::string> Only(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> out;
    for (const auto& m : messages)
      for (const auto& p : prefixes)
        if (m.rfind(p, 0) == 0) {
          out.push_back(m);
          // Leaving the inner loop keeps a message that fits two prefixes from being listed twice.
          break;
        }
    return out;
  }
  bool Has(const std::string& message) const {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  }
  std::vector<std::string> messages;
  // Declared after the list, the switch is destroyed before it, so its handlers do not outlive the
  // strings they write to.
  TMsgSwitch sw;
};

class SetupRun : public UpdateRun {
 public:
  void SetUp() override {
    UpdateRun::SetUp();
    EnsureEventLoop();
    SetupLanguage().SetLanguage(1);
    Source("Liesmich.txt", "Demo\n");
    Source("data/cmodule.cdb", std::string(50000, 'm'));
    Source("lib/tool.bin", Payload(200000));
    WriteBytes(dir_.Path() / "licence.rtf", "{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0 Licence \\'e4 text\\par}");
    fs::create_directories(www_);
    fs::create_directories(dirs_->CommonZorDir());
    std::string error;
    ASSERT_TRUE(PackSignedFile(dir_.Path() / "licence.rtf", www_ / "license_eng_rtf.zlf", secretKey_, error)) << error;
    WriteBytes(www_ / "dummy.htm", "<html></html>");
  }
  void TearDown() override {
    // The proxy goes first, while the host it refers to and the server it may still be loading
    // from exist.
    proxy.reset();
    if (server) server->Stop();
  }

  // Bytes that do not compress, so the container is as large as the file.
  static std::string Payload(std::size_t n) {
    std::string s(n, '\0');
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < n; ++i) {
      // The fixed start value makes each call return the same bytes, so a test can compare an
      // installed file with a new Payload of the same length. The top byte is used because the low
      // bits of such a generator repeat after a short cycle.
      x = x * 1103515245u + 12345u;
      s[i] = char(x >> 24);
    }
    return s;
  }

  void Serve(const std::string& certificate = {}, const std::string& key = {}) {
    server = std::make_unique<tools::StaticFileServer>(www_, certificate, key);
    ASSERT_TRUE(server->Start());
    // Without a certificate the address is the full base URL; with one it is just host and port,
    // which leaves the choice of scheme to the control.
    host.ip = certificate.empty() ? server->BaseURL() : "127.0.0.1:" + std::to_string(server->Port());
  }

  TDLSetupManager& Manager() {
    if (!proxy) {
      proxy = std::make_unique<TDLCSetupProxy>(host, publicKey_);
      proxy->Manager().DelayScale = 0.01;
    }
    return proxy->Manager();
  }

  // Runs until the final form shows or nothing happened for `quiet` seconds.
  void Run(double seconds = 30) {
    Manager().Execute();
    // The count starts at 0, so messages left from an earlier run count as news in the first round
    // and merely restart the quiet time.
    std::size_t seen = 0;
    auto last = std::chrono::steady_clock::now();
    RunUntil(
        [&] {
          if (host.Ended()) return true;
          if (recorder.messages.size() != seen) {
            seen = recorder.messages.size();
            last = std::chrono::steady_clock::now();
          }
          // A slow transfer may post nothing for a while, so silence ends the wait only when none
          // of the three downloaders is running.
          return Manager().IEDownload.RunningCount() == 0 && Manager().IEProgInfo.RunningCount() == 0 &&
                 Manager().IEConnection.RunningCount() == 0 &&
                 std::chrono::steady_clock::now() - last > std::chrono::milliseconds(1500);
        },
        seconds);
    // Let the last posted messages arrive.
    RunUntil([] { return false; }, 0.1);
  }

  std::string Log() { return ReadBytes(dirs_->LogFile()); }
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::istringstream in(Log());
    for (std::string line; std::getline(in, line);) {
      // A line that ends in a carriage return and a line feed keeps the former after getline, and
      // the exact comparisons would fail on it.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  bool LogHas(const std::string& line) {
    const auto lines = LogLines();
    // The whole line must match, not a part of it, so a test has to give the complete text.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  ScriptedHost host;
  MessageRecorder recorder;
  std::unique_ptr<tools::StaticFileServer> server;
  std::unique_ptr<TDLCSetupProxy> proxy;
};

}  // namespace setupcenter::test
