/*
 * Turns the parts list of the chosen configuration into table rows and answers what each cell
 * shows, hints at and lets the user edit. RefreshStueckliste finds the configuration,
 * FillListToTree prices its items and appends the sum rows, and Sort orders the articles above
 * them. The rows hold plain pointers to the configuration's own items and to three sum objects
 * owned by the presenter, so calculated and edited values are written straight into the project
 * data. An edit goes through Editor for its range, then EndEdit, then RecalcSums, which updates
 * the amounts without rebuilding the rows.
 */
#include "planner/core/results/StuecklistePresenter.h"

#include <algorithm>

#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/project/DBPrices_.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace planner {
namespace {

using statics::ReadShortBoolean;
using statics::ReadShortDouble;
using statics::ReadShortLongInt;
using statics::ReadShortText;
using statics::WriteShortDouble;

constexpr int32_t kNr = 11001, kBeschreibung = 11002, kAnzahl = 11003, kBetrag = 11004, kGewicht = 11005,
                  kEinzelpreis = 11006, kZusatz = 11009, kGefunden = 5020, kRabatt = 5040, kPreis = 5019,
                  kBild = 10072;
constexpr uint8_t kKg = 0;  // the force unit the weights are kept in
constexpr uint32_t kSummenFarbe = 0x9CB8E4;

std::string Fixed(double value, int digits) {
  return platform::FloatToStrFixed(value, platform::CurrentLocale().decimalSeparator, 15, digits);
}
// The additional count may be negative: 12 planned and -2 additional make 10.
int32_t Total(const TUniversalObject* item) { return ReadShortLongInt(item, kAnzahl) + ReadShortLongInt(item, kZusatz); }

// The fields of these objects are filled like those of an article, so the same reading code serves
// both. They live as long as the presenter, which keeps the row pointers to them valid across
// refreshes.
std::unique_ptr<TUniversalObject> SumObject(const char* name) {
  return std::make_unique<TUniversalObject>(0, 0, 0, 0, 0, name, nullptr);
}
void SetRowCaption(TUniversalObject* row, const std::string& text) {
  for (int32_t id : {11001, 11007, 11008}) statics::WriteShortText(row, id, text);
}

}  // namespace

// Breaks at the first blank at or after position 50, so a line is never cut inside a word but can
// run longer than 50. A text of 60 bytes with its blank at index 52 becomes a line of 53, blank
// included, and a line of 7. If no such blank exists, the rest stays on one line.
std::string WrapHintText(const std::string& text) {
  std::string rest = text;
  std::string out;
  while (rest.size() > 50) {
    const size_t blank = rest.find(' ', 50);
    const size_t cut = blank == std::string::npos ? rest.size() : blank + 1;
    out += rest.substr(0, cut) + "\n";
    rest = rest.substr(cut);
  }
  return out + rest + "\n";
}

StuecklistePresenter::StuecklistePresenter(TextSource texts)
    : texts_(std::move(texts)),
      zwischenSumme_(SumObject("ZwischenSumme")),
      rabatt_(SumObject("Rabatt")),
      summe_(SumObject("Summe")) {
  // Compares bytes by default; an empty function here would throw in Sort.
  collate_ = [](const std::string& a, const std::string& b) { return a.compare(b); };
}

StuecklistePresenter::~StuecklistePresenter() = default;

std::string StuecklistePresenter::T(int32_t id) const { return texts_ ? texts_(id) : GetText(id); }

void StuecklistePresenter::Initialize(const StueckPageSetup& setup) {
  setup_ = setup;
  RefreshStueckliste();
}

std::vector<std::string> StuecklistePresenter::Columns() const {
  std::vector<std::string> columns;
  // The position in this list is the column number that Text, Editor and HeaderClick use. All
  // eight are returned even while the price columns are hidden.
  for (int32_t id : {122025, 122026, 122027, 122028, 122029, 1000233, 1000234, 122030}) columns.push_back(T(id));
  return columns;
}
std::string StuecklistePresenter::SaveHint() const { return T(112309); }
std::string StuecklistePresenter::LoadPricesHint() const { return T(112310); }

