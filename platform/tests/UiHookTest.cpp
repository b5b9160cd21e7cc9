/*
 * Exercises the replaceable hooks for messages, progress windows and log lines. Each hook is
 * process-wide: a setter installs a callback, an empty handler or factory brings back the headless
 * behaviour, and a failing callback must not throw into the caller. Tests that install a handler
 * or factory therefore remove it before they end, because others start from the headless default.
 * The hooks are observed through CapturedLog, captured local vectors and a journalling window.
 */
#include "platform/UiHook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>
#include <vector>

#include "TestSupport.h"

namespace platform {
namespace {

using test::CapturedLog;

// The table fixes a precedence, not the order of the bits: OK beats Yes, No and Cancel, Yes beats
// No, and No beats Cancel. Cancel in turn beats Retry, so Retry with Cancel gives Cancel, while
// Retry with Ignore gives Retry. A mask of 0 or one with only an unknown bit falls back to OK.
TEST(UiHookTest, DefaultButtonByTable) {
  const std::vector<std::pair<unsigned, int>> cases{
      {0, ResultOK},
      {ButtonOK, ResultOK},
      {ButtonOK | ButtonCancel, ResultOK},
      {ButtonYes | ButtonNo | ButtonOK, ResultOK},
      {ButtonYes | ButtonNo, ResultYes},
      {ButtonYes | ButtonNo | ButtonCancel, ResultYes},
      {ButtonNo | ButtonCancel, ResultNo},
      {ButtonCancel, ResultCancel},
      {ButtonAbort | ButtonRetry | ButtonIgnore, ResultAbort},
      {ButtonRetry | ButtonCancel, ResultCancel},
      {ButtonRetry | ButtonIgnore, ResultRetry},
      {ButtonIgnore, ResultIgnore},
      {1u << 12, ResultOK},  // no known button
  };
  for (const auto& [buttons, result] : cases) EXPECT_EQ(DefaultResultFor(buttons), result) << buttons;
}

// Without a handler nobody can be asked, so each message becomes one log line with a prefix for
// its dialog type, and the answer is the one DefaultResultFor gives for the same buttons.
TEST(UiHookTest, HeadlessDefaultLogsAndAnswersTheDefaultButton) {
  CapturedLog log;
  EXPECT_EQ(ShowUserMessage("Die Datei >x< wurde nicht gefunden!", DialogType::Warning, ButtonOK), ResultOK);
  EXPECT_EQ(ShowUserMessage("Speichern?", DialogType::Confirmation, ButtonYes | ButtonNo | ButtonCancel), ResultYes);
  EXPECT_EQ(ShowUserMessage("Fehler", DialogType::Error, ButtonAbort | ButtonRetry), ResultAbort);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[warning] Die Datei >x< wurde nicht gefunden!",
                                                    "[question] Speichern?", "[error] Fehler"}));
}

TEST(UiHookTest, InstalledHandlerAnswersUntilRemoved) {
  std::vector<std::tuple<std::string, DialogType, unsigned, int>> calls;
  const MessageHandler previous = SetMessageHandler([&](const std::string& text, DialogType type, unsigned buttons,
                                                         int helpContext) {
    calls.emplace_back(text, type, buttons, helpContext);
    // Differs on purpose from the headless answer for Yes and No, which is Yes, so the result
    // proves that the handler was asked.
    return ResultNo;
  });
  EXPECT_FALSE(previous);  // the headless default is no handler
  EXPECT_EQ(ShowUserMessage("Frage", DialogType::Confirmation, ButtonYes | ButtonNo, 17), ResultNo);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_tuple(std::string("Frage"), DialogType::Confirmation, ButtonYes | ButtonNo, 17));

  // Setting an empty handler removes the current one and hands it back, as the check on mine
  // shows.
  const MessageHandler mine = SetMessageHandler({});
  EXPECT_TRUE(mine);
  CapturedLog log;
  EXPECT_EQ(ShowUserMessage("Frage", DialogType::Confirmation, ButtonYes | ButtonNo), ResultYes);
  // Still the one call from before: the second question went to the log instead.
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The exception is swallowed and the caller gets ResultNone, not the default button, so a failed
// dialog cannot pass for a given answer.
TEST(UiHookTest, HandlerThatThrowsGivesNoResult) {
  SetMessageHandler([](const std::string&, DialogType, unsigned, int) -> int { throw std::runtime_error("broken"); });
  EXPECT_EQ(ShowUserMessage("x", DialogType::Information, ButtonOK), ResultNone);
  // Needed for the other tests: InstalledHandlerAnswersUntilRemoved expects to find no handler at
  // the start.
  SetMessageHandler({});
}

