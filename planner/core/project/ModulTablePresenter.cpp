/*
 * Drives an editable table over a catalogue list. rows_ holds pointers into list_ and checked_
 * runs parallel to it, so the methods here that add or remove modules call Refill to rebuild both.
 * Editor decides what a cell accepts, EndEdit enforces that rule and stores the value, and kFields
 * links each column to its field. Inserts, edits, deletions and imports set modified_ through
 * MarkModified; a successful Save clears it and CloseQuery asks about it. Exports gather the
 * ticked rows in display order before they ask for a path.
 */
#include "planner/core/project/ModulTablePresenter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "planner/core/project/ModulCsv.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

namespace planner {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kTextJa = 118021;
constexpr int32_t kTextNein = 118022;
constexpr int32_t kTextNothingChosen = 113004;
constexpr int32_t kTextOverwrite = 113010;
constexpr int32_t kTextSaveChanges = 113017;
constexpr int32_t kTextSaveQuestion = 112307;
constexpr int32_t kTextDetailsCaption = 1000231;

const FileFilter kCatalogueFilter{"Datenbank|*.db", "db"};
const FileFilter kCsvFilter{"Comma-Separated Values|*.csv", "csv"};
const FileFilter kCsvOpenFilter{"Comma-Separated Values|*.csv", ""};

// Selects how a column is read, compared and stored. None belongs to the check column, whose state
// lives in checked_ and not in the module.
enum class FieldKind : uint8_t { None, Text, Number, Flag };

// kFields is indexed directly by ModulColumn, so its entries must stay in the order of that enum:
// kColDicke is 5 and reads the sixth entry, IdHeight. An entry left out would shift the later
// columns to wrong fields without a compile error, because the missing tail is filled with None.
struct ColumnField {
  FieldKind kind;
  int32_t id;
};

// The field each column shows.
constexpr ColumnField kFields[kModulColumnCount] = {
    {FieldKind::None, 0},
    {FieldKind::Text, TModulListe::IdHersteller},
    {FieldKind::Text, TModulListe::IdModell},
    {FieldKind::Number, TModulListe::IdLength},
    {FieldKind::Number, TModulListe::IdWidth},
    {FieldKind::Number, TModulListe::IdHeight},
    {FieldKind::Number, TModulListe::IdPower},
    {FieldKind::Number, TModulListe::IdWeight},
    {FieldKind::Number, TModulListe::IdMaxPressure},
    {FieldKind::Flag, TModulListe::IdShortSide},
    {FieldKind::Flag, TModulListe::IdIsFramed},
    {FieldKind::Number, TModulListe::IdKlemmenAbstandKurz},
    {FieldKind::Number, TModulListe::IdKlemmenAbstandLang},
    {FieldKind::Number, TModulListe::IdKlemmDeltaKurz},
    {FieldKind::Number, TModulListe::IdKlemmDeltaLang},
    {FieldKind::Flag, TModulListe::IdHorizontalAusrichtbar},
    {FieldKind::Flag, TModulListe::IdVertikalAusrichtbar},
    {FieldKind::Flag, TModulListe::IdFirstSolar},
};

// Display, editor value and the change test in EndEdit all read flags through here, so they agree
// on what a flag currently is. The two alignment flags go through their own getters, the others
// through the general read.
bool ReadFlag(const TUniversalObject* module, int32_t id) {
  if (id == TModulListe::IdHorizontalAusrichtbar) return TModulListe::GetHorizontalAusrichtbar(module);
  if (id == TModulListe::IdVertikalAusrichtbar) return TModulListe::GetVertikalAusrichtbar(module);
  return article::ReadBoolean(module, id);
}

// Base of the upper limits for clamp distances and tolerances in Editor. A module of 1700 by 1000
// allows distances up to 1700 and tolerances up to 850.
double LargerDimension(const TUniversalObject* module) {
  return std::max(TModulListe::GetLength(module), TModulListe::GetWidth(module));
}

double RoundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Halves go to the even neighbour: 12.25 with one decimal becomes 122.5, then 122, then 12.2.
  return platform::RoundHalfEven(value * scale) / scale;
}

