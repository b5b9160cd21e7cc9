#pragma once
// What the report's builders and handlers decide about the layout's
// components, by component name, without touching the layout itself: the
// binding on the user-interface side reads this state when it turns the
// layout into pages. A name missing from a map means "as the layout has it".
//
// A builder writes into a ReportPatch of its own; the print flow merges the
// patches into the module's state on the calling thread, so workers never
// share mutable state.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/report/ReportRecords.h"

namespace planner::report {

// A picture for an image component: 32-bit pixels 0xAARRGGBB, row by row.
struct ReportImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;

  bool IsNull() const { return width <= 0 || height <= 0; }
  bool operator==(const ReportImage&) const = default;
};

// A formula drawn into an image component on the user-interface side.
struct FormulaPicture {
  std::string markup;      // formula syntax ("M\{|1m} * l\{2|} * q")
  std::string fontSource;  // the label whose font the formula takes
  bool tripleSize = true;
  bool operator==(const FormulaPicture&) const = default;
};

// The printer setup of a (child) report: paper and margins in millimetres.
struct PrinterSetup {
  std::string paperName = "A4";
  double paperWidth = 210.0;
  double paperHeight = 297.0;
  double marginTop = 15.0;
  double marginBottom = 10.0;
  double marginLeft = 20.0;
  double marginRight = 15.0;
  bool operator==(const PrinterSetup&) const = default;
};

struct ComponentState {
  std::map<std::string, bool> visible;
  std::map<std::string, std::string> displayFormat;
  std::map<std::string, int32_t> recordCount;  // by pipeline name
  std::map<std::string, FormulaPicture> formulas;
  std::map<std::string, ReportImage> images;
  // Picture files for image components, already checked to lie inside the
  // shared image folder; the UI side decodes them (bounded in size).
  std::map<std::string, std::string> pictureFiles;
  std::map<std::string, std::string> texts;      // plain texts (labels, memos)
  std::map<std::string, std::string> richTexts;  // rich texts (RTF)
  // Rich texts printed as bullets, by name: the first-line indent.
  std::map<std::string, double> bulletIndent;
  // Geometry in millimetres (the construction pages fit their boxes to the paper).
  std::map<std::string, double> left, top, width, height;
  std::map<std::string, PrinterSetup> printerSetup;  // by child report name

  // Visibility of a component; `fallback` when no builder decided.
  bool IsVisible(const std::string& name, bool fallback = true) const;
  // The record count of a pipeline; the layout's 99999999 when never set.
  int32_t RecordCount(const std::string& pipeline) const;
  // Entries of `other` replace those of the same name here.
  void Merge(const ComponentState& other);
  void Clear() { *this = ComponentState{}; }
  bool operator==(const ComponentState&) const = default;
};

inline constexpr int32_t kLayoutRecordCount = 99999999;

// What one builder produced: the component state it decided and the row
// arrays it rebuilt (an array left empty-optional is not touched).
struct ReportPatch {
  ComponentState state;
  std::optional<std::vector<TProjektDataRecord>> Projekt;
  std::optional<std::vector<TProjektDataRecord>> Auftraggeber;
  std::optional<std::vector<TProjektDataRecord>> Aufsteller;
  std::optional<std::vector<TProjektDataRecord2Col>> Dachmasse;
  std::optional<std::vector<TProjektDataRecord>> Hausmasse;
  std::optional<std::vector<TTragsicherheitsDataRecord>> Tragsicherheit;
  std::optional<std::vector<THinweisRecord>> Bemessungshinweise;
  std::optional<std::vector<TDachbereichDataRecord>> Dachbereiche;
  std::optional<std::vector<TBefestigerStatikDataRecord>> StatikBefestiger;
  std::optional<std::vector<TSchienenspannungStatikDataRecord>> StatikSchienenspannung;
  std::optional<std::vector<TSchienendurchbiegungStatikDataRecord>> StatikSchienendurchbiegung;
  std::optional<std::vector<TKragarmStatikDataRecord>> StatikKragarm;
};

}  // namespace planner::report
