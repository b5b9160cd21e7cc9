#pragma once
// The parts list page without widgets: the chosen configuration's articles
// with unit price, weight, count, additional count, total count and line
// price, then a subtotal, a discount and a total row. The planner edits the
// additional counts and the discount; prices and sums follow at once and the
// edits stay in the project (11009 on the items, 5040 on the parts list).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/project/Captions.h"

class TUniversalList;
class TUniversalObject;

namespace planner {

enum StueckRowKind : int32_t { kStueckArtikel = 0, kStueckSumme = 1, kStueckRabatt = 2, kStueckZwischensumme = 3 };

struct StueckRow {
  TUniversalObject* item = nullptr;  // not owned
  int32_t kind = kStueckArtikel;
  int32_t picture = -1;
};

struct StueckPageSetup {
  TUniversalList* konfigurationen = nullptr;  // not owned
  const TUniversalList* preise = nullptr;     // not owned
  bool local = true;
};

// The in-place editor of an editable cell.
struct StueckEditor {
  double minimum = 0.0;
  double maximum = 0.0;
  double value = 0.0;
  int decimals = 0;
  std::string suffix;
};

struct StueckHint {
  std::string title, text;
  int image = -1;    // the warning triangle (0), or none
  int picture = -1;  // the article's picture, or none
  int showAfterMs = 500;
  int hideAfterMs = 2000;
};

// Cuts a hint into lines of about 50 characters at the first blank at or
// after position 50; an empty last line follows.
std::string WrapHintText(const std::string& text);

class StuecklistePresenter {
 public:
  // Finds an article's picture by its (unchecked) name: the index of the
  // loaded picture, or -1. The form's loader keeps the pictures.
  using PictureLoader = std::function<int(const std::string& name)>;

  explicit StuecklistePresenter(TextSource texts = {});
  ~StuecklistePresenter();

  void Initialize(const StueckPageSetup& setup);
  std::vector<std::string> Columns() const;
  std::string SaveHint() const;
  std::string LoadPricesHint() const;
  void RefreshStueckliste();
  void SetUnitSystem(uint8_t system);
  uint8_t UnitSystem() const { return unitSystem_; }

  bool TabVisible() const { return chosen_ != nullptr; }
  bool PriceColumnsVisible() const;
  TUniversalObject* Chosen() const { return chosen_; }
  const std::vector<StueckRow>& Rows() const { return rows_; }

  std::string Text(const StueckRow& row, int column) const;
  int Image(const StueckRow& row, int column) const;
  std::optional<StueckHint> Hint(const StueckRow& row, int column) const;
  // Subtotal and total rows are painted on this colour (0xRRGGBB); none for others.
  std::optional<uint32_t> Background(const StueckRow& row) const;
  // A click on a column header: the first click on a column sorts the
  // article rows ascending by article number (the collation), a click on the
  // sorted column reverses them. The subtotal, discount and total rows stay
  // last in either direction; the order holds through later refreshes.
  void HeaderClick(int column);
  int SortColumn() const { return sortColumn_; }  // -1: list order
  bool SortAscending() const { return sortAscending_; }

  bool Editable(const StueckRow& row, int column) const;
  std::optional<StueckEditor> Editor(const StueckRow& row, int column) const;
  // The editor's value at its end; true when it differed and was stored.
  bool EndEdit(const StueckRow& row, int column, double value);
  void RecalcSums();

  bool AllPricesKnown() const;
  bool IsStuecklisteOK();

  void SetPictureLoader(PictureLoader loader) { pictures_ = std::move(loader); }
  void SetCollate(std::function<int(const std::string&, const std::string&)> collate) { collate_ = std::move(collate); }

  // Set by the main window once it has warned of an incomplete price list.
  bool PriceWarningShown = false;

 private:
  void FillListToTree(TUniversalList& items);
  TUniversalObject* Liste() const;
  std::string T(int32_t id) const;
  std::string Weight(const TUniversalObject* row) const;
  void Sort();

  TextSource texts_;
  StueckPageSetup setup_;
  uint8_t unitSystem_ = 0;
  TUniversalObject* chosen_ = nullptr;
  std::vector<StueckRow> rows_;
  // The page's own sum rows, shaped like items.
  std::unique_ptr<TUniversalObject> zwischenSumme_, rabatt_, summe_;
  PictureLoader pictures_;
  std::function<int(const std::string&, const std::string&)> collate_;
  int sortColumn_ = -1;
  bool sortAscending_ = true;
};

}  // namespace planner
