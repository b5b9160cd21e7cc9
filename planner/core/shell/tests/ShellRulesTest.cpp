// The message dialog's and the bevel panel's rules, the number field's rules,
// the version marker, the rows and columns of the information line and the
// house extras the quick edits use.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "planner/core/common/NumericEditRules.h"
#include "planner/core/common/Version.h"
#include "planner/core/house/HausExtras.h"
#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/DialogLayout.h"
#include "planner/core/shell/InfoLine.h"
#include "planner/core/shell/StartParameters.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "platform/Locale.h"
#include "platform/com/ComRegistration.h"
#include "statics/model/HausParameterList.h"

namespace planner {
namespace {

// Checks pure rule functions directly: each test builds a settings struct, a table of cases or a
// fresh project, calls the function and compares the result, without starting a main window. Tests
// that compare German wording or decimal commas run on this fixture, which swaps two pieces of
// process-wide state, the current locale and the language list, and puts them back afterwards. The
// geometry, version, row and column, house and paper tests use plain TEST because their
// expectations hold no translated text. Several tests change one object step by step, so their
// later expectations depend on the earlier lines.
class GermanTexts : public ::testing::Test {
 protected:
  // SetCurrentLocale hands back the locale it replaces, so one call both switches to German and
  // saves what the destructor must restore.
  GermanTexts() : previous_(platform::SetCurrentLocale(platform::GermanLocale())) { test::FillDictionary(true, 0); }
  ~GermanTexts() override {
    // The list outlives the fixture; left filled, it would carry German texts into later tests of
    // the same process.
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }
  platform::LocaleSettings previous_;
};

using DialogRulesTest = GermanTexts;

TEST_F(DialogRulesTest, ConfirmationWithYesAndNo) {
  EXPECT_EQ(DialogCaption("", kMessageConfirmation), "Bestätigung");
  const std::vector<DialogButton> buttons = DialogButtons(kButtonsYesNo);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].caption, "&Ja");
  EXPECT_EQ(buttons[0].result, 6);
  EXPECT_EQ(buttons[1].caption, "&Nein");
  EXPECT_EQ(buttons[1].result, 7);
  // The result is a bit position, not a mask or a dialog result: yes is bit 0, while pressing it
  // returns 6.
  EXPECT_EQ(DialogDefaultBit(kButtonsYesNo), 0);  // no OK: yes has the focus
}

TEST_F(DialogRulesTest, CaptionsButtonsAndFocusByTable) {
  EXPECT_EQ(DialogCaption("", kMessageWarning), "Warnung");
  EXPECT_EQ(DialogCaption("", kMessageError), "Fehler");
  EXPECT_EQ(DialogCaption("", kMessageInformation), "Information");
  EXPECT_EQ(DialogCaption("", kMessagePlain), "");
  EXPECT_EQ(DialogCaption("Druckvorschau", kMessagePlain), "Druckvorschau");
  std::vector<std::string> captions;
  for (const DialogButton& b : DialogButtons(kButtonsYesNoCancel)) captions.push_back(b.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"&Ja", "&Nein", "Abbrechen"}));
  // OK wins over yes when both are present, giving bit 2 instead of 0.
  EXPECT_EQ(DialogDefaultBit(kButtonsYesNoCancel | kButtonOK), 2);
  EXPECT_EQ(DialogDefaultBit(kButtonRetry | kButtonAbort), 5);
  // Cancel alone yields -1: no button is preselected, so a caller must handle the negative value
  // before shifting by it.
  EXPECT_EQ(DialogDefaultBit(kButtonCancel), -1);
  // A bit without a known caption still produces a button, with an empty caption and its own bit
  // number as the result.
  const std::vector<DialogButton> eleven = DialogButtons(1u << 11);
  ASSERT_EQ(eleven.size(), 1u);
  EXPECT_EQ(eleven[0].caption, "");
  EXPECT_EQ(eleven[0].result, 11);
}

