/*
 * Builds the page's widgets and wires three parties together: the buttons, the roof view in the
 * CAD panel and the presenter that holds the planning logic. Commands run from a button or action
 * to the presenter, which answers through Anzeige by updating buttons and the roof view. Events of
 * the roof view travel the other way, through the handlers set in VerbindeDachAnsicht. The copied
 * input eingabe_ is shared state: unit system, country and language are read from it when needed,
 * so later changes take effect without rebuilding the page. The constructor's order matters,
 * because the view needs the CAD panel and the presenter's first refresh needs every button and
 * the view.
 */
#include "planner/ui/planning/ModulPlanungForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "cad/core/CADDocument.h"
#include "cad/core/CADFang.h"
#include "cad/core/UniCADObject.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "languages/LangList.h"
#include "objectstore/UniObject.h"
#include "planner/core/house/HausExtras.h"
#include "planner/core/planning/PlanerExtras.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/planning/QuarnParameter.h"
#include "planner/core/planning/VornParameter.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/roofview/DachAnsichtLumora.h"
#include "planner/core/planning/roofview/DachAnsichtVorn.h"
#include "planner/ui/planning/DachAnsichtWidgets.h"
#include "planner/ui/planning/ParameterForms.h"
#include "planner/ui/planning/PlanungsBilder.h"
#include "planner/ui/project/ModulAuswahlForm.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/views/CADFormHost.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::ui {

namespace {

// Reads the bytes as UTF-8, so captions and hints must arrive in that encoding.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Values of Eingabe::linie that select a special roof view class; every other value, 0 included,
// gets the plain TDachAnsicht.
constexpr int kLinieLumora = 1;
constexpr int kLinieVorn = 2;

}  // namespace

// The page's side of ModulPlanungView: the form's buttons and the roof view.
class TModulPlanungForm::Anzeige : public planning::ModulPlanungView {
 public:
  explicit Anzeige(TModulPlanungForm& form) : form_(form) {}

