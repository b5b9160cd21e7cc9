/*
 * Drives a report preview: it has the report laid out and tracks page, zoom and status text in one
 * state. Page movements go through ShowPage, which limits the number and refits the zoom, so a
 * layout run must come first to give a page count. Printing and PDF export do nothing without
 * pages. The options dialog can change the project and then leads back into a new layout run that
 * keeps the reader's place where possible.
 */
#include "planner/core/report/PrintPreviewPresenter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "planner/core/common/Dictionary.h"

namespace planner::report {

namespace {

// Free pixels around the page in the viewer, on each side.
constexpr int kPageGap = 10;
constexpr double kMmPerInch = 25.4;

std::optional<long long> NumberOf(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return std::nullopt;
  long long value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    value = std::min<long long>(value * 10 + (text[pos] - '0'), 1000000000LL);
    ++pos;
  }
  return value;
}

}  // namespace

PreviewTexts PreviewCaptions() {
  PreviewTexts t;
  t.caption = GetText(113016);
  t.print = GetText(1143022);
  t.pdf = GetText(112308);
  t.wholePage = GetText(1143030);
  t.pageWidth = GetText(1143031);
  t.hundredPercent = GetText(1143001);
  t.first = GetText(1143013);
  t.prior = GetText(1143029);
  t.next = GetText(1143015);
  t.last = GetText(1143014);
  return t;
}

PrintPreviewPresenter::PrintPreviewPresenter(PreviewReport& report, PreviewView& view, MessageSink& messages,
                                             platform::Registry& registry, TUniversalObject* info,
                                             std::function<void()> projectChanged)
    : report_(report),
      view_(view),
      messages_(messages),
      registry_(registry),
      info_(info),
      projectChanged_(std::move(projectChanged)) {}

// Lays out the report and opens on page 1. Unlike Rebuild, it lets an exception through to the
// caller, after clearing the busy state; a run without a result shows no pages and returns false.
bool PrintPreviewPresenter::ShowReport() {
  state_.busy = true;
  view_.SetBusy(true);
  std::optional<int> pages;
  try {
    pages = report_.Generate();
  } catch (...) {
    state_.busy = false;
    view_.SetBusy(false);
    throw;
  }
  state_.busy = false;
  view_.SetBusy(false);
  state_.pageCount = pages.value_or(0);
  state_.page = 0;
  ShowPage(1);
  return pages.has_value();
}

// Lays out again and returns to the page shown before: from page 7, a new run with 5 pages ends on
// page 5. A standard exception becomes a message here, and the preview goes on without pages.
void PrintPreviewPresenter::Rebuild() {
  const int shown = state_.page;
  state_.busy = true;
  view_.SetBusy(true);
  std::optional<int> pages;
  try {
    pages = report_.Generate();
  } catch (const std::exception& failure) {
    ShowMessageDialogEx(messages_, "", failure.what(), platform::DialogType::Error, kButtonsOK);
  }
  state_.busy = false;
  view_.SetBusy(false);
  // A failed run leaves no pages: show none rather than stale ones.
  state_.pageCount = pages.value_or(0);
  state_.page = 0;
  ShowPage(std::max(shown, 1));
}

void PrintPreviewPresenter::ShowPage(int page) {
  // Zero pages are handled first because std::clamp is undefined when the upper limit 0 lies below
  // 1. The page must be set before FitPercent, which asks for that page's size.
  state_.page = state_.pageCount == 0 ? 0 : std::clamp(page, 1, state_.pageCount);
  if (state_.zoom == ZoomSetting::WholePage || state_.zoom == ZoomSetting::PageWidth) {
    state_.zoomPercent = FitPercent(state_.zoom);  // pages may differ in size
  }
  state_.status = GetText(112028) + " " + std::to_string(state_.page) + " " + GetText(112030) + " " +
                  std::to_string(state_.pageCount);
  Changed();
}

void PrintPreviewPresenter::FirstPage() { ShowPage(1); }
// On page 1 this asks for page 0, which ShowPage raises to 1 again.
void PrintPreviewPresenter::PriorPage() { ShowPage(state_.page - 1); }
void PrintPreviewPresenter::NextPage() { ShowPage(state_.page + 1); }
void PrintPreviewPresenter::LastPage() { ShowPage(state_.pageCount); }
void PrintPreviewPresenter::GotoPage(int page) { ShowPage(page); }

void PrintPreviewPresenter::PageEntered(const std::string& text) {
  const std::optional<long long> number = NumberOf(text);
  if (!number) {
    ShowMessageDialogEx(messages_, "", "'" + text + "' is not a valid integer value", platform::DialogType::Error,
                        kButtonsOK);
    Changed();  // the field shows the current page again
    return;
  }
  ShowPage(static_cast<int>(std::min<long long>(*number, state_.pageCount)));
}