// Counterpart of WriteRecord. A field added to one must be added to the other, or it is lost
// between CSV export and import. The GUID is not among the fields carried over.
ModulCsvRecord RecordOf(const TUniversalObject* m) {
  ModulCsvRecord r;
  r.hersteller = TModulListe::GetHersteller(m);
  r.modell = TModulListe::GetModell(m);
  r.length = TModulListe::GetLength(m);
  r.width = TModulListe::GetWidth(m);
  r.height = TModulListe::GetHeight(m);
  r.power = TModulListe::GetPower(m);
  r.weight = TModulListe::GetWeight(m);
  r.maxPressure = TModulListe::GetMaxPressure(m);
  r.shortSide = TModulListe::GetShortSide(m);
  r.framed = TModulListe::GetIsFramed(m);
  r.klemmenAbstandKurz = TModulListe::GetKlemmenAbstandKurz(m);
  r.klemmenAbstandLang = TModulListe::GetKlemmenAbstandLang(m);
  r.klemmDeltaKurz = TModulListe::GetKlemmDeltaKurz(m);
  r.klemmDeltaLang = TModulListe::GetKlemmDeltaLang(m);
  r.horizontal = TModulListe::GetHorizontalAusrichtbar(m);
  r.vertical = TModulListe::GetVertikalAusrichtbar(m);
  r.firstSolar = TModulListe::GetFirstSolar(m);
  r.userModule = TModulListe::GetIsEditable(m);
  return r;
}

void WriteRecord(TUniversalObject* m, const ModulCsvRecord& r) {
  TModulListe::SetHersteller(m, r.hersteller);
  TModulListe::SetModell(m, r.modell);
  TModulListe::SetLength(m, r.length);
  TModulListe::SetWidth(m, r.width);
  TModulListe::SetHeight(m, r.height);
  TModulListe::SetPower(m, r.power);
  TModulListe::SetWeight(m, r.weight);
  TModulListe::SetMaxPressure(m, r.maxPressure);
  TModulListe::SetShortSide(m, r.shortSide);
  TModulListe::SetIsFramed(m, r.framed);
  TModulListe::SetKlemmenAbstandKurz(m, r.klemmenAbstandKurz);
  TModulListe::SetKlemmenAbstandLang(m, r.klemmenAbstandLang);
  TModulListe::SetKlemmDeltaKurz(m, r.klemmDeltaKurz);
  TModulListe::SetKlemmDeltaLang(m, r.klemmDeltaLang);
  TModulListe::SetHorizontalAusrichtbar(m, r.horizontal);
  TModulListe::SetVertikalAusrichtbar(m, r.vertical);
  TModulListe::SetFirstSolar(m, r.firstSolar);
  // The record's flag decides whether the imported row can be edited afterwards, because
  // IsUserModule reads this same field.
  TModulListe::SetIsEditable(m, r.userModule);
}

// Writes the text beside the target and renames it over the target once it
// is complete, so a failed export never leaves half a file. Returns the
// error text; empty on success.
std::string WriteFileAtomically(const std::string& path, const std::string& text) {
  const fs::path target(path);
  // The temporary file lies in the target's own folder because a rename cannot cross file systems.
  // The process id keeps two running programs apart: "out.csv" in process 42 is written as
  // ".out.csv.tmp42".
  const fs::path temporary =
      target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()));
  {
    // The enclosing block ends the stream's life, so the file is closed before it is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "Die Datei >" + path + "< kann nicht angelegt werden.";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes buffered data out now, so that a full disk shows up in the stream state tested next
    // and not unnoticed in the destructor.
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(temporary, ec);
      return "Die Datei >" + path + "< kann nicht geschrieben werden.";
    }
  }
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (ec) {
    // The old target is still untouched here; only the temporary file has to go.
    fs::remove(temporary, ec);
    return "Die Datei >" + path + "< kann nicht geschrieben werden.";
  }
  return {};
}

}  // namespace

