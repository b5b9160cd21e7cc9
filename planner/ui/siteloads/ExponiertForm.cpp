/*
 * Builds a page with two terrain radios, four length fields and a sketch, and ties them to
 * presenter_, which supplies the values shown. User input runs from the widgets into the
 * presenter; OnDisplay and OnSkizze carry results back by refilling the widgets or replacing the
 * picture. ShowDisplay and the field handlers share showing_, so that a refill is not reported as
 * input. InitPage gives the presenter the two objects it works on.
 */
#include "planner/ui/siteloads/ExponiertForm.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PanelWithBevel.h"
#include "planner/ui/siteloads/ZResPicture.h"
#include "planner/ui/siteloads/ZoneMapView.h"

namespace planner::ui {

TExponiertForm::TExponiertForm(TextSource texts, QWidget* parent) : QWidget(parent), texts_(std::move(texts)) {
  setObjectName(QStringLiteral("TExponiertForm"));
  // Runs before the callbacks are set, since they use widgets that exist only after Build.
  Build();
  presenter_.OnDisplay = [this] { ShowDisplay(); };
  presenter_.OnSkizze = [this](const std::string& name) {
    QImage sketch;
    LoadZResPicture(Q(name), sketch);
    imageExponiertTyp_->SetPicture(std::move(sketch));
  };
}

void TExponiertForm::Build() {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("parentPanel"));
  panel->setMinimumWidth(320);
  panel->setMaximumWidth(420);
  auto* column = new QVBoxLayout(panel);
  auto* art = new TPanelWithBevel(panel);
  art->setObjectName(QStringLiteral("labArtDerExponiertenLage"));
  column->addWidget(art);
  rbKuppen_ = new QRadioButton(panel);
  rbKuppen_->setObjectName(QStringLiteral("rbKuppenUndKaemme"));
  rbKlippen_ = new QRadioButton(panel);
  rbKlippen_->setObjectName(QStringLiteral("rbKlippenUndSpruenge"));
  auto* group = new QButtonGroup(panel);
  group->addButton(rbKuppen_);
  group->addButton(rbKlippen_);
  rbKuppen_->setChecked(true);
  column->addWidget(rbKuppen_);
  column->addWidget(rbKlippen_);
  auto* lage = new TPanelWithBevel(panel);
  lage->setObjectName(QStringLiteral("labLage"));
  column->addWidget(lage);
  auto* grid = new QGridLayout;
  // Makes one label and field pair and returns the field for the signals and ShowDisplay. The
  // event filter set here is what lets Enter move between the four fields.
  const auto addRow = [&](int row, const char* labelName, const char* editName, NumericEditSettings settings) {
    auto* label = new QLabel(panel);
    label->setObjectName(QLatin1String(labelName));
    auto* edit = new NumericEdit(panel, std::move(settings));
    edit->setObjectName(QLatin1String(editName));
    edit->installEventFilter(this);
    new FieldWatcher(edit, nullptr);  // a click selects the whole text
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
  };
  editHoehe_ = addRow(0, "labelHoeheH", "editEffektiveHoehe", ExponiertPresenter::LaengenSettings());
  editLuv_ = addRow(1, "labelLaengeLu", "edittatsaechlicheLaengeLuv", ExponiertPresenter::LaengenSettings());
  editLee_ = addRow(2, "labelLaengeLe", "edittatsaechlicheLaengeLee", ExponiertPresenter::LaengenSettings());
  editAbstand_ = addRow(3, "labelAbstandX", "editHorizontalerAbstand", ExponiertPresenter::AbstandSettings());
  column->addLayout(grid);
  column->addStretch(1);
  outer->addWidget(panel);
  imageExponiertTyp_ = new ZoneMapView(this);
  imageExponiertTyp_->setObjectName(QStringLiteral("imageExponiertTyp"));
  outer->addWidget(imageExponiertTyp_, 1);

  // The presenter takes whole numbers. lround rounds halves away from zero, so 12.5 becomes 13; a
  // plain cast would cut it to 12.
  const auto whole = [](double value) { return static_cast<int32_t>(std::lround(value)); };
  // Commits that arrive while ShowDisplay fills the fields are dropped; otherwise a value just
  // read from the presenter would go back to it as a change.
  connect(editHoehe_, &NumericEdit::ValueCommitted, this, [this, whole](double v) {
    if (!showing_) presenter_.HoeheGeaendert(whole(v));
  });
  connect(editLuv_, &NumericEdit::ValueCommitted, this, [this, whole](double v) {
    if (!showing_) presenter_.LuvGeaendert(whole(v));
  });
  connect(editLee_, &NumericEdit::ValueCommitted, this, [this, whole](double v) {
    if (!showing_) presenter_.LeeGeaendert(whole(v));
  });
  connect(editAbstand_, &NumericEdit::ValueCommitted, this, [this, whole](double v) {
    if (!showing_) presenter_.AbstandGeaendert(whole(v));
  });
  // clicked comes from a click, not from setChecked, so the radios need no showing_ test.
  connect(rbKuppen_, &QRadioButton::clicked, this, [this] { presenter_.KuppenGeklickt(); });
  connect(rbKlippen_, &QRadioButton::clicked, this, [this] { presenter_.KlippenGeklickt(); });
}

void TExponiertForm::InitPage(QWidget* tabSheet, TUniversalObject* exponiert, TUniversalObject* haus) {
  if (tabSheet) {
    // tabSheet becomes the Qt parent and so deletes the form with itself; with a null tabSheet the
    // parent stays as it was.
    setParent(tabSheet);
    if (tabSheet->layout()) tabSheet->layout()->addWidget(this);
  }
  SetCaptions();
  presenter_.InitPage(exponiert, haus);
}

void TExponiertForm::SetCaptions() { ApplyCaptions(this, ExponiertPresenter::Captions(), texts_); }

void TExponiertForm::ShowDisplay() {
  showing_ = true;
  const ExponiertPresenter::Anzeige& a = presenter_.Zeige();
  editHoehe_->SetValue(a.hoehe);
  editLuv_->SetValue(a.luv);
  editLee_->SetValue(a.lee);
  editAbstand_->SetValue(a.abstand);
  // The checked button of an exclusive group ignores setChecked(false). Going from Kuppen to
  // Klippen, this line therefore changes nothing, and the next one checks rbKlippen_, which
  // unchecks rbKuppen_.
  rbKuppen_->setChecked(!a.klippen);
  rbKlippen_->setChecked(a.klippen);
  showing_ = false;
}

// Only the four fields get this filter, so the last branch of the choice below means editAbstand_
// and closes the cycle at editHoehe_. The focus moves first; the base result is returned rather
// than true, so the field still receives the key.
bool TExponiertForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter moves on in the cycle H, Lu, Ld, x.
      QWidget* next = watched == editHoehe_ ? editLuv_
                      : watched == editLuv_ ? editLee_
                      : watched == editLee_ ? editAbstand_
                                            : editHoehe_;
      next->setFocus();
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace planner::ui
