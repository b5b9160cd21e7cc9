/*
 * Holds the state of a print dialog and turns it into a job with an explicit page list. The
 * constructor translates the incoming setup and page request into a selected printer, a range
 * choice and editable texts, which the setters then change. Page list and copies stay raw text
 * while the user types; Ok parses them, writes the result back into the stored request and setup,
 * and derives the job from these. A refused Ok shows a message and returns nothing, so the user
 * can correct the input and try again.
 */
#include "planner/core/report/PrintDialogPresenter.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>

#include "planner/core/common/Dictionary.h"

namespace planner::report {

namespace {

constexpr int kMaxCopies = 999;

// The cast matters: isdigit is undefined for negative values other than EOF, and a signed char is
// negative for bytes from 0x80.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A run of digits from `pos`; saturates instead of overflowing.
long long ReadNumber(const std::string& text, size_t& pos) {
  long long value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    // Capping after every digit keeps value at INT_MAX or less, so the next value * 10 + 9 still
    // fits a long long.
    value = std::min<long long>(value * 10 + (text[pos] - '0'), INT_MAX);
    ++pos;
  }
  return value;
}

// The number a text starts with, if it starts with one.
std::optional<long long> LeadingNumber(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  // A sign is not accepted, so "-3" has no leading number, while "3x" yields 3.
  if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
  return ReadNumber(text, pos);
}

std::string Join(const std::vector<int>& pages, const char* separator) {
  std::string text;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) text += separator;
    text += std::to_string(pages[i]);
  }
  return text;
}

}  // namespace

// Walks the text once, remembering the last number and whether a "-" follows it. With 6 pages,
// "3-1, 5 - 9" gives 1 to 3 from the reversed range, the comma ends that pair, and 5 to 9 is cut
// to 5 and 6: the result is 1,2,3,5,6.
std::vector<int> ParsePageList(const std::string& text, int pageCount) {
  std::set<int> pages;
  auto addRange = [&](long long from, long long to) {
    if (from > to) std::swap(from, to);
    from = std::max<long long>(from, 1);
    to = std::min<long long>(to, pageCount);
    for (long long page = from; page <= to; ++page) pages.insert(static_cast<int>(page));
  };
  bool hasPrevious = false;  // a number stands before a pending "-"
  long long previous = 0;
  bool dash = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (IsDigit(c)) {
      const long long number = ReadNumber(text, pos);
      addRange(dash && hasPrevious ? previous : number, number);
      // The end of a range can start the next one: "1-3-5" adds 1 to 3, then 3 to 5.
      previous = number;
      hasPrevious = true;
      dash = false;
    } else if (c == '-' && hasPrevious && !dash) {
      dash = true;
      ++pos;
    } else if (IsBlank(c) && hasPrevious) {
      ++pos;  // blanks may stand around a "-"
    } else {
      // A second "-" also lands here, so "1--3" means pages 1 and 3, not a range.
      hasPrevious = false;
      dash = false;
      ++pos;
    }
  }
  return {pages.begin(), pages.end()};
}

PrintDialogTexts PrintDialogCaptions() {
  PrintDialogTexts t;
  t.caption = GetText(1143022);
  t.printerGroup = GetText(1143025);
  t.printerName = GetText(1144010);
  t.printerType = GetText(1144011);
  t.printerWhere = GetText(1144012);
  t.properties = GetText(1144013);
  t.noPrinters = GetText(1143008);
  t.rangeGroup = GetText(1143019);
  t.all = GetText(1143003);
  t.currentPage = GetText(1143009);
  t.pages = GetText(1143020);
  t.rangeDescription = GetText(1143011);
  t.copiesGroup = GetText(1143007);
  t.numberOfCopies = GetText(1144014);
  t.collate = GetText(1144015);
  t.printWhat = GetText(1144016);
  t.parityAll = GetText(1144017);
  t.parityOdd = GetText(1144018);
  t.parityEven = GetText(1144019);
  t.ok = GetText(1100006);
  t.cancel = GetText(1100007);
  return t;
}

// `messages` is kept as a reference and must outlive the presenter.
PrintDialogPresenter::PrintDialogPresenter(std::vector<PrinterEntry> printers, std::string defaultPrinter,
                                           PrinterChoice setup, PageRequest request, int currentPage, int pageCount,
                                           MessageSink& messages, PrinterCheck canPrint)
    : setup_(std::move(setup)),
      request_(std::move(request)),
      currentPage_(currentPage),
      pageCount_(std::max(pageCount, 0)),
      messages_(messages),
      canPrint_(std::move(canPrint)) {
  for (PrinterEntry& printer : printers) {
    if (printer.name == "Screen" || printer.name == "Default") continue;
    printers_.push_back(std::move(printer));
  }
  std::sort(printers_.begin(), printers_.end(),
            [](const PrinterEntry& a, const PrinterEntry& b) { return a.name < b.name; });
  if (!printers_.empty()) {
    // "Default" in the setup stands for the system's default printer, so it is resolved before the
    // search; the list itself dropped any entry of that name above.
    const std::string wanted = setup_.printerName == "Default" ? defaultPrinter : setup_.printerName;
    const auto found = std::find_if(printers_.begin(), printers_.end(),
                                    [&](const PrinterEntry& p) { return p.name == wanted; });
    // A printer that is gone falls back to the first one, and the setup follows.
    selected_ = found == printers_.end() ? 0 : static_cast<int>(found - printers_.begin());
    setup_.printerName = printers_[static_cast<size_t>(selected_)].name;
  }
  switch (request_.mode) {
    case PrintMode::PageList:
      range_ = RangeChoice::Pages;
      pageRangeText_ = Join(request_.pages, ",");
      break;
    case PrintMode::CurrentPage: range_ = RangeChoice::CurrentPage; break;
    // First and last page become text such as "2-5", which Ok later parses like typed input.
    case PrintMode::PageRange:
      range_ = RangeChoice::Pages;
      pageRangeText_ = Join(request_.pages, "-");
      break;
    default: range_ = RangeChoice::All; break;
  }
  setup_.copies = std::clamp(setup_.copies, 1, kMaxCopies);
  copiesText_ = std::to_string(setup_.copies);
}

