#include "planner/ui/planning/ModulPlanungForm.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "languages/LangList.h"
#include "objectstore/UniObject.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/ui/planning/DachAnsichtWidgets.h"
#include "planner/ui/views/CADFormHost.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::ui {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The page's side of ModulPlanungView: the form's buttons and the roof view
// (when the product line has one).
class TModulPlanungForm::Anzeige : public planning::ModulPlanungView {
 public:
  explicit Anzeige(TModulPlanungForm& form) : form_(form) {}

  void ZeigeUndo(bool sichtbar, const std::string& hinweis) override {
    form_.actUndo->setVisible(sichtbar);
    form_.actUndo->setToolTip(Q(hinweis));
  }
  void ZeigeSchienenausrichtungKnopf(bool enabled, bool sichtbar) override {
    form_.btnSchienenausrichtung->setEnabled(enabled);
    form_.btnSchienenausrichtung->setVisible(sichtbar);
  }
  void SetzeShowPanelsGedrueckt(bool gedrueckt) override { form_.actShowModule->setChecked(gedrueckt); }
  void SetzeLoeschKnopf(bool enabled, const std::string& hinweis) override {
    form_.btnDelete->setEnabled(enabled);
    form_.btnDelete->setToolTip(Q(hinweis));
  }
  void SetzeAusrichtungsBilder(int, int) override {}
  void BeginWork() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
  void EndWork() override { QApplication::restoreOverrideCursor(); }
  void UpdateView(int32_t feld) override {
    if (View()) View()->UpdateView(feld);
  }
  void ZoomAlles() override {
    if (!View()) return;
    // The viewer takes its final size before the roof is zoomed to.
    QApplication::processEvents();
    View()->ZoomDach();
  }
  void ZeigeSchienen(bool an) override {
    if (View()) View()->ShowRails(an);
  }
  void ZeigeHaken(bool an) override {
    if (View()) View()->ShowHakenList(an);
  }
  void ZeigeKlemmen(bool an) override {
    if (View()) View()->ShowHalterList(an);
  }
  void ZeigePavrocks(bool an) override {
    if (View()) View()->ShowPavrockList(an);
  }
  void ZeigeKreuzschienen(bool an) override {
    if (View()) View()->ShowXRails(an);
  }
  void ZeigeDachzonen(bool an) override {
    if (View()) View()->ShowDachbereiche(an);
  }
  void ZeigeModule(bool an) override {
    if (View()) View()->ShowPanels(an);
  }
  std::vector<int32_t>& Auswahl() override {
    auswahl_.clear();
    if (View()) {
      for (int32_t i = 0; i < View()->Selection.Count(); ++i) auswahl_.push_back(View()->Selection.GetItem(i));
    }
    return auswahl_;
  }
  // The presenter empties the selection as it works through it.
  void AuswahlZurueck() {
    if (!View()) return;
    View()->Selection.Clear();
    for (int32_t n : auswahl_) View()->Selection.Add(n);
  }

 private:
  planning::TDachAnsicht* View() { return form_.view_.get(); }

  TModulPlanungForm& form_;
  std::vector<int32_t> auswahl_;
};

TModulPlanungForm::TModulPlanungForm(Eingabe eingabe, QWidget* parent)
    : QWidget(parent), eingabe_(std::move(eingabe)), anzeige_(std::make_unique<Anzeige>(*this)) {
  const auto text = [this](int32_t id) { return eingabe_.texte ? Q(eingabe_.texte->GetText(id)) : QString(); };
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* leiste = new QVBoxLayout;
  layout->addLayout(leiste);
  const auto knopf = [this, leiste](QAction* action) {
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setFixedSize(39, 38);
    leiste->addWidget(button);
    return button;
  };
  actShowModule = new QAction(text(102006), this);
  actShowModule->setCheckable(true);
  actNew = new QAction(text(102014), this);
  actUndo = new QAction("Undo", this);
  btnShowPanels = knopf(actShowModule);
  btnSchienenausrichtung = knopf(new QAction(text(102010), this));
  knopf(actNew);
  btnUndo = knopf(actUndo);
  leiste->addStretch();

  auto* rechts = new QVBoxLayout;
  layout->addLayout(rechts, 1);
  panel_Cad_Planung = new QWidget(this);
  rechts->addWidget(panel_Cad_Planung, 1);
  auto* unten = new QHBoxLayout;
  rechts->addLayout(unten);
  actDeleteSelectedModul = new QAction(text(108005), this);
  actDeleteSelectedModul->setShortcut(QKeySequence::Delete);
  actDeleteSelectedModul->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(actDeleteSelectedModul);
  btnDelete = new QToolButton(this);
  btnDelete->setText(text(108005));
  btnDelete->setToolTip(text(planning::kTextModulLoeschen));
  btnDelete->setFixedSize(26, 26);
  btnDelete->setEnabled(false);
  unten->addWidget(btnDelete);
  unten->addStretch();

  if (eingabe_.linie == 0) {
    auto host = std::make_unique<views::CADFormHost>(panel_Cad_Planung);
    cadForm_ = host->Form();
    view_ = std::make_unique<planning::TDachAnsicht>(eingabe_.haus, eingabe_.plan, std::move(host),
                                                     eingabe_.materialien);
    InstalliereDachAnsichtWidgets(*view_, cadForm_);
  }

  planning::ModulPlanungKontext k;
  k.haus = eingabe_.haus;
  k.plan = eingabe_.plan;
  k.linie = eingabe_.linie;
  k.meldungen = eingabe_.meldungen;
  k.texte = eingabe_.texte;
  k.planen = eingabe_.planen;
  k.konstruieren = eingabe_.konstruieren;
  presenter_ = std::make_unique<planning::ModulPlanungPresenter>(std::move(k), *anzeige_);

  if (view_) {
    // After the view's handler: re-planning replaces the picture it works on.
    view_->OnPVFeldChanged = [this](void*) {
      QTimer::singleShot(0, this, [this] { presenter_->ModulfeldGeaendert(); });
    };
    view_->OnPVFeldCancelled = [this](void*) { presenter_->PlatzierungAbgebrochen(); };
    view_->OnDeleteSelectedModul = [this](const TIntegerList&, bool enthaeltGeloeschte) {
      presenter_->AuswahlGeaendert(enthaeltGeloeschte);
    };
  }
  connect(actShowModule, &QAction::triggered, this, [this] { presenter_->ShowModule(); });
  connect(actNew, &QAction::triggered, this, [this] { presenter_->NeuePlanung(); });
  connect(actUndo, &QAction::triggered, this, [this] { presenter_->Rueckgaengig(); });
  connect(actDeleteSelectedModul, &QAction::triggered, this, [this] { LoescheAuswahl(); });
  connect(btnDelete, &QToolButton::clicked, this, [this] { LoescheAuswahl(); });
}

TModulPlanungForm::~TModulPlanungForm() = default;

void TModulPlanungForm::LoescheAuswahl() {
  presenter_->LoescheAuswahl();
  anzeige_->AuswahlZurueck();
}

void TModulPlanungForm::PlatziereFeld(double laenge, double hoehe) {
  presenter_->MerkeFuerUndo(planning::kTextUndoModuleEinfuegen);
  TUniversalObject* feld = planning::AddModulfeld(eingabe_.plan);
  statics::SetProperty5005(planning::GetModulfeldEcken(feld), {laenge, -hoehe, 0});
  presenter_->FeldPlatziert();
  if (view_) view_->StartPlaceModulfeld();
}

}  // namespace planner::ui
