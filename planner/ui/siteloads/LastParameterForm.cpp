/*
 * Builds the German wind and snow page and keeps it in step with presenter_. Clicks, list choices,
 * committed values, hover and focus go to the presenter through signals or eventFilter; it calls
 * back through OnDisplay to refill the widgets, OnKarte to change the map and ChoosePostcode to
 * ask for a postcode. ShowDisplay writes the whole state and raises showing_ meanwhile, which the
 * value handlers test so as not to echo it. Values appear only once InitPage has given the
 * presenter its section.
 */
#include "planner/ui/siteloads/LastParameterForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/shell/ShellTables.h"
#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PanelWithBevel.h"
#include "planner/ui/shell/ShellPictures.h"
#include "planner/ui/siteloads/SearchPLZForm.h"
#include "planner/ui/siteloads/SiteLoadFormParts.h"
#include "planner/ui/siteloads/ZResPicture.h"
#include "planner/ui/siteloads/ZoneMapView.h"

namespace planner::ui {


// presenter_ is declared before texts_, so it is initialised from texts before texts is moved into
// the member. Swapping the two declarations would hand the presenter a moved-from source.
TLastParameterForm::TLastParameterForm(MessageSink& sink, TextSource texts, QWidget* parent)
    : QWidget(parent), presenter_(sink, texts), texts_(std::move(texts)) {
  setObjectName(QStringLiteral("TLastParameterForm"));
  Build();
  presenter_.OnDisplay = [this] { ShowDisplay(); };
  presenter_.OnKarte = [this](const std::string& name) {
    QImage map;
    LoadZResPicture(Q(name), map);
    imageZoneMap_->SetPicture(std::move(map));
  };
  // ShowSearch is looked up at each request, so a replacement may be set after construction.
  presenter_.ChoosePostcode = [this](const TPLZList& table) {
    return ShowSearch ? ShowSearch(table) : SearchWindow(table);
  };
}

void TLastParameterForm::Build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  outer->addWidget(splitter);
  panel_ = Named<QWidget>(splitter, "parentPanel");
  auto* column = new QVBoxLayout(panel_);

  // Input type.
  column->addWidget(Named<TPanelWithBevel>(panel_, "labDEU_Eingabetyp"));
  rbPLZ_ = Named<QRadioButton>(panel_, "rbDEU_PLZ");
  rbManuell_ = Named<QRadioButton>(panel_, "rbDEU_Manuell");
  // rbPLZ_, rbManuell_, rbYes_ and rbNo_ all have panel_ as parent. Radio buttons of one parent
  // exclude each other unless grouped, so without this group and the one for exposure, choosing
  // Yes would clear the input type.
  auto* eingabetyp = new QButtonGroup(panel_);
  eingabetyp->addButton(rbPLZ_);
  eingabetyp->addButton(rbManuell_);
  rbPLZ_->setChecked(true);
  auto* typRow = new QHBoxLayout;
  typRow->addWidget(rbPLZ_);
  typRow->addWidget(rbManuell_);
  typRow->addStretch(1);
  column->addLayout(typRow);
  NumericEditSettings plz;
  plz.mode = NumericEditMode::DigitsOnly;
  editPLZ_ = new NumericEdit(panel_, plz);
  editPLZ_->setObjectName(QStringLiteral("editDEU_PLZ"));
  // The field is not typed into: it works as a button, and eventFilter starts the postcode search
  // when the mouse is released on it.
  editPLZ_->setReadOnly(true);
  editPLZ_->setCursor(Qt::PointingHandCursor);
  editPLZ_->installEventFilter(this);
  column->addWidget(editPLZ_);