std::string PrintDialogPresenter::PrinterType() const {
  return selected_ < 0 ? std::string() : printers_[static_cast<size_t>(selected_)].device;
}

std::string PrintDialogPresenter::PrinterWhere() const {
  return selected_ < 0 ? std::string() : printers_[static_cast<size_t>(selected_)].port;
}

void PrintDialogPresenter::SelectPrinter(int index) {
  if (index < 0 || index >= static_cast<int>(printers_.size())) return;
  selected_ = index;
  setup_.printerName = printers_[static_cast<size_t>(index)].name;
}

void PrintDialogPresenter::SetRange(RangeChoice choice) {
  range_ = choice;
  if (choice != RangeChoice::Pages) pageRangeText_.clear();
}

void PrintDialogPresenter::SetPageRangeText(const std::string& text) {
  pageRangeText_ = text;
  range_ = RangeChoice::Pages;
}

void PrintDialogPresenter::CopiesUp() {
  if (copiesText_ == "999") return;
  copiesText_ = std::to_string(std::min<long long>(LeadingNumber(copiesText_).value_or(0) + 1, kMaxCopies));
}

// Text without a number counts as 2 here and as 0 in CopiesUp, so either button turns it into 1.
void PrintDialogPresenter::CopiesDown() {
  if (copiesText_ == "1") return;
  copiesText_ = std::to_string(std::max<long long>(LeadingNumber(copiesText_).value_or(2) - 1, 1));
}

void PrintDialogPresenter::SetCopiesText(const std::string& text) { copiesText_ = text.substr(0, 3); }

void PrintDialogPresenter::CopiesLeft() {
  // No copy at all would print nothing and still look like success.
  copiesText_ = std::to_string(std::clamp<long long>(LeadingNumber(copiesText_).value_or(1), 1, kMaxCopies));
}

void PrintDialogPresenter::SetCollate(bool collate) { setup_.collate = collate; }

void PrintDialogPresenter::SetParity(PageParity parity) { request_.parity = parity; }

// Reads the mode and pages that Ok has just stored, so it must run after that step. A page list
// was already limited by ParsePageList; the current page is checked here, and one outside the
// report leaves the list empty.
std::vector<int> PrintDialogPresenter::ResolvePages() const {
  std::vector<int> chosen;
  switch (request_.mode) {
    case PrintMode::PageList: chosen = request_.pages; break;
    case PrintMode::CurrentPage:
      if (currentPage_ >= 1 && currentPage_ <= pageCount_) chosen = {currentPage_};
      break;
    default:
      for (int page = 1; page <= pageCount_; ++page) chosen.push_back(page);
      break;
  }
  // Parity goes by the page number, not by the position in the list: 2,4,5 with Odd leaves only 5.
  std::erase_if(chosen, [&](int page) {
    return (request_.parity == PageParity::Odd && page % 2 == 0) ||
           (request_.parity == PageParity::Even && page % 2 == 1);
  });
  return chosen;
}

// An unusable page list is refused before anything is stored. Later refusals, for the printer or
// an empty selection, keep the range and copies already written to request_ and setup_; the next
// Ok works them out afresh.
std::optional<PrintJob> PrintDialogPresenter::Ok() {
  const auto refuse = [&](int textId) -> std::optional<PrintJob> {
    ShowMessageDialogEx(messages_, "", GetText(textId), platform::DialogType::Warning, kButtonsOK);
    return std::nullopt;
  };
  switch (range_) {
    case RangeChoice::Pages: {
      std::vector<int> pages = ParsePageList(pageRangeText_, pageCount_);
      if (pages.empty()) return refuse(1143032);
      request_.mode = PrintMode::PageList;
      request_.pages = std::move(pages);
      break;
    }
    case RangeChoice::CurrentPage:
      request_.mode = PrintMode::CurrentPage;
      request_.pages.clear();
      break;
    case RangeChoice::All:
      request_.mode = PrintMode::All;
      request_.pages.clear();
      break;
  }
  CopiesLeft();
  // CopiesLeft has just made the text a number from 1 to 999, so the optional holds a value here.
  setup_.copies = static_cast<int>(*LeadingNumber(copiesText_));
  if (selected_ < 0) return refuse(1143008);
  if (canPrint_ && !canPrint_(setup_.printerName)) return refuse(1144020);
  PrintJob job;
  job.pages = ResolvePages();
  // Odd or even pages of a range may leave nothing to print: say so instead
  // of sending an empty job.
  if (job.pages.empty()) return refuse(1143032);
  job.printerName = setup_.printerName;
  job.copies = setup_.copies;
  job.collate = setup_.collate;
  // A page range goes back as a page list: "2-4" returns with mode PageList and pages 2,3,4,
  // before parity removes any of them.
  job.request = request_;
  return job;
}

}  // namespace planner::report