  void ZeigeUndo(bool sichtbar, const std::string& hinweis) override {
    form_.actUndo->setVisible(sichtbar);
    // A tool button outside a tool bar does not follow its action's visibility.
    form_.btnUndo->setVisible(sichtbar);
    form_.actUndo->setToolTip(Q(hinweis));
  }
  // The enabled state reaches the button by way of its default action, but visibility does not, so
  // that is set on the button itself.
  void ZeigeSchienenausrichtungKnopf(bool enabled, bool sichtbar) override {
    form_.actChangeSchienenausrichtung->setEnabled(enabled);
    // The drop-down menu belongs to the button only while the rails may turn.
    form_.btnSchienenausrichtung->setMenu(enabled ? form_.PopupMenu_Schienenausrichtung : nullptr);
    form_.btnSchienenausrichtung->setVisible(sichtbar);
  }
  // setChecked does not emit triggered, so the presenter can set the pressed state here without
  // ShowModule being called again.
  void SetzeShowPanelsGedrueckt(bool gedrueckt) override { form_.actShowModule->setChecked(gedrueckt); }
  void SetzeLoeschKnopf(bool enabled, const std::string& hinweis) override {
    form_.btnDelete->setEnabled(enabled);
    form_.btnDelete->setToolTip(Q(hinweis));
  }
  // Both numbers are cast to PlanungsBild unchecked, so the presenter has to pass values of that
  // enum. The buttons follow because the actions are their default actions.
  void SetzeAusrichtungsBilder(int modulBild, int schienenBild) override {
    form_.actChangeModulausrichtung->setIcon(PlanungsIcon(static_cast<PlanungsBild>(modulBild)));
    form_.actChangeSchienenausrichtung->setIcon(PlanungsIcon(static_cast<PlanungsBild>(schienenBild)));
  }
  // Works as a pair with EndWork. The fallback pushes onto Qt's stack of override cursors, which
  // EndWork pops, so calls must balance and OnBeginWork and OnEndWork must be set either both or
  // not at all.
  void BeginWork() override {
    if (form_.OnBeginWork) {
      form_.OnBeginWork();
    } else {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    }
  }
  void EndWork() override {
    if (form_.OnEndWork) {
      form_.OnEndWork();
    } else {
      QApplication::restoreOverrideCursor();
    }
  }
  // The unit system is copied into the view before each redraw, which is how a change made by
  // SetUnitSystem reaches the drawn dimensions.
  void UpdateView(int32_t feld) override {
    if (!View()) return;
    View()->FEinheitensystem = form_.eingabe_.einheitensystem;
    View()->UpdateView(feld);
  }
  void ZoomAlles() override { form_.ZoomAlles(); }
  void ZoomDach() override {
    if (View()) View()->ZoomDach();
  }
  void ZeigeSchienen(bool an) override {
    if (View()) View()->ShowRails(an);
  }
  // The Lumora view shows its adapter list where the other views show their hook list, so the
  // presenter needs just one switch for all product lines.
  void ZeigeHaken(bool an) override {
    if (auto* lumora = dynamic_cast<planning::TDachAnsichtLumora*>(View())) {
      lumora->ShowAdapterList(an);
    } else if (View()) {
      View()->ShowHakenList(an);
    }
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
  // Refills the same vector on each call and returns a reference to it. A caller that keeps the
  // reference sees it change at the next call, and edits to it do not reach the view's own
  // selection. Without a view the result is empty.
  std::vector<int32_t>& Auswahl() override {
    auswahl_.clear();
    if (View()) {
      for (int32_t i = 0; i < View()->Selection.Count(); ++i) auswahl_.push_back(View()->Selection.GetItem(i));
    }
    return auswahl_;
  }
  void StartePlatzierung() override {
    if (View()) View()->StartPlaceModulfeld();
  }
  void SetzeModulausrichtungAktionen(bool hochkant, bool quer) override {
    form_.actVerticalModuleAusrichtung->setEnabled(hochkant);
    form_.actHorizontalModulausrichtung->setEnabled(quer);
  }
  // Needs the unit system beforehand for the same reason as UpdateView.
  void ZeichneModulMassketten() override {
    if (!View()) return;
    View()->FEinheitensystem = form_.eingabe_.einheitensystem;
    View()->DrawModulMassketten();
  }
  // The numbers are zero-based positions among the children of the panels group. The picked list
  // holds CAD object ids while Selection holds the numbers themselves, so each number is
  // translated for the one and kept for the other. Earlier picks stay; the view's selection is
  // emptied first when inAuswahl is set, even if no module is then found.
  void MarkiereModule(const std::vector<int32_t>& nummern, bool inAuswahl) override {
    if (!View()) return;
    planning::TDachAnsicht& view = *View();
    const cad::TUniversalCADObject* panels = view.Document().Root().FindByName(planning::kGruppePanels, false, false);
    const cad::TUniversalCADList* module = panels ? panels->Children() : nullptr;
    TIntegerList& picked = view.Document().Snap().Picked();
    if (inAuswahl) view.Selection.Clear();
    for (int32_t n : nummern) {
      // Skips numbers with no module behind them. With 5 panels, {0, 7} marks the first panel and
      // ignores 7; if the panels group is absent, all numbers are skipped.
      if (!module || n < 0 || n >= module->Count()) continue;
      const int32_t id = module->At(n)->Id();
      // The id is looked up first, so a module that is already picked does not enter the list
      // twice.
      if (picked.IndexOf(id) < 0) picked.Add(id);
      if (inAuswahl) view.Selection.Add(n);
    }
    view.View().Invalidate();
  }
  void StarteToterBereich() override {
    if (View()) View()->InsertToterBereich();
  }

 private:
  // Null until ErzeugeDachAnsicht has run, since Anzeige is created before the view. That is why
  // the methods here test it before use.
  planning::TDachAnsicht* View() { return form_.view_.get(); }

  TModulPlanungForm& form_;
  // Storage behind the reference that Auswahl returns.
  std::vector<int32_t> auswahl_;
};

// The catalogue's module dialog with the page's presets; released after each run.
class TModulPlanungForm::ModulDialogQt : public planning::ModulDialog {
 public:
  explicit ModulDialogQt(TModulPlanungForm& form) : form_(form) {}