  // Wind.
  panelWind_ = Named<QWidget>(panel_, "panelDEU_Wind");
  auto* wind = new QGridLayout(panelWind_);
  wind->setContentsMargins(0, 6, 0, 0);
  wind->addWidget(HeaderWithIcon(panelWind_, "labDEU_Windlast", "imgValidWindlast", imgValidWind_), 0, 0, 1, 2);
  rbWindCustom_ = Named<QRadioButton>(panelWind_, "rbDEU_WindLastCustom");
  editWindCustom_ = new NumericEdit(panelWind_);
  editWindCustom_->setObjectName(QStringLiteral("editDEU_WindLastCustom"));
  rbWindZone_ = Named<QRadioButton>(panelWind_, "rbDEU_WindLastZone");
  cbWindZone_ = Named<QComboBox>(panelWind_, "cbDEU_WindLastZone");
  // An entry's position is the zone's index in both directions: activated passes it to the
  // presenter, and ShowDisplay selects by zoneIndex. Entries must therefore stay in the order
  // WindlastZonen gives.
  for (const std::string& zone : LastParameterPresenter::WindlastZonen()) cbWindZone_->addItem(Q(zone));
  cbWindZone_->setMaxVisibleItems(9);
  auto* windGroup = new QButtonGroup(panelWind_);
  windGroup->addButton(rbWindCustom_);
  windGroup->addButton(rbWindZone_);
  wind->addWidget(rbWindCustom_, 1, 0);
  wind->addWidget(editWindCustom_, 1, 1);
  wind->addWidget(rbWindZone_, 2, 0);
  wind->addWidget(cbWindZone_, 2, 1);
  column->addWidget(panelWind_);

  // Snow.
  panelSchnee_ = Named<QWidget>(panel_, "panelDEU_Schnee");
  auto* schnee = new QGridLayout(panelSchnee_);
  schnee->setContentsMargins(0, 6, 0, 0);
  schnee->addWidget(HeaderWithIcon(panelSchnee_, "labDEU_Schneelast", "imgValidSchneelast", imgValidSchnee_), 0, 0,
                    1, 2);
  rbSchneeCustom_ = Named<QRadioButton>(panelSchnee_, "rbDEU_SchneeLastCustom");
  editSchneeCustom_ = new NumericEdit(panelSchnee_);
  editSchneeCustom_->setObjectName(QStringLiteral("editDEU_SchneelastCustom"));
  rbSchneeZone_ = Named<QRadioButton>(panelSchnee_, "rbDEU_SchneelastZone");
  cbSchneeZone_ = Named<QComboBox>(panelSchnee_, "cbDEU_SchneelastZone");
  for (const std::string& zone : LastParameterPresenter::SchneelastZonen()) cbSchneeZone_->addItem(Q(zone));
  auto* schneeGroup = new QButtonGroup(panelSchnee_);
  schneeGroup->addButton(rbSchneeCustom_);
  schneeGroup->addButton(rbSchneeZone_);
  schnee->addWidget(rbSchneeCustom_, 1, 0);
  schnee->addWidget(editSchneeCustom_, 1, 1);
  schnee->addWidget(rbSchneeZone_, 2, 0);
  schnee->addWidget(cbSchneeZone_, 2, 1);
  schnee->addWidget(Named<QLabel>(panelSchnee_, "laDEU_Gelaendehoehe"), 3, 0);
  editHoehe_ = new NumericEdit(panelSchnee_);
  editHoehe_->setObjectName(QStringLiteral("editDEU_Gelaendehoehe"));
  editHoehe_->installEventFilter(this);
  schnee->addWidget(editHoehe_, 3, 1);
  auto* tieflandRow = new QHBoxLayout;
  checkTiefland_ = Named<QCheckBox>(panelSchnee_, "checkNorddeutschesTL");
  infoTiefland_ = InfoIcon(panelSchnee_, "imageInfoNorddTL");
  tieflandRow->addWidget(checkTiefland_);
  tieflandRow->addWidget(infoTiefland_);
  tieflandRow->addStretch(1);
  schnee->addLayout(tieflandRow, 4, 0, 1, 2);
  column->addWidget(panelSchnee_);

