/*
 * Builds the print dialog, fills it from its presenter and sends the user's changes back. The
 * constructor runs in a fixed order: create the widgets, load the presenter's values, then connect
 * the handlers, so loading does not count as user input. After that each handler passes its change
 * to the presenter and refreshes the printer texts or the collation picture where they depend on
 * it. OK asks the presenter for a job and closes the dialog only if there is one. The free
 * functions at the top query the system's printers and paint the picture.
 */
#include "planner/ui/report/PrintDialogForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace planner::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// One small page with its number, as the collation picture shows it.
void DrawSheet(QPainter& painter, int x, int y, int number) {
  painter.setPen(Qt::black);
  // The white fill makes each sheet cover the ones drawn before it, so the drawing order decides
  // which sheet lies on top.
  painter.setBrush(Qt::white);
  painter.drawRect(x, y, 18, 24);
  painter.drawText(QRect(x, y + 10, 18, 14), Qt::AlignCenter, QString::number(number));
}

}  // namespace

std::vector<PrinterEntry> SystemPrinters() {
  std::vector<PrinterEntry> printers;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    printers.push_back({info.printerName().toStdString(), info.makeAndModel().toStdString(),
                        info.location().toStdString(), info.isRemote()});
  }
  return printers;
}

std::string SystemDefaultPrinter() { return QPrinterInfo::defaultPrinterName().toStdString(); }

bool SystemPrinterWorks(const std::string& name) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
  // An unknown name gives a null info; the answer is then false without setting up a QPrinter.
  if (info.isNull()) return false;
  QPrinter printer(info);
  return printer.isValid();
}

QPixmap CollatePicture(bool collated) {
  QPixmap picture(102, 53);
  picture.fill(QApplication::palette().color(QPalette::Button));
  QPainter painter(&picture);
  QFont small = painter.font();
  small.setPointSize(7);
  painter.setFont(small);
  if (collated) {
    // Two sets, each pages 1, 2, 3 stacked with a small offset.
    for (int set = 0; set < 2; ++set) {
      // Page 3 is drawn first and page 1 last, so page 1 ends up in front. In the first set page 3
      // is at x 20, y 4 and page 1 at x 4, y 16; the second set is 52 pixels further right. Its
      // page 3 starts at x 72 and is 18 wide, so it still fits the 102 pixel picture.
      for (int page = 3; page >= 1; --page) DrawSheet(painter, 4 + set * 52 + (page - 1) * 8, 4 + (3 - page) * 6, page);
    }
  } else {
    // Three pairs: 1 1, 2 2, 3 3.
    for (int page = 1; page <= 3; ++page) {
      // The back copy is drawn first, 8 pixels right of and 6 above the front one. For page 3 the
      // back copy is at x 78, y 10 and the front copy at x 70, y 16.
      for (int copy = 1; copy >= 0; --copy) DrawSheet(painter, 4 + (page - 1) * 33 + copy * 8, 10 + (1 - copy) * 6, page);
    }
  }
  return picture;
}

