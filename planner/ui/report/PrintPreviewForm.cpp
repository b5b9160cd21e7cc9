/*
 * Builds the preview window and carries input and state between its widgets and
 * PrintPreviewPresenter. Clicks, wheel turns, page keys and typed numbers go to the presenter;
 * StateChanged then copies the presenter's state into the buttons, fields, status line and canvas,
 * so the widgets decide nothing themselves. The generated pages live in report_, and the canvas
 * merely points into them. In the other direction the presenter opens dialogs through the
 * PreviewView overrides, each of which runs a hook instead when one is set. Printing is bracketed
 * by SetBusy(true) and SetBusy(false), which must stay paired.
 */
#include "planner/ui/report/PrintPreviewForm.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "planner/ui/report/PrintDialogForm.h"
#include "planner/ui/report/PrintOptionsForm.h"
#include "planner/ui/report/ReportPrinting.h"
#include "planner/ui/shell/FileDialogs.h"
#include "report/PageRenderer.h"

namespace planner::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

constexpr int kPageGap = 10;  // the presenter fits the page with the same gap

// A tool-bar picture drawn in a 16 x 16 box.
QIcon Glyph(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(40, 40, 40), 1.2));
  draw(painter);
  return QIcon(pixmap);
}

// The plain page stands for the whole-page zoom; with arrows a double-headed line crosses it from
// edge to edge, for the page-width zoom.
QIcon PageGlyph(bool arrows) {
  return Glyph([arrows](QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    if (arrows) {
      p.drawLine(QPointF(1, 8), QPointF(15, 8));
      p.drawLine(QPointF(1, 8), QPointF(3.5, 5.5));
      p.drawLine(QPointF(15, 8), QPointF(12.5, 5.5));
    }
  });
}

// Two flags give the four navigation pictures: forward picks the side the tip points to, toEnd
// adds a bar just beyond the tip. Forward has its tip at x = 12 and its bar at 13.5; backward
// mirrors them to 4 and 2.5.
QIcon ArrowGlyph(bool forward, bool toEnd) {
  return Glyph([forward, toEnd](QPainter& p) {
    p.setBrush(QColor(40, 40, 40));
    QPolygonF triangle;
    if (forward) {
      triangle << QPointF(5, 3) << QPointF(12, 8) << QPointF(5, 13);
    } else {
      triangle << QPointF(11, 3) << QPointF(4, 8) << QPointF(11, 13);
    }
    p.drawPolygon(triangle);
    if (toEnd) p.drawLine(QPointF(forward ? 13.5 : 2.5, 3), QPointF(forward ? 13.5 : 2.5, 13));
  });
}

}  // namespace

// The page area: the current page, white on the grey of the viewer, drawn at
// the zoom's pixels per millimetre; only the exposed part is painted.
class PreviewCanvas final : public QWidget {
 public:
  explicit PreviewCanvas(QWidget* parent) : QWidget(parent) { setObjectName("ppViewerPage"); }

  // The page is borrowed, not copied, so the pointer must stay valid until the next Show; whoever
  // replaces the pages has to call this again before the next repaint. Null empties the canvas to
  // 0 x 0. The gap is added on both sides: a 210 mm wide page at 3 pixels per mm gives 630 + 20 =
  // 650 pixels.
  void Show(const roofplan::report::Page* page, double pixelsPerMm) {
    page_ = page;
    pixelsPerMm_ = pixelsPerMm;
    const QSize size = page_ == nullptr ? QSize(0, 0)
                                        : QSize(qRound(page_->widthMm * pixelsPerMm_) + 2 * kPageGap,
                                                qRound(page_->heightMm * pixelsPerMm_) + 2 * kPageGap);
    setFixedSize(size);
    // Turning to a page of equal size does not resize the widget, so the repaint has to be asked
    // for.
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (page_ == nullptr) return;
    const QRectF paper(kPageGap, kPageGap, page_->widthMm * pixelsPerMm_, page_->heightMm * pixelsPerMm_);
    // The shadow lies 3 pixels down and to the right, and is painted first so that the paper
    // covers all but its edge.
    painter.fillRect(paper.translated(3, 3), palette().color(QPalette::Shadow));
    painter.fillRect(paper, Qt::white);
    // The clip is set while the painter still works in widget pixels. After the translate and
    // scale below, the same rectangle would be read as millimetres.
    painter.setClipRect(paper.intersected(QRectF(event->rect())));
    painter.translate(kPageGap, kPageGap);
    // From here one unit is one millimetre, the unit of the page's width and height, so the zoom
    // needs no handling in renderPage.
    painter.scale(pixelsPerMm_, pixelsPerMm_);
    roofplan::report::renderPage(*page_, painter);
  }