  // Exposure.
  auto* exponiertRow = new QHBoxLayout;
  exponiertRow->addWidget(Named<TPanelWithBevel>(panel_, "labDEU_Exponiert"), 1);
  infoExponiert_ = InfoIcon(panel_, "imageInfoExponierteLage");
  exponiertRow->addWidget(infoExponiert_);
  column->addLayout(exponiertRow);
  rbYes_ = Named<QRadioButton>(panel_, "rbYes");
  rbNo_ = Named<QRadioButton>(panel_, "rbNo");
  auto* exponiert = new QButtonGroup(panel_);
  exponiert->addButton(rbYes_);
  exponiert->addButton(rbNo_);
  rbNo_->setChecked(true);
  auto* jaNein = new QHBoxLayout;
  jaNein->addWidget(rbYes_);
  jaNein->addWidget(rbNo_);
  jaNein->addStretch(1);
  column->addLayout(jaNein);
  column->addStretch(1);

  imageZoneMap_ = new ZoneMapView(splitter);
  imageZoneMap_->setObjectName(QStringLiteral("imageZoneMap"));
  // A child created with a splitter as parent is inserted at once, and addWidget moves it to the
  // end. The two calls thus fix the order as panel 0, map 1, and the stretch factor for index 1
  // gives spare width to the map.
  splitter->addWidget(panel_);
  splitter->addWidget(imageZoneMap_);
  splitter->setStretchFactor(1, 1);
  panel_->setMinimumWidth(320);
  // Qt sends hover events only to widgets with WA_Hover; without it eventFilter would not learn
  // which part the mouse is over.
  panelWind_->setAttribute(Qt::WA_Hover);
  panelSchnee_->setAttribute(Qt::WA_Hover);
  panelWind_->installEventFilter(this);
  panelSchnee_->installEventFilter(this);
  // These need the filter for the keys: Enter moves the focus on, and Down opens a zone list.
  // editPLZ_ and editHoehe_ got theirs when they were made.
  for (QWidget* watched : std::initializer_list<QWidget*>{editWindCustom_, editSchneeCustom_, checkTiefland_,
                                                          cbWindZone_, cbSchneeZone_}) {
    watched->installEventFilter(this);
  }
  for (QWidget* edit : std::initializer_list<QWidget*>{editHoehe_, editWindCustom_, editSchneeCustom_}) {
    new FieldWatcher(edit, nullptr);  // a click selects the whole text
  }

  // Forward the user's actions.
  connect(rbPLZ_, &QRadioButton::clicked, this, [this] { presenter_.PLZGeklickt(); });
  connect(rbManuell_, &QRadioButton::clicked, this, [this] { presenter_.ManuellGeklickt(); });
  connect(rbWindCustom_, &QRadioButton::clicked, this, [this] { presenter_.WindlastCustomGeklickt(); });
  connect(rbWindZone_, &QRadioButton::clicked, this, [this] { presenter_.WindlastZoneGeklickt(); });
  connect(rbSchneeCustom_, &QRadioButton::clicked, this, [this] { presenter_.SchneelastCustomGeklickt(); });
  connect(rbSchneeZone_, &QRadioButton::clicked, this, [this] { presenter_.SchneelastZoneGeklickt(); });
  // activated reports a choice by the user and stays silent when code sets the index, so
  // ShowDisplay does not come back through here and no showing_ test is needed.
  connect(cbWindZone_, &QComboBox::activated, this, [this](int index) { presenter_.WindlastZoneGewaehlt(index); });
  connect(cbSchneeZone_, &QComboBox::activated, this,
          [this](int index) { presenter_.SchneelastZoneGewaehlt(index); });
  connect(editWindCustom_, &NumericEdit::ValueCommitted, this, [this](double value) {
    if (!showing_) presenter_.WindlastCustomGeaendert(value);
  });
  connect(editSchneeCustom_, &NumericEdit::ValueCommitted, this, [this](double value) {
    if (!showing_) presenter_.SchneelastCustomGeaendert(value);
  });
  connect(editHoehe_, &NumericEdit::ValueCommitted, this, [this](double value) {
    if (showing_) return;
    // With imperial units the altitude goes over as the field's text and the number is left
    // unused; otherwise the number goes over. ShowDisplay mirrors this by accepting either kind of
    // variant.
    if (presenter_.EinheitenSystem() == planner::kImperial) {
      presenter_.GelaendehoeheGeaendert(platform::Variant(S(editHoehe_->text())));
    } else {
      presenter_.GelaendehoeheGeaendert(platform::Variant(value));
    }
  });
  connect(checkTiefland_, &QCheckBox::clicked, this, [this](bool checked) { presenter_.NordDeutschesTLGeklickt(checked); });
  connect(rbYes_, &QRadioButton::clicked, this, [this] { presenter_.JaGeklickt(); });
  connect(rbNo_, &QRadioButton::clicked, this, [this] { presenter_.NeinGeklickt(); });
}