TppPrintDialog2009::TppPrintDialog2009(std::unique_ptr<PrintDialogPresenter> presenter, QWidget* parent)
    : QDialog(parent), presenter_(std::move(presenter)) {
  const PrintDialogTexts t = PrintDialogCaptions();
  setObjectName("ppPrintDialog2009");
  setWindowTitle(Q(t.caption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumWidth(502);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(11, 11, 11, 11);

  // Printer.
  auto* printerBox = new QGroupBox(Q(t.printerGroup), this);
  printerBox->setObjectName("GroupBoxPrinter");
  auto* printerGrid = new QGridLayout(printerBox);
  auto* nameLabel = new QLabel(Q(t.printerName), printerBox);
  nameLabel->setObjectName("lblPrinterName");
  printers_ = new QComboBox(printerBox);
  printers_->setObjectName("cbxPrinters");
  nameLabel->setBuddy(printers_);
  properties_ = new QPushButton(Q(t.properties), printerBox);
  properties_->setObjectName("btnPrinterProperties");
  noPrinters_ = new QLabel(Q(t.noPrinters), printerBox);
  noPrinters_->setObjectName("lblNoPrintersInstalled");
  noPrinters_->setVisible(false);
  auto* typeLabel = new QLabel(Q(t.printerType), printerBox);
  typeLabel->setObjectName("lblPrinterType");
  typeDesc_ = new QLabel(printerBox);
  typeDesc_->setObjectName("lblPrinterTypeDesc");
  auto* whereLabel = new QLabel(Q(t.printerWhere), printerBox);
  whereLabel->setObjectName("lblPrinterWhere");
  whereDesc_ = new QLabel(printerBox);
  whereDesc_->setObjectName("lblPrinterWhereDesc");
  printerGrid->addWidget(nameLabel, 0, 0);
  printerGrid->addWidget(printers_, 0, 1);
  // Shares its grid cell with the combo box; the HasPrinters check further down leaves only one of
  // the two visible.
  printerGrid->addWidget(noPrinters_, 0, 1);
  printerGrid->addWidget(properties_, 0, 2);
  printerGrid->addWidget(typeLabel, 1, 0);
  printerGrid->addWidget(typeDesc_, 1, 1, 1, 2);
  printerGrid->addWidget(whereLabel, 2, 0);
  printerGrid->addWidget(whereDesc_, 2, 1, 1, 2);
  printerGrid->setColumnStretch(1, 1);
  outer->addWidget(printerBox);

  // Page range and copies side by side.
  auto* middle = new QHBoxLayout;
  auto* rangeBox = new QGroupBox(Q(t.rangeGroup), this);
  rangeBox->setObjectName("GroupBoxPageRange");
  rangeBox->setFixedWidth(238);
  auto* rangeColumn = new QVBoxLayout(rangeBox);
  all_ = new QRadioButton(Q(t.all), rangeBox);
  all_->setObjectName("rdbAll");
  current_ = new QRadioButton(Q(t.currentPage), rangeBox);
  current_->setObjectName("rdbCurrentPage");
  pages_ = new QRadioButton(Q(t.pages), rangeBox);
  pages_->setObjectName("rdbPages");
  pageRange_ = new QLineEdit(rangeBox);
  pageRange_->setObjectName("edtPageRange");
  // Lets eventFilter see clicks and keys in this field before the field handles them.
  pageRange_->installEventFilter(this);
  auto* description = new QLabel(Q(t.rangeDescription), rangeBox);
  description->setObjectName("lblPageRangeDescription");
  description->setWordWrap(true);
  auto* pagesRow = new QHBoxLayout;
  pagesRow->addWidget(pages_);
  pagesRow->addWidget(pageRange_, 1);
  rangeColumn->addWidget(all_);
  rangeColumn->addWidget(current_);
  rangeColumn->addLayout(pagesRow);
  rangeColumn->addWidget(description);
  rangeColumn->addStretch();
  middle->addWidget(rangeBox);

  auto* copiesBox = new QGroupBox(Q(t.copiesGroup), this);
  copiesBox->setObjectName("GroupBoxCopies");
  auto* copiesGrid = new QGridLayout(copiesBox);
  auto* copiesLabel = new QLabel(Q(t.numberOfCopies), copiesBox);
  copiesLabel->setObjectName("lblNumberOfCopies");
  copies_ = new QSpinBox(copiesBox);
  copies_->setObjectName("edtCopies");
  copies_->setRange(1, 999);
  copiesLabel->setBuddy(copies_);
  collatePicture_ = new QLabel(copiesBox);
  collatePicture_->setObjectName("imgCollate");
  collate_ = new QCheckBox(Q(t.collate), copiesBox);
  collate_->setObjectName("cbxCollate");
  copiesGrid->addWidget(copiesLabel, 0, 0);
  copiesGrid->addWidget(copies_, 0, 1);
  copiesGrid->addWidget(collatePicture_, 1, 0);
  copiesGrid->addWidget(collate_, 1, 1);
  copiesGrid->setRowStretch(2, 1);
  middle->addWidget(copiesBox, 1);
  outer->addLayout(middle);

  auto* whatRow = new QHBoxLayout;
  whatRow->addStretch();
  auto* whatLabel = new QLabel(Q(t.printWhat), this);
  whatLabel->setObjectName("lblPrintWhat");
  printWhat_ = new QComboBox(this);
  printWhat_->setObjectName("cbxPrintWhat");
  printWhat_->setFixedWidth(187);
  // The order must match the values of PageParity, because the index is cast to and from that enum
  // when loading and when the choice changes.
  printWhat_->addItems({Q(t.parityAll), Q(t.parityOdd), Q(t.parityEven)});
  whatLabel->setBuddy(printWhat_);
  whatRow->addWidget(whatLabel);
  whatRow->addWidget(printWhat_);
  outer->addLayout(whatRow);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  ok_ = new QPushButton(Q(t.ok), this);
  ok_->setObjectName("btnOK");
  cancel_ = new QPushButton(Q(t.cancel), this);
  cancel_->setObjectName("btnCancel");
  for (QPushButton* button : {ok_, cancel_}) {
    button->setFixedSize(75, 23);
    bottom->addWidget(button);
  }
  ok_->setDefault(true);
  outer->addLayout(bottom);

  // Fill from the presenter; the change handlers stay silent meanwhile.
  const QIcon local = style()->standardIcon(QStyle::SP_ComputerIcon);
  const QIcon remote = style()->standardIcon(QStyle::SP_DriveNetIcon);
  // Rows are added in the presenter's order, since the row index is what SelectPrinter later
  // receives. Sorting the combo box would select the wrong printer.
  for (const PrinterEntry& printer : presenter_->Printers()) {
    printers_->addItem(printer.remote ? remote : local, Q(printer.name));
  }
  if (!presenter_->HasPrinters()) {
    printers_->setVisible(false);
    properties_->setVisible(false);
    noPrinters_->setVisible(true);
  }
  printers_->setCurrentIndex(presenter_->SelectedPrinter());
  switch (presenter_->Range()) {
    case RangeChoice::All: all_->setChecked(true); break;
    case RangeChoice::CurrentPage: current_->setChecked(true); break;
    case RangeChoice::Pages: pages_->setChecked(true); break;
  }
  pageRange_->setText(Q(presenter_->PageRangeText()));
  // Text that is not a number converts to 0, and the spin box raises that to its minimum of 1; a
  // text of 1200 would show as 999. The presenter is not told of such a correction here, only by
  // OkClicked.
  copies_->setValue(QString::fromStdString(presenter_->CopiesText()).toInt());
  collate_->setChecked(presenter_->Collate());
  printWhat_->setCurrentIndex(static_cast<int>(presenter_->Parity()));
  ShowPrinter();
  ShowCollate();
  loading_ = false;

  // Connected after loading, so the starting selection is not written back to the presenter.
  connect(printers_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (loading_) return;
    presenter_->SelectPrinter(index);
    ShowPrinter();
  });
  connect(properties_, &QPushButton::clicked, this, [this] {
    // Looks up the printer by the name in the presenter's setup; if the system does not know it,
    // no page setup opens.
    const QPrinterInfo info = QPrinterInfo::printerInfo(Q(presenter_->Setup().printerName));
    if (info.isNull()) return;
    QPrinter printer(info);
    QPageSetupDialog setup(&printer, this);
    if (setup.exec() == QDialog::Accepted) ShowPrinter();
  });
  // Reacts to clicked, which setChecked does not emit, so checking a range button from code does
  // not run these handlers.
  connect(all_, &QRadioButton::clicked, this, [this] {
    presenter_->SetRange(RangeChoice::All);
    // clear() does not emit textEdited, so emptying the field does not lead back to the page list
    // through the handler below.
    pageRange_->clear();
  });
  connect(current_, &QRadioButton::clicked, this, [this] {
    presenter_->SetRange(RangeChoice::CurrentPage);
    pageRange_->clear();
  });
  connect(pages_, &QRadioButton::clicked, this, [this] { presenter_->SetRange(RangeChoice::Pages); });
  // textEdited comes only from the user's editing, not from setText or clear. Checking pages_ here
  // does not run its clicked handler, so the presenter hears of the edit through SetPageRangeText
  // alone.
  connect(pageRange_, &QLineEdit::textEdited, this, [this](const QString& text) {
    presenter_->SetPageRangeText(text.toStdString());
    pages_->setChecked(true);
  });
  connect(copies_, &QSpinBox::valueChanged, this, [this](int value) {
    if (!loading_) presenter_->SetCopiesText(std::to_string(value));
  });
  connect(collate_, &QCheckBox::toggled, this, [this](bool on) {
    if (loading_) return;
    presenter_->SetCollate(on);
    ShowCollate();
  });
  connect(printWhat_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (!loading_) presenter_->SetParity(static_cast<PageParity>(index));
  });
  connect(ok_, &QPushButton::clicked, this, &TppPrintDialog2009::OkClicked);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

TppPrintDialog2009::~TppPrintDialog2009() = default;

void TppPrintDialog2009::ShowPrinter() {
  typeDesc_->setText(Q(presenter_->PrinterType()));
  whereDesc_->setText(Q(presenter_->PrinterWhere()));
}

// Reads the check box rather than the presenter, so the box must already have its new state when
// this is called.
void TppPrintDialog2009::ShowCollate() { collatePicture_->setPixmap(CollatePicture(collate_->isChecked())); }

bool TppPrintDialog2009::eventFilter(QObject* watched, QEvent* event) {
  // A click or key press in the page list chooses the page list.
  if (watched == pageRange_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
    pages_->setChecked(true);
    // The filter runs before the field handles the key, so this is still the old text; with "1-3"
    // in the field, typing a comma sends "1-3" here, and textEdited then sends "1-3,".
    presenter_->SetPageRangeText(pageRange_->text().toStdString());
  }
  // The event is not consumed here, so the click still places the cursor and the key still reaches
  // the field.
  return QDialog::eventFilter(watched, event);
}

void TppPrintDialog2009::OkClicked() {
  // Sends the number shown even if it was never changed. If the presenter started with "0", the
  // box shows 1 and this is where the presenter gets "1".
  presenter_->SetCopiesText(std::to_string(copies_->value()));
  // Each OK overwrites the previous result. When the presenter yields no job, job_ becomes empty
  // and the dialog stays open for corrections.
  job_ = presenter_->Ok();
  if (job_) accept();
}

}  // namespace planner::ui