 private:
  const roofplan::report::Page* page_ = nullptr;
  double pixelsPerMm_ = 1.0;
};

// report_ is declared before presenter_, and that order matters: the presenter is given a
// reference to *report_, so the pages must be built first, and they are destroyed after it.
TPrintPreviewForm::TPrintPreviewForm(PreviewPages::Generator generate, MessageSink& messages,
                                     platform::Registry& registry, TUniversalObject* info,
                                     std::function<void()> projectChanged, QWidget* parent,
                                     PreviewPages::PdfWriter writePdf)
    : QDialog(parent),
      messages_(messages),
      report_(std::make_unique<PreviewPages>(std::move(generate), std::move(writePdf))) {
  // PreviewView is a private base, so the conversion is written out here, inside the class, where
  // it is accessible; make_unique could not do it. The view is not complete at this point, as its
  // widgets are created further down.
  presenter_ = std::make_unique<PrintPreviewPresenter>(*report_, static_cast<PreviewView&>(*this), messages, registry, info,
                                                       std::move(projectChanged));
  const PreviewTexts t = PreviewCaptions();
  setObjectName("PrintPreviewForm");
  setWindowTitle(Q(t.caption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The dialog is still hidden, so Qt holds the resize event back until it is shown. That matters
  // because resizeEvent leads to UpdateViewport, which needs viewer_.
  setFixedSize(842, 566);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setObjectName("pnlPreviewBar");
  bar->setFixedHeight(26);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(2);
  // Creates a tool button and appends it to the row, so the order of the calls is the order on the
  // bar. The object name is also the key by which Button() finds it again; renaming one here means
  // renaming it in StateChanged.
  auto button = [&](const char* name, const std::string& hint, const QIcon& icon, const QString& text = {}) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setToolTip(Q(hint));
    b->setFixedSize(23, 22);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    if (!icon.isNull()) b->setIcon(icon);
    if (!text.isEmpty()) {
      b->setText(text);
      QFont small = b->font();
      small.setPointSizeF(6.5);
      b->setFont(small);
    }
    row->addWidget(b);
    return b;
  };
  auto gap = [&] { row->addSpacing(8); };

  QToolButton* print = button("spbPreviewPrint", t.print, Glyph([](QPainter& p) {
                                p.setBrush(Qt::white);
                                p.drawRect(QRectF(4.5, 1.5, 7, 5));
                                p.setBrush(QColor(150, 150, 150));
                                p.drawRect(QRectF(1.5, 6.5, 13, 6));
                                p.setBrush(Qt::white);
                                p.drawRect(QRectF(4.5, 10.5, 7, 4));
                              }));
  QToolButton* pdf = button("spbPDF", t.pdf, {}, "PDF");
  gap();
  QToolButton* whole = button("spbPreviewWhole", t.wholePage, PageGlyph(false));
  QToolButton* width = button("spbPreviewWidth", t.pageWidth, PageGlyph(true));
  QToolButton* hundred = button("spbPreview100Percent", t.hundredPercent, {}, "100");
  // The three are not an exclusive group. A click toggles just the clicked one, and StateChanged
  // sets the pressed look of all three from the presenter's state.
  for (QToolButton* zoom : {whole, width, hundred}) zoom->setCheckable(true);
  percentField_ = new QLineEdit(bar);
  percentField_->setObjectName("edtPercent");
  percentField_->setMaxLength(5);
  percentField_->setFixedWidth(48);
  // Accepts what StateChanged writes, such as "100 %", as well as "100%" and "100"; five
  // characters are just enough for the longest form. An empty field also matches, so the presenter
  // can receive an empty text on Return.
  percentField_->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,3}( ?%?)"), percentField_));
  row->addWidget(percentField_);
  gap();
  QToolButton* first = button("spbPreviewFirst", t.first, ArrowGlyph(false, true));
  QToolButton* prior = button("spbPreviewPrior", t.prior, ArrowGlyph(false, false));
  pageField_ = new QLineEdit(bar);
  pageField_->setObjectName("edtPage");
  pageField_->setMaxLength(5);
  pageField_->setFixedWidth(44);
  // Digits alone, but neither zero nor a number beyond the last page is kept out here. Empty text
  // matches too and reaches PageEntered as an empty string.
  pageField_->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,5}"), pageField_));
  row->addWidget(pageField_);
  QToolButton* next = button("spbPreviewNext", t.next, ArrowGlyph(true, false));
  QToolButton* last = button("spbPreviewLast", t.last, ArrowGlyph(true, true));
  gap();
  QToolButton* options = button("spbOptions", "", {}, "...");
  options->setVisible(true);
  row->addStretch();
  column->addWidget(bar);

  viewer_ = new QScrollArea(this);
  viewer_->setObjectName("ppViewer1");
  viewer_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  viewer_->setBackgroundRole(QPalette::Dark);
  viewer_->verticalScrollBar()->setSingleStep(PrintPreviewPresenter::kScrollIncrement);
  viewer_->horizontalScrollBar()->setSingleStep(PrintPreviewPresenter::kScrollIncrement);
  // The scroll area takes ownership of the canvas in setWidget. It is left at its default of not
  // resizing its widget, so the size fixed in PreviewCanvas::Show determines the scroll ranges.
  canvas_ = new PreviewCanvas(viewer_);
  viewer_->setWidget(canvas_);
  // Wheel events arrive at the viewport, not at this form, so they are caught there before the
  // scroll area acts on them.
  viewer_->viewport()->installEventFilter(this);
  column->addWidget(viewer_, 1);

  status_ = new QLabel(this);
  status_->setObjectName("StatusBar");
  status_->setContentsMargins(4, 2, 4, 2);
  status_->setFrameShape(QFrame::StyledPanel);
  column->addWidget(status_);

  // The focused field sees key presses before the dialog does. Filtering them lets the page and
  // arrow keys work while the cursor is in a field.
  for (QLineEdit* field : {percentField_, pageField_}) field->installEventFilter(this);

  connect(print, &QToolButton::clicked, this, [this] { presenter_->Print(); });
  connect(pdf, &QToolButton::clicked, this, [this] { presenter_->ExportPdf(); });
  connect(whole, &QToolButton::clicked, this, [this] { presenter_->SetZoom(ZoomSetting::WholePage); });
  connect(width, &QToolButton::clicked, this, [this] { presenter_->SetZoom(ZoomSetting::PageWidth); });
  connect(hundred, &QToolButton::clicked, this, [this] { presenter_->SetZoom(ZoomSetting::HundredPercent); });
  connect(first, &QToolButton::clicked, this, [this] { presenter_->FirstPage(); });
  connect(prior, &QToolButton::clicked, this, [this] { presenter_->PriorPage(); });
  connect(next, &QToolButton::clicked, this, [this] { presenter_->NextPage(); });
  connect(last, &QToolButton::clicked, this, [this] { presenter_->LastPage(); });
  connect(options, &QToolButton::clicked, this, [this] { presenter_->Options(); });
  // returnPressed is emitted only when the validator accepts the text, so PageEntered gets at most
  // five digits.
  connect(pageField_, &QLineEdit::returnPressed, this,
          [this] { presenter_->PageEntered(pageField_->text().trimmed().toStdString()); });
  connect(percentField_, &QLineEdit::returnPressed, this,
          [this] { presenter_->PercentEntered(percentField_->text().toStdString()); });
  // Both calls need every widget above, so they come last. The viewport goes first because
  // StateChanged asks the presenter for its pixels per millimetre.
  UpdateViewport();
  StateChanged();
}