// A window that writes what it is told into a shared journal.
class JournalWindow final : public ProgressWindow {
 public:
  explicit JournalWindow(std::vector<std::string>& journal) : journal_(journal) {}
  // Makes the moment of destruction visible in the journal. The journal is held by reference and
  // must outlive the window.
  ~JournalWindow() override { journal_.push_back("closed"); }
  void SetCaption(const std::string& text) override { journal_.push_back("caption " + text); }
  void SetLabel(const std::string& text) override { journal_.push_back("label " + text); }
  void SetRange(int minimum, int maximum) override {
    journal_.push_back("range " + std::to_string(minimum) + ".." + std::to_string(maximum));
  }
  // Stored but not journalled, so position changes do not appear in the expected lists.
  void SetPosition(int position) override { position_ = position; }
  int Position() const override { return position_; }
  void ProcessMessages() override { journal_.push_back("messages"); }
  void Pause(int milliseconds) override { journal_.push_back("pause " + std::to_string(milliseconds)); }

 private:
  std::vector<std::string>& journal_;
  int position_ = 0;
};

TEST(ProgressWindowTest, HeadlessWindowKeepsItsPositionAndNeverWaits) {
  std::unique_ptr<ProgressWindow> window = OpenProgressWindow();
  ASSERT_TRUE(window);
  window->SetRange(0, 3);
  window->SetPosition(2);
  EXPECT_EQ(2, window->Position());
  // A headless window that honoured the pause would block for weeks: the
  // test would never end.
  window->Pause(std::numeric_limits<int>::max());
  EXPECT_EQ(2, window->Position());
}

TEST(ProgressWindowTest, InstalledFactoryMakesTheWindowUntilRemoved) {
  std::vector<std::string> journal;
  // The factory refers to the local journal, so it must be removed before this test returns.
  SetProgressFactory([&journal] { return std::make_unique<JournalWindow>(journal); });
  {
    std::unique_ptr<ProgressWindow> window = OpenProgressWindow();
    window->SetCaption("Fortschritt");
    window->SetRange(0, 1);
    window->Pause(300);
  }
  // Compared after the inner block, whose end destroys the window and adds "closed".
  EXPECT_EQ((std::vector<std::string>{"caption Fortschritt", "range 0..1", "pause 300", "closed"}), journal);
  SetProgressFactory({});
  journal.clear();
  // With the factory still installed, this temporary window would leave "caption x" and "closed"
  // in the journal.
  OpenProgressWindow()->SetCaption("x");
  EXPECT_TRUE(journal.empty());
}

// Covers both ways to fail, a factory that throws and one that returns null. Either way callers
// get a usable window and need no null check.
TEST(ProgressWindowTest, FactoryThatFailsGivesTheHeadlessWindow) {
  SetProgressFactory([]() -> std::unique_ptr<ProgressWindow> { throw std::runtime_error("no display"); });
  EXPECT_TRUE(OpenProgressWindow());
  SetProgressFactory([] { return std::unique_ptr<ProgressWindow>(); });
  EXPECT_TRUE(OpenProgressWindow());
  SetProgressFactory({});
}

// Four threads write 100 lines each, from "0:0" to "3:99", all different. 400 lines without a
// duplicate therefore mean that none was lost or delivered twice; their order across threads is
// left open.
TEST(LogTest, SinkReceivesEveryLineFromEveryThread) {
  CapturedLog log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) LogLine(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 400u);
  // Sorting puts equal lines side by side, where adjacent_find can see them.
  std::sort(lines.begin(), lines.end());
  EXPECT_TRUE(std::adjacent_find(lines.begin(), lines.end()) == lines.end());
}

TEST(LogTest, SinkThatThrowsIsSwallowedAndSinksNest) {
  CapturedLog outer;
  // Displaces the sink of outer and returns it, so "lost" reaches neither; putting it back lets
  // "kept" through.
  const LogSink previous = SetLogSink([](const std::string&) { throw std::runtime_error("full"); });
  EXPECT_NO_THROW(LogLine("lost"));
  SetLogSink(previous);
  LogLine("kept");
  EXPECT_EQ(outer.Lines(), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace platform
