#pragma once
// The print preview window (TPrintPreviewForm): a tool bar with print, PDF
// export, the three zoom buttons, the percentage, page navigation with the
// page field and the options; the page area shows the current page on a grey
// background and the status line "Seite n von m" below it. Every decision is
// PrintPreviewPresenter's; this form shows its state and forwards input.

#include <QDialog>

#include <functional>
#include <memory>

#include "planner/core/common/MessageSink.h"
#include "planner/core/report/PrintPreviewPresenter.h"
#include "planner/ui/report/PreviewPages.h"
#include "platform/Registry.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace planner::ui {

using report::PreviewView;
using report::PrintPreviewPresenter;
using report::PrintOptionsChoice;
using report::PreviewState;
using report::PreviewTexts;
using report::PreviewCaptions;
using report::ScrollAction;
using report::ZoomSetting;

class PreviewCanvas;

class TPrintPreviewForm : public QDialog, private PreviewView {
  Q_OBJECT
 public:
  // `info` is the project info section whose long-printout flag and paper
  // size the options change; `projectChanged` runs when they did.
  TPrintPreviewForm(PreviewPages::Generator generate, MessageSink& messages, platform::Registry& registry,
                    TUniversalObject* info, std::function<void()> projectChanged = {}, QWidget* parent = nullptr,
                    PreviewPages::PdfWriter writePdf = {});
  ~TPrintPreviewForm() override;

  PrintPreviewPresenter& Presenter() { return *presenter_; }
  const PreviewPages& Report() const { return *report_; }
  // Generates the report and shows page 1; false when the print flow failed
  // (reported already). Other failures reach the caller.
  bool ShowReport();

  // Hooks for tests: the dialogs the buttons open. Unset, the real dialogs show.
  std::function<std::optional<std::string>()> askPdfFileName;
  std::function<std::optional<PrintOptionsChoice>(const PrintOptionsChoice&)> runOptionsDialog;
  std::function<void(int currentPage, int pageCount)> printWithDialog;

  QToolButton* Button(const char* name) const;
  QLineEdit* PageField() const { return pageField_; }
  QLineEdit* PercentField() const { return percentField_; }
  QLabel* StatusBar() const { return status_; }
  QScrollArea* Viewer() const { return viewer_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // PreviewView
  void StateChanged() override;
  void SetBusy(bool busy) override;
  std::optional<std::string> AskPdfFileName() override;
  std::optional<PrintOptionsChoice> RunOptionsDialog(const PrintOptionsChoice& start) override;
  void PrintWithDialog(int currentPage, int pageCount) override;

  bool HandleKey(int key);
  void UpdateViewport();

  MessageSink& messages_;
  std::unique_ptr<PreviewPages> report_;
  std::unique_ptr<PrintPreviewPresenter> presenter_;
  QScrollArea* viewer_ = nullptr;
  PreviewCanvas* canvas_ = nullptr;
  QLineEdit* pageField_ = nullptr;
  QLineEdit* percentField_ = nullptr;
  QLabel* status_ = nullptr;
  int shownPage_ = -1;
};

}  // namespace planner::ui
