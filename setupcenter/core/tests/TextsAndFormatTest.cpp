// Setup texts by language, dialog captions, status formatting, tokens and the
// progress phases.
#include <gtest/gtest.h>

#include "platform/Locale.h"
#include "setupcenter/core/DLCProgressManagement.h"
#include "setupcenter/core/DialogCaptions.h"
#include "setupcenter/core/SetupLang.h"
#include "setupcenter/core/StatusTexts.h"
#include "setupcenter/core/uToken.h"

namespace setupcenter {
namespace {

// Pins the process's setup language and an English number format per test.
class SetupTexts : public ::testing::Test {
 protected:
  // The language lives in one object shared by the process, so each test starts from a known
  // value. SetCurrentLocale hands back the locale it replaces, which is kept for TearDown.
  void SetUp() override {
    previous_ = platform::SetCurrentLocale(platform::EnglishLocale());
    SetupLanguage().SetLanguage(1);
  }
  // Runs after a failed ASSERT too, so a test that switched to German cannot affect the next. The
  // language goes back to 1 and not to an earlier value; the locale does return to the one found
  // in SetUp.
  void TearDown() override {
    SetupLanguage().SetLanguage(1);
    platform::SetCurrentLocale(previous_);
  }
  platform::LocaleSettings previous_;
};

TEST_F(SetupTexts, FreshLanguageIsEnglishAndSwitchesDialogCaptions) {
  TSetupLang fresh;
  EXPECT_EQ(fresh.Language(), 0);
  fresh.SetLanguage(1);
  EXPECT_EQ(fresh.GetText(1), "Setup Management Module initialised...");
  EXPECT_EQ(DialogCaptions().ButtonCaptions[int(TMsgDlgBtn::mbYes)], "&Yes");
  EXPECT_EQ(DialogCaptions().Captions[int(TMsgDlgType::mtConfirmation)], "Confirm");

  // One call on the shared object must change both the setup texts and the dialog captions, so a
  // dialog never mixes two languages.
  SetupLanguage().SetLanguage(0);
  EXPECT_EQ(SetupText(1), "Setupmanagement-Modul initialisiert...");
  EXPECT_EQ(DialogCaptions().ButtonCaptions[int(TMsgDlgBtn::mbYes)], "&Ja");
  EXPECT_EQ(DialogCaptions().Captions[int(TMsgDlgType::mtConfirmation)], "Bestätigung");
  EXPECT_EQ(DialogCaptions().ButtonCaptions[int(TMsgDlgBtn::mbClose)], "S&chließen");
  EXPECT_EQ(DialogCaptions().Captions[int(TMsgDlgType::mtCustom)], "");
}

// Numbers 0, 1 and 4 show texts of their own, and 3 reads like 1. The unknown numbers 7 and -1
// fall back to German. Licences exist in two languages only, so 4 has its own texts but takes the
// English licence.
TEST_F(SetupTexts, LanguageNumbersChooseTablesAndLicenceNames) {
  struct Case {
    int language;
    const char* text41;
    const char* container;
    const char* licence;
  };
  const Case cases[] = {
      {0, " Sek.", "license_ger_rtf.zlf", "license_ger.rtf"}, {1, "Sec.", "license_eng_rtf.zlf", "license_eng.rtf"},
      {3, "Sec.", "license_eng_rtf.zlf", "license_eng.rtf"},  {4, "sec.", "license_eng_rtf.zlf", "license_eng.rtf"},
      {7, " Sek.", "license_ger_rtf.zlf", "license_ger.rtf"}, {-1, " Sek.", "license_ger_rtf.zlf", "license_ger.rtf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    SetupLanguage().SetLanguage(c.language);
    EXPECT_EQ(SetupText(41), c.text41);
    EXPECT_EQ(LicenceContainerName(), c.container);
    EXPECT_EQ(LicenceFileName(), c.licence);
    // Number 48 has no text in any of these languages, while 1000 gives the same English sentence
    // in all of them.
    EXPECT_EQ(SetupText(48), "");
    EXPECT_EQ(SetupText(1000), "Authentication is needed to access the object.");
  }
}

// English serves as the reference for languages 0 and 4. A text added to one table alone, or a
// placeholder lost in translation, fails here with its number.
TEST_F(SetupTexts, EveryLanguageHoldsTheSameNumbersWithTheSamePlaceholders) {
  std::vector<int> numbers;
  for (int n = 1; n <= 122; ++n) numbers.push_back(n);
  for (int n = 1100000; n <= 1100016; ++n) numbers.push_back(n);
  int count = 0;
  for (int n : numbers) {
    const std::string en = SetupTextIn(1, n);
    if (en.empty()) {
      // Only 48 to 52 may be without a text.
      EXPECT_TRUE(n >= 48 && n <= 52) << n;
      continue;
    }
    ++count;
    for (int language : {0, 4}) {
      const std::string other = SetupTextIn(language, n);
      EXPECT_FALSE(other.empty()) << n;
      // Compares whether "%s" occurs at all, not how often or where, so a translation may move the
      // placeholder within the sentence.
      EXPECT_EQ(en.find("%s") != std::string::npos, other.find("%s") != std::string::npos) << n << " " << language;
    }
  }
  // 122 numbers in the first range and 17 in the second make 139; less the five gaps that leaves
  // 134, so all five must really be empty.
  EXPECT_EQ(count, 134);
  EXPECT_EQ(SetupTextIn(4, 2), "Avanzamento ");
  EXPECT_EQ(SetupTextIn(4, 38), "Modulo%s non trovato!");
  EXPECT_EQ(SetupTextIn(4, 43), "ore");
  EXPECT_EQ(SetupTextIn(0, 47), "Abbruch (evtl: \"durch Benutzer\"?)");
}

// Limits and rounding: 9999 is still shown in bytes, while 10000 / 1024 = 9.766 becomes "9.77 KB".
// The decimals are chosen before rounding, so 10485759, just under 10 MB, keeps two and reads
// "10.00 MB", but 10485760 has one. Negative sizes count as 0.
TEST_F(SetupTexts, SizesTimesAndSpeeds) {
  const std::pair<std::int32_t, const char*> sizes[] = {
      {0, "0 Bytes"},        {-5, "0 Bytes"},        {9999, "9999 Bytes"},    {10000, "9.77 KB"},
      {102400, "100.0 KB"}, {10485759, "10.00 MB"}, {10485760, "10.0 MB"}, {104857600, "100 MB"}};
  for (const auto& [n, text] : sizes) EXPECT_EQ(FormatSize(n), text) << n;

  // Times are in milliseconds. A full minute shows no seconds, but 60500 has a remainder and so
  // prints a seconds part, even though it comes out as 0. From 24 hours on the text is empty.
  const std::pair<std::uint32_t, const char*> times[] = {
      {59900, "59.9Sec."}, {60000, "1Min."}, {60500, "1Min. 0Sec."}, {3600000, "1Hrs."},
      {5400000, "1Hrs. 30Min."}, {7170000, "1Hrs. 60Min."}, {86400000, ""}};
  for (const auto& [t, text] : times) EXPECT_EQ(FormatTime(t), text) << t;

  EXPECT_EQ(FormatSpeed(2048), "2048 Bytes/Sec.");
  SetupLanguage().SetLanguage(0);
  // The gap before "Sek." belongs to the German text 41, which starts with a space; the English
  // one does not.
  EXPECT_EQ(FormatSpeed(2048), "2048 Bytes/ Sek.");
  EXPECT_EQ(FormatTime(59900), "59.9 Sek.");
  // The decimal sign follows the locale and not the setup language: the line above printed German
  // words with a point, and only now does the comma appear.
  platform::SetCurrentLocale(platform::GermanLocale());
  EXPECT_EQ(FormatSize(10000), "9,77 KB");
}

// Codes are looked up in the setup texts under numbers of their own, for example HTTP 404 under
// 2020. A code without a text gives an empty string, except that some download errors show their
// signed value: 0x800C0012 is -2146697198.
TEST_F(SetupTexts, CodeTexts) {
  EXPECT_EQ(URLErrorText(std::int32_t(0x800C0012u)), "Error: -2146697198");
  EXPECT_EQ(URLErrorText(0), "Download completed.");
  EXPECT_EQ(URLErrorText(std::int32_t(0x800401EDu)), "Object not found.");
  EXPECT_EQ(URLErrorText(std::int32_t(0x800C0013u)), "");
  EXPECT_EQ(URLErrorText(std::int32_t(0x800C0005u)), SetupText(1015));
  EXPECT_EQ(HTTPStatusText(200), "OK");
  EXPECT_EQ(HTTPStatusText(307), "");
  EXPECT_EQ(HTTPStatusText(404), SetupText(2020));
  EXPECT_EQ(HTTPStatusText(505), SetupText(2039));
  EXPECT_EQ(BindStatusText(2), "Connecting...");
  EXPECT_EQ(BindStatusText(10), "");
  EXPECT_EQ(BindStatusText(33), SetupText(67));
  // The placeholder comes back unfilled; putting the name in is left to FormatWithName.
  EXPECT_EQ(ContainerResultText(8), "Invalid file header in \"%s\"!");
  EXPECT_EQ(ContainerResultText(10), "");
  EXPECT_EQ(FormatWithName(SetupText(39), "/x/y"), "File /x/y not found!");
  SetupLanguage().SetLanguage(4);
  EXPECT_EQ(HTTPStatusText(200), "OK");
}

TEST(SetupStrings, TokensAddressesAndSeparators) {
  // The empty token between two separators counts, so "a,,b" has three, and token 2 below is empty
  // while token 3 is "b".
  EXPECT_EQ(TokenCount("a,,b", ','), 3);
  EXPECT_EQ(TokenCount("", ','), 0);
  EXPECT_EQ(TokenCount("a#b", '#'), 2);
  const std::pair<int, const char*> tokens[] = {{0, ""}, {1, "a"}, {2, "b"}, {3, "c"}, {4, ""}};
  for (const auto& [n, text] : tokens) EXPECT_EQ(GetToken("a,b,c", ',', std::uint8_t(n)), text) << n;
  EXPECT_EQ(GetToken("a,,b", ',', 2), "");
  EXPECT_EQ(GetToken("a,,b", ',', 3), "b");

  EXPECT_TRUE(IsURL("http://host/path"));
  EXPECT_FALSE(IsURL("/path/http://host"));
  EXPECT_FALSE(IsURL("://host"));
  EXPECT_FALSE(IsURL("host/path"));
  EXPECT_TRUE(StartsWithSlash("/x"));
  EXPECT_FALSE(StartsWithSlash(""));
  // A backslash becomes "/", while ":" and "/" stay. The "ä" is two bytes in UTF-8, C3 and A4, and
  // each is encoded by itself.
  EXPECT_EQ(URLEncode("a b\\c:/d&ä"), "a%20b/c:/d%26%C3%A4");
  // The text ends in two backslashes and only one of them is removed.
  EXPECT_EQ(SetTrailingBackslash("C:\\a\\\\", false), "C:\\a\\");
  EXPECT_EQ(SetTrailingBackslash("", true), "");
  EXPECT_EQ(SetTrailingBackslash("C:\\a", true), "C:\\a\\");
  EXPECT_EQ(SetTrailingSlash("http://h/", true), "http://h/");
}

// Escape takes Cancel if there is one, else No, else a lone OK; with Abort, Retry and Ignore it
// has no button, hence nullopt. The default prefers OK to Yes and falls to Retry in the last set.
TEST(DialogButtons, DefaultAndEscapeButtons) {
  using B = TMsgDlgBtn;
  EXPECT_EQ(CancelButtonOf(B::mbYes | B::mbNo), B::mbNo);
  EXPECT_EQ(ModalResultOf(*CancelButtonOf(B::mbYes | B::mbNo)), 7);
  EXPECT_EQ(ModalResultOf(*CancelButtonOf(B::mbYes | B::mbCancel)), 2);
  EXPECT_EQ(CancelButtonOf(Buttons(B::mbOK)), B::mbOK);
  EXPECT_EQ(CancelButtonOf(B::mbAbort | B::mbRetry | B::mbIgnore), std::nullopt);
  EXPECT_EQ(DefaultButtonOf(B::mbYes | B::mbOK), B::mbOK);
  EXPECT_EQ(DefaultButtonOf(B::mbYes | B::mbNo), B::mbYes);
  EXPECT_EQ(DefaultButtonOf(B::mbAbort | B::mbRetry | B::mbIgnore), B::mbRetry);
}

// Each phase adds its share of the total in proportion to its progress. Names match without regard
// to case, as "COMPARE" and "modules" show.
TEST(ProgressPhases, WeightedOverallPercentage) {
  TProgressCollection phases;
  EXPECT_EQ(phases.CalcPercent(), 0);
  AddSetupPhases(phases);
  ASSERT_EQ(phases.Count(), 11u);
  EXPECT_EQ(phases.CalcPercent(), 0);
  std::vector<int> reported;
  phases.OnProgress = [&](TProgressCollection&, int percent) { reported.push_back(percent); };

  phases.SetProgress("Connection", 100, 100);
  EXPECT_EQ(phases.Percent(), 2);
  for (const char* name : {"licence", "DownloadProgParams", "ReadProgParams", "Merge", "COMPARE"})
    phases.SetProgress(name, 100, 100);
  phases.SetProgress("DownloadFiles", 50, 100);
  // Six finished phases and half of the share of DownloadFiles.
  EXPECT_EQ(phases.Percent(), 55);

  // An unknown name is ignored and must not even trigger the callback.
  const std::size_t before = reported.size();
  phases.SetProgress("NoSuchPhase", 100, 100);
  EXPECT_EQ(reported.size(), before);

  // A negative maximum keeps the old one, so 300 of 100 gives three times the share of 5, that is
  // 15. A maximum of 0 is stored and makes the phase count as 0.
  phases.SetProgress("modules", 300, -1);  // keeps Max 100, exceeds its share
  EXPECT_EQ(phases.Items(10).Max, 100);
  EXPECT_EQ(phases.Items(10).Percent(), 15);
  phases.SetProgress("Modules", 50, 0);
  EXPECT_EQ(phases.Items(10).Percent(), 0);

  // With no weight at all the result is 0 instead of a division by zero.
  TProgressCollection zero;
  zero.Add().Part = 0;
  EXPECT_EQ(zero.CalcPercent(), 0);
}

}  // namespace
}  // namespace setupcenter
