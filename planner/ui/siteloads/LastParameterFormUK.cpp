/*
 * Builds the UK wind and snow page, where the user types the wind speed and distances, and links
 * it to its presenter. Committed values go to the presenter; its callbacks bring back a refreshed
 * display, a map fitted to the view or a request for the terrain category. ShowDisplay writes the
 * presenter's state into the fields under showing_, which the number handlers test before passing
 * a value on. Nothing is displayed until InitPage has given the presenter its Lasten.
 */
#include "planner/ui/siteloads/LastParameterFormUK.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/siteloads/PickerForm.h"
#include "planner/ui/siteloads/SiteLoadFormParts.h"

namespace planner::ui {

TLastParameterFormUK::TLastParameterFormUK(MessageSink& sink, TextSource texts, QWidget* parent)
    : SiteLoadFormFrame(texts, "TLastParameterFormUK", parent), presenter_(sink, texts) {
  Build();
  presenter_.OnDisplay = [this] { ShowDisplay(); };
  presenter_.OnKarte = [this](const std::string& name) { ShowFittedMap(name); };
  // There is just one picker on this page, so ShowPicker gets the current choice alone and the
  // layout is supplied here for the modal window.
  presenter_.ChooseCategory = [this](int aktuell) {
    return ShowPicker ? ShowPicker(aktuell)
                      : TPickerForm::Choose(LastParameterPresenterUK::KategoriePicker(), aktuell, texts_, this);
  };
  // A fitted map is right only for the size it was fitted to, so a resize goes back to the
  // presenter.
  RefitMapOnResize([this] { presenter_.KarteNeuEinpassen(); });
}

namespace {
NumericEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new NumericEdit(parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}
}  // namespace

void TLastParameterFormUK::Build() {
  // Must come first, since the panels and grids filled below belong to the frame.
  BuildFrame(false);
  edtWindgeschwindigkeit_ = Edit(panelWind_, "edtWindgeschwindigkeit");
  windGrid_->addWidget(edtWindgeschwindigkeit_, 2, 1);
  editGelaende_ = PickerField(panelWind_, "editGelaende", [this] { presenter_.GelaendeBetreten(); });
  AddRow(windGrid_, "labelGelaende", editGelaende_);
  editAbstandZurKueste_ = Edit(panelWind_, "editAbstandZurKueste");
  AddRow(windGrid_, "labelAbstandZurKueste", editAbstandZurKueste_);
  edtAbstandInDerStadt_ = Edit(panelWind_, "edtAbstandInDerStadt");
  AddRow(windGrid_, "lblAbstandInDerStadt", edtAbstandInDerStadt_);

  cbSchneeZone_ = Named<QComboBox>(panelSchnee_, "cbDEU_SchneelastZone");
  for (const std::string& zone : LastParameterPresenterUK::SchneelastZonen()) cbSchneeZone_->addItem(Q(zone));
  schneeGrid_->addWidget(cbSchneeZone_, 2, 1);
  editHoehe_ = Edit(panelSchnee_, "editDEU_Gelaendehoehe");
  AddRow(schneeGrid_, "laDEU_Gelaendehoehe", editHoehe_);
  for (QWidget* watched : std::initializer_list<QWidget*>{edtWindgeschwindigkeit_, editAbstandZurKueste_,
                                                          edtAbstandInDerStadt_, cbSchneeZone_, editHoehe_}) {
    WatchEdit(watched);
  }

  ConnectCommonControls(presenter_, editHoehe_);
  connect(cbSchneeZone_, &QComboBox::activated, this,
          [this](int index) { presenter_.SchneelastZoneGewaehlt(index); });
  // Connects a number field to the presenter method that takes its value. The inner lambda copies
  // take because commit's parameters are gone by the time the signal fires. If the user commits
  // 12.5 in editAbstandZurKueste_, AbstandZurKuesteGeaendert(12.5) is called, unless ShowDisplay
  // is writing at that moment.
  const auto commit = [this](NumericEdit* edit, void (LastParameterPresenterUK::*take)(double)) {
    connect(edit, &NumericEdit::ValueCommitted, this, [this, take](double value) {
      if (!showing_) (presenter_.*take)(value);
    });
  };
  commit(edtWindgeschwindigkeit_, &LastParameterPresenterUK::WindgeschwindigkeitGeaendert);
  commit(editAbstandZurKueste_, &LastParameterPresenterUK::AbstandZurKuesteGeaendert);
  commit(edtAbstandInDerStadt_, &LastParameterPresenterUK::AbstandInDerStadtGeaendert);
}

void TLastParameterFormUK::InitPage(QWidget* tabSheet, TUniversalObject* lasten, TUniversalList* konfigurationen,
                                    TUniversalObject* haus) {
  EmbedInto(tabSheet);
  presenter_.InitPage(lasten, konfigurationen, haus);
  SetCaptions();
}

void TLastParameterFormUK::SetCaptions() {
  ApplyCaptions(this, LastParameterPresenterUK::Captions(), texts_);
  ShowDisplay();
}

void TLastParameterFormUK::ShowDisplay() {
  // SetCaptions can run before InitPage; the captions are then set and the values left alone.
  if (!presenter_.Lasten()) return;
  showing_ = true;
  const LastParameterPresenterUK::Anzeige& a = presenter_.Zeige();
  // The wind part names no zone inputs here, because their enabled state comes from separate flags
  // below.
  ShowPart(a.wind, {rbWindCustom_, rbWindZone_, editWindCustom_, nullptr, {}}, presenter_.WindlastSettings());
  ShowPart(a.schnee, {rbSchneeCustom_, rbSchneeZone_, editSchneeCustom_, cbSchneeZone_, {}},
           presenter_.SchneelastSettings());
  // The casts give the braced list a single element type; without them the loop does not compile.
  for (QWidget* input : {static_cast<QWidget*>(edtWindgeschwindigkeit_), static_cast<QWidget*>(editGelaende_),
                         static_cast<QWidget*>(editAbstandZurKueste_)}) {
    input->setEnabled(a.windEingabenAktiv);
  }
  // The town distance has its own flag, so it can be disabled while the other wind inputs stay
  // active.
  edtAbstandInDerStadt_->setEnabled(a.abstandStadtAktiv);
  editGelaende_->setText(Q(a.gelaende));
  edtWindgeschwindigkeit_->SetSettings(presenter_.WindgeschwindigkeitSettings());
  edtWindgeschwindigkeit_->SetValue(a.windgeschwindigkeit);
  editAbstandZurKueste_->SetSettings(presenter_.AbstandKuesteSettings());
  editAbstandZurKueste_->SetValue(a.abstandKueste);
  edtAbstandInDerStadt_->SetSettings(presenter_.AbstandStadtSettings());
  edtAbstandInDerStadt_->SetValue(a.abstandStadt);
  ShowHoehe(editHoehe_, a.hoehe, presenter_.HoeheSettings());
  editHoehe_->setEnabled(a.hoeheAktiv);
  ShowExposure(a.exponiert, presenter_.HinweisExponiertUmbrochen());
  ShowValidity(imgValidWind_, a.wind.gueltig);
  ShowValidity(imgValidSchnee_, a.schnee.gueltig);
  showing_ = false;
}

}  // namespace planner::ui
