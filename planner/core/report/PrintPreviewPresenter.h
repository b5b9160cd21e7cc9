#pragma once
// The print preview without widgets (TPrintPreviewForm): page navigation,
// the three zoom settings and the free percentage, the status line, the mouse
// wheel that turns pages at the ends, and the print options that rebuild the
// report. The report itself (module, print flow, layout, printing, PDF) sits
// behind PreviewReport, which the Qt side implements over the report engine;
// the form shows PreviewState and forwards every user action here.

#include <functional>
#include <optional>
#include <string>

#include "objectstore/UniObject.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/report/PrintOptionsPresenter.h"
#include "platform/Registry.h"

namespace planner::report {

// The viewer's zoom: fit the whole page, fit the page width, 100 %, or the
// percentage typed in.
enum class ZoomSetting { WholePage, PageWidth, HundredPercent, Percentage };

struct PageSizeMm {
  double width = 210.0;
  double height = 297.0;
};

// The report as the preview sees it.
class PreviewReport {
 public:
  virtual ~PreviewReport() = default;
  // A print run into the viewer (rows, pictures, visibility, pages); returns
  // the page count, or nothing when the run failed and the print flow has
  // already told the user why. Throws on any other failure.
  virtual std::optional<int> Generate() = 0;
  // The paper of a page (1-based) of the last run.
  virtual PageSizeMm PageSize(int page) const = 0;
  // Writes the last run as PDF with its outline; false with the reason in *error.
  virtual bool ExportPdf(const std::string& path, std::string* error) = 0;
};

// The form's side.
class PreviewView {
 public:
  virtual ~PreviewView() = default;
  // The state changed: show it.
  virtual void StateChanged() = 0;
  // Hourglass on or off; lets pending window events run.
  virtual void SetBusy(bool busy) = 0;
  // The save dialog for the PDF: the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> AskPdfFileName() = 0;
  // The options dialog, opened with `start`: the choice on OK, nothing on Cancel.
  virtual std::optional<PrintOptionsChoice> RunOptionsDialog(const PrintOptionsChoice& start) = 0;
  // The print dialog and the print of the chosen pages.
  virtual void PrintWithDialog(int currentPage, int pageCount) = 0;
};

struct PreviewTexts {
  std::string caption;
  std::string print, pdf, wholePage, pageWidth, hundredPercent, first, prior, next, last;
};
PreviewTexts PreviewCaptions();

struct PreviewState {
  int page = 0;  // 0 before the first run
  int pageCount = 0;
  ZoomSetting zoom = ZoomSetting::Percentage;
  int zoomPercent = 100;
  std::string status;  // "Seite 2 von 14"
  bool busy = false;
  // At most one of the three zoom buttons is down.
  bool WholePageDown() const { return zoom == ZoomSetting::WholePage; }
  bool PageWidthDown() const { return zoom == ZoomSetting::PageWidth; }
  bool HundredPercentDown() const { return zoom == ZoomSetting::HundredPercent; }
};

// What the wheel or a key does to the page area.
struct ScrollAction {
  enum Kind { None, Scroll, NextPageAtTop, PriorPageAtBottom } kind = None;
  int value = 0;  // the scroll bar's new value for Scroll
};

class PrintPreviewPresenter {
 public:
  static constexpr int kScrollIncrement = 50;  // pixels per wheel step
  static constexpr int kMinZoomPercent = 10;
  static constexpr int kMaxZoomPercent = 999;

  // `info` is the project info section (long-printout flag, paper size);
  // `projectChanged` runs when the options changed the project, so the main
  // window knows it must be saved.
  PrintPreviewPresenter(PreviewReport& report, PreviewView& view, MessageSink& messages,
                        platform::Registry& registry, TUniversalObject* info,
                        std::function<void()> projectChanged = {});

  const PreviewState& State() const { return state_; }

  // Generates the report and shows page 1; false when the print flow failed
  // (reported already). The hourglass goes also when the run throws; the
  // exception reaches the caller.
  bool ShowReport();
  // Generates again and returns to the page shown before (or the last one).
  void Rebuild();

  // ---- pages -----------------------------------------------------------------------------
  void FirstPage();
  void PriorPage();
  void NextPage();
  void LastPage();
  void GotoPage(int page);
  // Enter in the page field; a text that is no number is reported.
  void PageEntered(const std::string& text);

  // ---- zoom ------------------------------------------------------------------------------
  // The page area in screen pixels (without scroll bars) and the screen's
  // resolution; the fitting zooms follow it.
  void SetViewport(int widthPx, int heightPx, double dotsPerInch);
  void SetZoom(ZoomSetting setting);
  // Enter in the percentage field: the number typed in (100 when none).
  void PercentEntered(const std::string& text);
  // Screen pixels per millimetre at the current zoom.
  double PixelsPerMm() const;

  // The wheel over the page area, given the vertical scroll bar; nothing in
  // whole-page zoom.
  ScrollAction MouseWheel(bool down, int scrollValue, int scrollMax);

  // ---- actions ---------------------------------------------------------------------------
  void Print();
  void ExportPdf();
  void Options();

 private:
  void ShowPage(int page);
  int FitPercent(ZoomSetting setting) const;
  void Changed() { view_.StateChanged(); }

  PreviewReport& report_;
  PreviewView& view_;
  MessageSink& messages_;
  platform::Registry& registry_;
  TUniversalObject* info_;
  std::function<void()> projectChanged_;
  PreviewState state_;
  int viewportWidth_ = 842;
  int viewportHeight_ = 540;
  double dotsPerInch_ = 96.0;
};

}  // namespace planner::report
