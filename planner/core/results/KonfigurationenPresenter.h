#pragma once
// The configurations page without widgets: every computed configuration of
// the project as a tree row with its largest utilisation and price, the rail
// and holder filters, the zone-by-zone results of the focused configuration,
// and choosing: focusing a configuration marks it (flag 10069) as the one the
// parts list, the construction view and the report use.
//
// The form shows Rows() and DachRows() in two tree views and forwards clicks,
// keys and filter changes here; texts, marks and order come from here only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "planner/core/project/Captions.h"

class TUniversalList;
class TUniversalObject;

namespace planner {

class MessageSink;

// Row kinds of both trees.
enum KonfigRow : uint8_t {
  kRowKonfiguration = 0,
  kRowSchiene = 1,
  kRowSpannung = 2,
  kRowDurchbiegung = 3,
  kRowKragarmDurchbiegung = 4,
  kRowKragarmMax = 5,
  kRowKragarm = 6,
  kRowKragarmVorhanden = 7,
  kRowBefestiger = 8,
  kRowDachhaken = 10,
  kRowStockschraube = 11,
  kRowVerbinder = 12,
  kRowKreuzschiene = 13,
  kRowKSpannung = 14,
  kRowKDurchbiegung = 15,
  kRowKKragarmDurchbiegung = 16,
  kRowKKragarmMax = 17,
  kRowKKragarm = 18,
  kRowKKragarmVorhanden = 19,
  kRowBefestigerAuslastung = 20,
  kRowBefestigerAbstand = 21,
  kRowSpannungAbstand = 22,
  kRowDurchbiegungAbstand = 23,
  kRowKSpannungAbstand = 24,
  kRowKDurchbiegungAbstand = 25,
  kRowBereich = 26,
  kRowHolzschraube = 27,
  kRowAbscheren = 28,
  kRowHerausziehen = 29,
  kRowKombiniert = 30,
  kRowAdapterHochkant = 31,
  kRowAdapterQuerLang = 32,
  kRowAdapterQuerMittel = 33,
  kRowAdapterQuerKurz = 34,
  kRowAdapterAuslastung3 = 35,
  kRowAdapterAuslastung0 = 36,
  kRowAdapterAuslastung2 = 37,
  kRowAdapterAuslastung1 = 38,
};

// Marks of both trees (the image list's order).
inline constexpr int kImageNone = -1;
inline constexpr int kImageKreuz = 0;
inline constexpr int kImageHaken = 1;
inline constexpr int kImageWarnung = 2;

struct KonfigNode {
  int32_t zone = 0;  // index in the configuration's zone list (detail tree)
  uint8_t kind = kRowKonfiguration;
  TUniversalObject* konfiguration = nullptr;
  std::vector<KonfigNode> children;
  bool expanded = false;
  bool visible = true;
  bool button = false;  // the rail cantilever row offers the cantilever notice
};

struct FilterEntry {
  std::string text;
  bool checked = true;
};

struct KonfigPageSetup {
  TUniversalList* konfigurationen = nullptr;  // not owned
  const TUniversalList* preise = nullptr;     // not owned
  uint8_t productLine = 0;
  uint8_t language = 0;
  int32_t roofForm = 0;
  int32_t substructure = 2;  // 2 wood
  bool local = true;
};

struct KonfigCaptions {
  std::string columns[4];
  std::string dachColumns[2];
  std::string railFilter, holderFilter, validOnly;
  std::string ok, achtung, notOk;
};

// The integer between the first blank and the first "/" of a rail name; none
// when there is no such integer.
bool RailSortNumber(const std::string& name, int32_t& number);

class KonfigurationenPresenter {
 public:
  // Compares two names as the user's locale does (negative, 0, positive).
  using Collate = std::function<int(const std::string&, const std::string&)>;

  KonfigurationenPresenter(MessageSink& messages, TextSource texts = {});

  void Initialize(const KonfigPageSetup& setup);
  KonfigCaptions Captions() const;
  void RefreshKonfigurationen();
  bool NoKonfigurationUsable() const;
  void CalcPreise();

  bool TabVisible() const;
  bool PriceColumnVisible() const { return priceColumn_; }
  bool RailFilterVisible() const { return setup_.productLine == 0; }
  bool HolderFilterEnabled() const { return setup_.productLine != 2; }

  const std::vector<FilterEntry>& Rails() const { return rails_; }
  const std::vector<FilterEntry>& Holders() const { return holders_; }
  void SetRailChecked(size_t index, bool checked);
  void SetAllRails(bool checked);
  void SetHolderChecked(size_t index, bool checked);
  void SetAllHolders(bool checked);
  void SetValidOnly(bool on);
  bool ValidOnly() const { return validOnly_; }

  const std::vector<KonfigNode>& Rows() const { return rows_; }
  const std::vector<KonfigNode>& DachRows() const { return dach_; }

  // The focus is about to move to top-level row `row`, or to a row below it
  // when `detail`. A detail row is refused: its configuration row is selected
  // instead and nothing is chosen. Returns the top-level row to select.
  int FocusRow(int row, bool detail);
  // The top-level row chosen last; -1 when none.
  int Focused() const { return focused_; }
  // The Down key: the selected configuration collapses, the next visible one expands.
  void KeyDown(int selected);
  // The cantilever row's button: the notice on cantilevers.
  void CantileverButtonClicked();

  std::string Text(const KonfigNode& node, int column) const;
  int Image(const KonfigNode& node, int column) const;
  std::string DachText(const KonfigNode& node, int column) const;
  int DachImage(const KonfigNode& node, int column) const;

  // A header click: reverses that column's direction and sorts the top rows.
  void SortBy(int column);
  void SetCollate(Collate collate) { collate_ = std::move(collate); }

  // The largest utilisation of a configuration (1.0 = 100 %).
  double MaxAuslastung(const TUniversalObject* konfiguration) const;
  std::string HolderText(const TUniversalObject* konfiguration) const;
  std::string RailText(const TUniversalObject* konfiguration) const;

  // Fired after a configuration was chosen.
  std::function<void()> onKonfigurationChanged;

 private:
  void Fill();
  void ApplyFilter();
  void FillDach(TUniversalObject* konfiguration);
  bool Checked(const std::vector<FilterEntry>& list, const std::string& text, bool missing) const;
  std::string T(int32_t id) const;
  std::string KonfigColumn0(const TUniversalObject* k) const;

  MessageSink& messages_;
  TextSource texts_;
  KonfigPageSetup setup_;
  bool priceColumn_ = false;
  bool validOnly_ = false;
  std::vector<FilterEntry> rails_, holders_;
  std::vector<int32_t> railNumbers_;
  std::vector<KonfigNode> rows_, dach_;
  int focused_ = -1;
  int sortColumn_ = -1;
  bool ascending_[4] = {true, true, true, true};  // a header click reverses first
  Collate collate_;
};

}  // namespace planner
