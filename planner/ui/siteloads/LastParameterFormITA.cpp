/*
 * Builds the Italian wind and snow page and keeps it in step with its presenter. Build creates the
 * fields and sends what the user enters to the presenter, which answers through callbacks that
 * refresh the fields, change the map or ask for a picker choice. ShowDisplay copies the
 * presenter's Anzeige into the fields with showing_ set, so that the page's own writes are not
 * taken for input. InitPage hands over the data first, because ShowDisplay does nothing while the
 * presenter has no Lasten.
 */
#include "planner/ui/siteloads/LastParameterFormITA.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/siteloads/PickerForm.h"
#include "planner/ui/siteloads/SiteLoadFormParts.h"

namespace planner::ui {

TLastParameterFormITA::TLastParameterFormITA(MessageSink& sink, TextSource texts, QWidget* parent)
    : SiteLoadFormFrame(texts, "TLastParameterFormITA", parent), presenter_(sink, texts) {
  Build();
  // Set after Build because ShowDisplay dereferences the fields that Build creates.
  presenter_.OnDisplay = [this] { ShowDisplay(); };
  presenter_.OnKarte = [this](const std::string& name) { ShowMap(name); };
  // ShowPicker is tested at each call, so it can be replaced at any time after construction.
  presenter_.Choose = [this](const PickerLayout& picker, int aktuell) {
    return ShowPicker ? ShowPicker(picker, aktuell) : TPickerForm::Choose(picker, aktuell, texts_, this);
  };
}

void TLastParameterFormITA::Build() {
  BuildFrame(false);
  editWindZone_ = PickerField(panelWind_, "editWindZone", [this] { presenter_.WindZoneBetreten(); });
  windGrid_->addWidget(editWindZone_, 2, 1);
  editGelaende_ = PickerField(panelWind_, "editGelaende", [this] { presenter_.GelaendeBetreten(); });
  AddRow(windGrid_, "labelGelaende", editGelaende_);
  editAbstand_ = new NumericEdit(panelWind_);
  editAbstand_->setObjectName(QStringLiteral("editAbstandZurKueste"));
  AddRow(windGrid_, "labelAbstandZurKueste", editAbstand_);

  cbSchneeZone_ = Named<QComboBox>(panelSchnee_, "cbDEU_SchneelastZone");
  // The handler below passes on only the index, so the items must stay in the order of
  // SchneelastZonen().
  for (const std::string& zone : LastParameterPresenterITA::SchneelastZonen()) cbSchneeZone_->addItem(Q(zone));
  schneeGrid_->addWidget(cbSchneeZone_, 2, 1);
  editHoehe_ = new NumericEdit(panelSchnee_);
  editHoehe_->setObjectName(QStringLiteral("editDEU_Gelaendehoehe"));
  AddRow(schneeGrid_, "laDEU_Gelaendehoehe", editHoehe_);
  editUmgebung_ = PickerField(panelSchnee_, "editUmgebung", [this] { presenter_.UmgebungBetreten(); });
  AddRow(schneeGrid_, "labelUmgebung", editUmgebung_);
  for (QWidget* watched : std::initializer_list<QWidget*>{editAbstand_, cbSchneeZone_, editHoehe_}) WatchEdit(watched);

  ConnectCommonControls(presenter_, editHoehe_);
  // activated fires only on a user's choice, not when code sets the index, so no showing_ test is
  // needed here.
  connect(cbSchneeZone_, &QComboBox::activated, this,
          [this](int index) { presenter_.SchneelastZoneGewaehlt(index); });
  connect(editAbstand_, &NumericEdit::ValueCommitted, this, [this](double value) {
    if (!showing_) presenter_.AbstandZurKuesteGeaendert(value);
  });
}

void TLastParameterFormITA::InitPage(QWidget* tabSheet, TUniversalObject* lasten, TUniversalList* konfigurationen,
                                     TUniversalObject* haus) {
  EmbedInto(tabSheet);
  presenter_.InitPage(lasten, konfigurationen, haus);
  SetCaptions();
}

void TLastParameterFormITA::SetCaptions() {
  ApplyCaptions(this, LastParameterPresenterITA::Captions(), texts_);
  ShowDisplay();
}

void TLastParameterFormITA::ShowDisplay() {
  if (!presenter_.Lasten()) return;
  showing_ = true;
  const LastParameterPresenterITA::Anzeige& a = presenter_.Zeige();
  // Wind has no zone list, so nullptr stands where the snow part passes cbSchneeZone_; the picker
  // fields and the coast distance go in the trailing list instead.
  ShowPart(a.wind, {rbWindCustom_, rbWindZone_, editWindCustom_, nullptr, {editWindZone_, editGelaende_, editAbstand_}},
           presenter_.WindlastSettings());
  ShowPart(a.schnee, {rbSchneeCustom_, rbSchneeZone_, editSchneeCustom_, cbSchneeZone_, {editUmgebung_}},
           presenter_.SchneelastSettings());
  editWindZone_->setText(Q(a.windZone));
  editGelaende_->setText(Q(a.gelaende));
  editUmgebung_->setText(Q(a.umgebung));
  editAbstand_->SetSettings(presenter_.AbstandSettings());
  editAbstand_->SetValue(a.abstand);
  ShowHoehe(editHoehe_, a.hoehe, presenter_.HoeheSettings());
  editHoehe_->setEnabled(a.hoeheAktiv);
  ShowExposure(a.exponiert, presenter_.HinweisExponiert());
  ShowValidity(imgValidWind_, a.wind.gueltig);
  ShowValidity(imgValidSchnee_, a.schnee.gueltig);
  showing_ = false;
}

// Returns true only if it moved the focus. From the coast distance or the direct wind load, Enter
// goes to the snow input in use: the direct edit if rbSchneeCustom_ is checked, otherwise the zone
// list.
bool TLastParameterFormITA::OnEnter(QObject* watched) {
  QWidget* snowNext = rbSchneeCustom_->isChecked() ? static_cast<QWidget*>(editSchneeCustom_) : cbSchneeZone_;
  QWidget* next = nullptr;
  if (watched == editHoehe_) next = cbSchneeZone_;
  if (watched == editAbstand_ || watched == editWindCustom_) next = snowNext;
  if (watched == editSchneeCustom_) next = rbSchneeCustom_;
  if (next) next->setFocus(Qt::TabFocusReason);
  return next != nullptr;
}

}  // namespace planner::ui
