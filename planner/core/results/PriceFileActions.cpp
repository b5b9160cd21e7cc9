/*
 * Moves parts-list and price data between the planner and spreadsheets. The free functions gather
 * the content: two build workbook structures in memory, and ReadPriceFile turns workbook rows into
 * price entries. The PriceFileActions methods wrap them with what the page supplies through env_:
 * file dialogs, texts, progress display and message sink. Exceptions from building, reading or
 * writing are caught in those methods and shown as an error, and the boolean result tells the
 * caller whether anything was written or replaced.
 */
#include "planner/core/results/PriceFileActions.h"

#include <filesystem>
#include <stdexcept>
#include <unordered_set>

#include "objectstore/UniObject.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/project/DBPrices_.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBCustom_.h"
#include "statics/model/ShortValues.h"

namespace planner {
namespace {

using statics::ReadShortDouble;
using statics::ReadShortLongInt;
using statics::ReadShortText;

// Field ids of the parts-list items and sum rows. StuecklistePresenter.cpp fills these fields
// under the same numbers, so the two sets must stay equal.
constexpr int32_t kNr = 11001, kBeschreibung = 11002, kAnzahl = 11003, kBetrag = 11004, kGewicht = 11005,
                  kEinzelpreis = 11006, kZusatz = 11009;

std::string Text(const TextSource& texts, int32_t id) { return texts ? texts(id) : GetText(id); }

// Closes the progress window however the import ends.
class ProgressShown {
 public:
  // Only a reference to the function is kept, so it has to outlive this object; env_.progress
  // does.
  explicit ProgressShown(const std::function<void(bool)>& progress) : progress_(progress) {
    if (progress_) progress_(true);
  }
  ~ProgressShown() { Close(); }
  // May be called early; the flag then keeps the destructor from reporting the close a second
  // time.
  void Close() {
    if (progress_ && shown_) progress_(false);
    shown_ = false;
  }