// files is kept as a reference, and env may carry a plain pointer to a sink, so both objects must
// outlive the presenter.
ModulTablePresenter::ModulTablePresenter(ProjectFileDialogs& files, ModulKatalogEnv env)
    : files_(files), env_(std::move(env)) {}

void ModulTablePresenter::Initialize(bool local) {
  local_ = local;
  LoadModulKatalog(list_, local, env_);
  // Cleared before Refill, so an OnRefill handler already sees SaveEnabled as false.
  modified_ = false;
  Refill();
}

std::vector<Caption> ModulTablePresenter::Captions() const {
  return {
      {"TModulTableForm", 112158},     {"actInsertModul", 101000},        {"actDeleteModul", 101001},
      {"actSaveModule", 101002},       {"actExportSelected", 101003},     {"actImport", 101004},
      {"actExportSelectedToCSV", 1000174}, {"actImportFromCSV", 1000173}, {"actEditDetials", 1000232},
  };
}

std::string ModulTablePresenter::ColumnCaption(int column) const {
  switch (column) {
    case kColCheck: return "";
    case kColHersteller: return Text(122012);
    case kColTyp: return Text(122013);
    case kColLaenge: return Text(122014);
    case kColBreite: return Text(122015);
    case kColDicke: return Text(122016);
    case kColLeistung: return Text(122017);
    case kColGewicht: return Text(122018);
    case kColMaxDruck: return Text(122033) + "[kN/m²]";
    case kColKurzeSeite: return Text(122034);
    case kColGerahmt: return Text(1000126);
    case kColAbstandKurz: return "Klemmenabstand in mm (kurze Seite)";
    case kColAbstandLang: return "Klemmenabstand in mm (lange Seite)";
    case kColDeltaKurz: return "Klemmentoleranz in mm (kurze Seite)";
    case kColDeltaLang: return "Klemmentoleranz in mm (lange Seite)";
    case kColHorizontal: return "horizontal ausrichtbar";
    case kColVertikal: return "vertikal ausrichtbar";
    case kColFirstSolar: return Text(1000256);
    default: return "";
  }
}

char ModulTablePresenter::DecimalSeparator() const { return platform::CurrentLocale().decimalSeparator; }

// Answers null for a row outside the table, which callers rely on: focused_ is -1 when no row has
// the focus and is passed in unchecked. The pointer belongs to list_ and may be held only until
// its module is deleted or the list is reloaded.
TUniversalObject* ModulTablePresenter::Module(int row) const {
  if (row < 0 || row >= RowCount()) return nullptr;
  return rows_[static_cast<size_t>(row)];
}

// The gate for editing and focusing: Editor and FocusRow refuse every row for which this is false,
// including rows that do not exist.
bool ModulTablePresenter::IsUserModule(int row) const {
  const TUniversalObject* module = Module(row);
  return module != nullptr && TModulListe::GetIsEditable(module);
}

// False for an index out of range, so CheckedRowsInOrder can filter an order supplied by the grid
// without a check of its own.
bool ModulTablePresenter::Checked(int row) const {
  return row >= 0 && row < RowCount() && checked_[static_cast<size_t>(row)];
}

void ModulTablePresenter::SetChecked(int row, bool checked) {
  if (row < 0 || row >= RowCount()) return;
  checked_[static_cast<size_t>(row)] = checked;
  detailsEnabled_ = checked && IsUserModule(row);
}

void ModulTablePresenter::ToggleAllChecks() {
  for (size_t i = 0; i < checked_.size(); ++i) checked_[i] = !checked_[i];
  MarkModified();
}

// Must follow every insertion or removal in list_, since rows_ would otherwise miss modules or
// point to deleted ones. Ticks and focus are row numbers, which may mean other modules afterwards,
// so they are reset and not carried over.
void ModulTablePresenter::Refill() {
  rows_.clear();
  for (int32_t i = 0; i < list_.Count(); ++i) rows_.push_back(list_.At(i));
  checked_.assign(rows_.size(), false);
  focused_ = -1;
  deleteEnabled_ = false;
  detailsEnabled_ = false;
  // Called last, when rows, ticks and button states already fit together and the handler may read
  // them.
  if (OnRefill) OnRefill();
}

