/*
 * Adds the Australian controls to the shared SiteLoadFormFrame and couples them to presenter_.
 * Build places the importance level above the two loads and the region lists, terrain,
 * surroundings and altitude inside them; a click on a picker field goes to the presenter, which
 * asks back through Choose. Results return through OnDisplay and OnKarte, and ShowDisplay raises
 * showing_ while it writes them. BuildFrame has to run before anything is placed, and InitPage
 * before any values are shown.
 */
#include "planner/ui/siteloads/LastParameterFormAU.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/siteloads/PickerForm.h"
#include "planner/ui/siteloads/SiteLoadFormParts.h"

namespace planner::ui {

TLastParameterFormAU::TLastParameterFormAU(MessageSink& sink, TextSource texts, QWidget* parent)
    : SiteLoadFormFrame(texts, "TLastParameterFormAU", parent), presenter_(sink, texts) {
  Build();
  presenter_.OnDisplay = [this] { ShowDisplay(); };
  presenter_.OnKarte = [this](const std::string& name) { ShowFittedMap(name); };
  presenter_.Choose = [this](const PickerLayout& picker, int aktuell) {
    return ShowPicker ? ShowPicker(picker, aktuell) : TPickerForm::Choose(picker, aktuell, texts_, this);
  };
  // The map is fitted to the size of its view, so a resize makes the presenter fit it again.
  RefitMapOnResize([this] { presenter_.KarteNeuEinpassen(); });
}

void TLastParameterFormAU::Build() {
  BuildFrame(false);
  // The importance level enters both loads: it stands above both parts.
  auto* allgemein = Named<QWidget>(panel_, "pnlAllgemein");
  auto* grid = new QGridLayout(allgemein);
  grid->setContentsMargins(0, 0, 0, 0);
  edtImportanceLevel_ = PickerField(allgemein, "edtImportanceLevel", [this] { presenter_.ImportanceLevelGeklickt(); });
  AddRow(grid, "lblImportanceLevel", edtImportanceLevel_);
  grid->setColumnStretch(1, 1);
  // Index 0 puts the block above everything BuildFrame laid out. The cast relies on panel_ having
  // a QVBoxLayout.
  static_cast<QVBoxLayout*>(panel_->layout())->insertWidget(0, allgemein);

  cbWLZ_ = Named<QComboBox>(panelWind_, "cbWLZ");
  // The entry's position is the index given to WindlastZoneGewaehlt, so the order must remain that
  // of WindlastZonen.
  for (const std::string& region : LastParameterPresenterAU::WindlastZonen()) cbWLZ_->addItem(Q(region));
  windGrid_->addWidget(cbWLZ_, 2, 1);
  editGelaende_ = PickerField(panelWind_, "editGelaende", [this] { presenter_.GelaendeGeklickt(); });
  AddRow(windGrid_, "labelGelaende", editGelaende_);

  cbSchneeZone_ = Named<QComboBox>(panelSchnee_, "cbDEU_SchneelastZone");
  for (const std::string& region : LastParameterPresenterAU::SchneelastZonen()) cbSchneeZone_->addItem(Q(region));
  schneeGrid_->addWidget(cbSchneeZone_, 2, 1);
  editUmgebung_ = PickerField(panelSchnee_, "editUmgebung", [this] { presenter_.UmgebungGeklickt(); });
  AddRow(schneeGrid_, "labelUmgebung", editUmgebung_);
  editHoehe_ = new NumericEdit(panelSchnee_);
  editHoehe_->setObjectName(QStringLiteral("editDEU_Gelaendehoehe"));
  AddRow(schneeGrid_, "laDEU_Gelaendehoehe", editHoehe_);
  for (QWidget* watched : std::initializer_list<QWidget*>{cbWLZ_, cbSchneeZone_, editHoehe_}) WatchEdit(watched);

  // Takes editHoehe_ as an argument, so it has to follow the creation of that field.
  ConnectCommonControls(presenter_, editHoehe_);
  connect(cbWLZ_, &QComboBox::activated, this, [this](int index) { presenter_.WindlastZoneGewaehlt(index); });
  connect(cbSchneeZone_, &QComboBox::activated, this,
          [this](int index) { presenter_.SchneelastZoneGewaehlt(index); });
}

void TLastParameterFormAU::InitPage(QWidget* tabSheet, TUniversalObject* lasten, TUniversalList* konfigurationen,
                                    TUniversalObject* haus) {
  EmbedInto(tabSheet);
  presenter_.InitPage(lasten, konfigurationen, haus);
  // Stands last, as its ShowDisplay returns at once while the presenter has no section.
  SetCaptions();
}

void TLastParameterFormAU::SetCaptions() {
  ApplyCaptions(this, LastParameterPresenterAU::Captions(), texts_);
  ShowDisplay();
}

void TLastParameterFormAU::ShowDisplay() {
  if (!presenter_.Lasten()) return;
  showing_ = true;
  const LastParameterPresenterAU::Anzeige& a = presenter_.Zeige();
  ShowPart(a.wind, {rbWindCustom_, rbWindZone_, editWindCustom_, cbWLZ_, {}}, presenter_.WindlastSettings());
  ShowPart(a.schnee, {rbSchneeCustom_, rbSchneeZone_, editSchneeCustom_, cbSchneeZone_, {}},
           presenter_.SchneelastSettings());
  edtImportanceLevel_->setText(Q(a.importanceLevel));
  editGelaende_->setText(Q(a.gelaende));
  editGelaende_->setEnabled(a.gelaendeAktiv);
  editUmgebung_->setText(Q(a.umgebung));
  // The surroundings follow hoeheAktiv, the flag of the altitude field, so the two are locked and
  // released together.
  editUmgebung_->setEnabled(a.hoeheAktiv);
  ShowHoehe(editHoehe_, a.hoehe, presenter_.HoeheSettings());
  editHoehe_->setEnabled(a.hoeheAktiv);
  ShowExposure(a.exponiert, presenter_.HinweisExponiertUmbrochen());
  ShowValidity(imgValidWind_, a.wind.gueltig);
  ShowValidity(imgValidSchnee_, a.schnee.gueltig);
  showing_ = false;
}

// Moves the focus on Enter and returns true only if there was a target. Altitude leads to the snow
// region list, the direct snow input to its own radio, the direct wind input to the snow control
// in use: with rbSchneeCustom_ checked that is editSchneeCustom_, otherwise cbSchneeZone_. Any
// other widget gives false.
bool TLastParameterFormAU::OnEnter(QObject* watched) {
  QWidget* next = nullptr;
  if (watched == editHoehe_) next = cbSchneeZone_;
  if (watched == editSchneeCustom_) next = rbSchneeCustom_;
  if (watched == editWindCustom_) {
    next = rbSchneeCustom_->isChecked() ? static_cast<QWidget*>(editSchneeCustom_) : cbSchneeZone_;
  }
  if (next) next->setFocus(Qt::TabFocusReason);
  return next != nullptr;
}

}  // namespace planner::ui