 private:
  const std::function<void(bool)>& progress_;
  bool shown_ = true;
};

}  // namespace

sheets::PriceTemplate BuildPriceTemplate(const PriceTemplateSetup& setup, const TextSource& texts,
                                         const MaterialServerCall& server) {
  static const char* const kLineNames[] = {" Pendix", " Quarn", " Vorn"};
  sheets::PriceTemplate out;
  out.title = Text(texts, 1000238) + (setup.productLine < 3 ? kLineNames[setup.productLine] : "");
  out.headerNr = Text(texts, 1000000);
  out.headerText = Text(texts, 122026);
  out.headerPrice = Text(texts, 1000239);
  std::unordered_set<std::string> written;
  // The order of the kinds matters: when two kinds share an article number, the lower kind
  // supplies the description.
  for (uint8_t kind = 0; kind < kMaterialKinds; ++kind) {
    // Laminate clamps and base rails are never sold on their own.
    if (kind == kKindLaminateClamps || kind == kKindLaminateEndClamps || kind == kKindBaseRails) continue;
    TMaterialList list;
    LoadMaterialList(list, setup.local, kind, server);
    FilterMaterialList(list, kind, setup.customerCode, setup.country);
    for (int32_t i = 0; i < list.Count(); ++i) {
      const TUniversalObject* article = list.At(i);
      // The range check guards test(), and a product line of 3 or more yields a template without
      // articles. This line must stay ahead of the insert below, or an article of another product
      // line would claim a number and hide a matching one that follows.
      if (setup.productLine >= 3 || !GetAttachmentSystemSet(article).test(setup.productLine)) continue;
      const std::string nr = TCustomArtikelList::GetItemNo(article);
      if (!written.insert(nr).second) continue;
      std::string description;
      GetDescriptionByLanguage(article, setup.language, description);
      out.articles.push_back({nr, description});
    }
  }
  return out;
}

sheets::PartsListWorkbook BuildPartsListWorkbook(const StuecklistePresenter& page, const std::vector<StueckRow>& rows,
                                                 const TextSource& texts) {
  sheets::PartsListWorkbook out;
  out.withPrices = page.PriceColumnsVisible();
  // Without prices the unit price (122027) and the line amount (122030) drop out, leaving six of
  // the eight headers.
  const std::vector<int32_t> headers =
      out.withPrices ? std::vector<int32_t>{122025, 122026, 122027, 122028, 122029, 1000233, 1000234, 122030}
                     : std::vector<int32_t>{122025, 122026, 122028, 122029, 1000233, 1000234};
  for (int32_t id : headers) out.headers.push_back(Text(texts, id));
  using Kind = sheets::PartsListRow::Kind;
  for (const StueckRow& row : rows) {
    const TUniversalObject* item = row.item;
    if (!item) continue;
    sheets::PartsListRow r;
    // On the sum rows this field holds the caption, such as the subtotal's text, since the
    // presenter writes it there.
    r.nr = ReadShortText(item, kNr);
    // Weights are kept in grams and always exported in kilograms.
    r.weightKg = ReadShortDouble(item, kGewicht) / 1000.0;
    // Money on article, subtotal and total rows, but a percentage on the discount row.
    r.amount = ReadShortDouble(item, kBetrag);
    switch (row.kind) {
      case kStueckArtikel:
        r.kind = Kind::Article;
        r.text = ReadShortText(item, kBeschreibung);
        r.unitPrice = ReadShortDouble(item, kEinzelpreis);
        r.count = ReadShortLongInt(item, kAnzahl);
        r.additional = ReadShortLongInt(item, kZusatz);
        break;
      case kStueckZwischensumme: r.kind = Kind::Subtotal; break;
      case kStueckRabatt: r.kind = Kind::Discount; break;
      default: r.kind = Kind::Total; break;
    }
    out.rows.push_back(std::move(r));
  }
  return out;
}

int ReadPriceFile(const std::string& path, TPreisListe& list) {
  // The whole workbook is read before anything changes, so an exception here leaves both list and
  // file alone.
  const std::vector<sheets::PriceRow> rows = sheets::ReadPriceRows(sheets::ReadFirstSheetFile(path));
  auto fill = [&rows](TPreisListe& target) {
    target.Clear();
    for (const sheets::PriceRow& row : rows) {
      TUniversalObject* item = AddPreis(target);
      SetPreisArtikelNr(item, row.artikelNr);
      SetPreis(item, row.price);
    }
  };
  // The file is written first, so a list in memory never differs from its file.
  TPreisListe fresh(list.FilePath());
  fill(fresh);
  if (!SavePreisListe(fresh)) {
    throw std::runtime_error("Die Preisliste konnte nicht gespeichert werden; sie bleibt, wie sie war.");
  }
  fill(list);
  return static_cast<int>(rows.size());
}

MessageSink& PriceFileActions::Sink() const { return env_.messages ? *env_.messages : CurrentMessageSink(); }
std::string PriceFileActions::T(int32_t id) const { return Text(env_.texts, id); }
void PriceFileActions::ShowError(const std::string& text) const {
  ShowMessageDialogEx(Sink(), "", text, platform::DialogType::Error, kButtonsOK);
}

bool PriceFileActions::SaveToXls(const StuecklistePresenter& page, const std::vector<StueckRow>& rows) {
  sheets::PartsListWorkbook book = BuildPartsListWorkbook(page, rows, env_.texts);
  book.logoPng = env_.logoPng;
  // A dialog function that is not set counts as cancelled, here and in the other two actions.
  const std::optional<std::string> path = env_.chooseSaveFile ? env_.chooseSaveFile() : std::nullopt;
  if (!path) return false;
  try {
    sheets::WritePartsListWorkbook(*path, book);
  } catch (const std::exception& e) {
    ShowError(e.what());
    return false;
  }
  return true;
}

bool PriceFileActions::SavePriceFile(const PriceTemplateSetup& setup) {
  const std::optional<std::string> path = env_.chooseSaveFile ? env_.chooseSaveFile() : std::nullopt;
  if (!path) return false;
  try {
    // The template is built completely before writing starts, so a failed server call leaves the
    // chosen file untouched. Material data that merely does not read raises nothing here:
    // LoadMaterialList shows its own message and the template is written with the articles it did
    // get.
    sheets::WritePriceTemplate(*path, BuildPriceTemplate(setup, env_.texts, env_.server));
  } catch (const std::exception& e) {
    // Also a server that cannot be reached: the template is not written.
    ShowError(e.what());
    return false;
  }
  return true;
}

bool PriceFileActions::LoadPriceFile(TPreisListe& list) {
  const std::optional<std::string> path = env_.chooseOpenFile ? env_.chooseOpenFile() : std::nullopt;
  std::error_code ec;
  // A cancelled dialog and a path that is no regular file both end here without a message.
  if (!path || !std::filesystem::is_regular_file(*path, ec)) return false;
  int count = 0;
  {
    // The enclosing block ends the progress display before the success message appears.
    ProgressShown progress(env_.progress);
    try {
      count = ReadPriceFile(*path, list);
    } catch (const std::exception& e) {
      // Closed by hand because the destructor would run only after the error dialog below.
      progress.Close();
      ShowError("Die Preise aus \"" + *path + "\" wurden nicht eingelesen; die Preisliste bleibt, wie sie war.\n" +
                e.what());
      return false;
    }
  }
  ShowMessageDialogEx(Sink(), T(112282), T(112283) + std::to_string(count), platform::DialogType::Information,
                      kButtonsOK);
  return true;
}

}  // namespace planner