// The flag is set before the callback, so a handler that asks SaveEnabled gets the new state.
void ModulTablePresenter::MarkModified() {
  modified_ = true;
  if (OnChanged) OnChanged();
}

std::string ModulTablePresenter::CellText(int row, int column) const {
  const TUniversalObject* module = Module(row);
  if (module == nullptr || column < 0 || column >= kModulColumnCount) return "";
  const ColumnField& field = kFields[column];
  switch (field.kind) {
    case FieldKind::Text: return article::ReadText(module, field.id);
    case FieldKind::Number: return platform::FloatToStrGeneral(article::ReadDouble(module, field.id), DecimalSeparator());
    case FieldKind::Flag: return Text(ReadFlag(module, field.id) ? kTextJa : kTextNein);
    case FieldKind::None: break;
  }
  return "";
}

// The check column has kind None and therefore counts as sortable; CompareRows orders it by the
// ticks.
bool ModulTablePresenter::IsSortable(int column) {
  return column >= 0 && column < kModulColumnCount && kFields[column].kind != FieldKind::Flag;
}

int ModulTablePresenter::CompareRows(int column, int rowA, int rowB) const {
  const TUniversalObject* a = Module(rowA);
  const TUniversalObject* b = Module(rowB);
  if (a == nullptr || b == nullptr || !IsSortable(column)) return 0;
  const ColumnField& field = kFields[column];
  switch (field.kind) {
    case FieldKind::None:
      // The operands are swapped to bring ticked rows to the top: A ticked and B not gives 0 - 1 =
      // -1, so A comes first.
      return static_cast<int>(Checked(rowB)) - static_cast<int>(Checked(rowA));
    case FieldKind::Text:
      return platform::CompareLocaleText(article::ReadText(a, field.id), article::ReadText(b, field.id));
    case FieldKind::Number: {
      const double x = article::ReadDouble(a, field.id);
      const double y = article::ReadDouble(b, field.id);
      // Compares instead of subtracting, because a difference cut to int would make 0.5 and 0.2
      // equal.
      return x < y ? -1 : (y < x ? 1 : 0);
    }
    case FieldKind::Flag: break;
  }
  return 0;
}

bool ModulTablePresenter::FocusRow(int row) {
  // A refused row leaves the previous focus and both button states as they are.
  if (!IsUserModule(row)) return false;
  focused_ = row;
  deleteEnabled_ = true;
  detailsEnabled_ = true;
  return true;
}

bool ModulTablePresenter::OpensEditorOnFocus(int row, int column) const {
  if (!IsUserModule(row) || column == kColCheck) return false;
  // Editor already refuses the short-side distance when the module has no short-side clamping, but
  // it still offers a rule for the short-side tolerance. For that column this test alone keeps the
  // editor from opening on focus.
  if ((column == kColAbstandKurz || column == kColDeltaKurz) && !TModulListe::GetShortSide(Module(row))) return false;
  return Editor(row, column).kind != ModulEditorKind::None;
}

// An empty rule has kind None and means the cell cannot be edited. For numbers the values are
// decimals, minimum and maximum, in that order. EndEdit asks again when storing, so the rule holds
// whatever the grid's editor let through.
ModulEditorRule ModulTablePresenter::Editor(int row, int column) const {
  const TUniversalObject* module = Module(row);
  if (module == nullptr || !IsUserModule(row)) return {};
  switch (column) {
    case kColHersteller:
    case kColTyp: return {ModulEditorKind::Text};
    case kColLaenge:
    // The fixed limits from here to the pressure column equal those in kRanges of the catalogue
    // loader. Change them together, or values typed here and values received online are held to
    // different ranges.
    case kColBreite: return {ModulEditorKind::Number, 0, 0, 5000};
    case kColDicke: return {ModulEditorKind::Number, 1, 0, 500};
    case kColLeistung: return {ModulEditorKind::Number, 0, 0, 10000};
    case kColGewicht: return {ModulEditorKind::Number, 1, 0, 50000};
    case kColMaxDruck: return {ModulEditorKind::Number, 2, 0, 50000};
    case kColKurzeSeite:
    case kColGerahmt:
    case kColHorizontal:
    case kColVertikal:
    case kColFirstSolar: return {ModulEditorKind::YesNo};
    case kColAbstandKurz:
      if (!TModulListe::GetShortSide(module)) return {};
      // Worked out from the module's present length and width on each call. While both are 0, the
      // only value accepted is 0.
      return {ModulEditorKind::Number, 0, 0, LargerDimension(module)};
    case kColAbstandLang: return {ModulEditorKind::Number, 0, 0, LargerDimension(module)};
    case kColDeltaKurz:
    // Half the larger dimension, so a module 1700 long allows a tolerance of up to 850.
    case kColDeltaLang: return {ModulEditorKind::Number, 0, 0, LargerDimension(module) / 2};
    default: return {};
  }
}

