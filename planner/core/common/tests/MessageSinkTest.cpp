// The process's message sink: the dialog's entry points reach the installed
// sink; without one the text goes to the log and the default button answers.

#include "planner/core/common/MessageSink.h"

#include <gtest/gtest.h>

#include "planner/core/common/TextMarks.h"
#include "platform/Log.h"

namespace planner {
namespace {

// Keeps a copy of each message and answers No. The path without a sink answers Yes or OK in the
// test below, so a returned No shows that the sink's own answer came back to the caller.
class Recorder final : public MessageSink {
 public:
  int ShowMessage(const Message& message) override {
    seen.push_back(message);
    return answer;
  }
  std::vector<Message> seen;
  int answer = kResultNo;
};

TEST(MessageSinkTest, EntryPointsReachTheInstalledSink) {
  Recorder recorder;
  MessageSink* before = SetMessageSink(&recorder);
  EXPECT_EQ(ShowMessageDialog("Text", kMessageConfirmation, kButtonsYesNo), kResultNo);
  EXPECT_EQ(ShowMessageDialogEx("Kopf", "Text", kMessageError, kButtonsOK), kResultNo);
  // An empty button mask still reaches the sink.
  EXPECT_EQ(ExecuteMessageDialog("Titel", "", "T", kMessagePlain, 0), kResultNo);
  // Taken out before the ASSERT, which could leave the test early with a pointer to the local
  // recorder still installed.
  SetMessageSink(before);
  ASSERT_EQ(recorder.seen.size(), 3u);
  EXPECT_EQ(recorder.seen[0].Instruction, "");
  EXPECT_EQ(recorder.seen[0].Buttons, kButtonsYesNo);
  EXPECT_EQ(recorder.seen[1].Instruction, "Kopf");
  EXPECT_EQ(recorder.seen[1].Kind, platform::DialogType::Error);
  EXPECT_EQ(recorder.seen[2].Caption, "Titel");
}

TEST(MessageSinkTest, WithoutASinkTheTextIsLoggedAndTheDefaultAnswers) {
  std::vector<std::string> lines;
  platform::LogSink before = platform::SetLogSink([&](const std::string& line) { lines.push_back(line); });
  // Relies on no sink being installed at this point.
  EXPECT_EQ(ShowMessageDialog("Speichern?", kMessageConfirmation, kButtonsYesNoCancel), kResultYes);
  EXPECT_EQ(ShowMessageDialog("Fertig", kMessageInformation, kButtonsOK | kButtonCancel), kResultOK);
  // The log sink refers to the local lines and must be gone before they are.
  platform::SetLogSink(before);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Speichern?"), std::string::npos);
}

TEST(MessageSinkTest, ButtonResultsAndDefaults) {
  // Pairs of a button's bit index, not its mask, and its result. The results do not follow the bit
  // order: bit 2 gives 1 and bit 10 gives -1.
  const std::pair<unsigned, int> results[] = {{0, 6}, {1, 7}, {2, 1}, {3, 2}, {4, 3}, {5, 4},
                                              {6, 5}, {7, 8}, {8, 9}, {9, 10}, {10, -1}, {11, 11}};
  for (const auto& [bit, result] : results) EXPECT_EQ(ButtonResult(bit), result) << bit;
  // The default need not be an affirmative button: No comes before Cancel here, and an empty mask
  // gives Cancel.
  EXPECT_EQ(DefaultAnswer(kButtonNo | kButtonCancel), kResultNo);
  EXPECT_EQ(DefaultAnswer(0), kResultCancel);
}

TEST(TextMarksTest, MarksAreReplacedAsTextNeverFormatted) {
  EXPECT_EQ(SubstituteMarks("Die Datei >%S< fehlt", {"a.vxp"}), "Die Datei >a.vxp< fehlt");
  EXPECT_EQ(SubstituteMarks("%d von %f", {"3", "4,5"}), "3 von 4,5");
  // Values are taken literally: a mark inside a value is not expanded again.
  EXPECT_EQ(SubstituteMarks("%s und %s", {"%s", "x"}), "%s und x");
  // Marks beyond the values, unknown marks and "%%".
  EXPECT_EQ(SubstituteMarks("%s %s %n 100%%", {"a"}), "a %s %n 100%");
  // A "%" at the very end has no letter after it and stays.
  EXPECT_EQ(SubstituteMarks("Ende %", {}), "Ende %");
}

}  // namespace
}  // namespace planner
