/*
 * Adds to the shared SiteLoadFormFrame a choice between town list and manual entry, a numeric wind
 * field, a terrain picker, a snow zone list and an altitude, all coupled to presenter_. Picker and
 * town fields pass clicks to the presenter, and Choose and SearchTown let it open the windows.
 * OnDisplay leads to ShowDisplay, which rewrites the controls under showing_, and OnKarte swaps
 * the map. Build runs in the constructor; InitPage then supplies the section and fills the page.
 */
#include "planner/ui/siteloads/LastParameterFormAUT.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PanelWithBevel.h"
#include "planner/ui/siteloads/PickerForm.h"
#include "planner/ui/siteloads/SearchPLZFormAUT.h"
#include "planner/ui/siteloads/SiteLoadFormParts.h"

namespace planner::ui {

TLastParameterFormAUT::TLastParameterFormAUT(MessageSink& sink, TextSource texts, QWidget* parent)
    : SiteLoadFormFrame(texts, "TLastParameterFormAUT", parent), presenter_(sink, texts) {
  Build();
  presenter_.OnDisplay = [this] { ShowDisplay(); };
  presenter_.OnKarte = [this](const std::string& name) { ShowMap(name); };
  presenter_.Choose = [this](const PickerLayout& picker, int aktuell) {
    return ShowPicker ? ShowPicker(picker, aktuell) : TPickerForm::Choose(picker, aktuell, texts_, this);
  };
  // ShowTownSearch, like ShowPicker above, is tested on each request, so it can be replaced after
  // construction; unset, the program's own window opens with this form as parent.
  presenter_.SearchTown = [this](const TPLZListAUT& orte) {
    return ShowTownSearch ? ShowTownSearch(orte) : TSearchPLZFormAUT::Choose(orte, texts_, this);
  };
}

void TLastParameterFormAUT::Build() {
  BuildFrame(false);
  panel_->setMinimumWidth(400);  // room for the radio "Windgeschwindigkeit"
  // The input variant above the two parts.
  auto* variante = Named<QWidget>(panel_, "panelAUT_Eingabetyp");
  auto* grid = new QGridLayout(variante);
  grid->setContentsMargins(0, 6, 0, 0);
  grid->addWidget(Named<TPanelWithBevel>(variante, "pnlAUT_Eingabetyp"), 0, 0, 1, 2);
  rbListe_ = Named<QRadioButton>(variante, "rbAUT_Liste");
  rbManuell_ = Named<QRadioButton>(variante, "rbAUT_Manuell");
  auto* gruppe = new QButtonGroup(variante);
  gruppe->addButton(rbListe_);
  gruppe->addButton(rbManuell_);
  // Holds until ShowDisplay sets the pair from ortslisteGewaehlt.
  rbListe_->setChecked(true);
  editStadt_ = PickerField(variante, "edtAUT_Stadtname", [this] { presenter_.StadtSuchen(); });
  grid->addWidget(rbListe_, 1, 0);
  grid->addWidget(editStadt_, 1, 1);
  grid->addWidget(rbManuell_, 2, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  static_cast<QVBoxLayout*>(panel_->layout())->insertWidget(0, variante);

  editVb0_ = new NumericEdit(panelWind_);
  editVb0_->setObjectName(QStringLiteral("edtVb0"));
  // Takes the place that the zone list has in the snow part: row 2, column 1.
  windGrid_->addWidget(editVb0_, 2, 1);
  editGelaende_ = PickerField(panelWind_, "editGelaende", [this] { presenter_.GelaendeBetreten(); });
  AddRow(windGrid_, "labelGelaende", editGelaende_);

  cbSchneeZone_ = Named<QComboBox>(panelSchnee_, "cbDEU_SchneelastZone");
  for (const std::string& zone : LastParameterPresenterAUT::SchneelastZonen()) cbSchneeZone_->addItem(Q(zone));
  schneeGrid_->addWidget(cbSchneeZone_, 2, 1);
  editHoehe_ = new NumericEdit(panelSchnee_);
  editHoehe_->setObjectName(QStringLiteral("editDEU_Gelaendehoehe"));
  AddRow(schneeGrid_, "laDEU_Gelaendehoehe", editHoehe_);
  for (QWidget* watched : std::initializer_list<QWidget*>{editVb0_, cbSchneeZone_, editHoehe_}) WatchEdit(watched);
  // Needs all seven pointers filled, so it stands after the last of these fields is made.
  EnterMovesToNextControl(
      {editHoehe_, editSchneeCustom_, editWindCustom_, editGelaende_, editStadt_, editVb0_, cbSchneeZone_});

  connect(rbListe_, &QRadioButton::clicked, this, [this] { presenter_.OrtslisteGeklickt(); });
  connect(rbManuell_, &QRadioButton::clicked, this, [this] { presenter_.ManuellGeklickt(); });
  ConnectCommonControls(presenter_, editHoehe_);
  connect(cbSchneeZone_, &QComboBox::activated, this,
          [this](int index) { presenter_.SchneelastZoneGewaehlt(index); });
  // editVb0_ is not handed to ConnectCommonControls, so it is wired here, with its own showing_
  // test against values written by ShowDisplay.
  connect(editVb0_, &NumericEdit::ValueCommitted, this, [this](double value) {
    if (!showing_) presenter_.Vb0Geaendert(value);
  });
}

void TLastParameterFormAUT::InitPage(QWidget* tabSheet, TUniversalObject* lasten, TUniversalObject* haus, bool local,
                                     TUniversalList* konfigurationen) {
  EmbedInto(tabSheet);
  presenter_.InitPage(lasten, haus, local, konfigurationen);
  // Runs after the presenter has its section; called earlier, ShowDisplay would return without
  // filling anything.
  SetCaptions();
}

void TLastParameterFormAUT::SetCaptions() {
  ApplyCaptions(this, LastParameterPresenterAUT::Captions(), texts_);
  ShowDisplay();
}

void TLastParameterFormAUT::ShowDisplay() {
  if (!presenter_.Lasten()) return;
  showing_ = true;
  const LastParameterPresenterAUT::Anzeige& a = presenter_.Zeige();
  // Both radios follow one flag. When manual entry is to replace the list, unchecking rbListe_ is
  // ignored by the exclusive group, and checking rbManuell_ then clears it.
  rbListe_->setChecked(a.ortslisteGewaehlt);
  rbManuell_->setChecked(!a.ortslisteGewaehlt);
  editStadt_->setEnabled(a.stadtAktiv);
  editStadt_->setText(Q(a.stadt));
  // Wind has no zone list here, hence nullptr; editVb0_ is passed as the field that goes with the
  // part instead.
  ShowPart(a.wind, {rbWindCustom_, rbWindZone_, editWindCustom_, nullptr, {editVb0_}}, presenter_.WindlastSettings());
  ShowPart(a.schnee, {rbSchneeCustom_, rbSchneeZone_, editSchneeCustom_, cbSchneeZone_, {}},
           presenter_.SchneelastSettings());
  // New settings come first, so that a.vb0 is set under them.
  editVb0_->SetSettings(presenter_.Vb0Settings());
  editVb0_->SetValue(a.vb0);
  editGelaende_->setEnabled(a.gelaendeAktiv);
  editGelaende_->setText(Q(a.gelaende));
  ShowHoehe(editHoehe_, a.hoehe, presenter_.HoeheSettings());
  editHoehe_->setEnabled(a.hoeheAktiv);
  ShowExposure(a.exponiert, presenter_.HinweisExponiert());
  ShowValidity(imgValidWind_, a.wind.gueltig);
  ShowValidity(imgValidSchnee_, a.schnee.gueltig);
  showing_ = false;
}

}  // namespace planner::ui