// Fills only the member that matches the column's kind and leaves the others at their defaults.
// Unlike Editor it also answers for the maker's modules, as reading needs no permission.
ModulCellValue ModulTablePresenter::CellValue(int row, int column) const {
  ModulCellValue value;
  const TUniversalObject* module = Module(row);
  if (module == nullptr || column < 0 || column >= kModulColumnCount) return value;
  const ColumnField& field = kFields[column];
  switch (field.kind) {
    case FieldKind::Text: value.text = article::ReadText(module, field.id); break;
    case FieldKind::Number: value.number = article::ReadDouble(module, field.id); break;
    case FieldKind::Flag: value.flag = ReadFlag(module, field.id); break;
    case FieldKind::None: break;
  }
  return value;
}

// Takes the rule from Editor and the field from kFields, and writes only on a real difference.
// Leaving an editor without a change therefore does not raise the save question later.
bool ModulTablePresenter::EndEdit(int row, int column, const ModulCellValue& value) {
  const ModulEditorRule rule = Editor(row, column);
  TUniversalObject* module = Module(row);
  if (rule.kind == ModulEditorKind::None || module == nullptr) return false;
  const ColumnField& field = kFields[column];
  bool stored = false;
  switch (rule.kind) {
    case ModulEditorKind::Text:
      if (article::ReadText(module, field.id) != value.text) {
        article::WriteText(module, field.id, value.text);
        stored = true;
      }
      break;
    case ModulEditorKind::Number: {
      // std::clamp would hand NaN straight through, so anything not finite becomes the minimum
      // first.
      double number = std::isfinite(value.number) ? value.number : rule.min;
      // The inner max keeps the upper bound from falling below the lower one, which std::clamp
      // does not allow. A thickness of 612.34 is stored as 500, one of 35.26 as 35.3.
      number = RoundTo(std::clamp(number, rule.min, std::max(rule.min, rule.max)), rule.decimals);
      double current = 0.0;
      // A null return means the module has no such number yet. The value is then written even if
      // it equals the starting 0 of current.
      if (module->GetShortDouble(field.id, current) == nullptr || current != number) {
        article::WriteDouble(module, field.id, number);
        stored = true;
      }
      break;
    }
    case ModulEditorKind::YesNo:
      if (ReadFlag(module, field.id) != value.flag) {
        article::WriteBoolean(module, field.id, value.flag);
        stored = true;
      }
      break;
    case ModulEditorKind::None: break;
  }
  if (stored) MarkModified();
  return stored;
}

std::pair<int, int> ModulTablePresenter::MoveTarget(int row, int column, ModulEditMove move) const {
  // At least 1, so that moving up or down in an empty table gives row 0 and not -1.
  const int rows = std::max(1, RowCount());
  switch (move) {
    // Up and Down wrap around: with 5 rows, Up from row 0 leads to row 4 and Down from row 4 to
    // row 0.
    case ModulEditMove::Up: return {row <= 0 ? rows - 1 : row - 1, column};
    case ModulEditMove::Down: return {row + 1 >= rows ? 0 : row + 1, column};
    // Enter stays in the row. After column 17, the last one, it returns to column 1 and so skips
    // the check column.
    case ModulEditMove::Enter: return {row, column + 1 >= kModulColumnCount ? kColHersteller : column + 1};
  }
  return {row, column};
}