TPrintPreviewForm::~TPrintPreviewForm() = default;

// Searches the children at any depth by object name and gives null for an unknown name.
// StateChanged uses the result unchecked, so its names must match those set in the constructor.
QToolButton* TPrintPreviewForm::Button(const char* name) const { return findChild<QToolButton*>(name); }

bool TPrintPreviewForm::ShowReport() { return presenter_->ShowReport(); }

void TPrintPreviewForm::UpdateViewport() {
  // The page area without the vertical scroll bar, which the fitting zooms leave room for.
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The scroll bar's width is taken off whether or not the bar is showing, so the measured width
  // does not change when it appears. With a frame of 1 and a bar of 16 pixels, a viewer 842 wide
  // gives 842 - 2 - 16 = 824.
  presenter_->SetViewport(viewer_->width() - 2 * viewer_->frameWidth() - scrollBar,
                          viewer_->height() - 2 * viewer_->frameWidth(), logicalDpiX());
}

// The constructor measured the viewer before the layout had placed it; this measures again once
// the dialog has its real size.
void TPrintPreviewForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  UpdateViewport();
}

// Refreshes everything from the presenter's state, whatever part of it changed. Setting a field's
// text does not emit returnPressed, so nothing here loops back into the presenter.
void TPrintPreviewForm::StateChanged() {
  const PreviewState& s = presenter_->State();
  Button("spbPreviewWhole")->setChecked(s.WholePageDown());
  Button("spbPreviewWidth")->setChecked(s.PageWidthDown());
  Button("spbPreview100Percent")->setChecked(s.HundredPercentDown());
  percentField_->setText(QString("%1 %").arg(s.zoomPercent));
  pageField_->setText(s.page > 0 ? QString::number(s.page) : QString());
  status_->setText(s.pageCount > 0 ? Q(s.status) : QString());
  // Pages count from 1 while the vector counts from 0: page 3 is pages[2]. Page 0 or a number past
  // the end gives null, which empties the canvas. Passing the pointer anew on each change keeps
  // the canvas from holding one into an earlier set of pages.
  const auto& pages = report_->Pages().pages;
  const roofplan::report::Page* page =
      s.page >= 1 && s.page <= static_cast<int>(pages.size()) ? &pages[static_cast<size_t>(s.page - 1)] : nullptr;
  canvas_->Show(page, presenter_->PixelsPerMm());
  // A different page starts at its top, while a mere zoom change does not reset the scroll
  // position. shownPage_ starts at -1 and so differs from page 0 and from any real page.
  if (s.page != shownPage_) {
    shownPage_ = s.page;
    viewer_->verticalScrollBar()->setValue(0);
  }
}