// The text block is lines x (absolute font height + 4) + 22, and 47 is added below it. Five lines
// at 12 give 5 x 16 + 22 = 102, above 54, so nothing is raised or shifted. The one-line shift is
// half the shortfall, (54 - 38) / 2 = 8. The 39 for progress comes on top of the raised 54;
// counted earlier, 38 + 39 = 77 would need no raising. The plain kind skips the minimum height but
// keeps the shifted top margin.
TEST(DialogGeometryTest, HeightFollowsTheTextAndNeverFallsBelowTheIcon) {
  struct Case {
    const char* what;
    DialogMeasure measure;
    int height, memoTop, memoLeft;
  };
  // One line of a 12-pixel font: 16 + 22 = 38 < 54: shifted by 8, raised to 54.
  const Case cases[] = {
      {"one line", {true, false, 0, 1, 12, false}, 54 + 47, 11 + 8, 0},
      {"with instruction", {true, true, 20, 1, 12, false}, 35 + 38 + 47, 11, 0},
      {"five lines", {true, false, 0, 5, 12, false}, 80 + 22 + 47, 11, 0},
      {"plain kind", {false, false, 0, 1, 12, false}, 38 + 47, 19, 11},
      {"progress", {true, false, 0, 1, 12, true}, 54 + 39 + 47, 19, 0},
      {"negative font height", {true, false, 0, 10, -13, false}, 170 + 22 + 47, 11, 0},
  };
  for (const Case& c : cases) {
    const DialogGeometry g = ComputeDialogGeometry(c.measure);
    EXPECT_EQ(g.clientHeight, c.height) << c.what;
    EXPECT_EQ(g.memoTopMargin, c.memoTop) << c.what;
    EXPECT_EQ(g.memoLeftMargin, c.memoLeft) << c.what;
  }
}

// The sign of the font height is ignored and 4 is added: 13 gives 17, -12 gives 16. At 17 the
// margins differ by one pixel, 8 above and 7 below; at 16 both are 7.
TEST(BevelGeometryTest, ByFontHeight) {
  const BevelGeometry b13 = ComputeBevelGeometry(13);
  EXPECT_EQ(b13.height, 17);
  EXPECT_EQ(b13.top, 8);
  EXPECT_EQ(b13.bottom, 7);
  EXPECT_EQ(b13.left, 6);
  const BevelGeometry b12 = ComputeBevelGeometry(-12);
  EXPECT_EQ(b12.height, 16);
  EXPECT_EQ(b12.top, 7);
  EXPECT_EQ(b12.bottom, 7);
}

using NumericEditRulesTest = GermanTexts;

TEST_F(NumericEditRulesTest, NumbersWithinLimits) {
  NumericEditSettings s;
  s.hasMinimum = true;
  s.hasMaximum = true;
  s.minimum = 0;
  s.maximum = 10000;
  s.decimals = 1;
  s.suffix = " mm";
  const NumericEditRules rules(s);
  // Every character a number may hold stands while typing; the finished text decides.
  for (const char* typing : {"", "12", "12,", "12,5", ",5", "12.5", "-1", "12,55", "1,2,3"}) {
    EXPECT_TRUE(rules.AcceptsWhileTyping(typing)) << typing;
  }
  // The unit is refused as typed input although Read accepts it in a finished text such as "12,5
  // mm".
  for (const char* typing : {"abc", "12 mm", "1e3"}) EXPECT_FALSE(rules.AcceptsWhileTyping(typing)) << typing;

  // Refusals end with this second line, whose limits are written with the field's own decimals and
  // suffix.
  const std::string range = "\n0,0 mm … 10000,0 mm";
  struct Case {
    const char* typed;
    std::optional<double> value;
    std::string refusal;
  };
  // Empty input is neither a value nor an error, so callers can't take a missing value as a
  // refusal. "12.5" can only be a decimal, since a German thousands group needs three digits after
  // the dot; "1.250" has exactly three and stays ambiguous.
  const Case cases[] = {
      {"12,5 mm", 12.5, ""},
      {"12.5", 12.5, ""},  // the other separator, unambiguous
      {"10000", 10000, ""},
      {"", std::nullopt, ""},
      {"12,55", 12.55, ""},  // a place more than the field shows: kept, not rounded
      {"20000", std::nullopt, "'20000'" + range},  // beyond the maximum: refused, not moved to it
      {"-1", std::nullopt, "'-1'" + range},
      {"1,2,3", std::nullopt, "'1,2,3' ist keine gültige Zahl." + range},
      {"1.250", std::nullopt, "'1.250' ist keine gültige Zahl." + range},  // 1250 or 1,25?
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const NumericEntry entry = rules.Read(c.typed);
    EXPECT_EQ(entry.value, c.value);
    EXPECT_EQ(entry.refusal, c.refusal);
  }
  // Finish returns the accepted value in display form, or its second argument unchanged when the
  // input is empty, invalid or out of range.
  EXPECT_EQ(rules.Finish("12.5", "0,0 mm"), "12,5 mm");
  EXPECT_EQ(rules.Finish("12.55", "0,0 mm"), "12,55 mm");
  EXPECT_EQ(rules.Finish("20000", "0,0 mm"), "0,0 mm");
  EXPECT_EQ(rules.Finish("", "7,0 mm"), "7,0 mm");
  EXPECT_EQ(rules.Finish("x", "7,0 mm"), "7,0 mm");
}