void ModulTablePresenter::Insert() {
  TUniversalObject* module = TModulListe::NewItem(list_);
  // Without this flag the new row would count as the maker's and could not be edited.
  TModulListe::SetIsEditable(module, true);
  Refill();
  MarkModified();
}

void ModulTablePresenter::DeleteChecked() {
  // The ticked modules themselves go, so a GUID that occurs twice never
  // takes an unticked module with it.
  std::vector<TUniversalObject*> doomed;
  // The pointers are collected first because a removal shifts the list, after which row numbers no
  // longer match it. rows_ still holds the removed pointers until Refill, so nothing may read it
  // in between.
  for (int row = 0; row < RowCount(); ++row) {
    if (Checked(row)) doomed.push_back(Module(row));
  }
  // With nothing ticked the table stays unmodified, and the ticks and focus are not reset.
  if (doomed.empty()) return;
  for (TUniversalObject* module : doomed) list_.Remove(module, true);
  Refill();
  MarkModified();
}

// Writes the whole list, not just the changed rows. On failure modified_ stays set, so the user
// can try again and CloseQuery still asks.
bool ModulTablePresenter::Save() {
  if (!SaveUserFile(list_)) {
    ShowError("Die Module konnten nicht gespeichert werden: >" + UserModulFilePath() + "<");
    return false;
  }
  modified_ = false;
  // Called directly, since MarkModified would set the flag again that was just cleared.
  if (OnChanged) OnChanged();
  return true;
}