void TPrintPreviewForm::SetBusy(bool busy) {
  percentField_->setEnabled(!busy);
  pageField_->setEnabled(!busy);
  if (busy) {
    // Qt stacks override cursors, so each busy call needs exactly one matching call with false; an
    // extra one would remove a cursor set elsewhere.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
  // Lets the disabled fields repaint before the long work begins. Clicks and keys stay queued
  // meanwhile, so they cannot start a second action from inside this call.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// No value means the user cancelled.
std::optional<std::string> TPrintPreviewForm::AskPdfFileName() {
  if (askPdfFileName) return askPdfFileName();
  QFileDialog dialog(this, QString::fromUtf8("Speicherort wählen"), FileDialogFolder());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Added when the typed name has no suffix: "Plan" becomes "Plan.pdf".
  dialog.setDefaultSuffix("pdf");
  dialog.setNameFilter("Adobe Acrobat (*.pdf)");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Reached after acceptance, so a cancelled dialog does not change the remembered folder.
  RememberFileDialogFolder(dialog.selectedFiles().front());
  return dialog.selectedFiles().front().toStdString();
}

std::optional<PrintOptionsChoice> TPrintPreviewForm::RunOptionsDialog(const PrintOptionsChoice& start) {
  if (runOptionsDialog) return runOptionsDialog(start);
  TPrintOptionsForm options(start, this);
  // Cancelling yields no value, which differs from an accepted dialog whose choice was left
  // unchanged.
  if (options.exec() != QDialog::Accepted) return std::nullopt;
  return options.Choice();
}

void TPrintPreviewForm::PrintWithDialog(int currentPage, int pageCount) {
  if (printWithDialog) {
    printWithDialog(currentPage, pageCount);
    return;
  }
  // The printer choice and page request are default constructed, so nothing is carried over from
  // an earlier print. The dialog takes ownership of this presenter.
  auto dialogPresenter = std::make_unique<PrintDialogPresenter>(SystemPrinters(), SystemDefaultPrinter(),
                                                                PrinterChoice{}, PageRequest{}, currentPage, pageCount,
                                                                messages_, SystemPrinterWorks);
  TppPrintDialog2009 dialog(std::move(dialogPresenter), this);
  // The job is checked as well as the dialog's result because it is dereferenced below.
  if (dialog.exec() != QDialog::Accepted || !dialog.Job()) return;
  QPrinter printer(QPrinterInfo::printerInfo(Q(dialog.Job()->printerName)), QPrinter::HighResolution);
  QString error;
  SetBusy(true);
  const bool printed = PrintReportPages(report_->Pages(), printer, *dialog.Job(), &error);
  // Busy ends before the message appears, so the user answers it with the normal cursor.
  SetBusy(false);
  if (!printed) ShowMessageDialogEx(messages_, "", error.toStdString(), platform::DialogType::Warning, kButtonsOK);
}

// Returns whether the key was used; both the dialog's own key handler and the filter on the two
// fields rely on that. The arrow keys need no range checks, since a scroll bar clamps its value:
// Left at 0 stays at 0.
bool TPrintPreviewForm::HandleKey(int key) {
  QScrollBar* horizontal = viewer_->horizontalScrollBar();
  QScrollBar* vertical = viewer_->verticalScrollBar();
  const int step = PrintPreviewPresenter::kScrollIncrement;
  switch (key) {
    case Qt::Key_PageUp: presenter_->PriorPage(); return true;
    case Qt::Key_PageDown: presenter_->NextPage(); return true;
    case Qt::Key_Home: presenter_->FirstPage(); return true;
    case Qt::Key_End: presenter_->LastPage(); return true;
    case Qt::Key_Left: horizontal->setValue(horizontal->value() - step); return true;
    case Qt::Key_Right: horizontal->setValue(horizontal->value() + step); return true;
    case Qt::Key_Up: vertical->setValue(vertical->value() - step); return true;
    case Qt::Key_Down: vertical->setValue(vertical->value() + step); return true;
    default: return false;
  }
}

void TPrintPreviewForm::keyPressEvent(QKeyEvent* event) {
  // Unused keys must reach QDialog, which closes the dialog on Escape, for example.
  if (!HandleKey(event->key())) QDialog::keyPressEvent(event);
}

// Returning true keeps the event from the watched widget.
bool TPrintPreviewForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewer_->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // A purely sideways turn is swallowed without scrolling.
    if (wheel->angleDelta().y() == 0) return true;
    QScrollBar* vertical = viewer_->verticalScrollBar();
    // A negative delta means the wheel was turned towards the user, that is downwards: -120 passes
    // true. The presenter decides from the bar's position whether to scroll or to turn the page.
    const ScrollAction action = presenter_->MouseWheel(wheel->angleDelta().y() < 0, vertical->value(), vertical->maximum());
    switch (action.kind) {
      case ScrollAction::Scroll: vertical->setValue(action.value); break;
      case ScrollAction::NextPageAtTop: vertical->setValue(0); break;
      // The position is set after MouseWheel has returned, so a reset to the top made by
      // StateChanged in the meantime does not undo it.
      case ScrollAction::PriorPageAtBottom: vertical->setValue(vertical->maximum()); break;
      case ScrollAction::None: break;
    }
    return true;  // the page area never scrolls by itself
  }
  if ((watched == pageField_ || watched == percentField_) && event->type() == QEvent::KeyPress) {
    // A key that HandleKey does not use, such as a digit, returns false and is typed into the
    // field as usual. Left and Right scroll the page instead of moving the text cursor.
    return HandleKey(static_cast<QKeyEvent*>(event)->key());
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace planner::ui