// A whole-number field refuses decimals instead of dropping the separator.
TEST_F(NumericEditRulesTest, WholeNumberFieldRefusesDecimals) {
  NumericEditSettings s;
  s.decimals = 0;
  s.suffix = " mm";
  const NumericEditRules rules(s);
  EXPECT_EQ(rules.Read("933").value, 933);
  // A fraction of zero loses nothing, so it passes even with no decimals allowed.
  EXPECT_EQ(rules.Read("9,0").value, 9);
  // No limits are set in this test, so the second line holds a single "0 mm" instead of a range.
  EXPECT_EQ(rules.Read("9,33").refusal, "'9,33'\n0 mm");
  EXPECT_FALSE(rules.Read("9.33").value);
  EXPECT_EQ(rules.ValueOf("9,33"), 9.33);  // what the text stands for; the entry is refused
}

TEST_F(NumericEditRulesTest, DigitsOnlyAndFeetInches) {
  NumericEditSettings digits;
  digits.mode = NumericEditMode::DigitsOnly;
  const NumericEditRules postcode(digits);
  EXPECT_TRUE(postcode.AcceptsWhileTyping("01067"));
  EXPECT_FALSE(postcode.AcceptsWhileTyping("01,0"));
  // The text comes back as typed; a detour through a number would lose the leading zero.
  EXPECT_EQ(postcode.Finish("01067", ""), "01067");
  NumericEditSettings feet;
  feet.mode = NumericEditMode::FeetInches;
  const NumericEditRules length(feet);
  EXPECT_TRUE(length.AcceptsWhileTyping("3' 3,37''"));
  // Values are in metres: 3 + 3.37 / 12 = 3.2808 feet, times 0.3048, is just under 1 m. Comma and
  // dot both work as the inch separator.
  EXPECT_NEAR(*length.ValueOf("3' 3.37''"), (3 + 3.37 / 12) * 0.3048, 1e-12);
  EXPECT_FALSE(length.AcceptsWhileTyping("3 m"));
  // A number without marks counts as feet, and Finish then writes the inches out.
  EXPECT_NEAR(*length.ValueOf("10"), 3.048, 1e-12);
  EXPECT_EQ(length.Finish("10", ""), "10' 0,00''");
}

TEST(NumericEditCriticalTest, ColouringBeyondTheCriticalPoints) {
  NumericEditSettings s;
  s.criticalAbove = 1.0;
  s.criticalBelow = 0.0;
  const NumericEditRules rules(s);
  EXPECT_EQ(rules.Critical(1.01), CriticalState::Above);
  // The comparison is strict: a value exactly on the upper point stays normal.
  EXPECT_EQ(rules.Critical(1.0), CriticalState::Normal);
  EXPECT_EQ(rules.Critical(-0.5), CriticalState::Below);
}

TEST(VersionTest, FromTheMarkerOfTheRegisteredLibrary) {
  test::TempRegistry temp;
  const std::filesystem::path library = temp.temp.Path() / "libRoofPlanForm.so";
  // The reader skips a marker without numbers, as its own code holds one.
  static constexpr char kMarkers[] = "\x7f" "ELF..RoofPlanFileVersion \0..RoofPlanFileVersion 2.1.0.37\0";
  // The explicit length keeps the embedded zero bytes; built from the pointer alone, the string
  // would end at the first one and lose the marker with the numbers.
  platform::test::WriteFile(library, std::string(kMarkers, sizeof kMarkers - 1));
  // Asked before registration on purpose: an unregistered class gives an empty name, not an error.
  EXPECT_EQ(GetLibraryFileName(temp.registry), "");
  platform::com::RegisterInprocServer(temp.registry, {CLASS_CoXForm, "XMainForm.CoXForm", "CoXForm", library});
  EXPECT_EQ(GetLibraryFileName(temp.registry), library.string());
  EXPECT_EQ(GetFileVersionText(GetLibraryFileName(temp.registry)), "2.1.0.37");
  EXPECT_EQ(GetFileVersionText((temp.temp.Path() / "fehlt.so").string()), "");
  // The same path is read again with new content, so a result remembered from the first read would
  // fail here. A version with a non-numeric part counts as none.
  platform::test::WriteFile(library, "RoofPlanFileVersion 1.2.x");
  EXPECT_EQ(GetFileVersionText(library.string()), "");
}

