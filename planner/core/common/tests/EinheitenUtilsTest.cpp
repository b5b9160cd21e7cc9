// Units of measure: display units, labels and conversions by table, the
// feet-and-inches text in German and English number formats and back.

#include "planner/core/common/EinheitenUtils.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/Locale.h"

namespace planner {
namespace {

using platform::Variant;

// Installs a locale for the enclosing scope and puts the earlier one back on leaving it, also when
// a failed check ends the test early. It must be a named variable, because a temporary would
// restore at once.
class ScopedLocale {
 public:
  explicit ScopedLocale(const platform::LocaleSettings& locale) : previous_(platform::SetCurrentLocale(locale)) {}
  ~ScopedLocale() { platform::SetCurrentLocale(previous_); }

 private:
  platform::LocaleSettings previous_;
};

TEST(EinheitenUtilsTest, LengthDisplayUnitsAndLabels) {
  struct Case {
    uint8_t unit, system, display;
  };
  // The last two rows cover input outside the tables: system 7 and unit 9 both fall back to
  // millimetres.
  const Case cases[] = {
      {kMillimetre, kMetric, kMillimetre}, {kMillimetre, kImperial, kInch}, {kInch, kMetric, kMillimetre},
      {kInch, kImperial, kInch},           {kMetre, kImperial, kFeetInches}, {kFeetInches, kMetric, kMetre},
      {kKilometre, kImperial, kMile},      {kMile, kMetric, kKilometre},     {kMetre, 7, kMillimetre},
      {9, kImperial, kMillimetre},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLaengenEinheit(c.unit, c.system), c.display) << int(c.unit) << "/" << int(c.system);
  // The feet-and-inches text carries its own ' and '' marks, so the label after it is empty.
  EXPECT_EQ(GetLaengenEinheitText(kFeetInches), "");
  EXPECT_EQ(GetLaengenEinheitText(kInch), "''");
  EXPECT_EQ(GetLaengenEinheitText(kMetre), "m");
  EXPECT_EQ(GetLaengenEinheitText(6), "");
  EXPECT_EQ(GetKraftEinheitText(kPoundForce), "lbf");
  EXPECT_EQ(GetFlaechenlastEinheitText(1), "lb/ft²");
  EXPECT_EQ(GetStreckenlastEinheitText(0), "kN/m");
  EXPECT_EQ(GetFlaechenEinheit(1, 5), 0);  // a system outside 0 and 1 selects unit 0
  EXPECT_EQ(GetFlaechenlastEinheit(4, kImperial), 0);  // a unit outside the table too
}

TEST(EinheitenUtilsTest, NumericConversionsByTable) {
  struct Case {
    const char* what;
    // The converters share one signature, which lets a single loop run all rows.
    double (*convert)(uint8_t, uint8_t, double);
    uint8_t unit, system;
    double value, expected;
  };
  // The expected values pin the table's factors. One kN/m² is 20.8854 psf, so 1.5 gives 31.3281
  // and 20.8854 psf lead back to 1. For lbf to kN the factor is the rounded 0.004448: a more exact
  // one would give 4.44822 for 1000 lbf and miss the tolerance of 1e-4.
  const Case cases[] = {
      {"kg to lbf", ConvertKraft, kKilogram, kImperial, 100, 224.8089},
      {"kg stays kg", ConvertKraft, kKilogram, kMetric, 100, 100},
      {"kN to lbf", ConvertKraft, kKiloNewton, kImperial, 2, 449.6178},
      {"lbf to kN", ConvertKraft, kPoundForce, kMetric, 1000, 4.448},
      {"m² to ft²", ConvertFlaeche, kSquareMetre, kImperial, 2, 21.52782},
      {"ft² to m²", ConvertFlaeche, kSquareFoot, kMetric, 10, 0.92903},
      {"kN/m² to psf", ConvertFlaechenlast, 0, kImperial, 1.5, 31.3281},
      {"psf to kN/m²", ConvertFlaechenlast, 1, kMetric, 20.8854, 1.0000},
      // Line loads are stored in kN/m: 1 kN/m = 1000 N/m / 14.5939 N/m per lbf/ft.
      {"kN/m to lb/ft", ConvertStreckenlast, 0, kImperial, 1, 68.5218},
      {"lb/ft to kN/m", ConvertStreckenlast, 1, kMetric, 68.5218, 1.0000},
      {"m/s to mph", ConvertGeschwindigkeit, 0, kImperial, 10, 22.3694},
      {"mph to m/s", ConvertGeschwindigkeit, 1, kMetric, 100, 44.7039},
      {"same unit", ConvertGeschwindigkeit, 1, kImperial, 55, 55},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.convert(c.unit, c.system, c.value), c.expected, 1e-4) << c.what;
}

TEST(EinheitenUtilsTest, LengthNumbersConvertBetweenMillimetresAndInches) {
  // Lengths use rounded factors too, and the narrow tolerance holds them in place: 1000 mm become
  // 39.37 inches, and 39.37 x 25.4 gives 999.998 mm, not 1000.
  EXPECT_NEAR(ConvertLaenge(Variant(1000.0), kMillimetre, kImperial).AsDouble(), 39.37, 1e-9);
  EXPECT_NEAR(ConvertLaenge(Variant(39.37), kInch, kMetric).AsDouble(), 999.998, 1e-9);
  EXPECT_NEAR(ConvertLaenge(Variant(10.0), kKilometre, kImperial).AsDouble(), 6.21, 1e-9);
  EXPECT_EQ(ConvertLaenge(Variant(12.5), kInch, kImperial), Variant(12.5));  // already the display unit
}

TEST(EinheitenUtilsTest, MetresBecomeFeetAndInchesInTheUsersNumberFormat) {
  {
    ScopedLocale german(platform::GermanLocale());
    // One metre is about 3.2808 feet: 3 whole feet, and 0.2808 x 12 = 3.37 inches. Reading the
    // rounded text back therefore gives 0.999998 m.
    EXPECT_EQ(ConvertLaenge(Variant(1.0), kMetre, kImperial), Variant("3' 3,37''"));
    EXPECT_NEAR(ConvertLaenge(Variant("3' 3,37''"), kFeetInches, kMetric).AsDouble(), 0.999998, 1e-6);
    // Both parts carry the minus sign, so feet and inches still add up to the negative length.
    EXPECT_EQ(ConvertLaenge(Variant(-1.0), kMetre, kImperial), Variant("-3' -3,37''"));
  }
  ScopedLocale english(platform::EnglishLocale());
  EXPECT_EQ(ConvertLaenge(Variant(1.0), kMetre, kImperial), Variant("3' 3.37''"));
  // 3 feet 3.37 inches = (3 + 3.37 / 12) x 0.3048 m.
  EXPECT_DOUBLE_EQ(FeetInchesTextToMetres("3' 3.37''"), (3 + 3.37 / 12) * 0.3048);
  EXPECT_DOUBLE_EQ(FeetInchesTextToMetres("10' 0''"), 3.048);
}

TEST(EinheitenUtilsTest, TypedFeetAndInchesAreCompleted) {
  ScopedLocale german(platform::GermanLocale());
  // A bare number is taken as feet, and missing inches are written as zero with the locale's
  // separator.
  EXPECT_EQ(NormalizeFussZollText(Variant("7"), kFeetInches), Variant("7' 0,0''"));
  EXPECT_EQ(NormalizeFussZollText(Variant("5'"), kFeetInches), Variant("5' 0,0''"));
  EXPECT_EQ(NormalizeFussZollText(Variant("7' 6''"), kFeetInches), Variant("7' 6''"));
  // Inches alone get zero feet, so they convert instead of failing.
  EXPECT_EQ(NormalizeFussZollText(Variant("5''"), kFeetInches), Variant("0' 5''"));
  // The completed text must be readable by the converter: 5 x 0.0254 = 0.127 m.
  EXPECT_NEAR(FeetInchesTextToMetres(NormalizeFussZollText(Variant("5''"), kFeetInches).AsString()), 0.127, 1e-12);
  // For a unit other than feet and inches the text passes through unchanged.
  EXPECT_EQ(NormalizeFussZollText(Variant("7"), kMetre), Variant("7"));
}

TEST(EinheitenUtilsTest, UnreadableTextsRaiseAConversionError) {
  ScopedLocale german(platform::GermanLocale());
  // The reader wants one feet part and one inches part. "3'" alone throws here, although
  // NormalizeFussZollText would complete it first.
  for (const char* text : {"", "abc", "3' x''", "3'", "1' 2'' 3''"}) {
    EXPECT_THROW(FeetInchesTextToMetres(text), EConvertError) << text;
  }
  EXPECT_THROW(ConvertLaenge(Variant("zwölf"), kMillimetre, kImperial), EConvertError);
  EXPECT_THROW(LocaleTextToFloat("1.250"), EConvertError);  // 1250 or 1,25: no value
  EXPECT_DOUBLE_EQ(LocaleTextToFloat(" 1,5 "), 1.5);
}

// Typed numbers: the locale's separator, and the other one where the text
// cannot mean a thousands group.
TEST(EinheitenUtilsTest, TypedNumbersTakeTheOtherSeparatorWhereUnambiguous) {
  struct Case {
    const char* text;
    std::optional<double> german, english;
  };
  // One separator before exactly three digits is ambiguous when it is not the locale's decimal
  // separator, as "1.250" in German. "0.250" and "1234.567" still read as decimals there, because
  // a thousands group does not follow a lone zero or four ungrouped digits. Mixed or repeated
  // separators give no value in either locale.
  const Case cases[] = {
      {"0,2", 0.2, 0.2},         {"0.2", 0.2, 0.2},
      {"9.33", 9.33, 9.33},      {"9,33", 9.33, 9.33},
      {"35.5", 35.5, 35.5},      {"-1.5", -1.5, -1.5},
      {"12", 12, 12},            {"0.250", 0.25, 0.25},
      {"1234.567", 1234.567, 1234.567},
      {"1.250", std::nullopt, 1.25},  // German: a thousands group or a decimal?
      {"1,250", 1.25, std::nullopt},
      {"123.456", std::nullopt, 123.456},
      {"1.250,5", std::nullopt, std::nullopt},
      {"1,2.5", std::nullopt, std::nullopt},
      {"1.2.3", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Names the text in a failure message, as the checks below do not show which row they belong
    // to.
    SCOPED_TRACE(c.text);
    {
      ScopedLocale german(platform::GermanLocale());
      EXPECT_EQ(ReadLocaleNumber(c.text), c.german);
    }
    ScopedLocale english(platform::EnglishLocale());
    EXPECT_EQ(ReadLocaleNumber(c.text), c.english);
  }
}

}  // namespace
}  // namespace planner