void TLastParameterForm::InitPage(QWidget* tabSheet, TUniversalObject* lasten, bool background,
                                  TUniversalList* konfigurationen, bool local, TUniversalObject* haus,
                                  const PLZListQuellen* quellen) {
  if (tabSheet) {
    setParent(tabSheet);
    if (tabSheet->layout()) tabSheet->layout()->addWidget(this);
  }
  // Built on each call but used only when quellen is null. Queued delivery posts run even if the
  // caller is already on the interface thread, so it does not execute inside the call that hands
  // it over.
  const PLZListQuellen standard = StandardPLZListQuellen([](std::function<void()> run) {
    // The hand-over runs on the user-interface thread, in its event loop.
    QMetaObject::invokeMethod(qApp, std::move(run), Qt::QueuedConnection);
  });
  presenter_.InitPage(lasten, background, konfigurationen, local, haus, quellen ? *quellen : standard);
  // Comes after the presenter's InitPage, because ShowDisplay, which it ends with, shows nothing
  // until there is a section.
  SetCaptions();
}

void TLastParameterForm::SetCaptions() {
  ApplyCaptions(this, LastParameterPresenter::Captions(), texts_);
  infoTiefland_->setToolTip(HintText(presenter_.HinweisTiefland()));
  infoExponiert_->setToolTip(HintText(presenter_.HinweisExponiert()));
  ShowDisplay();
}