  // Copies the presets into the dialog, runs it modally and reads the controls back. The controls
  // are read whatever the outcome, so a caller must look at ergebnis before using the other
  // values.
  planning::ModulDialogErgebnis Zeigen(const planning::ModulDialogVorgaben& v) override {
    const Eingabe& e = form_.eingabe_;
    TModulAuswahlForm dialog(&form_, e.lokalModus == 1, static_cast<uint8_t>(e.linie),
                             statics::GetModultyp(e.plan), e.registry, e.katalog);
    // An unset checked leaves the box in the state the dialog gave it; enabled is applied in
    // either case.
    const auto schalter = [](QCheckBox* box, const planning::ModulDialogSchalter& s) {
      if (s.checked) box->setChecked(*s.checked);
      box->setEnabled(s.enabled);
    };
    schalter(dialog.chkKragarmeVerlaengern, v.kragarmeVerlaengern);
    schalter(dialog.chkMindestAbstandBeachten, v.mindestAbstand);
    schalter(dialog.chkTeleskopstueckeVerwenden, v.teleskop);
    schalter(dialog.chkKlemmungKurzeSeite, v.klemmungKurzeSeite);
    Groesse(dialog.editRand, v.randMaxM, v.randM);
    Groesse(dialog.editLaenge, v.laengeMaxM, v.laengeM);
    Groesse(dialog.editBreite, v.breiteMaxM, v.breiteM);

    const int r = dialog.exec();
    planning::ModulDialogErgebnis ergebnis;
    // Reduces the dialog's return code to three outcomes: OK, module only, or 0 for everything
    // else, which includes Cancel and closing the window.
    ergebnis.ergebnis = r == QDialog::Accepted ? planning::kModulDialogOK
                        : r == planning::kModulDialogNurModul ? planning::kModulDialogNurModul
                                                               : 0;
    ergebnis.SetzeModul(dialog.Modul());
    ergebnis.kragarmeVerlaengern = dialog.chkKragarmeVerlaengern->isChecked();
    ergebnis.mindestAbstand = dialog.chkMindestAbstandBeachten->isChecked();
    ergebnis.teleskop = dialog.chkTeleskopstueckeVerwenden->isChecked();
    ergebnis.klemmungKurzeSeite = dialog.chkKlemmungKurzeSeite->isChecked();
    planning::FeldWahl& f = ergebnis.feld;
    // The editors hold metres and the planning works in millimetres: 2.5 becomes 2500. An empty
    // editor counts as 0.
    const auto mm = [](const NumericEdit* edit) { return edit->Value().value_or(0) * 1000; };
    // Only the members that belong to the chosen kind of field are filled; the others keep the
    // defaults of FeldWahl, so art must be checked before reading them.
    switch (dialog.SizeChoice()) {
      case ModulSizeChoice::FullSize:
        f.art = planning::FeldWahl::VollesDach;
        f.randMM = mm(dialog.editRand);
        break;
      case ModulSizeChoice::ColsRows:
        f.art = planning::FeldWahl::SpaltenZeilen;
        // The cast cuts off any fraction, and an empty editor gives 0 columns or rows.
        f.spalten = static_cast<int>(dialog.editSpaltenanzahl->Value().value_or(0));
        f.zeilen = static_cast<int>(dialog.editZeilenanzahl->Value().value_or(0));
        break;
      case ModulSizeChoice::Custom:
        f.art = planning::FeldWahl::EigeneGroesse;
        f.laengeMM = mm(dialog.editLaenge);
        f.breiteMM = mm(dialog.editBreite);
        break;
    }
    return ergebnis;
  }

 private:
  // Sizes are metres; in the imperial system the editor shows feet and inches.
  void Groesse(NumericEdit* edit, double maximumM, double wertM) const {
    // Works on a copy of the current settings, so whatever is not changed here, such as a minimum,
    // stays as the dialog set it.
    NumericEditSettings s = edit->Settings();
    s.hasMaximum = true;
    s.maximum = maximumM;
    if (form_.eingabe_.einheitensystem == 1) {
      s.mode = NumericEditMode::FeetInches;
      s.suffix.clear();
    } else {
      s.suffix = " m";
    }
    // Settings go in before the value, so that the unit mode and the maximum already apply when
    // the value arrives.
    edit->SetSettings(s);
    edit->SetValue(wertM);
  }

