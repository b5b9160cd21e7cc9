#pragma once
// The three spreadsheet functions of the parts list page's toolbar: exporting
// the parts list as a workbook, writing the price template that lists every
// article of the project's product line, and reading a filled price workbook
// into the planner's price list. Workbooks are .xlsx files written and read
// by this program itself; no office suite is needed.
//
// A workbook that cannot be written or read is reported in the page's message
// dialog with the reason; a failed import leaves the price list and its file
// as they were.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/project/Captions.h"
#include "planner/core/results/MaterialListe.h"
#include "planner/core/results/StuecklistePresenter.h"
#include "planner/core/sheets/PartsListWorkbook.h"
#include "planner/core/sheets/PriceWorkbook.h"

namespace planner {

class MessageSink;
class TPreisListe;

// What the price template depends on besides the texts.
struct PriceTemplateSetup {
  bool local = true;
  int customerCode = 1;     // the main window always offers customer 1's articles
  uint8_t country = 0;      // project information 60016
  uint8_t productLine = 0;  // project information 60014: 0 Pendix, 1 Quarn, 2 Vorn
  uint8_t language = 0;     // of the descriptions: 0 German ... 4 Italian
};

// The template's content: C1 "Price list" and the product line's name, the
// headers of row 2, then every article of the kinds 0 to 20 but 3, 4 and 13,
// narrowed by the kind's rules, of the project's product line, each article
// number once (under the first kind that has it).
sheets::PriceTemplate BuildPriceTemplate(const PriceTemplateSetup& setup, const TextSource& texts,
                                         const MaterialServerCall& server = {});

// The parts-list workbook of the page's rows, in the order given (the
// page's order). Prices when the price list has entries.
sheets::PartsListWorkbook BuildPartsListWorkbook(const StuecklistePresenter& page, const std::vector<StueckRow>& rows,
                                                 const TextSource& texts);

// Reads the price workbook into the price list: the rows go into a new list,
// which is saved to the price file; only then does it replace the list's
// content. Returns the number of rows read. Raises sheets::EWorkbookError
// (the list and file unchanged) when the workbook does not read, and
// std::runtime_error when the price file could not be saved.
int ReadPriceFile(const std::string& path, TPreisListe& list);

class PriceFileActions {
 public:
  struct Env {
    MessageSink* messages = nullptr;  // not owned; null: the process's sink
    TextSource texts;
    // The dialogs for .xlsx workbooks: the chosen file, or none when cancelled.
    std::function<std::optional<std::string>()> chooseSaveFile;
    std::function<std::optional<std::string>()> chooseOpenFile;
    // Shows (true) and closes (false) the import's progress window.
    std::function<void(bool show)> progress;
    MaterialServerCall server;       // online material lists; empty: the maker's server
    std::vector<uint8_t> logoPng;    // the planner's logo, for the parts-list workbook
  };

  explicit PriceFileActions(Env env) : env_(std::move(env)) {}

  // Exports the rows (in the page's order); true when a file was written.
  bool SaveToXls(const StuecklistePresenter& page, const std::vector<StueckRow>& rows);
  // Writes the price template; true when a file was written.
  bool SavePriceFile(const PriceTemplateSetup& setup);
  // Reads a price workbook into the list; true when the list was replaced
  // (the caller then shows or hides the price columns and refreshes the page).
  bool LoadPriceFile(TPreisListe& list);

 private:
  MessageSink& Sink() const;
  std::string T(int32_t id) const;
  void ShowError(const std::string& text) const;

  Env env_;
};

}  // namespace planner
