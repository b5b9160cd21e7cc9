// A host's hooks reach the server libraries it loads: the platform exists
// once per process, so the message handler and the progress-window factory
// that this test program installs are the ones a server created through
// CoCreateInstance calls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/UiHook.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/Dispatch.h"
#include "platform/com/tests/testserver/TestCalc.h"
#include "testing/com/ComTestSupport.h"

namespace platform::com {
namespace {

struct ShownMessage {
  std::string text;
  DialogType type;
  unsigned buttons;
};

// Records what the server asks and shows, and restores the headless
// defaults when the test ends.
class HostHooksTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(comtest::RegisterTestServer()); }
  void TearDown() override {
    SetMessageHandler({});
    SetProgressFactory({});
  }

  testsupport::HermeticRoot root;
};

TEST_F(HostHooksTest, TheServersQuestionArrivesInTheHostsHandlerAndGetsItsAnswer) {
  std::vector<ShownMessage> shown;
  SetMessageHandler([&](const std::string& text, DialogType type, unsigned buttons, int) {
    shown.push_back({text, type, buttons});
    return static_cast<int>(ResultNo);
  });

  ComPtr<IDispatch> calc = CreateComObject<IDispatch>(testserver::kCalcClsid);
  const CallResult answer = InvokeByName(*calc, "Ask", {Variant("Dachneigung über 60°: fortfahren?")});

  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Dachneigung über 60°: fortfahren?");
  EXPECT_EQ(shown[0].type, DialogType::Confirmation);
  EXPECT_EQ(shown[0].buttons, ButtonYes | ButtonNo);
  // The headless default would have answered Yes.
  EXPECT_EQ(answer.result, Variant(static_cast<int>(ResultNo)));
}

class RecordingProgressWindow final : public ProgressWindow {
 public:
  explicit RecordingProgressWindow(std::vector<std::string>& log) : log_(log) { log_.push_back("open"); }
  ~RecordingProgressWindow() override { log_.push_back("close"); }
  void SetCaption(const std::string& text) override { log_.push_back("caption " + text); }
  void SetLabel(const std::string& text) override { log_.push_back("label " + text); }
  void SetRange(int minimum, int maximum) override {
    log_.push_back("range " + std::to_string(minimum) + ".." + std::to_string(maximum));
  }
  void SetPosition(int position) override {
    position_ = position;
    log_.push_back("position " + std::to_string(position));
  }
  int Position() const override { return position_; }
  void ProcessMessages() override {}
  void Pause(int) override {}

 private:
  std::vector<std::string>& log_;
  int position_ = 0;
};

TEST_F(HostHooksTest, TheServersProgressWindowComesFromTheHostsFactory) {
  std::vector<std::string> log;
  SetProgressFactory([&] { return std::make_unique<RecordingProgressWindow>(log); });

  ComPtr<IDispatch> calc = CreateComObject<IDispatch>(testserver::kCalcClsid);
  const CallResult shown = InvokeByName(*calc, "ShowProgress", {Variant("Berechnung"), Variant(2)});

  EXPECT_EQ(shown.result, Variant(2));
  const std::vector<std::string> expected{"open", "caption Berechnung", "range 0..2", "position 1", "position 2",
                                          "close"};
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace platform::com
