/*
 * Lets the user choose between the standard and the long printout, whether to keep that as the
 * default, and a paper size. The constructor builds three headed sections on a white panel above a
 * button footer, then applies the starting choice. Nothing is stored while the dialog is open:
 * Choice reads the widgets when it is called.
 */
#include "planner/ui/report/PrintOptionsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "planner/core/shell/ConfigurationsPresenter.h"
#include "planner/ui/shell/PanelWithBevel.h"

namespace planner::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TPrintOptionsForm::TPrintOptionsForm(const PrintOptionsChoice& start, QWidget* parent) : QDialog(parent) {
  const PrintOptionsTexts t = PrintOptionsCaptions();
  setObjectName("PrintOptionsForm");
  setWindowTitle(Q(t.caption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(377, 323);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* main = new QWidget(this);
  main->setObjectName("pnlMain");
  // A plain child widget does not paint its own background by default; without this the white
  // palette colour set below would not show.
  main->setAutoFillBackground(true);
  QPalette white = main->palette();
  white.setColor(QPalette::Window, Qt::white);
  main->setPalette(white);
  auto* column = new QVBoxLayout(main);
  column->setContentsMargins(11, 11, 11, 11);
  column->setSpacing(4);

  // Adds a headed panel to the column and returns its row layout, so the caller can put the
  // section's controls under the header.
  auto section = [&](const char* name, const char* headerName, const std::string& text) {
    auto* panel = new QWidget(main);
    panel->setObjectName(name);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 11);
    rows->setSpacing(4);
    auto* header = new TPanelWithBevel(panel, Q(text));
    header->setObjectName(headerName);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    rows->addWidget(header);
    column->addWidget(panel);
    return rows;
  };
  // Places a widget in its own row, 16 pixels in from the left, with the stretch keeping it from
  // filling the width. Adding the row to the section also moves the widget from main to the
  // section's panel.
  auto indented = [](QVBoxLayout* rows, QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 0, 0);
    row->addWidget(widget);
    row->addStretch();
    rows->addLayout(row);
  };

  QVBoxLayout* variant = section("pnlAusdruckVariante", "pnlAusdruckVarianteHeader", t.variantHeader);
  // Makes the two buttons exclusive, which is why Choice needs to look at long_ only.
  auto* group = new QButtonGroup(this);
  standard_ = new QRadioButton(Q(t.standard), main);
  standard_->setObjectName("rbAusdruckStandard");
  long_ = new QRadioButton(Q(t.longPrintout), main);
  long_->setObjectName("rbAusdruckLang");
  group->addButton(standard_);
  group->addButton(long_);
  indented(variant, standard_);
  indented(variant, long_);

  QVBoxLayout* asDefault = section("pnlAlsStandard", "pnlAlsStandardHeader", t.defaultHeader);
  asDefault_ = new QCheckBox(Q(t.saveAsDefault), main);
  asDefault_->setObjectName("chkAlsStandard");
  indented(asDefault, asDefault_);

  QVBoxLayout* paper = section("pnlGroesseKonstruktionsansicht", "jvgrphdrGrKonstAnsicht", t.paperHeader);
  paper_ = new QComboBox(main);
  paper_->setObjectName("cbbPapiergroesse");
  // Items keep the order of PaperSizeEntries, because the paper size is passed in and out as an
  // index into it; the entry's name travels along as item data.
  for (const PaperSizeEntry& entry : PaperSizeEntries()) paper_->addItem(QString::fromUtf8(entry.text), QString(entry.name));
  indented(paper, paper_);
  column->addStretch(1);
  outer->addWidget(main, 1);

  auto* footer = new QWidget(this);
  footer->setObjectName("pnlFooter");
  footer->setFixedHeight(47);
  auto* buttons = new QHBoxLayout(footer);
  buttons->setContentsMargins(11, 12, 11, 12);
  buttons->addStretch();
  ok_ = new QPushButton(Q(t.ok), footer);
  ok_->setObjectName("btnOK");
  cancel_ = new QPushButton(Q(t.cancel), footer);
  cancel_->setObjectName("btnCancel");
  for (QPushButton* button : {ok_, cancel_}) {
    button->setFixedSize(75, 23);
    buttons->addWidget(button);
  }
  ok_->setDefault(true);
  outer->addWidget(footer);
  // Both buttons only set the dialog's result, so the caller has to check it before using Choice,
  // which answers after Cancel too.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  (start.longPrintout ? long_ : standard_)->setChecked(true);
  asDefault_->setChecked(start.saveAsDefault);
  // Without a starting paper size the index is -1 and the box shows no selection.
  paper_->setCurrentIndex(start.paperIndex.value_or(-1));
}

PrintOptionsChoice TPrintOptionsForm::Choice() const {
  PrintOptionsChoice choice;
  choice.longPrintout = long_->isChecked();
  choice.saveAsDefault = asDefault_->isChecked();
  // An index of -1 leaves paperIndex empty, so a dialog opened without a paper size and left
  // untouched returns none, while index 0 is a real choice.
  if (paper_->currentIndex() >= 0) choice.paperIndex = paper_->currentIndex();
  return choice;
}

}  // namespace planner::ui
