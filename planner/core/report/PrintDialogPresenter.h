#pragma once
// The report's print dialog without widgets (TppPrintDialog2009): printer
// choice, page range (all, current page, a page list such as "1,3,5-12"),
// copies and collation, odd or even pages. The form only shows the state and
// forwards the user's input; OK yields the pages to print, already clamped to
// the report's pages, so a printer never receives a page the report lacks.
//
// Printing to a file is not offered: the preview, the only print path of the
// planner, never allows it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/common/MessageSink.h"

namespace planner::report {

// How the pages were chosen, numbered as the report engine's page request.
enum class PrintMode { All = 0, PageList = 1, CurrentPage = 2, PageRange = 5 };
// Which pages of the range print.
enum class PageParity { All = 0, Odd = 1, Even = 2 };

// The engine's page request handed to the dialog and read back.
struct PageRequest {
  PrintMode mode = PrintMode::All;
  std::vector<int> pages;  // page list (mode 1) or first and last page (mode 5)
  PageParity parity = PageParity::All;
};

// One printer as the system lists it.
struct PrinterEntry {
  std::string name;
  std::string device;  // shown as its type
  std::string port;    // shown as where it is
  bool remote = false; // picks the second printer picture
};

// Printer, copies and collation of the report's printer setup.
struct PrinterChoice {
  std::string printerName = "Default";
  int copies = 1;
  bool collate = false;
};

// What OK hands the printing code: the pages in print order (1-based).
struct PrintJob {
  std::string printerName;
  std::vector<int> pages;
  int copies = 1;
  bool collate = false;
  PageRequest request;
};

// Page numbers of a page-list text, sorted and distinct: runs of digits are
// numbers, a "-" between two numbers (blanks around it allowed) includes every
// page between them, any other character separates. Only pages 1 to
// `pageCount` are kept, so "5-99999999" costs no more than the report's pages.
std::vector<int> ParsePageList(const std::string& text, int pageCount);

struct PrintDialogTexts {
  std::string caption, printerGroup, printerName, printerType, printerWhere, properties, noPrinters;
  std::string rangeGroup, all, currentPage, pages, rangeDescription;
  std::string copiesGroup, numberOfCopies, collate;
  std::string printWhat, parityAll, parityOdd, parityEven;
  std::string ok, cancel;
};
PrintDialogTexts PrintDialogCaptions();

enum class RangeChoice { All, CurrentPage, Pages };

class PrintDialogPresenter {
 public:
  // Whether the named printer can print now (it delivers a device).
  using PrinterCheck = std::function<bool(const std::string& printerName)>;

  // `printers` as the system lists them ("Screen" and "Default" are dropped,
  // the rest sorted); `defaultPrinter` is the system's default.
  PrintDialogPresenter(std::vector<PrinterEntry> printers, std::string defaultPrinter, PrinterChoice setup,
                       PageRequest request, int currentPage, int pageCount, MessageSink& messages,
                       PrinterCheck canPrint);

  // ---- state the form shows --------------------------------------------------------------
  const std::vector<PrinterEntry>& Printers() const { return printers_; }
  bool HasPrinters() const { return !printers_.empty(); }
  int SelectedPrinter() const { return selected_; }  // -1 without printers
  std::string PrinterType() const;
  std::string PrinterWhere() const;
  RangeChoice Range() const { return range_; }
  const std::string& PageRangeText() const { return pageRangeText_; }
  const std::string& CopiesText() const { return copiesText_; }
  bool Collate() const { return setup_.collate; }
  PageParity Parity() const { return request_.parity; }
  const PrinterChoice& Setup() const { return setup_; }

  // ---- the user's input ------------------------------------------------------------------
  void SelectPrinter(int index);
  // All or current page clear the page list.
  void SetRange(RangeChoice choice);
  // Typing into the page list chooses the page list.
  void SetPageRangeText(const std::string& text);
  void CopiesUp();
  void CopiesDown();
  void SetCopiesText(const std::string& text);
  // Leaving the copies field: its text becomes its number (1 when it is none).
  void CopiesLeft();
  void SetCollate(bool collate);
  void SetParity(PageParity parity);

  // OK: the job to print, or nothing while the dialog must stay open (a
  // message told the user why).
  std::optional<PrintJob> Ok();

 private:
  std::vector<int> ResolvePages() const;

  std::vector<PrinterEntry> printers_;
  PrinterChoice setup_;
  PageRequest request_;
  int currentPage_;
  int pageCount_;
  MessageSink& messages_;
  PrinterCheck canPrint_;
  int selected_ = -1;
  RangeChoice range_ = RangeChoice::All;
  std::string pageRangeText_;
  std::string copiesText_ = "1";
};

}  // namespace planner::report