// Also decides whether FillListToTree adds the subtotal and discount rows, so a price list that
// gains its first entry or loses its last one calls for a refresh.
bool StuecklistePresenter::PriceColumnsVisible() const { return setup_.preise && setup_.preise->Count() > 0; }

TUniversalObject* StuecklistePresenter::Liste() const {
  return chosen_ ? statics::FindKind(chosen_, statics::plan::kKindStueckliste) : nullptr;
}

void StuecklistePresenter::SetUnitSystem(uint8_t system) {
  unitSystem_ = system;
  RefreshStueckliste();
}

void StuecklistePresenter::RefreshStueckliste() {
  // Has to be set first, because Liste() searches below chosen_.
  chosen_ = setup_.konfigurationen ? statics::FindAusgewaehlteKonfiguration(*setup_.konfigurationen) : nullptr;
  rows_.clear();
  TUniversalObject* liste = Liste();
  if (chosen_) {
    TUniversalList empty;
    FillListToTree(liste && liste->Children() ? *liste->Children() : empty);
    // The sort column and direction are not reset, so the order the user picked survives a
    // refresh.
    Sort();
  }
}

// Besides building the rows, this stores unit price and line amount in each item. With a price of
// 2.50, a count of 10 and 2 additional, the line amount is 30.00.
void StuecklistePresenter::FillListToTree(TUniversalList& items) {
  double weight = 0.0;
  double total = 0.0;
  for (int32_t i = 0; i < items.Count(); ++i) {
    TUniversalObject* item = items.GetItem(i);
    StueckRow row{item, kStueckArtikel, -1};
    const std::string picture = ReadShortText(item, kBild);
    if (!picture.empty() && pictures_) row.picture = pictures_(picture);
    double price = 0.0;
    if (setup_.preise && FindPreis(*setup_.preise, ReadShortText(item, kNr), price)) {
      const double line = Total(item) * price;
      WriteShortDouble(item, kEinzelpreis, price);
      WriteShortDouble(item, kBetrag, line);
      total += line;
    } else {
      // Zeros replace whatever an earlier price list left in the item; the article then adds
      // nothing to the total but still counts in the weight.
      WriteShortDouble(item, kEinzelpreis, 0.0);
      WriteShortDouble(item, kBetrag, 0.0);
    }
    weight += Total(item) * ReadShortDouble(item, kGewicht);
    rows_.push_back(row);
  }
  // The configuration keeps the sum before the discount.
  WriteShortDouble(chosen_, kPreis, total);
  const double rabatt = ReadShortDouble(Liste(), kRabatt);
  if (PriceColumnsVisible()) {
    SetRowCaption(zwischenSumme_.get(), T(112284));
    statics::WriteShortBoolean(zwischenSumme_.get(), kGefunden, true);
    WriteShortDouble(zwischenSumme_.get(), kGewicht, weight);
    WriteShortDouble(zwischenSumme_.get(), kBetrag, total);
    rows_.push_back({zwischenSumme_.get(), kStueckZwischensumme, -1});
    SetRowCaption(rabatt_.get(), T(112285));
    statics::WriteShortBoolean(rabatt_.get(), kGefunden, true);
    WriteShortDouble(rabatt_.get(), kBetrag, rabatt);
    rows_.push_back({rabatt_.get(), kStueckRabatt, -1});
  }
  SetRowCaption(summe_.get(), T(112143));
  statics::WriteShortBoolean(summe_.get(), kGefunden, true);
  WriteShortDouble(summe_.get(), kGewicht, weight);
  // The discount is a percentage: 10 on a total of 200 gives 180.
  WriteShortDouble(summe_.get(), kBetrag, (1.0 - rabatt / 100.0) * total);
  rows_.push_back({summe_.get(), kStueckSumme, -1});
}