TEST(RowsAndColumnsTest, ByOrientation) {
  struct Case {
    double pitch, ymin, ymax, xmin, xmax, width, length;
    int orientation, rows, columns;
  };
  // cos 60° is 0.5, so the plan extent of 1680 becomes a slope length of 3360 and must give the
  // flat roof's 2 rows.
  const double c60 = std::cos(60 * std::numbers::pi / 180);
  // Quotients round to the nearest count, so 2.94 becomes 3. In the last row Ex = 2578.5 and
  // (2578.5 - 31) / 1019 is exactly 2.5, which gives 2. Orientation 2 yields no rows or columns.
  const Case cases[] = {
      // Portrait, flat: Ey = 3360 = 2 x 1661 + 38 - 19 → (3360 + 19) / (1661 + 19) = 2.01 → 2 rows;
      // Ex = 3031: (3031 - 31) / 1019 = 2.94 → 3 columns.
      {0, 0, 3360, 0, 3031, 1000, 1661, 0, 2, 3},
      // The slope length is the plan extent over the cosine of the pitch.
      {60, 0, 3360 * c60, 0, 3031, 1000, 1661, 0, 2, 3},
      // Landscape: (Ey - 31) / (W + 19), (Ex - 19) / (L + 19).
      {0, 0, 2069, 0, 3341, 1000, 1661, 1, 2, 2},
      {0, 0, 2069, 0, 3341, 1000, 1661, 2, 0, 0},
      // Halves round to even: (2501 - 31) / 1019 ... exact half gives the even count.
      {0, 0, 1000 + 19 * 0, 0, 50 - 19 + 2.5 * 1019, 1000, 1661, 0, 1, 2},
  };
  for (const Case& c : cases) {
    const RowsColumns rc = RowsAndColumns(c.pitch, c.ymin, c.ymax, c.xmin, c.xmax, c.width, c.length, c.orientation);
    EXPECT_EQ(rc.rows, c.rows) << c.ymax << "/" << c.orientation;
    EXPECT_EQ(rc.columns, c.columns) << c.xmax << "/" << c.orientation;
  }
}

TEST(HausExtrasTest, DefaultDuopitchHouse) {
  TProjectData project;
  TParameterList none;
  test::TempRegistry temp;
  // Empty parameter lists leave the house on its defaults, which the numbers below rely on.
  WriteProjectDefaults(none, ReadHostParameters(none), project, temp.registry);
  TUniversalObject* haus = project.GetHausparameter();
  const double cos25 = std::cos(25 * std::numbers::pi / 180);
  EXPECT_NEAR(GetOrtganglaenge(haus), 5500 / cos25, 1e-9);
  // Lengths are in millimetres and the area in square metres; halving the 11000 makes it one
  // slope, about 54.6.
  EXPECT_NEAR(GetDachflaeche(haus), 11000.0 * 9000 / (2 * cos25) / 1e6, 1e-9);
  // The gable edge includes the 500 overhang, so the setter solves backwards for the width: 2 x
  // (6000 - 500) = 11000.
  SetOrtganglaenge(haus, 6000 / cos25);
  EXPECT_NEAR(statics::GetGebaeudebreite(haus), 11000, 1e-6);
  // Eave drop tan 25° x (W/2 + 500) must stay within the height 5000.
  EXPECT_TRUE(IstBreiteGueltig(haus, 20000));
  // tan 25° is about 0.466: width 20000 drops 10500 x 0.466 = 4896, 21000 drops 5129. The next two
  // checks use the stored width 11000: height 2000 is less than the drop of 2798, and overhang
  // 6000 drops 5362.
  EXPECT_FALSE(IstBreiteGueltig(haus, 21000));
  EXPECT_FALSE(IstHoeheGueltig(haus, 2000));
  EXPECT_FALSE(IstTraufueberhangGueltig(haus, 6000));
  statics::SetDachform(haus, 5);
  // For this roof form the eave limit doesn't apply, so even an absurd width passes.
  EXPECT_TRUE(IstBreiteGueltig(haus, 1e6));
  statics::SetDachform(haus, 0);
  EXPECT_EQ(GetDachflaeche(haus), 0);
}

TEST(ProjektInfoTest, PaperSizeChildIsCreatedAsA4AndKeepsItsKey) {
  TProjectData project;
  TUniversalObject* info = project.GetProjectInfos();
  // The first access creates the child, so this getter changes the project info.
  TUniversalObject* paper = GetPaperSizeConstruction(info);
  EXPECT_EQ(TPaperSize::GetName(paper), "A4");
  EXPECT_EQ(TPaperSize::GetPaperWidth(paper), 210);
  std::unique_ptr<TUniversalObject> a2 = TPaperSize::Create(PaperFormatByName("A2"));
  a2->Key = 12345;
  // The contents are copied into the existing child: the pointer and key 70000 survive, the
  // source's 12345 is not taken over, and a2 still owns its object.
  SetPaperSizeConstruction(info, a2.get());
  EXPECT_EQ(GetPaperSizeConstruction(info), paper);
  EXPECT_EQ(paper->Key, 70000);
  EXPECT_EQ(TPaperSize::GetPaperHeight(paper), 594);
  EXPECT_EQ(info->Children()->Count(), 1);
}

}  // namespace
}  // namespace planner
