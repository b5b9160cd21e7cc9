/*
 * Holds the constant rows behind the main window's pages, actions, product lines, countries and
 * languages, and hands them out as spans or as pointers to single rows. The arrays are constexpr
 * at namespace scope, so spans and pointers stay valid for the whole run and nobody frees them.
 * Product lines and languages are found by position, actions and countries by a scan for the first
 * match. A lookup without a match returns null, which callers have to expect.
 */
#include "planner/core/shell/ShellTables.h"

namespace planner {

namespace {

// The rows stand in PageIndex order, but the caption ids do not follow it: kPageStueckliste is
// last and has 120009, while kPageKonfigurationen before it has 120010.
constexpr PageRow kPages[] = {
    {kPageProjectInfo, "tsProjectInfo", 120004},       {kPageGebaeude, "tsGebaeude", 120005},
    {kPageWindSchnee, "tsWindSchnee", 120006},         {kPageExponierteLage, "tsExponierteLage", 120007},
    {kPagePlanung, "tsPlanung", 120008},               {kPageKonfigurationen, "tsKonfigurationen", 120010},
    {kPageKonstruktion, "tsKonstruktion", 120011},     {kPageStueckliste, "tsStueckliste", 120009},
};

using C = ActionCategory;
// Project rows carry a hint id and no caption id (actHelp has neither); tab, language and country
// rows carry a caption id and no hint id. The language and country caption ids appear again in
// kLanguages and kCountries, so a change has to be made in both places.
constexpr ActionRow kActions[] = {
    {"actNewProject", C::Project, 0, 102015, "", true},
    {"actOpenProject", C::Project, 0, 102016, "", true},
    {"actSaveProject", C::Project, 0, 102017, "", true},
    {"actPrint", C::Project, 0, 102018, "", true},
    {"actCalc", C::Project, 0, 102019, "", true},
    {"actAbout", C::Project, 0, 112121, "", true},
    {"actConfiguration", C::Project, 0, 112315, "", true},
    {"actHelp", C::Project, 0, 0, "", true},
    {"actExit", C::Project, 0, 102020, "", true},
    {"actPrevTab", C::Tab, 102024, 0, "", true},
    {"actNextTab", C::Tab, 102023, 0, "", true},
    {"actLangDeu", C::Language, 112083, 0, "", true},
    {"actLangEng", C::Language, 112084, 0, "", true},
    {"actLangFra", C::Language, 112085, 0, "", true},
    {"actLangEsp", C::Language, 112087, 0, "", true},
    {"actLangIta", C::Language, 112086, 0, "", true},
    {"actLandD", C::Land, 112079, 0, "", true},
    {"actLandF", C::Land, 112080, 0, "", true},
    {"actLandE", C::Land, 112081, 0, "", true},
    {"actLandI", C::Land, 112082, 0, "", true},
    {"actLandGB", C::Land, 1000158, 0, "", true},
    {"actLandAU", C::Land, 1000159, 0, "", true},
    {"actLandUSA_CBC", C::Land, 1000160, 0, "", true},
    {"actLandUSA_IBC", C::Land, 1000160, 0, "", true},
    {"actLandAUT", C::Land, 1000218, 0, "", true},
    {"actShowCalculationLog", C::None, 0, 0, "Ctrl+Alt+L", false},
};

// FindProductLine uses the line number as the array index, so row n must keep line n.
constexpr ProductLineRow kProductLines[] = {
    {0, "Pendix", "vxp", 116000},
    {1, "Quarn", "vxq", 116001},
    {2, "Vorn", "vxv", 1000112},
};

// The order of the country menu.
constexpr CountryRow kCountries[] = {
    {"actLandD", kLandDeutschland, 112079, "", false, 0, "D"},
    {"actLandF", kLandFrankreich, 112080, "", false, 0, "F"},
    {"actLandE", kLandSpanien, 112081, "", false, 0, "E"},
    {"actLandI", kLandItalien, 112082, "", false, 0, "I"},
    {"actLandGB", kLandGrossbritannien, 1000158, " (BETA)", true, 0, nullptr},
    {"actLandAU", kLandAustralien, 1000159, " (BETA)", true, 0, nullptr},
    {"actLandUSA_CBC", kLandUSA, 1000160, " CBC (BETA)", true, 1, nullptr},
    {"actLandUSA_IBC", kLandUSA, 1000160, " IBC (BETA)", true, 1, nullptr},
    {"actLandAUT", kLandOesterreich, 1000218, " (BETA)", true, 0, nullptr},
};

// FindLanguage indexes this array directly: the row at position 3 must be the one with index 3.
constexpr LanguageRow kLanguages[] = {
    {0, "actLangDeu", 112083, "DEU"}, {1, "actLangEng", 112084, "ENG"}, {2, "actLangFra", 112085, "FRA"},
    {3, "actLangEsp", 112087, "ESP"}, {4, "actLangIta", 112086, "ITA"},
};

}  // namespace

std::span<const PageRow> Pages() { return kPages; }
std::span<const ActionRow> Actions() { return kActions; }

// The comparison is exact and case-sensitive; "actcalc" finds nothing and gives null.
const ActionRow* FindAction(const std::string& name) {
  for (const ActionRow& row : kActions) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

std::span<const ProductLineRow> ProductLines() { return kProductLines; }
const ProductLineRow* FindProductLine(uint8_t line) { return line < std::size(kProductLines) ? &kProductLines[line] : nullptr; }

std::span<const CountryRow> Countries() { return kCountries; }
// Both US rows store 7, so 7 gives the actLandUSA_CBC row, the first of the two. 8 is turned into
// 7 beforehand and gives the same row, while 9 matches no row and gives null.
const CountryRow* FindCountry(uint8_t code) {
  if (code == kLandUSA2) code = kLandUSA;
  for (const CountryRow& row : kCountries) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

std::span<const LanguageRow> Languages() { return kLanguages; }
const LanguageRow* FindLanguage(uint8_t index) { return index < std::size(kLanguages) ? &kLanguages[index] : nullptr; }

}  // namespace planner