// Uses the unit prices already stored in the items instead of looking them up, so it relies on an
// earlier FillListToTree. rows_ stays as it is, and since its pointers lead to the objects written
// here, the cells show the new values without a new sort.
void StuecklistePresenter::RecalcSums() {
  TUniversalObject* liste = Liste();
  if (!chosen_) return;
  double total = 0.0;
  double weight = 0.0;
  if (liste && liste->Children()) {
    for (int32_t i = 0; i < liste->Children()->Count(); ++i) {
      TUniversalObject* item = liste->Children()->GetItem(i);
      const double line = Total(item) * ReadShortDouble(item, kEinzelpreis);
      WriteShortDouble(item, kBetrag, line);
      total += line;
      weight += Total(item) * ReadShortDouble(item, kGewicht);
    }
  }
  WriteShortDouble(chosen_, kPreis, total);
  WriteShortDouble(zwischenSumme_.get(), kBetrag, total);
  // EndEdit puts an edited discount into this row object; from here it is copied to the parts
  // list, where the next refresh reads it.
  const double rabatt = ReadShortDouble(rabatt_.get(), kBetrag);
  if (liste) WriteShortDouble(liste, kRabatt, rabatt);
  WriteShortDouble(summe_.get(), kBetrag, (1.0 - rabatt / 100.0) * total);
  WriteShortDouble(zwischenSumme_.get(), kGewicht, weight);
  WriteShortDouble(summe_.get(), kGewicht, weight);
}

std::string StuecklistePresenter::Weight(const TUniversalObject* row) const {
  // Grams become kilograms first, because ConvertKraft is told that its input is in kKg.
  const double kg = ReadShortDouble(row, kGewicht) / 1000.0;
  return Fixed(ConvertKraft(kKg, unitSystem_, kg), 3) + " " + GetKraftEinheitText(GetKraftEinheit(kKg, unitSystem_));
}

std::string StuecklistePresenter::Text(const StueckRow& row, int column) const {
  const TUniversalObject* item = row.item;
  if (!item) return {};
  switch (row.kind) {
    case kStueckArtikel:
      switch (column) {
        case 0: return ReadShortText(item, kNr);
        case 1: return ReadShortText(item, kBeschreibung);
        case 2: return Fixed(ReadShortDouble(item, kEinzelpreis), 2) + " €";
        case 3: return Weight(item);
        case 4: return std::to_string(ReadShortLongInt(item, kAnzahl));
        case 5: return std::to_string(ReadShortLongInt(item, kZusatz));
        case 6: return std::to_string(Total(item));
        case 7: return Fixed(ReadShortDouble(item, kBetrag), 2) + " €";
        default: return {};
      }
    case kStueckSumme:
    case kStueckZwischensumme:
      switch (column) {
        case 0: return ReadShortText(item, kNr);
        case 3: return Weight(item);
        case 4:
        case 5:
        case 6: return " ";
        case 7: return Fixed(ReadShortDouble(item, kBetrag), 2) + " €";
        default: return {};
      }
    case kStueckRabatt:
      if (column == 0) return ReadShortText(item, kNr);
      // The same field that holds money on the other rows holds the percentage here.
      if (column == 7) return Fixed(ReadShortDouble(item, kBetrag), 2) + " %";
      return {};
    default:
      return {};
  }
}

int StuecklistePresenter::Image(const StueckRow& row, int column) const {
  // Marks an article whose kGefunden flag is false; Hint explains the mark under the same
  // condition, so the two must change together.
  return column == 0 && row.kind == kStueckArtikel && row.item && !ReadShortBoolean(row.item, kGefunden) ? 0 : -1;
}

std::optional<StueckHint> StuecklistePresenter::Hint(const StueckRow& row, int column) const {
  if (row.kind != kStueckArtikel || !row.item) return std::nullopt;
  if (column == 0 && !ReadShortBoolean(row.item, kGefunden)) {
    return StueckHint{T(1100000), WrapHintText(T(113027)), 0, -1, 500, 2000};
  }
  if (column == 1 && row.picture >= 0) {
    return StueckHint{ReadShortText(row.item, kNr), ReadShortText(row.item, kBeschreibung), -1, row.picture, 500, 5000};
  }
  return std::nullopt;
}

std::optional<uint32_t> StuecklistePresenter::Background(const StueckRow& row) const {
  if (row.kind == kStueckSumme || row.kind == kStueckZwischensumme) return kSummenFarbe;
  return std::nullopt;
}

