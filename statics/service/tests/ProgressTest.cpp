/*
 * Checks the progress texts of each language and the exact steps that TProgress takes on its
 * window. The window tests install a factory whose RecordingWindow writes every change it receives
 * into a log, and then compare that log as a whole, so the order counts as much as the values. The
 * log belongs to the fixture because the window is already destroyed when it is read. The factory
 * stays set beyond a single test and refers to the fixture, so TearDown must restore the previous
 * one.
 */
#include "statics/service/Progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statics {
namespace {

TEST(ProgressTexts, ByLanguage) {
  struct Case {
    int32_t language;
    const char* title;
    const char* label;  // configuration 1 of 1
  } cases[] = {
      {0, "Fortschritt", "Berechne Konfiguration 1 von 1"},
      {1, "Progress", "Calculate Configuration 1 of 1"},
      {2, "Progress", "Calculate Configuration 1 de 1"},
      {3, "Progreso", "Calcular configuración 1 de 1"},
      {4, "Progressi", "Calcolare Configurazione 1 di 1"},
      {7, "", "11"},
      {-1, "", "11"},
  };
  for (const auto& c : cases) {
    // An unknown language gives empty texts and no failure. The label then consists of the two
    // numbers alone, "1" and "1", which reads "11".
    const TProgressTexts texts = GetProgressTexts(c.language);
    EXPECT_EQ(c.title, texts.Title) << c.language;
    EXPECT_EQ(c.label, ProgressLabel(texts, 1, 1)) << c.language;
  }
  // Two different numbers show which comes first; 1 of 1 cannot.
  EXPECT_EQ("Berechne Konfiguration 12 von 30", ProgressLabel(GetProgressTexts(0), 12, 30));
}

class RecordingWindow final : public platform::ProgressWindow {
 public:
  explicit RecordingWindow(std::vector<std::string>& log) : log_(log) { log_.push_back("open"); }
  ~RecordingWindow() override { log_.push_back("close"); }
  void SetCaption(const std::string& text) override { log_.push_back("caption:" + text); }
  void SetLabel(const std::string& text) override { log_.push_back("label:" + text); }
  void SetRange(int minimum, int maximum) override {
    log_.push_back("range:" + std::to_string(minimum) + "-" + std::to_string(maximum));
  }
  void SetPosition(int position) override {
    position_ = position;
    log_.push_back("position:" + std::to_string(position));
  }
  int Position() const override { return position_; }
  void ProcessMessages() override { log_.push_back("messages"); }
  void Pause(int milliseconds) override { log_.push_back("pause:" + std::to_string(milliseconds)); }

 private:
  std::vector<std::string>& log_;
  int position_ = 0;
};

class ProgressWindowSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::SetProgressFactory([this] { return std::make_unique<RecordingWindow>(log_); });
  }
  void TearDown() override { platform::SetProgressFactory(previous_); }
  std::vector<std::string> log_;
  platform::ProgressFactory previous_;
};

TEST_F(ProgressWindowSteps, LocalRunShowsAdvancesAndCloses) {
  TProgress progress(true, 0, 1);
  progress.Open();
  progress.Label(1);
  progress.Advance();
  progress.Finish();
  // Checked while progress is still in scope, so the "close" in the log comes from Finish and not
  // from the destructor.
  EXPECT_FALSE(progress.Shown());
  EXPECT_EQ((std::vector<std::string>{"open", "caption:Fortschritt", "position:0", "range:0-1",
                                      "label:Berechne Konfiguration 1 von 1", "position:1", "pause:300", "messages",
                                      "close"}),
            log_);
}

TEST_F(ProgressWindowSteps, OnlineRunShowsNothing) {
  TProgress progress(false, 0, 1);
  progress.Open();
  progress.Label(1);
  progress.Advance();
  progress.Finish();
  EXPECT_TRUE(log_.empty());
}

TEST_F(ProgressWindowSteps, ReleasingTheRunClosesTheWindow) {
  {
    // Finish is left out on purpose: leaving the scope has to close the window, as it does when an
    // exception ends a run.
    TProgress progress(true, 1, 2);
    progress.Open();
    EXPECT_TRUE(progress.Shown());
  }
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ("close", log_.back());
}

}  // namespace
}  // namespace statics
