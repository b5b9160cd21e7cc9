#pragma once
// The report's captions, headings and single values, each told once as a row
// of a table: the component whose text it sets, where the text comes from
// (a dictionary id, a fixed text or a reading of the project), how a number
// is written (fixed precision and decimals) and in which unit. The module's
// text handler (TDataModule_Report::OnGetText) looks a component up in these
// tables; a component in none of them keeps its layout caption.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TProjectData;
class TUniversalObject;

namespace planner::report {

// A caption from the dictionary.
struct CaptionText {
  const char* component;
  int32_t textId;
};
const std::vector<CaptionText>& CaptionTexts();

// A caption written as it stands, not looked up ("LFK1:", "l [m]").
struct FixedCaption {
  const char* component;
  const char* text;
};
const std::vector<FixedCaption>& FixedCaptions();

// A heading: its text (dictionary id, or the fixed text when the id is 0)
// also becomes an outline entry of the PDF export. Section headlines stand at
// the top level, box headings under the latest section headline. The entry's
// top is the label's top in millimetres, or in screen pixels for the two
// headlines whose reports measure in pixels; the export moves it to where it
// is drawn.
struct HeadingText {
  const char* component;
  int32_t textId;
  const char* fixedText;
  bool sectionHeadline;
  bool topInPixels = false;
};
const std::vector<HeadingText>& HeadingTexts();

// A constant factor of the load combinations, fixed (4, 2) without unit.
struct FactorText {
  const char* component;
  double value;
};
const std::vector<FactorText>& FactorTexts();

// A column head of the statics tables: a fixed formula drawn into an image
// with the font of the label "plblB".
struct ColumnHeadFormula {
  const char* image;
  const char* markup;
};
const std::vector<ColumnHeadFormula>& StatikColumnHeads();

// What the value handlers read: the sections of the project and the articles
// of the chosen configuration, found without creating anything (the handlers
// run while pages are generated and must not change the project).
struct FieldSources {
  FieldSources(const TProjectData* project, const TUniversalObject* konfiguration);
  const TUniversalObject* info = nullptr;       // project information
  const TUniversalObject* lasten = nullptr;     // loads
  const TUniversalObject* exponiert = nullptr;  // exposed site
  const TUniversalObject* planung = nullptr;    // planning section
  const TUniversalObject* modul = nullptr;      // the planning section's module type
  const TUniversalObject* konfiguration = nullptr;
  const TUniversalObject* konfigurationsModul = nullptr;  // the configuration's own module type
  const TUniversalObject* schiene = nullptr;              // the configuration's rail
  // The fastener: roof hook, hanger bolt, middle adapter or wood screw, the
  // first present; a wood screw carries no loads of its own.
  const TUniversalObject* befestiger = nullptr;
  bool holzschraube = false;
  const TUniversalObject* stueckliste = nullptr;  // the configuration's parts list
};

// The quantity a number is, which fixes its conversion and unit text.
enum class ValueUnit : uint8_t {
  None,         // no unit
  Area,         // m² or ft²
  AreaLoad,     // kN/m² or lb/ft²
  ForceFromKg,  // kg or lbf
  ForceFromKN,  // kN or lbf
  LengthFromMm, // mm or inch ("''")
  Altitude,     // m (whole metres) or the feet-and-inches text
};

// What a value handler does when its source has no value.
enum class WhenMissing : uint8_t {
  Empty,  // the text is emptied
  Keep,   // the component keeps its text (only without a configuration, when its section is hidden)
};

// A number read from the project, converted and written fixed (precision,
// decimals), then the suffix when there is one, else a blank and the unit text.
struct ValueText {
  const char* component;
  std::optional<double> (*source)(const FieldSources&);
  ValueUnit unit;
  int precision;
  int decimals;
  const char* suffix;  // nullptr: " " + the unit text of the measurement system
  WhenMissing missing;
};
const std::vector<ValueText>& ValueTexts();

// A text read from the project (names, descriptions, kinds), language given
// for the article descriptions. Nothing when the source has no value.
struct PlainText {
  const char* component;
  std::optional<std::string> (*source)(const FieldSources&, uint8_t language);
  WhenMissing missing;
};
const std::vector<PlainText>& PlainTexts();

// The snow and wind zone texts and the site category text id of a country
// (0 Germany, 1 France, 2 Spain, 3 Italy); empty (0) for any other country
// or an unknown code.
std::string SchneelastZoneText(uint8_t land, uint8_t code);
std::string WindlastZoneText(uint8_t land, uint8_t code);
int32_t GelaendekategorieTextId(uint8_t land, uint8_t code);

// A number with the unit of its quantity in the measurement system.
std::string FormatValue(double value, ValueUnit unit, uint8_t system, int precision, int decimals,
                        const char* suffix);

}  // namespace planner::report
