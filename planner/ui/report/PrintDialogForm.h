#pragma once
// The report's print dialog (TppPrintDialog2009): printer with its type and
// place, page range, copies with the collation picture, odd or even pages.
// All decisions are PrintDialogPresenter's; OK closes the dialog only when it
// yields a print job.

#include <QDialog>

#include <memory>
#include <optional>

#include "planner/core/report/PrintDialogPresenter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace planner::ui {

using report::PrintDialogPresenter;
using report::PrintJob;
using report::PrinterEntry;
using report::PrinterChoice;
using report::PageRequest;
using report::PageParity;
using report::RangeChoice;
using report::PrintDialogTexts;
using report::PrintDialogCaptions;

// The printers of the system, as the dialog lists them.
std::vector<PrinterEntry> SystemPrinters();
std::string SystemDefaultPrinter();
// Whether the named printer delivers a device to print on.
bool SystemPrinterWorks(const std::string& name);

// The collation picture (102 x 53): two stacks of pages 1, 2, 3 when
// collated, three pairs 1 1, 2 2, 3 3 when not.
QPixmap CollatePicture(bool collated);

class TppPrintDialog2009 : public QDialog {
  Q_OBJECT
 public:
  TppPrintDialog2009(std::unique_ptr<PrintDialogPresenter> presenter, QWidget* parent = nullptr);
  ~TppPrintDialog2009() override;

  PrintDialogPresenter& Presenter() { return *presenter_; }
  // The job of the last OK.
  const std::optional<PrintJob>& Job() const { return job_; }

  QComboBox* cbxPrinters() const { return printers_; }
  QLabel* lblNoPrintersInstalled() const { return noPrinters_; }
  QRadioButton* rdbAll() const { return all_; }
  QRadioButton* rdbCurrentPage() const { return current_; }
  QRadioButton* rdbPages() const { return pages_; }
  QLineEdit* edtPageRange() const { return pageRange_; }
  QSpinBox* edtCopies() const { return copies_; }
  QCheckBox* cbxCollate() const { return collate_; }
  QComboBox* cbxPrintWhat() const { return printWhat_; }
  QPushButton* btnOK() const { return ok_; }

 private:
  void ShowPrinter();
  void ShowCollate();
  void OkClicked();
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::unique_ptr<PrintDialogPresenter> presenter_;
  std::optional<PrintJob> job_;
  bool loading_ = true;
  QComboBox* printers_ = nullptr;
  QPushButton* properties_ = nullptr;
  QLabel* typeDesc_ = nullptr;
  QLabel* whereDesc_ = nullptr;
  QLabel* noPrinters_ = nullptr;
  QRadioButton* all_ = nullptr;
  QRadioButton* current_ = nullptr;
  QRadioButton* pages_ = nullptr;
  QLineEdit* pageRange_ = nullptr;
  QSpinBox* copies_ = nullptr;
  QCheckBox* collate_ = nullptr;
  QLabel* collatePicture_ = nullptr;
  QComboBox* printWhat_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace planner::ui