void PrintPreviewPresenter::SetViewport(int widthPx, int heightPx, double dotsPerInch) {
  viewportWidth_ = std::max(widthPx, 1);
  viewportHeight_ = std::max(heightPx, 1);
  // A resolution of zero or less is ignored and the last one kept, since the fit divides by a page
  // size derived from it.
  if (dotsPerInch > 0) dotsPerInch_ = dotsPerInch;
  if (state_.zoom == ZoomSetting::WholePage || state_.zoom == ZoomSetting::PageWidth) {
    state_.zoomPercent = FitPercent(state_.zoom);
    Changed();
  }
}

// Finds the percentage at which the page fits the viewport less the gap on both sides. A 210 x 297
// mm page at 96 dpi is 793.7 x 1122.5 px; a 1000 x 800 viewport leaves 980 x 780, so page width
// gives 123 and whole page, taking the smaller of 1.23 and 0.69, gives 69, before the zoom limits
// apply.
int PrintPreviewPresenter::FitPercent(ZoomSetting setting) const {
  const PageSizeMm paper = state_.page >= 1 ? report_.PageSize(state_.page) : PageSizeMm{};
  const double pageWidthPx = paper.width / kMmPerInch * dotsPerInch_;
  const double pageHeightPx = paper.height / kMmPerInch * dotsPerInch_;
  const double freeWidth = std::max(viewportWidth_ - 2 * kPageGap, 1);
  const double freeHeight = std::max(viewportHeight_ - 2 * kPageGap, 1);
  double scale = freeWidth / pageWidthPx;
  if (setting == ZoomSetting::WholePage) scale = std::min(scale, freeHeight / pageHeightPx);
  return std::clamp(static_cast<int>(std::floor(scale * 100.0)), kMinZoomPercent, kMaxZoomPercent);
}

void PrintPreviewPresenter::SetZoom(ZoomSetting setting) {
  state_.zoom = setting;
  switch (setting) {
    case ZoomSetting::WholePage:
    case ZoomSetting::PageWidth: state_.zoomPercent = FitPercent(setting); break;
    case ZoomSetting::HundredPercent: state_.zoomPercent = 100; break;
    case ZoomSetting::Percentage: break;
  }
  Changed();
}

void PrintPreviewPresenter::PercentEntered(const std::string& text) {
  const long long percent = NumberOf(text).value_or(100);
  state_.zoom = ZoomSetting::Percentage;
  state_.zoomPercent = static_cast<int>(std::clamp<long long>(percent, kMinZoomPercent, kMaxZoomPercent));
  Changed();
}

double PrintPreviewPresenter::PixelsPerMm() const { return state_.zoomPercent / 100.0 * dotsPerInch_ / kMmPerInch; }

// Scrolls within the page first and turns it only at the edge, so a page without scroll room
// (scrollMax 0) turns at once. The returned action says where the new page starts: at its top
// going down, at its bottom going up. Beyond the first or last page the action is empty.
ScrollAction PrintPreviewPresenter::MouseWheel(bool down, int scrollValue, int scrollMax) {
  if (state_.zoom == ZoomSetting::WholePage) return {};
  if (down) {
    if (scrollValue < scrollMax) return {ScrollAction::Scroll, std::min(scrollValue + kScrollIncrement, scrollMax)};
    if (state_.page < state_.pageCount) {
      ShowPage(state_.page + 1);
      return {ScrollAction::NextPageAtTop, 0};
    }
    return {};
  }
  if (scrollValue > 0) return {ScrollAction::Scroll, std::max(scrollValue - kScrollIncrement, 0)};
  if (state_.page >= 2) {
    ShowPage(state_.page - 1);
    return {ScrollAction::PriorPageAtBottom, 0};
  }
  return {};
}

void PrintPreviewPresenter::Print() {
  if (state_.pageCount == 0) return;
  view_.PrintWithDialog(state_.page, state_.pageCount);
}

void PrintPreviewPresenter::ExportPdf() {
  if (state_.pageCount == 0) return;
  const std::optional<std::string> path = view_.AskPdfFileName();
  if (!path) return;
  // Busy begins only after the file name is known, so the question is not asked of a busy view.
  view_.SetBusy(true);
  std::string error;
  const bool written = report_.ExportPdf(*path, &error);
  view_.SetBusy(false);
  if (!written) ShowMessageDialogEx(messages_, "", error, platform::DialogType::Error, kButtonsOK);
}

void PrintPreviewPresenter::Options() {
  const std::optional<PrintOptionsChoice> choice = view_.RunOptionsDialog(PrintOptionsForProject(info_));
  if (!choice) return;
  const PrintOptionsOutcome outcome = ApplyPrintOptions(info_, *choice, registry_);
  // A choice that only stored defaults, or equals the project's values, ends here without a new
  // run. Otherwise projectChanged_ is called before Rebuild, when the project already holds the
  // new values.
  if (!outcome.Rebuild()) return;
  if (projectChanged_) projectChanged_();
  // One run shows both changes; a second would only repeat it.
  Rebuild();
}

}  // namespace planner::report
