#pragma once
// The module table without widgets: the modal editor of the module catalogue.
// It owns its own catalogue list, shows one row per module with a check box,
// lets the user edit only their own modules (flag 2015), inserts, deletes,
// saves to the user's catalogue file, exports ticked modules to a catalogue
// file or a CSV file and imports a CSV file.
//
// Rows are the list's modules in list order (the model's rows); the grid may
// show them sorted, and tells the presenter its order through DisplayOrder so
// that "first ticked row" and the export follow what the user sees.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/common/FileDialogs.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/project/Captions.h"
#include "planner/core/project/ModulKatalog.h"
#include "productstore/DBModulList.h"

namespace planner {

// Grid columns.
enum ModulColumn : int {
  kColCheck = 0,
  kColHersteller = 1,
  kColTyp = 2,
  kColLaenge = 3,
  kColBreite = 4,
  kColDicke = 5,
  kColLeistung = 6,
  kColGewicht = 7,
  kColMaxDruck = 8,
  kColKurzeSeite = 9,
  kColGerahmt = 10,
  kColAbstandKurz = 11,
  kColAbstandLang = 12,
  kColDeltaKurz = 13,
  kColDeltaLang = 14,
  kColHorizontal = 15,
  kColVertikal = 16,
  kColFirstSolar = 17,
  kModulColumnCount = 18,
};

enum class ModulEditorKind : uint8_t { None, Text, Number, YesNo };

struct ModulEditorRule {
  ModulEditorKind kind = ModulEditorKind::None;
  int decimals = 0;
  double min = 0;
  double max = 0;
};

// A cell's value for and from an editor.
struct ModulCellValue {
  std::string text;   // Text
  double number = 0;  // Number
  bool flag = false;  // YesNo
};

// How the table closed.
enum class ModulTableResult : uint8_t { Close, Cancel, StayOpen };

// Keys that move the editing to another cell.
enum class ModulEditMove : uint8_t { Up, Down, Enter };

class ModulTablePresenter {
 public:
  ModulTablePresenter(ProjectFileDialogs& files, ModulKatalogEnv env = {});

  // Loads the catalogue by the local flag (an error is shown) and fills the rows.
  void Initialize(bool local);

  const char* FormName() const { return "TModulTableForm"; }
  std::vector<Caption> Captions() const;
  // Column captions (column 8 gets "[kN/m²]" appended).
  std::string ColumnCaption(int column) const;

  TModulListe& List() { return list_; }
  bool IsLocal() const { return local_; }
  bool Modified() const { return modified_; }

  // Rows: the list's modules, refilled after insert, delete and import (which
  // clears every check mark). OnRefill fires after each refill, OnChanged
  // after a stored edit.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  TUniversalObject* Module(int row) const;
  bool IsUserModule(int row) const;
  bool Checked(int row) const;
  void SetChecked(int row, bool checked);
  // Ctrl+click on the check column's header: inverts every check mark.
  void ToggleAllChecks();
  std::function<void()> OnRefill;
  std::function<void()> OnChanged;
  // The rows in the order the grid shows them; default: list order.
  std::function<std::vector<int>()> DisplayOrder;

  std::string CellText(int row, int column) const;
  // Sort order of two rows by a column: negative, 0 or positive. Check column:
  // ticked rows first; texts by the locale, case-sensitive; numbers by value;
  // flags do not sort (0).
  int CompareRows(int column, int rowA, int rowB) const;
  static bool IsSortable(int column);

  // The focus may move only to a user module's row. FocusRow answers whether
  // it may and updates the delete and details buttons.
  bool FocusRow(int row);
  int FocusedRow() const { return focused_; }
  // Whether focusing the cell opens its editor at once.
  bool OpensEditorOnFocus(int row, int column) const;
  ModulEditorRule Editor(int row, int column) const;
  ModulCellValue CellValue(int row, int column) const;
  // Stores the editor's value (clamped to the editor's range) when it differs
  // from the field; true when something was stored.
  bool EndEdit(int row, int column, const ModulCellValue& value);
  // The cell the editing moves to; the check column is never a target.
  std::pair<int, int> MoveTarget(int row, int column, ModulEditMove move) const;

  bool DeleteEnabled() const { return deleteEnabled_; }
  bool DetailsEnabled() const { return detailsEnabled_; }
  bool SaveEnabled() const { return modified_; }

  // Toolbar actions.
  void Insert();
  void DeleteChecked();
  bool Save();
  // The first ticked module (in display order), nil when none is ticked.
  TUniversalObject* CheckedModul() const;

  // Details: the module the dialog edits (first ticked row, else the focused
  // row) when it is a user module; nil otherwise.
  TUniversalObject* DetailsModule() const;
  std::string DetailsCaption(const TUniversalObject* module) const;
  struct Details {
    double abstandA = 0;  // long side (2017)
    double abstandB = 0;  // short side (2016)
    double deltaA = 0;    // long side (2019)
    double deltaB = 0;    // short side (2018)
    bool shortSideEnabled = false;
  };
  static Details ReadDetails(const TUniversalObject* module);
  void ApplyDetails(TUniversalObject* module, const Details& details);

  // Exports: ask for the file, ask before overwriting, write.
  void ExportSelected();
  void ExportSelectedToCsv();
  void ImportFromCsv();

  // The close question with unsaved changes.
  ModulTableResult CloseQuery();

  // The decimal separator of numbers in cells and CSV files.
  char DecimalSeparator() const;

 private:
  std::string Text(int32_t id) const { return env_.Text(id); }
  void Refill();
  void MarkModified();
  std::vector<int> Order() const;
  std::vector<int> CheckedRowsInOrder() const;
  bool ConfirmOverwrite(const std::string& path);
  void ShowError(const std::string& text);

  ProjectFileDialogs& files_;
  ModulKatalogEnv env_;
  TModulListe list_;
  bool local_ = true;
  bool modified_ = false;
  std::vector<TUniversalObject*> rows_;
  std::vector<bool> checked_;
  int focused_ = -1;
  bool deleteEnabled_ = false;
  bool detailsEnabled_ = false;
};

}  // namespace planner