// Uses the grid's order only if it has exactly one entry per row. Otherwise, for instance when the
// grid has not caught up with a refill, rows come in list order: 0, 1, 2 and so on.
std::vector<int> ModulTablePresenter::Order() const {
  std::vector<int> order = DisplayOrder ? DisplayOrder() : std::vector<int>{};
  if (order.size() != rows_.size()) {
    order.resize(rows_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  }
  return order;
}

std::vector<int> ModulTablePresenter::CheckedRowsInOrder() const {
  std::vector<int> rows;
  for (const int row : Order()) {
    if (Checked(row)) rows.push_back(row);
  }
  return rows;
}

TUniversalObject* ModulTablePresenter::CheckedModul() const {
  const std::vector<int> rows = CheckedRowsInOrder();
  return rows.empty() ? nullptr : Module(rows.front());
}

// A ticked row takes precedence over the focused one. If the first ticked module is the maker's,
// the answer is null even when the focus is on a user module.
TUniversalObject* ModulTablePresenter::DetailsModule() const {
  TUniversalObject* module = CheckedModul();
  if (module == nullptr) module = Module(focused_);
  if (module == nullptr || !TModulListe::GetIsEditable(module)) return nullptr;
  return module;
}

std::string ModulTablePresenter::DetailsCaption(const TUniversalObject* module) const {
  return Text(kTextDetailsCaption) + " - " + TModulListe::GetHersteller(module) + ": " +
         TModulListe::GetModell(module);
}

ModulTablePresenter::Details ModulTablePresenter::ReadDetails(const TUniversalObject* module) {
  Details d;
  d.abstandA = TModulListe::GetKlemmenAbstandLang(module);
  d.abstandB = TModulListe::GetKlemmenAbstandKurz(module);
  d.deltaA = TModulListe::GetKlemmDeltaLang(module);
  d.deltaB = TModulListe::GetKlemmDeltaKurz(module);
  d.shortSideEnabled = TModulListe::GetShortSide(module);
  return d;
}

// Takes the values from the details dialog. shortSideEnabled is information for the dialog only
// and is not written back. The table counts as modified even if the values are the same as before.
void ModulTablePresenter::ApplyDetails(TUniversalObject* module, const Details& d) {
  if (module == nullptr) return;
  // std::max alone does not deal with infinity, so values that are not finite are turned into 0
  // explicitly.
  auto notBelowZero = [](double v) { return std::isfinite(v) ? std::max(0.0, v) : 0.0; };
  TModulListe::SetKlemmenAbstandLang(module, notBelowZero(d.abstandA));
  TModulListe::SetKlemmenAbstandKurz(module, notBelowZero(d.abstandB));
  TModulListe::SetKlemmDeltaLang(module, notBelowZero(d.deltaA));
  TModulListe::SetKlemmDeltaKurz(module, notBelowZero(d.deltaB));
  MarkModified();
}

bool ModulTablePresenter::ConfirmOverwrite(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  // Only an explicit Yes permits overwriting; any other answer ends the export without writing.
  return env_.Sink().ShowMessage({platform::DialogType::Confirmation, kButtonsYesNo, "", Text(kTextOverwrite)}) ==
         kResultYes;
}

void ModulTablePresenter::ShowError(const std::string& text) {
  env_.Sink().ShowMessage({platform::DialogType::Error, kButtonsOK, "", text});
}

void ModulTablePresenter::ExportSelected() {
  const std::vector<int> rows = CheckedRowsInOrder();
  if (rows.empty()) {
    env_.Sink().ShowMessage({platform::DialogType::Information, kButtonsOK, "", Text(kTextNothingChosen)});
    return;
  }
  TModulListe exported;
  // Copies into a separate list, so the catalogue's own modules stay where they are. Module cannot
  // be null here, because CheckedRowsInOrder lets only existing rows through.
  for (const int row : rows) TModulListe::CopyExportFields(Module(row), TModulListe::NewItem(exported));
  const std::optional<std::string> path = files_.ChooseSaveFile(kCatalogueFilter);
  // Order matters: the path may be read only after the test that one was chosen.
  if (!path || !ConfirmOverwrite(*path)) return;
  if (!SaveAs(exported, *path)) ShowError("Die Datei >" + *path + "< konnte nicht geschrieben werden.");
}

void ModulTablePresenter::ExportSelectedToCsv() {
  const std::vector<int> rows = CheckedRowsInOrder();
  if (rows.empty()) {
    env_.Sink().ShowMessage({platform::DialogType::Information, kButtonsOK, "", Text(kTextNothingChosen)});
    return;
  }
  std::vector<ModulCsvRecord> records;
  // The records are plain copies taken before the dialog opens, so the file shows the modules as
  // they were when the export began.
  for (const int row : rows) records.push_back(RecordOf(Module(row)));
  const std::optional<std::string> path = files_.ChooseSaveFile(kCsvFilter);
  if (!path || !ConfirmOverwrite(*path)) return;
  const std::string error = WriteFileAtomically(*path, WriteModulCsv(records, DecimalSeparator()));
  if (!error.empty()) ShowError(error);
}

void ModulTablePresenter::ImportFromCsv() {
  const std::optional<std::string> path = files_.ChooseOpenFile(kCsvOpenFilter);
  if (!path) return;
  const ModulCsvResult result = ReadModulCsvFile(*path, DecimalSeparator());
  // The file is read completely before the first module is created, so a file with an error adds
  // nothing to the list.
  if (!result.Ok()) {
    ShowError(ModulCsvErrorMessage(*path, result));
    Refill();
    return;
  }
  // Records are added to the list as new modules; existing ones are neither replaced nor compared.
  for (const ModulCsvRecord& record : result.records) WriteRecord(TModulListe::NewItem(list_), record);
  Refill();
  MarkModified();
}

// Yes closes only if the save succeeded, so a failed save keeps the table and its changes open. No
// reports Cancel, telling the caller that the changes were not saved. Any other answer, such as
// the Cancel button, returns to the table.
ModulTableResult ModulTablePresenter::CloseQuery() {
  if (!modified_) return ModulTableResult::Close;
  const int answer = env_.Sink().ShowMessage(
      {platform::DialogType::Confirmation, kButtonsYesNoCancel, Text(kTextSaveChanges), Text(kTextSaveQuestion)});
  if (answer == kResultYes) return Save() ? ModulTableResult::Close : ModulTableResult::StayOpen;
  if (answer == kResultNo) return ModulTableResult::Cancel;
  return ModulTableResult::StayOpen;
}

}  // namespace planner
