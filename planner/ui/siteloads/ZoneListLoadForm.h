#pragma once
// The wind and snow page of a country whose snow and wind zones are chosen
// from lists and whose terrain category comes from a picker (France, Spain):
// the frame, the two zone lists, the category field, the altitude edit and
// the wiring to the presenter, which both countries' presenters offer under
// the same names. The country's form adds its Enter rules.

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <optional>

#include "planner/core/common/MessageSink.h"
#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/siteloads/PickerForm.h"
#include "planner/ui/siteloads/SiteLoadFormFrame.h"
#include "planner/ui/siteloads/SiteLoadFormParts.h"

namespace planner::ui {

template <class Presenter>
class ZoneListLoadForm : public SiteLoadFormFrame {
 public:
  void InitPage(QWidget* tabSheet, TUniversalObject* lasten, TUniversalList* konfigurationen, TUniversalObject* haus) {
    EmbedInto(tabSheet);
    presenter_.InitPage(lasten, konfigurationen, haus);
    SetCaptions();
  }
  void SetCaptions() {
    ApplyCaptions(this, Presenter::Captions(), texts_);
    ShowDisplay();
  }
  // How the category picker is shown; the modal picker unless replaced.
  std::function<std::optional<int>(int aktuell)> ShowPicker;

 protected:
  ZoneListLoadForm(MessageSink& sink, TextSource texts, const char* name, bool exposureVisible, QWidget* parent)
      : SiteLoadFormFrame(texts, name, parent), presenter_(sink, texts) {
    Build(exposureVisible);
    presenter_.OnDisplay = [this] { ShowDisplay(); };
    presenter_.OnKarte = [this](const std::string& map) { ShowMap(map); };
    presenter_.ChooseCategory = [this](int aktuell) {
      return ShowPicker ? ShowPicker(aktuell) : TPickerForm::Choose(Presenter::KategoriePicker(), aktuell, texts_, this);
    };
  }

  void MouseOverSnow() override { presenter_.MausUeberSchnee(); }
  void MouseOverWind() override { presenter_.MausUeberWind(); }

  // Enter in the wind direct edit: on to the snow direct edit in its mode, else to the snow zone list.
  bool EnterInWindEdit(QObject* watched) {
    if (watched != editWindCustom_) return false;
    (rbSchneeCustom_->isChecked() ? static_cast<QWidget*>(editSchneeCustom_) : cbSchneeZone_)
        ->setFocus(Qt::TabFocusReason);
    return true;
  }

  Presenter presenter_;
  QComboBox* cbWindZone_ = nullptr;
  QLineEdit* editGelaende_ = nullptr;
  QComboBox* cbSchneeZone_ = nullptr;
  NumericEdit* editHoehe_ = nullptr;

 private:
  void Build(bool exposureVisible) {
    BuildFrame(exposureVisible);
    cbWindZone_ = Named<QComboBox>(panelWind_, "cbDEU_WindLastZone");
    for (const std::string& zone : Presenter::WindlastZonen()) cbWindZone_->addItem(Q(zone));
    cbWindZone_->setMaxVisibleItems(9);
    windGrid_->addWidget(cbWindZone_, 2, 1);
    editGelaende_ = PickerField(panelWind_, "editGelaende", [this] { presenter_.GelaendeBetreten(); });
    AddRow(windGrid_, "labelGelaende", editGelaende_);

    cbSchneeZone_ = Named<QComboBox>(panelSchnee_, "cbDEU_SchneelastZone");
    for (const std::string& zone : Presenter::SchneelastZonen()) cbSchneeZone_->addItem(Q(zone));
    schneeGrid_->addWidget(cbSchneeZone_, 2, 1);
    editHoehe_ = new NumericEdit(panelSchnee_);
    editHoehe_->setObjectName(QStringLiteral("editDEU_Gelaendehoehe"));
    AddRow(schneeGrid_, "laDEU_Gelaendehoehe", editHoehe_);
    for (QWidget* watched : {static_cast<QWidget*>(cbWindZone_), static_cast<QWidget*>(cbSchneeZone_),
                             static_cast<QWidget*>(editHoehe_)}) {
      WatchEdit(watched);
    }

    ConnectCommonControls(presenter_, editHoehe_);
    connect(cbWindZone_, &QComboBox::activated, this, [this](int index) { presenter_.WindlastZoneGewaehlt(index); });
    connect(cbSchneeZone_, &QComboBox::activated, this,
            [this](int index) { presenter_.SchneelastZoneGewaehlt(index); });
  }

  void ShowDisplay() {
    if (!presenter_.Lasten()) return;
    showing_ = true;
    const auto& a = presenter_.Zeige();
    ShowPart(a.wind, {rbWindCustom_, rbWindZone_, editWindCustom_, cbWindZone_, {}}, presenter_.WindlastSettings());
    ShowPart(a.schnee, {rbSchneeCustom_, rbSchneeZone_, editSchneeCustom_, cbSchneeZone_, {}},
             presenter_.SchneelastSettings());
    editGelaende_->setText(Q(a.gelaende));
    editGelaende_->setEnabled(a.gelaendeAktiv);
    ShowHoehe(editHoehe_, a.hoehe, presenter_.HoeheSettings());
    editHoehe_->setEnabled(a.hoeheAktiv);
    ShowExposure(a.exponiert, presenter_.HinweisExponiert());
    ShowValidity(imgValidWind_, a.wind.gueltig);
    ShowValidity(imgValidSchnee_, a.schnee.gueltig);
    showing_ = false;
  }
};

}  // namespace planner::ui
