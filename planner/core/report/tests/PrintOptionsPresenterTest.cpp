// The print options headless: the dialog opens with the project's values (an
// unknown paper name on A4), and OK changes the project and the registry only
// where the choice asks for it.

#include <gtest/gtest.h>

#include "objectstore/ProjectDataList.h"
#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/PrintOptionsPresenter.h"
#include "planner/core/shell/StartParameters.h"
#include "planner/core/shell/tests/ShellTestSupport.h"

namespace planner::report {
namespace {

using platform::RegistryHive;

// Holds one project and one temporary registry per test. Changes to the project are checked
// through Info and PaperName, changes to the stored defaults through RegistryHasDefaults, so a
// test can tell which of the two places OK wrote to.
class PrintOptionsTest : public ::testing::Test {
 protected:
  PrintOptionsTest() { test::FillDictionary(true, 0); }
  ~PrintOptionsTest() override { LangList().Clear(); }

  TUniversalObject* Info() { return project.GetProjectInfos(); }
  // The name is set after creation, so a test can combine any text, even an empty one, with any
  // size. The paper object stays owned here and is freed on return.
  void SetPaper(const std::string& name, int32_t width, int32_t height) {
    const std::unique_ptr<TUniversalObject> paper = TPaperSize::Create({"A4", width, height});
    TPaperSize::SetName(paper.get(), name);
    SetPaperSizeConstruction(Info(), paper.get());
  }
  std::string PaperName() { return TPaperSize::GetName(GetPaperSizeConstruction(Info())); }
  // Asks whether the values exist and not what they hold, so a stored 0 for the long printout
  // counts as written too.
  bool RegistryHasDefaults() const {
    return temp.registry.ReadValue(RegistryHive::CurrentUser, kSettingsKey, "PrintLangausdruck").has_value() ||
           temp.registry.ReadValue(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction").has_value();
  }

  TProjectData project;
  test::TempRegistry temp;
};

TEST_F(PrintOptionsTest, OpensWithTheProjectsPaperAndAnyOtherNameOnA4) {
  // The index follows the dialog's order from A4 up to A0. Names must match exactly: a3 in lower
  // case falls back to index 0. The size of 100 by 100 fits none of the names and has no
  // influence.
  const std::pair<const char*, int> cases[] = {{"A4", 0}, {"A3", 1}, {"A2", 2}, {"A1", 3}, {"A0", 4},
                                               {"A5", 0}, {"a3", 0}, {"Letter", 0}, {"", 0}};
  for (const auto& [name, index] : cases) {
    SetPaper(name, 100, 100);
    EXPECT_EQ(PrintOptionsForProject(Info()).paperIndex, index) << name;
  }
  TProjectData fresh;  // no paper child at all
  EXPECT_EQ(PrintOptionsForProject(fresh.GetProjectInfos()).paperIndex, 0);
  EXPECT_FALSE(PrintOptionsForProject(Info()).longPrintout);
  SetLangausdruck(Info(), true);
  EXPECT_TRUE(PrintOptionsForProject(Info()).longPrintout);
  EXPECT_FALSE(PrintOptionsForProject(Info()).saveAsDefault);
}

TEST_F(PrintOptionsTest, OkWithoutChangesWritesAndRebuildsNothing) {
  SetPaper("A3", 297, 420);
  SetLangausdruck(Info(), true);
  // The choice is the one the dialog opened with, as if the user pressed OK at once.
  const PrintOptionsOutcome outcome = ApplyPrintOptions(Info(), PrintOptionsForProject(Info()), temp.registry);
  EXPECT_FALSE(outcome.Rebuild());
  EXPECT_FALSE(RegistryHasDefaults());
  EXPECT_EQ(PaperName(), "A3");
  EXPECT_TRUE(GetLangausdruck(Info()));
}

TEST_F(PrintOptionsTest, SaveAsDefaultWritesBothValuesEvenWithoutChanges) {
  SetPaper("A1", 594, 841);
  PrintOptionsChoice choice = PrintOptionsForProject(Info());
  choice.saveAsDefault = true;
  for (bool longPrintout : {true, false}) {
    SetLangausdruck(Info(), longPrintout);
    // Kept equal to the project's flag, so Rebuild stays false and the registry values can come
    // only from saveAsDefault.
    choice.longPrintout = longPrintout;
    EXPECT_FALSE(ApplyPrintOptions(Info(), choice, temp.registry).Rebuild());
    EXPECT_EQ(temp.registry.ReadInteger(RegistryHive::CurrentUser, kSettingsKey, "PrintLangausdruck"),
              longPrintout ? 1 : 0);
    EXPECT_EQ(temp.registry.ReadString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction"), "A1");
  }
  // What the main window reads for the next new project.
  EXPECT_EQ(TPaperSize::GetPaperHeight(ReadPaperSizeConstruction(temp.registry).get()), 841);

  choice.paperIndex.reset();  // no entry selected: only the flag is stored
  choice.longPrintout = true;
  SetLangausdruck(Info(), true);
  // A2 differs from the project's A1, so writing the project's paper in place of the missing
  // selection would be noticed.
  temp.registry.WriteString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction", "A2");
  ApplyPrintOptions(Info(), choice, temp.registry);
  EXPECT_EQ(temp.registry.ReadString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction"), "A2");
}

TEST_F(PrintOptionsTest, AChangedChoiceGoesIntoTheProjectOnly) {
  struct Case {
    bool longPrintout;
    int paperIndex;
    bool longChanged, paperChanged;
    const char* name;
    int32_t width, height;
  };
  // Each case starts from A4 and the short printout. Index 0 is A4 again and so counts as no paper
  // change, while index 4 brings the name A0 together with its size of 841 by 1189.
  const Case cases[] = {
      {true, 0, true, false, "A4", 210, 297},
      {false, 4, false, true, "A0", 841, 1189},
      {true, 1, true, true, "A3", 297, 420},
  };
  for (const Case& c : cases) {
    // Every case works on the same project, so the previous case's result has to be overwritten
    // first.
    SetPaper("A4", 210, 297);
    SetLangausdruck(Info(), false);
    const PrintOptionsOutcome outcome = ApplyPrintOptions(Info(), {c.longPrintout, false, c.paperIndex}, temp.registry);
    EXPECT_EQ(outcome.longPrintoutChanged, c.longChanged) << c.name;
    EXPECT_EQ(outcome.paperChanged, c.paperChanged) << c.name;
    EXPECT_TRUE(outcome.Rebuild());
    EXPECT_EQ(GetLangausdruck(Info()), c.longPrintout);
    TUniversalObject* paper = GetPaperSizeConstruction(Info());
    EXPECT_EQ(TPaperSize::GetName(paper), c.name);
    EXPECT_EQ(TPaperSize::GetPaperWidth(paper), c.width);
    EXPECT_EQ(TPaperSize::GetPaperHeight(paper), c.height);
    // A replaced paper must still carry the key of the paper child.
    EXPECT_EQ(paper->Key, kPaperSizeObjectId);
  }
  // All cases passed false for saveAsDefault, so none of them may have left a default behind.
  EXPECT_FALSE(RegistryHasDefaults());
}

TEST_F(PrintOptionsTest, AnUnknownPaperConfirmedAsA4BecomesA4) {
  SetPaper("Letter", 216, 279);
  // Letter opens on index 0, so confirming without a selection still differs from the stored name.
  // That counts as a paper change, and the width goes from 216 to 210 along with the name.
  const PrintOptionsOutcome outcome = ApplyPrintOptions(Info(), PrintOptionsForProject(Info()), temp.registry);
  EXPECT_TRUE(outcome.paperChanged);
  EXPECT_EQ(PaperName(), "A4");
  EXPECT_EQ(TPaperSize::GetPaperWidth(GetPaperSizeConstruction(Info())), 210);
}

TEST_F(PrintOptionsTest, FixedGermanTextsBesideTheDictionarysOnes) {
  // With the English dictionary only the cancel text among these four is translated; the caption,
  // the default header and the save option stay German.
  test::FillDictionary(true, 1);
  const PrintOptionsTexts t = PrintOptionsCaptions();
  EXPECT_EQ(t.caption, "Optionen");
  EXPECT_EQ(t.saveAsDefault, "als zukünftigen Standard speichern");
  EXPECT_EQ(t.defaultHeader, "Standard");
  EXPECT_EQ(t.cancel, "Cancel");
  test::FillDictionary(true, 0);
  EXPECT_EQ(PrintOptionsCaptions().paperHeader, "Papiergröße der Konstruktionsansicht");
  EXPECT_EQ(PrintOptionsCaptions().longPrintout, "Langausdruck");
}

}  // namespace
}  // namespace planner::report
