/*
 * Builds the settings dialog as one column and joins it to ConfigurationsPresenter. The
 * constructor creates the widgets in the order they appear, then shows the presenter's state, and
 * connects the handlers last; from then on a user's choice goes straight to a setter of the
 * presenter. The unit system is displayed but cannot be changed here, and ChosenSystem() reports
 * it to the caller.
 */
#include "planner/ui/shell/ConfigForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "planner/ui/shell/PanelWithBevel.h"

namespace planner::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TConfigurationsForm::TConfigurationsForm(platform::Registry& registry, uint8_t measurementSystem, QWidget* parent)
    : QDialog(parent), presenter_(std::make_unique<ConfigurationsPresenter>(registry, measurementSystem)) {
  const ConfigurationsTexts t = presenter_->Texts();
  setObjectName("ConfigurationsForm");
  setWindowTitle(Q(t.caption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(470, 567);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* main = new QWidget(this);
  main->setObjectName("pnlMain");
  // A child widget fills itself with its palette's window colour when autoFillBackground is set,
  // so the white page needs both the flag and the palette.
  main->setAutoFillBackground(true);
  QPalette white = main->palette();
  white.setColor(QPalette::Window, Qt::white);
  main->setPalette(white);
  auto* column = new QVBoxLayout(main);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(4);

  // These helpers append to column, so the order of the calls below is the order on screen. They
  // hold references to locals of the constructor and must not be kept beyond it.
  auto header = [&](const char* name, const std::string& text) {
    auto* panel = new TPanelWithBevel(main, Q(text));
    panel->setObjectName(name);
    QFont bold = panel->font();
    bold.setBold(true);
    panel->setFont(bold);
    column->addSpacing(8);
    column->addWidget(panel);
  };
  auto label = [&](const char* name, const std::string& text) {
    auto* l = new QLabel(Q(text), main);
    l->setObjectName(name);
    l->setWordWrap(true);
    column->addWidget(l);
  };
  // The radio buttons share one parent, and Qt would otherwise treat such siblings as one
  // exclusive set; a button group per question lets each question keep its own choice.
  auto radio = [&](const char* name, const std::string& text, QButtonGroup* group) {
    auto* button = new QRadioButton(Q(text), main);
    button->setObjectName(name);
    group->addButton(button);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 0, 0);
    row->addWidget(button);
    column->addLayout(row);
    return button;
  };

  header("labelUpdate", t.updateHeader);
  label("labelUpdateConfig", t.updateQuestion);
  auto* remindGroup = new QButtonGroup(this);
  remind_ = radio("rbRemindUpdate", t.remind, remindGroup);
  notRemind_ = radio("rbNotRemindUpdate", t.notRemind, remindGroup);
  column->addSpacing(6);
  label("lblAutoUpdate", t.autoUpdateQuestion);
  auto* autoGroup = new QButtonGroup(this);
  autoYes_ = radio("rbAutoUpdateYes", t.autoUpdateYes, autoGroup);
  autoNo_ = radio("rbAutoUpdateNo", t.autoUpdateNo, autoGroup);

  header("ghEinheitensystem", t.unitHeader);
  label("lblEinheitenErklaerung", t.unitQuestion);
  auto* unitGroup = new QButtonGroup(this);
  metric_ = radio("rbMetrischesSystem", t.metric, unitGroup);
  imperial_ = radio("rbAngloamerikanischesSystem", t.imperial, unitGroup);

  header("pnlAusdruckVarianteHeader", t.printoutHeader);
  auto* printGroup = new QButtonGroup(this);
  standard_ = radio("rbAusdruckStandard", t.printoutStandard, printGroup);
  long_ = radio("rbAusdruckLang", t.printoutLong, printGroup);

  header("jvgrphdrGrKonstAnsicht", t.paperHeader);
  paper_ = new QComboBox(main);
  paper_->setObjectName("cbbPapiergroesse");
  // The list follows the order of PaperSizeEntries(), and the presenter exchanges bare positions
  // with it, so sorting or filtering the list here would select the wrong size.
  for (const PaperSizeEntry& entry : PaperSizeEntries()) paper_->addItem(entry.text, QString(entry.name));
  auto* paperRow = new QHBoxLayout;
  paperRow->setContentsMargins(16, 0, 0, 0);
  paperRow->addWidget(paper_);
  paperRow->addStretch();
  column->addLayout(paperRow);
  column->addStretch(1);
  outer->addWidget(main, 1);

  auto* footer = new QWidget(this);
  footer->setObjectName("pnlBottom");
  auto* footerLayout = new QHBoxLayout(footer);
  footerLayout->setContentsMargins(11, 11, 11, 11);
  footerLayout->addStretch();
  close_ = new QPushButton(Q(t.close), footer);
  close_->setObjectName("btnClose");
  footerLayout->addWidget(close_);
  outer->addWidget(footer);

  // The state read at the start (already stored back by the presenter).
  (presenter_->RemindUpdate() ? remind_ : notRemind_)->setChecked(true);
  (presenter_->AutoUpdate() ? autoYes_ : autoNo_)->setChecked(true);
  (presenter_->LongPrintout() ? long_ : standard_)->setChecked(true);
  (measurementSystem == 1 ? imperial_ : metric_)->setChecked(true);
  // The unit system is fixed while the dialog is open: 1 has checked the imperial button, another
  // value the metric one, and both are now disabled.
  for (QRadioButton* unit : {metric_, imperial_}) unit->setEnabled(false);
  // These widgets are looked up by the object names given to header() and label() above; a name
  // changed in one place alone would make findChild() return null.
  main->findChild<QWidget*>("ghEinheitensystem")->setEnabled(false);
  main->findChild<QWidget*>("lblEinheitenErklaerung")->setEnabled(false);
  paper_->setCurrentIndex(presenter_->PaperSizeIndex());

  // The user's choices, stored at once.
  connect(remind_, &QRadioButton::clicked, this, [this] { presenter_->SetRemindUpdate(true); });
  connect(notRemind_, &QRadioButton::clicked, this, [this] { presenter_->SetRemindUpdate(false); });
  connect(autoYes_, &QRadioButton::clicked, this, [this] { presenter_->SetAutoUpdate(true); });
  connect(autoNo_, &QRadioButton::clicked, this, [this] { presenter_->SetAutoUpdate(false); });
  connect(standard_, &QRadioButton::clicked, this, [this] { presenter_->SetLongPrintout(false); });
  connect(long_, &QRadioButton::clicked, this, [this] { presenter_->SetLongPrintout(true); });
  // activated, like clicked on the buttons, comes from the user's action and not from
  // setCurrentIndex() or setChecked(), so showing the initial state does not call the setters.
  connect(paper_, qOverload<int>(&QComboBox::activated), this, [this](int index) { presenter_->SelectPaperSize(index); });
  // Escape or the title bar's close button ends the dialog with QDialog::Rejected instead, but
  // choices already made stay stored.
  connect(close_, &QPushButton::clicked, this, [this] { done(kSettingsClosed); });
  close_->setDefault(true);
}

TConfigurationsForm::~TConfigurationsForm() = default;

// The constructor has checked one button of the group, so the presenter's value is a fallback for
// the case that neither is checked.
uint8_t TConfigurationsForm::ChosenSystem() const {
  if (imperial_->isChecked()) return 1;
  if (metric_->isChecked()) return 0;
  return presenter_->MeasurementSystem();
}

}  // namespace planner::ui