void TLastParameterForm::ShowDisplay() {
  // SetCaptions can arrive here before InitPage, when there is nothing to show. The return stands
  // ahead of raising showing_, so the flag cannot stay raised.
  if (!presenter_.Lasten()) return;
  showing_ = true;
  const LastParameterPresenter::Anzeige& a = presenter_.Zeige();
  rbPLZ_->setChecked(a.plzEingabe);
  rbManuell_->setChecked(!a.plzEingabe);
  editPLZ_->setEnabled(a.plzEingabe);
  editPLZ_->setText(Q(a.plz));

  // Shows one load part: direct input against zone list. With direkteingabeGewaehlt false,
  // unchecking a checked custom button is ignored by its exclusive group, and checking zone then
  // clears it. The enabled states are separate flags, so a radio can be chosen yet locked.
  const auto showPart = [](const LastParameterPresenter::Teil& teil, QRadioButton* custom, QRadioButton* zone,
                           NumericEdit* edit, QComboBox* list) {
    custom->setChecked(teil.direkteingabeGewaehlt);
    zone->setChecked(!teil.direkteingabeGewaehlt);
    custom->setEnabled(teil.radiosAktiv);
    zone->setEnabled(teil.radiosAktiv);
    edit->setEnabled(teil.eingabeAktiv);
    list->setEnabled(teil.listeAktiv);
    SelectIndex(list, teil.zoneIndex);
  };
  showPart(a.wind, rbWindCustom_, rbWindZone_, editWindCustom_, cbWindZone_);
  showPart(a.schnee, rbSchneeCustom_, rbSchneeZone_, editSchneeCustom_, cbSchneeZone_);
  // Settings go in before the value, so that SetValue already works with the ones that belong to
  // it.
  editWindCustom_->SetSettings(presenter_.WindlastSettings());
  editWindCustom_->SetValue(a.wind.wert);
  editSchneeCustom_->SetSettings(presenter_.SchneelastSettings());
  editSchneeCustom_->SetValue(a.schnee.wert);

  editHoehe_->SetSettings(presenter_.HoeheSettings());
  // Text is shown as it stands; AsDouble is reached for the other types only.
  if (a.hoehe.Type() == platform::VariantType::String) {
    editHoehe_->setText(Q(a.hoehe.AsString()));
  } else {
    editHoehe_->SetValue(a.hoehe.AsDouble());
  }
  editHoehe_->setEnabled(a.hoeheAktiv);
  checkTiefland_->setChecked(a.tiefland);
  checkTiefland_->setEnabled(a.tieflandAktiv);
  rbYes_->setChecked(a.exponiert);
  rbNo_->setChecked(!a.exponiert);
  ShowValidity(imgValidWind_, a.wind.gueltig);
  ShowValidity(imgValidSchnee_, a.schnee.gueltig);
  showing_ = false;
}

// Runs the search as a modal dialog and returns the chosen postcode, or nullopt when it is closed
// without accepting. The dialog gets a pointer to table, so the table has to live until exec
// returns.
std::optional<std::string> TLastParameterForm::SearchWindow(const TPLZList& table) {
  TSearchPLZForm search(texts_, this);
  search.SetPLZList(&table);
  if (search.exec() != QDialog::Accepted) return std::nullopt;
  return search.SelectedPLZ();
}

// Sees the events of the watched widgets before they do. Down on a list is the one event swallowed
// here; the others go on to the widget after the presenter or the focus has been served.
bool TLastParameterForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      if (watched == panelSchnee_) presenter_.MausUeberSchnee();
      if (watched == panelWind_) presenter_.MausUeberWind();
      break;
    case QEvent::MouseButtonRelease:
      // A filter sees the release even when the field is disabled, so the test keeps a click from
      // starting the search while manual input is chosen.
      if (watched == editPLZ_ && editPLZ_->isEnabled()) presenter_.SearchPLZ();
      break;
    case QEvent::FocusIn:
      if (watched == editHoehe_) presenter_.GelaendehoeheBetreten();
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Down) {
        if (auto* combo = qobject_cast<QComboBox*>(watched)) {
          // Returning true after this stops the key; passed on, Down would also step the list to
          // its next entry.
          combo->showPopup();
          return true;
        }
      }
      if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
      QWidget* yesOrNo = rbYes_->isChecked() ? static_cast<QWidget*>(rbYes_) : rbNo_;
      // Enter goes from altitude to the lowland box, or to rbNo_ if the box is disabled; from the
      // snow input or the box to the checked exposure radio; from the wind input to the snow
      // control in use. For example, the wind input with rbSchneeZone_ checked leads to
      // cbSchneeZone_. The zone lists and editPLZ_ are watched too, but Enter moves nothing there.
      if (watched == editHoehe_) {
        (checkTiefland_->isEnabled() ? static_cast<QWidget*>(checkTiefland_) : rbNo_)->setFocus();
      } else if (watched == editSchneeCustom_ || watched == checkTiefland_) {
        yesOrNo->setFocus();
      } else if (watched == editWindCustom_) {
        (rbSchneeCustom_->isChecked() ? static_cast<QWidget*>(editSchneeCustom_) : cbSchneeZone_)->setFocus();
      }
      break;
    }
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace planner::ui
