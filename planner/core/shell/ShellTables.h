#pragma once
// The fixed tables of the planner's main window: its eight pages, its
// actions, the countries, the languages and the product lines. A new country,
// language or action is one row here; its behaviour registers elsewhere
// (PageRegistry.h for pages, MainPresenter::SetActionHandler for actions,
// RegisterLoadReset for a country's load reset).

#include <cstdint>
#include <span>
#include <string>

namespace planner {

// Pages in tab order; the index is the one the information line uses.
enum PageIndex : int {
  kPageProjectInfo = 0,
  kPageGebaeude = 1,
  kPageWindSchnee = 2,
  kPageExponierteLage = 3,
  kPagePlanung = 4,
  kPageKonfigurationen = 5,
  kPageKonstruktion = 6,
  kPageStueckliste = 7,
  kPageCount = 8,
};

struct PageRow {
  PageIndex index;
  const char* tabName;  // objectName of the tab sheet
  int32_t captionTextId;
};
std::span<const PageRow> Pages();

// Tab icons: a step not complete, a complete step.
inline constexpr int kIconIncomplete = 13;
inline constexpr int kIconComplete = 30;

enum class ActionCategory { Project, Tab, Language, Land, None };

struct ActionRow {
  const char* name;  // objectName of the action
  ActionCategory category;
  int32_t captionTextId;  // 0: none
  int32_t hintTextId;     // 0: none
  const char* shortcut;   // "" for none
  bool visible;
};
std::span<const ActionRow> Actions();
const ActionRow* FindAction(const std::string& name);

// Product lines (project info 60014).
struct ProductLineRow {
  uint8_t line;
  const char* name;       // "Pendix"
  const char* extension;  // "vxp"
  int32_t titleTextId;    // window title
};
std::span<const ProductLineRow> ProductLines();
const ProductLineRow* FindProductLine(uint8_t line);

// Country codes (project info 60016). Both US actions store 7; code 8 reads as
// USA wherever the country is tested.
inline constexpr uint8_t kLandDeutschland = 0;
inline constexpr uint8_t kLandFrankreich = 1;
inline constexpr uint8_t kLandSpanien = 2;
inline constexpr uint8_t kLandItalien = 3;
inline constexpr uint8_t kLandGrossbritannien = 4;
inline constexpr uint8_t kLandAustralien = 5;
inline constexpr uint8_t kLandOesterreich = 6;
inline constexpr uint8_t kLandUSA = 7;
inline constexpr uint8_t kLandUSA2 = 8;
inline bool IsUSA(uint8_t country) { return country == kLandUSA || country == kLandUSA2; }

// One row per country action, in the order of the country menu.
struct CountryRow {
  const char* actionName;
  uint8_t code;             // stored by the action
  int32_t captionTextId;
  const char* betaSuffix;   // appended to the caption; "" for none
  bool supervisorOnly;      // enabled only for a supervisor
  uint8_t measurementSystem;  // the system the switch selects
  const char* landParameter;  // value of the start parameter "Land", or null
};
std::span<const CountryRow> Countries();
// The row of a country code (the first action storing it; 8 as 7); null above 8.
const CountryRow* FindCountry(uint8_t code);

// Languages (0 German ... 4 Italian), in the order of the language menu.
struct LanguageRow {
  uint8_t index;
  const char* actionName;
  int32_t captionTextId;
  const char* code;  // start parameter "Language"
};
std::span<const LanguageRow> Languages();
const LanguageRow* FindLanguage(uint8_t index);

}  // namespace planner