void StuecklistePresenter::HeaderClick(int column) {
  if (column < 0 || column > 7) return;
  // The same column flips the direction and another one starts ascending: clicks on 0, 0 and 3
  // sort up, down and up again.
  sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
  sortColumn_ = column;
  Sort();
}

void StuecklistePresenter::Sort() {
  // Before the first header click the articles stay in the order of the parts list.
  if (sortColumn_ < 0) return;
  // Every column sorts by article number. The sum rows follow the articles
  // and are never sorted among them, whatever the direction.
  const auto articles = std::stable_partition(rows_.begin(), rows_.end(),
                                              [](const StueckRow& row) { return row.kind == kStueckArtikel; });
  std::stable_sort(rows_.begin(), articles, [this](const StueckRow& a, const StueckRow& b) {
    const int order = collate_(ReadShortText(a.item, kNr), ReadShortText(b.item, kNr));
    // Both directions need a strict comparison; answering true for equal numbers would break what
    // stable_sort requires. Equal numbers keep their previous order.
    return sortAscending_ ? order < 0 : order > 0;
  });
}

bool StuecklistePresenter::Editable(const StueckRow& row, int column) const {
  if (!row.item) return false;
  return (row.kind == kStueckArtikel && column == 5) || (row.kind == kStueckRabatt && column == 7);
}

std::optional<StueckEditor> StuecklistePresenter::Editor(const StueckRow& row, int column) const {
  if (!Editable(row, column)) return std::nullopt;
  if (column == 5) {
    // The lower limit is the negated planned count, so the total of both cannot fall below zero:
    // 12 planned allow -12 to 5000.
    return StueckEditor{-static_cast<double>(ReadShortLongInt(row.item, kAnzahl)), 5000.0,
                        static_cast<double>(ReadShortLongInt(row.item, kZusatz)), 0, ""};
  }
  return StueckEditor{0.0, 100.0, ReadShortDouble(rabatt_.get(), kBetrag), 2, " %"};
}

bool StuecklistePresenter::EndEdit(const StueckRow& row, int column, double value) {
  const std::optional<StueckEditor> editor = Editor(row, column);
  if (!editor) return false;
  // The editor refuses what lies outside its range; a value that slipped by is clamped.
  value = std::min(std::max(value, editor->minimum), editor->maximum);
  if (column == 5) {
    // The cast cuts towards zero, so 2.9 becomes 2; after the clamping above the value fits the
    // integer.
    const int32_t count = static_cast<int32_t>(value);
    if (count == ReadShortLongInt(row.item, kZusatz)) return false;
    statics::WriteShortLongInt(row.item, kZusatz, count);
  } else {
    // An unchanged value returns false, which tells the caller that nothing was recalculated.
    if (value == ReadShortDouble(rabatt_.get(), kBetrag)) return false;
    WriteShortDouble(rabatt_.get(), kBetrag, value);
  }
  RecalcSums();
  return true;
}

bool StuecklistePresenter::AllPricesKnown() const {
  const TUniversalObject* liste = Liste();
  // With no parts list no price is missing, so the answer is true. With items but no price list it
  // is false.
  if (!chosen_ || !liste || !liste->Children()) return true;
  for (int32_t i = 0; i < liste->Children()->Count(); ++i) {
    double price = 0.0;
    // Only the lookup's success counts, so an entry with a price of 0 is a known price.
    if (!setup_.preise || !FindPreis(*setup_.preise, ReadShortText(liste->Children()->GetItem(i), kNr), price)) return false;
  }
  return true;
}

// Without a chosen configuration the answer is false, yet an empty parts list passes. The result
// is also stored in the list's own kGefunden field, so this check changes project data.
bool StuecklistePresenter::IsStuecklisteOK() {
  TUniversalObject* liste = Liste();
  if (!chosen_) return false;
  bool ok = true;
  if (liste && liste->Children()) {
    for (int32_t i = 0; i < liste->Children()->Count(); ++i) {
      ok = ok && ReadShortBoolean(liste->Children()->GetItem(i), kGefunden);
    }
  }
  if (liste) statics::WriteShortBoolean(liste, kGefunden, ok);
  return ok;
}

}  // namespace planner