  TModulPlanungForm& form_;
};

// Anzeige only stores the reference to the form here, which is why it can be created before any
// widget exists. The steps below depend on each other: bars and CAD panel, then the view inside
// the panel, then the presenter, then the view's handlers, then captions and the first refresh.
TModulPlanungForm::TModulPlanungForm(Eingabe eingabe, QWidget* parent)
    : QWidget(parent), eingabe_(std::move(eingabe)), anzeige_(std::make_unique<Anzeige>(*this)) {
  setObjectName("TModulPlanungForm");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  // Creates toolbarCadSteuerung, which the next line puts into the layout; BaueUntereLeiste does
  // the same for the bottom panel.
  BaueLeiste();
  layout->addWidget(toolbarCadSteuerung);
  auto* rechts = new QVBoxLayout;
  rechts->setSpacing(2);
  layout->addLayout(rechts, 1);
  panel_Cad_Planung = new QWidget(this);
  panel_Cad_Planung->setObjectName("panel_Cad_Planung");
  rechts->addWidget(panel_Cad_Planung, 1);
  BaueUntereLeiste();
  rechts->addWidget(panel_CadControls_Hausansicht);

  PopupMenuToterBereich = new QMenu(this);
  // The entries start without text; UpdateCaptions fills them in, as it does for the toolbar
  // actions.
  actEditToterBereich = PopupMenuToterBereich->addAction(QString());
  actDeleteToterBereich = PopupMenuToterBereich->addAction(QString());

  // Opening a project: is its module in the catalogue?
  if (eingabe_.meldungen && eingabe_.texte) {
    // The message sink and the dictionary are passed by reference, so the check is left out when
    // either is null.
    planning::CheckModulInKatalog(eingabe_.plan, eingabe_.katalogPruefung, *eingabe_.meldungen, *eingabe_.texte);
  }
  ErzeugeDachAnsicht();

  planning::ModulPlanungKontext k;
  k.haus = eingabe_.haus;
  k.plan = eingabe_.plan;
  k.linie = eingabe_.linie;
  k.meldungen = eingabe_.meldungen;
  k.texte = eingabe_.texte;
  k.planen = eingabe_.planen;
  k.konstruieren = eingabe_.konstruieren;
  // The page's callback is looked up at the moment of the call. The main form can therefore set
  // OnPlanungChanged after construction or leave it empty; OnRefresh works the same way.
  k.planungGeaendert = [this] {
    if (OnPlanungChanged) OnPlanungChanged();
  };
  k.aktualisiert = [this] {
    if (OnRefresh) OnRefresh();
  };
  k.dachflaecheM2 = [this] { return GetDachflaeche(eingabe_.haus); };
  // Division by 1000 turns millimetres into the metres this callback delivers.
  k.dachflaechenSeiteM = [this] { return planning::GetDachflaechenSeite(eingabe_.haus) / 1000; };
  // Has to come before k is moved into the presenter, otherwise the default steps would never
  // reach it.
  SetzeStandardSchritte(k);
  presenter_ = std::make_unique<planning::ModulPlanungPresenter>(std::move(k), *anzeige_);
  VerbindeDachAnsicht();

  connect(actModulAuswahl, &QAction::triggered, this, [this] { ModulAuswahl(); });
  connect(actInsertTotenBereich, &QAction::triggered, this, [this] { presenter_->HindernisEinfuegen(); });
  // The two orientations count in opposite directions: for modules 0 is vertical and 1 horizontal,
  // for rails 1 is vertical and 0 horizontal.
  connect(actVerticalModuleAusrichtung, &QAction::triggered, this, [this] { presenter_->SetzeModulausrichtung(0); });
  connect(actHorizontalModulausrichtung, &QAction::triggered, this, [this] { presenter_->SetzeModulausrichtung(1); });
  connect(actVerticalSchienenausrichtung, &QAction::triggered, this,
          [this] { presenter_->SetzeSchienenausrichtung(1); });
  connect(actHorizontalSchienenausrichtung, &QAction::triggered, this,
          [this] { presenter_->SetzeSchienenausrichtung(0); });
  // The action is checkable, so Qt has already flipped its check mark when this runs; the
  // presenter can correct it through SetzeShowPanelsGedrueckt.
  connect(actShowModule, &QAction::triggered, this, [this] { presenter_->ShowModule(); });
  connect(actNew, &QAction::triggered, this, [this] { presenter_->NeuePlanung(); });
  connect(actUndo, &QAction::triggered, this, [this] { presenter_->Rueckgaengig(); });
  connect(actDeleteSelectedModul, &QAction::triggered, this, [this] { LoescheAuswahl(); });
  connect(btnDelete, &QToolButton::clicked, this, [this] { LoescheAuswahl(); });
  connect(actEditToterBereich, &QAction::triggered, this, [this] {
    if (view_) view_->EditToterBereich();
  });
  connect(actDeleteToterBereich, &QAction::triggered, this, [this] {
    if (view_) view_->DeleteToterBereich();
  });

  // Comes after the presenter is created, because the undo hint asks it for the last step, and
  // before the refresh, which may replace that hint through ZeigeUndo.
  UpdateCaptions();
  presenter_->RefreshPlanung();
}

// The members go before QWidget deletes the child widgets, and in reverse order of declaration:
// first the presenter, then the view, then Anzeige. The presenter thus never outlives the Anzeige
// it refers to. Keep that order when adding members.
TModulPlanungForm::~TModulPlanungForm() {
  // The timer may not tick into a view that is going.
  timerBtn->stop();
}

// Creates the actions first, then the two menus, then the buttons, since each button needs its
// action. The sequence of knopf calls is the order of the buttons from top to bottom.
void TModulPlanungForm::BaueLeiste() {
  toolbarCadSteuerung = new QWidget(this);
  toolbarCadSteuerung->setObjectName("toolbarCadSteuerung");
  auto* leiste = new QVBoxLayout(toolbarCadSteuerung);
  leiste->setContentsMargins(1, 1, 1, 1);
  leiste->setSpacing(1);
  const auto aktion = [this](PlanungsBild bild) {
    auto* action = new QAction(PlanungsIcon(bild), QString(), this);
    return action;
  };
  const auto knopf = [this, leiste](QAction* action, const char* name) {
    auto* button = new QToolButton(toolbarCadSteuerung);
    button->setObjectName(name);
    // From here on the button takes icon, hint and enabled state from the action and triggers it
    // when clicked, so other code changes the action rather than the button.
    button->setDefaultAction(action);
    button->setFixedSize(39, 38);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    leiste->addWidget(button);
    return button;
  };
  actModulAuswahl = aktion(PlanungsBild::ModuleEinfuegen);
  actInsertTotenBereich = aktion(PlanungsBild::HindernisEinfuegen);
  actChangeModulausrichtung = aktion(PlanungsBild::ModulHochkant);
  actChangeSchienenausrichtung = aktion(PlanungsBild::SchienenVertikal);
  actShowModule = aktion(PlanungsBild::ModuleZeigen);
  actShowModule->setCheckable(true);
  actNew = aktion(PlanungsBild::PlanungLoeschen);
  actUndo = aktion(PlanungsBild::Rueckgaengig);

  PopupMenu_Modulausrichtung = new QMenu(this);
  actVerticalModuleAusrichtung = PopupMenu_Modulausrichtung->addAction(PlanungsIcon(PlanungsBild::ModulHochkant), "");
  actHorizontalModulausrichtung = PopupMenu_Modulausrichtung->addAction(PlanungsIcon(PlanungsBild::ModulQuer), "");
  PopupMenu_Schienenausrichtung = new QMenu(this);
  actVerticalSchienenausrichtung =
      PopupMenu_Schienenausrichtung->addAction(PlanungsIcon(PlanungsBild::SchienenVertikal), "");
  actHorizontalSchienenausrichtung =
      PopupMenu_Schienenausrichtung->addAction(PlanungsIcon(PlanungsBild::SchienenHorizontal), "");

  btnInsertPanels = knopf(actModulAuswahl, "btnInsertPanels");
  btnInsertToteBereiche = knopf(actInsertTotenBereich, "btnInsertToteBereiche");
  // The orientation commands do nothing themselves: their buttons open the menus.
  btnModulAusrichtung = knopf(actChangeModulausrichtung, "btnModulAusrichtung");
  btnModulAusrichtung->setMenu(PopupMenu_Modulausrichtung);
  btnModulAusrichtung->setPopupMode(QToolButton::InstantPopup);
  // Gets no menu here: ZeigeSchienenausrichtungKnopf attaches it when the rails may turn and takes
  // it away again otherwise.
  btnSchienenausrichtung = knopf(actChangeSchienenausrichtung, "btnSchienenausrichtung");
  btnSchienenausrichtung->setPopupMode(QToolButton::InstantPopup);
  btnShowPanels = knopf(actShowModule, "btnShowPanels");
  btnClearOld = knopf(actNew, "btnClearOld");
  btnUndo = knopf(actUndo, "btnUndo");
  leiste->addStretch();
}

// Unlike the left toolbar, these buttons have no actions behind them. Their clicks are connected
// directly, mostly to the roof view without passing through the presenter.
void TModulPlanungForm::BaueUntereLeiste() {
  panel_CadControls_Hausansicht = new QWidget(this);
  panel_CadControls_Hausansicht->setObjectName("panel_CadControls_Hausansicht");
  auto* unten = new QHBoxLayout(panel_CadControls_Hausansicht);
  unten->setContentsMargins(1, 1, 1, 1);
  unten->setSpacing(1);
  const auto knopf = [this, unten](PlanungsBild bild, const char* name) {
    auto* button = new QToolButton(panel_CadControls_Hausansicht);
    button->setObjectName(name);
    button->setIcon(PlanungsIcon(bild));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(26, 26);
    unten->addWidget(button);
    return button;
  };
  btnZoomAll = knopf(PlanungsBild::ZoomAlles, "btnZoomAll");
  btnZoomIn = knopf(PlanungsBild::ZoomIn, "btnZoomIn");
  btnZoomOut = knopf(PlanungsBild::ZoomOut, "btnZoomOut");
  btnRotXUp = knopf(PlanungsBild::RotationAuf, "btnRotXUp");
  btnRotXDown = knopf(PlanungsBild::RotationAb, "btnRotXDown");
  btnMarkModule = knopf(PlanungsBild::ModuleMarkieren, "btnMarkModule");
  btnDelete = knopf(PlanungsBild::Loeschen, "btnDelete");
  // Stays disabled until the presenter enables it through SetzeLoeschKnopf.
  btnDelete->setEnabled(false);
  btnMoveModule = knopf(PlanungsBild::ModuleVerschieben, "btnMoveModule");
  unten->addStretch();

  actDeleteSelectedModul = new QAction(this);
  actDeleteSelectedModul->setShortcut(QKeySequence::Delete);
  // Limits the Delete key to times when the focus is on this page or one of its children, so it
  // does not act while the user works elsewhere in the window.
  actDeleteSelectedModul->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // The shortcut only works once the action belongs to a widget, and this action has no button or
  // menu that would give it one.
  addAction(actDeleteSelectedModul);

  // Held rotate buttons turn the view on every tick of a 10 ms timer.
  timerBtn = new QTimer(this);
  timerBtn->setInterval(10);
  connect(timerBtn, &QTimer::timeout, this, [this] { RotationsTakt(); });
  // The tag property is 1 while a button is held and 0 otherwise; RotationsTakt reads it to learn
  // the direction. Both buttons share one timer.
  for (QToolButton* rot : {btnRotXUp, btnRotXDown}) {
    rot->setProperty("tag", 0);
    connect(rot, &QToolButton::pressed, this, [this, rot] {
      rot->setProperty("tag", 1);
      // The first tick comes 10 ms after pressing, and the view then turns by one step per tick
      // until the button is released.
      timerBtn->start();
    });
    connect(rot, &QToolButton::released, this, [this, rot] {
      rot->setProperty("tag", 0);
      timerBtn->stop();
    });
  }
  connect(btnZoomAll, &QToolButton::clicked, this, [this] { ZoomAlles(); });
  connect(btnZoomIn, &QToolButton::clicked, this, [this] {
    if (view_) view_->Interaction().ZoomIn();
  });
  connect(btnZoomOut, &QToolButton::clicked, this, [this] {
    if (view_) view_->Interaction().ZoomOut();
  });
  connect(btnMarkModule, &QToolButton::clicked, this, [this] {
    if (view_) view_->Interaction().StartPickWindow();
  });
  connect(btnMoveModule, &QToolButton::clicked, this, [this] {
    if (view_) view_->StartMoveModule();
  });
}

// Runs on each timer tick. The up button turns by RotateXMinus and the down button by RotateXPlus.
void TModulPlanungForm::RotationsTakt() {
  if (!view_) return;
  if (btnRotXUp->property("tag").toInt() == 1) view_->RotateXMinus();
  if (btnRotXDown->property("tag").toInt() == 1) view_->RotateXPlus();
}

// Reached from the zoom button, from the presenter through Anzeige, and when the CAD form is first
// shown. Does nothing while there is no view.
void TModulPlanungForm::ZoomAlles() {
  if (!view_) return;
  view_->Interaction().ZoomAll();
  // The viewer takes its final size before the roof is zoomed to.
  QApplication::processEvents();
  view_->ZoomDach();
}

// Everything needed from the host is taken before it is moved into the view: the form pointer and
// the zoom on first showing. Afterwards host is empty and cadForm_ remains as a pointer that this
// class does not own.
void TModulPlanungForm::ErzeugeDachAnsicht() {
  auto host = std::make_unique<views::CADFormHost>(panel_Cad_Planung);
  cadForm_ = host->Form();
  // The callback tests view_ inside ZoomAlles, so it does no harm if it runs before the view has
  // been assigned.
  host->ZoomWhenFirstShown([this] { ZoomAlles(); });
  switch (eingabe_.linie) {
    case kLinieLumora:
      view_ = std::make_unique<planning::TDachAnsichtLumora>(eingabe_.haus, eingabe_.plan, std::move(host),
                                                             eingabe_.materialien);
      break;
    case kLinieVorn:
      view_ = std::make_unique<planning::TDachAnsichtVorn>(eingabe_.haus, eingabe_.plan, std::move(host),
                                                           eingabe_.materialien);
      break;
    default:
      view_ = std::make_unique<planning::TDachAnsicht>(eingabe_.haus, eingabe_.plan, std::move(host),
                                                       eingabe_.materialien);
      break;
  }
  // Needs both the finished view and the form taken from the host.
  InstalliereDachAnsichtWidgets(*view_, cadForm_);
}

void TModulPlanungForm::VerbindeDachAnsicht() {
  // After the view's handler: re-planning replaces the picture it works on.
  view_->OnPVFeldChanged = [this](void*) {
    // The call waits for the next pass of the event loop. Because the page is given as context
    // object, Qt drops it if the page is destroyed in the meantime.
    QTimer::singleShot(0, this, [this] { presenter_->ModulfeldGeaendert(); });
  };
  view_->OnPVFeldCancelled = [this](void*) { presenter_->PlatzierungAbgebrochen(); };
  view_->OnPanelsMoved = [this](void*, int32_t) {
    QTimer::singleShot(0, this, [this] { presenter_->ModuleVerschoben(); });
  };
  // Only the flag is passed on; the presenter gets the selected numbers through Anzeige::Auswahl
  // when it needs them.
  view_->OnDeleteSelectedModul = [this](const TIntegerList&, bool enthaeltGeloeschte) {
    presenter_->AuswahlGeaendert(enthaeltGeloeschte);
  };
  // popup returns at once instead of waiting for a choice, so the view's handler finishes before
  // one of the two menu actions runs.
  view_->OnToterBereichPopup = [this](int32_t) { PopupMenuToterBereich->popup(QCursor::pos()); };
  if (eingabe_.linie == 0) view_->OnSelectionChanged = [this](void*) { presenter_->AuswahlGewechselt(); };
}

// Steps supplied in the input take precedence, and only empty ones are filled with the parameter
// dialogs. Those need the message sink and the dictionary, so without either an empty step stays
// empty.
void TModulPlanungForm::SetzeStandardSchritte(planning::ModulPlanungKontext& k) {
  k.quarnSchritt = eingabe_.quarnSchritt;
  k.quarnFeldSchritt = eingabe_.quarnFeldSchritt;
  k.vornSchritt = eingabe_.vornSchritt;
  if (!eingabe_.meldungen || !eingabe_.texte) return;
  // Captures the dictionary's pointer, not a copy, so the dictionary must live as long as the
  // steps stored in the presenter.
  const TextSource texte = [t = eingabe_.texte](int32_t id) { return t->GetText(id); };
  // Shared by the orientation step and the field step, which each keep a copy. It reads eingabe_
  // when it runs, so a country set later by SetLand or a new language counts. abstaende is null
  // for the orientation step, which has no distances to hand back.
  const auto quarn = [this, texte](planning::QuarnAnlass anlass, planning::QuarnMindestabstaende* abstaende) {
    TUniversalObject* plan = eingabe_.plan;
    const TUniversalObject* modul = statics::GetModultyp(plan);
    planning::QuarnParameterEingabe q;
    q.unterkonstruktion = statics::GetUnterkonstruktion(eingabe_.haus);
    // True only if a module type is set, that module allows clamping on the short side and the
    // plan asks for it. The null test comes first because GetShortSide is given the module.
    q.kurzeSeiteKlemmung = modul && TModulListe::GetShortSide(modul) && statics::GetKlemmungKurzeSeite(plan);
    q.land = eingabe_.land;
    q.modulausrichtung = statics::GetModulausrichtung(plan);
    q.sprache = eingabe_.sprache;
    QuarnParameterDialogQt dialog(this, texte);
    return planning::QuarnParameterSchritt(plan, q, eingabe_.listen, texte, dialog, *eingabe_.meldungen, anlass,
                                           abstaende);
  };
  if (!k.quarnSchritt) {
    k.quarnSchritt = [quarn](int ausrichtung) {
      // 1 means across; any other value is treated as upright.
      return quarn(ausrichtung == 1 ? planning::QuarnAnlass::Quer : planning::QuarnAnlass::Hochkant, nullptr);
    };
  }
  if (!k.quarnFeldSchritt) {
    k.quarnFeldSchritt = [quarn](planning::QuarnMindestabstaende& a) {
      return quarn(planning::QuarnAnlass::FeldPlatzieren, &a);
    };
  }
  if (!k.vornSchritt) {
    k.vornSchritt = [this, texte] {
      VornParameterDialogQt dialog(this, texte);
      planning::VornParameterSchritt(eingabe_.plan, eingabe_.sprache, eingabe_.listen, texte, dialog,
                                     *eingabe_.meldungen);
    };
  }
}

// Can be called again after a language change. Without a dictionary, texts looked up by number
// become empty.
void TModulPlanungForm::UpdateCaptions() {
  const auto text = [this](int32_t id) { return eingabe_.texte ? Q(eingabe_.texte->GetText(id)) : QString(); };
  // The parameter forms list their articles in the dictionary's language.
  if (eingabe_.texte) eingabe_.sprache = eingabe_.texte->Language;
  actDeleteSelectedModul->setText(text(108005));
  actModulAuswahl->setToolTip(text(102007));
  actShowModule->setToolTip(text(102006));
  actInsertTotenBereich->setToolTip(text(102011));
  actChangeModulausrichtung->setToolTip(text(102009));
  actChangeSchienenausrichtung->setToolTip(text(102010));
  btnSchienenausrichtung->setToolTip(text(102010));
  actNew->setToolTip(text(planning::kTextPlanungLoeschen));
  // The presenter test lets this run before the presenter exists. With nothing to undo, the hint
  // is just the prefix.
  if (presenter_ && !presenter_->Undo().Empty()) {
    actUndo->setToolTip("Undo: " + Q(presenter_->Undo().LastText()));
  } else {
    actUndo->setToolTip("Undo: ");
  }
  actEditToterBereich->setText(text(112269));
  actDeleteToterBereich->setText(text(108005));
  // Modules and rails share their captions: one text number for both vertical entries, another for
  // both horizontal ones.
  actVerticalModuleAusrichtung->setText(text(112077));
  actVerticalSchienenausrichtung->setText(text(112077));
  actHorizontalModulausrichtung->setText(text(112078));
  actHorizontalSchienenausrichtung->setText(text(112078));
  btnZoomAll->setToolTip(text(108002));
  btnZoomIn->setToolTip(text(108003));
  btnZoomOut->setToolTip(text(108004));
  btnRotXUp->setToolTip(text(122044));
  btnRotXDown->setToolTip(text(122045));
  btnMarkModule->setToolTip(text(112231));
  btnDelete->setToolTip(text(planning::kTextModulLoeschen));
  btnMoveModule->setToolTip(text(112230));
}

void TModulPlanungForm::SetUnitSystem(uint8_t einheitensystem) {
  // Stored before the presenter is told, because Anzeige copies this value into the view when the
  // presenter asks for a redraw.
  eingabe_.einheitensystem = einheitensystem;
  presenter_->EinheitensystemGeaendert();
}

// Goes through the action so that it takes the same path as the toolbar button; a disabled action
// ignores the trigger.
void TModulPlanungForm::NewPlanung() { actNew->trigger(); }

// The presenter decides when to show the dialog by calling Zeigen. The adapter lives only for this
// call, so the presenter must not keep it.
void TModulPlanungForm::ModulAuswahl() {
  ModulDialogQt dialog(*this);
  presenter_->ModulAuswahl(dialog);
}

void TModulPlanungForm::LoescheAuswahl() {
  presenter_->LoescheAuswahl();
  // Quarn and Vorn remove the modules: nothing of the selection is left.
  if (eingabe_.linie != 0 && view_) {
    view_->Selection.Clear();
    // Tells the presenter that the selection is now empty and holds no deleted modules.
    presenter_->AuswahlGeaendert(false);
  }
}

void TModulPlanungForm::PlatziereFeld(double laenge, double hoehe) {
  // The undo step is recorded before the field is added, so that undoing leads back to the plan
  // without it.
  presenter_->MerkeFuerUndo(planning::kTextUndoModuleEinfuegen);
  TUniversalObject* feld = planning::AddModulfeld(eingabe_.plan);
  // Height runs along negative y from the origin: a field of 5000 by 3000 mm gets the corner
  // (5000, -3000, 0).
  statics::SetProperty5005(planning::GetModulfeldEcken(feld), {laenge, -hoehe, 0});
  presenter_->FeldPlatziert();
  // Starts last, once the field is in the plan and the presenter knows of it.
  if (view_) view_->StartPlaceModulfeld();
}

planning::KatalogZugriff PlanerKatalogZugriff(bool lokal, ModulKatalogEnv env) {
  planning::KatalogZugriff z;
  // Mode and environment are captured by value, so the returned access can be kept after this call
  // ends.
  z.laden = [lokal, env](TModulListe& katalog) { return LoadModulKatalog(katalog, lokal, env); };
  // Writes to the user's file whichever mode was used for loading.
  z.speichern = [](TModulListe& katalog) { return SaveUserFile(katalog); };
  return z;
}

}  // namespace planner::ui
