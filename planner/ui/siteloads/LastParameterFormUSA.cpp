/*
 * Builds the USA wind and snow page with its own splitter layout, input fields on the left and a
 * zoomable map on the right, and ties it to its presenter. User input goes to the presenter, which
 * calls back to refresh the fields, load a map or open a picker. ShowDisplay fills the fields
 * under showing_, so the number handlers ignore those writes. The event filter turns hovering over
 * a panel and wheel turns over the map into presenter calls, and Zoom draws the enlarged cut-out
 * when the presenter agrees.
 */
#include "planner/ui/siteloads/LastParameterFormUSA.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PanelWithBevel.h"
#include "planner/ui/siteloads/MapPicture.h"
#include "planner/ui/siteloads/PickerForm.h"
#include "planner/ui/siteloads/SiteLoadFormParts.h"
#include "planner/ui/siteloads/ZResPicture.h"
#include "planner/ui/siteloads/ZoneMapView.h"

namespace planner::ui {

namespace {

// A labelled row of a grid.
void Row(QGridLayout* grid, QWidget* parent, const char* labelName, QWidget* field) {
  // Read once, before anything is added: the label makes the grid one row longer, so asking again
  // would put the field a row below it. With the snow header in row 0, the altitude goes to row 1
  // and the ground snow to row 2.
  const int row = grid->rowCount();
  auto* label = Named<QLabel>(parent, labelName);
  label->setBuddy(field);
  label->setWordWrap(true);
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1);
}

NumericEdit* Number(QWidget* parent, const char* name) {
  auto* edit = new NumericEdit(parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

}  // namespace

TLastParameterFormUSA::TLastParameterFormUSA(MessageSink& sink, TextSource texts, QWidget* parent)
    : QWidget(parent), texts_(texts), presenter_(sink, texts) {
  setObjectName(QStringLiteral("TLastParameterFormUSA"));
  Build();
  // The callbacks follow Build because ShowDisplay and ShowMap use the widgets it creates.
  presenter_.OnDisplay = [this] { ShowDisplay(); };
  presenter_.OnKarte = [this](const std::string& name) { ShowMap(name); };
  presenter_.Choose = [this](const PickerLayout& picker, int aktuell) {
    if (ShowPicker) return ShowPicker(picker, aktuell);
    // The thermal conditions' captions carry their Ct.
    const TextSource pickerTexts = [this](int32_t id) { return presenter_.PickerText(id); };
    return TPickerForm::Choose(picker, aktuell, pickerTexts, this);
  };
}

// Creates the widgets, then the connections. Every field that ShowDisplay writes must exist when
// this returns, including those that stay hidden.
void TLastParameterFormUSA::Build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  outer->addWidget(splitter);
  auto* panel = Named<QWidget>(splitter, "parentPanel");
  auto* column = new QVBoxLayout(panel);

  auto* general = Named<QWidget>(panel, "panelAllgemein");
  auto* generalGrid = new QGridLayout(general);
  generalGrid->setContentsMargins(0, 0, 0, 0);
  editImportance_ = PickerField(general, "edtImportanceLevel", [this] { presenter_.ImportanceLevelGeklickt(); });
  Row(generalGrid, general, "lblImportanceLevel", editImportance_);
  editGelaende_ = PickerField(general, "editGelaende", [this] { presenter_.GelaendeGeklickt(); });
  Row(generalGrid, general, "labelGelaende", editGelaende_);
  generalGrid->setColumnStretch(1, 1);
  column->addWidget(general);

  panelSchnee_ = Named<QWidget>(panel, "panelDEU_Schnee");
  auto* snow = new QGridLayout(panelSchnee_);
  snow->setContentsMargins(0, 6, 0, 0);
  // The header takes row 0 across both columns; Row then appends below it. The icon passed last is
  // the one ShowDisplay updates through ShowValidity.
  snow->addWidget(HeaderWithIcon(panelSchnee_, "labDEU_Schneelast", "imgValidSchneelast", imgValidSchnee_), 0, 0, 1, 2);
  editHoehe_ = Number(panelSchnee_, "editDEU_Gelaendehoehe");
  Row(snow, panelSchnee_, "laDEU_Gelaendehoehe", editHoehe_);
  editGroundsnow_ = Number(panelSchnee_, "edtGroundsnow");
  Row(snow, panelSchnee_, "lblDEU_SchneelastZone", editGroundsnow_);
  editUmgebung_ = PickerField(panelSchnee_, "editUmgebung", [this] { presenter_.UmgebungGeklickt(); });
  Row(snow, panelSchnee_, "labelUmgebung", editUmgebung_);
  editSurface_ = PickerField(panelSchnee_, "edtSurface", [this] { presenter_.SurfaceGeklickt(); });
  Row(snow, panelSchnee_, "lblSurface", editSurface_);
  // Fixed by the page, so never shown: thermal condition, R-value, ventilation.
  editThermal_ = PickerField(panelSchnee_, "edtThermalCond", [this] { presenter_.ThermalConditionGeklickt(); });
  Row(snow, panelSchnee_, "lblThermalCond", editThermal_);
  editRValue_ = Number(panelSchnee_, "editDEU_RValue");
  Row(snow, panelSchnee_, "lblRValue", editRValue_);
  cbVentilated_ = Named<QCheckBox>(panelSchnee_, "cbIsVentilated");
  snow->addWidget(cbVentilated_, snow->rowCount(), 0, 1, 2);
  // Row does not return its label, so the labels are looked up by name. The result is used
  // unchecked: these names must match the ones passed to Row above.
  for (const char* hidden : {"lblThermalCond", "lblRValue"}) panelSchnee_->findChild<QWidget*>(hidden)->hide();
  // Disabled as well as hidden, so they cannot take the focus. ShowDisplay still writes their
  // values.
  for (QWidget* hidden : std::initializer_list<QWidget*>{editThermal_, editRValue_, cbVentilated_}) {
    hidden->setEnabled(false);
    hidden->hide();
  }
  snow->setColumnStretch(1, 1);
  column->addWidget(panelSchnee_);

  panelWind_ = Named<QWidget>(panel, "panelDEU_Wind");
  auto* wind = new QGridLayout(panelWind_);
  wind->setContentsMargins(0, 6, 0, 0);
  wind->addWidget(HeaderWithIcon(panelWind_, "labDEU_Windlast", "imgValidWindlast", imgValidWind_), 0, 0, 1, 2);
  editWindspeed_ = Number(panelWind_, "edtWindspeed");
  Row(wind, panelWind_, "lblDEU_Windlastzone", editWindspeed_);
  cbHurricane_ = Named<QCheckBox>(panelWind_, "cbHurricanProne");
  wind->addWidget(cbHurricane_, wind->rowCount(), 0, 1, 2);
  wind->setColumnStretch(1, 1);
  column->addWidget(panelWind_);
  column->addStretch(1);

  map_ = new ZoneMapView(splitter);
  map_->setObjectName(QStringLiteral("KartenImage_DEU"));
  map_->installEventFilter(this);
  // Resampling the map takes a while: while a splitter or the window is being
  // dragged, only the last size is fitted (and the zoom then ends).
  auto* refit = new QTimer(this);
  refit->setSingleShot(true);
  refit->setInterval(40);
  connect(refit, &QTimer::timeout, this, [this] { presenter_.GroesseGeaendert(); });
  // Each resize restarts the 40 ms wait. Resizes at 0, 20 and 35 ms lead to a single
  // GroesseGeaendert at about 75 ms.
  map_->OnResize = [refit] { refit->start(); };
  splitter->addWidget(panel);
  splitter->addWidget(map_);
  // Index 1 is the map, added second: it takes the extra width, while the input panel keeps at
  // least 360 pixels.
  splitter->setStretchFactor(1, 1);
  panel->setMinimumWidth(360);
  for (QWidget* part : {panelWind_, panelSchnee_}) {
    // Without WA_Hover Qt sends the panels no hover events, and eventFilter could not tell which
    // one the mouse is over.
    part->setAttribute(Qt::WA_Hover);
    part->installEventFilter(this);
  }
  for (NumericEdit* edit : {editHoehe_, editRValue_}) new FieldWatcher(edit, nullptr);  // a click selects all
  EnterMovesToNextControl({editHoehe_, editGroundsnow_, editWindspeed_, editRValue_, editGelaende_, editUmgebung_,
                           editImportance_, editSurface_, editThermal_, cbVentilated_, cbHurricane_});

  connect(editGroundsnow_, &NumericEdit::ValueCommitted, this, [this](double value) {
    if (!showing_) presenter_.GrundschneelastGeaendert(value);
  });
  connect(editWindspeed_, &NumericEdit::ValueCommitted, this, [this](double value) {
    if (!showing_) presenter_.WindgeschwindigkeitGeaendert(value);
  });
  // The signal's own value is not used. HoeheOf reads the altitude from the edit according to the
  // presenter's unit system.
  connect(editHoehe_, &NumericEdit::ValueCommitted, this, [this] {
    if (!showing_) presenter_.GelaendehoeheGeaendert(HoeheOf(editHoehe_, presenter_.EinheitenSystem()));
  });
  connect(editRValue_, &NumericEdit::ValueCommitted, this, [this](double value) {
    if (!showing_) presenter_.RValueGeaendert(value);
  });
  // clicked is not emitted by setChecked, so ShowDisplay can set both boxes without a showing_
  // test here.
  connect(cbHurricane_, &QCheckBox::clicked, this, [this](bool checked) { presenter_.HurricaneProneGeklickt(checked); });
  connect(cbVentilated_, &QCheckBox::clicked, this, [this](bool checked) { presenter_.VentilatedGeklickt(checked); });
}

// haus comes before konfigurationen here, the reverse of the Italian and UK pages. With a null
// tabSheet the page keeps its present parent; a tabSheet without a layout becomes the parent, but
// the page is not placed in it.
void TLastParameterFormUSA::InitPage(QWidget* tabSheet, TUniversalObject* lasten, TUniversalObject* haus,
                                     TUniversalList* konfigurationen) {
  if (tabSheet) {
    setParent(tabSheet);
    if (tabSheet->layout()) tabSheet->layout()->addWidget(this);
  }
  presenter_.InitPage(lasten, haus, konfigurationen);
  SetCaptions();
}

void TLastParameterFormUSA::SetCaptions() {
  ApplyCaptions(this, LastParameterPresenterUSA::Captions(), texts_);
  // The tooltip is rich text, so the caption is escaped; otherwise a less-than sign in it could be
  // read as the start of a tag.
  cbVentilated_->setToolTip(QStringLiteral("<b>%1</b><br>").arg(Q(texts_(1000217)).toHtmlEscaped()));
  ShowDisplay();
}

void TLastParameterFormUSA::ShowDisplay() {
  // Captions may be set before there is any data, and then there are no values to show.
  if (!presenter_.Lasten()) return;
  showing_ = true;
  const LastParameterPresenterUSA::Anzeige& a = presenter_.Zeige();
  editImportance_->setText(Q(a.importanceLevel));
  editGelaende_->setText(Q(a.gelaende));
  editUmgebung_->setText(Q(a.umgebung));
  editSurface_->setText(Q(a.surface));
  editThermal_->setText(Q(a.thermalCondition));
  cbVentilated_->setChecked(a.ventilated);
  cbHurricane_->setChecked(a.hurricaneProne);
  ShowHoehe(editHoehe_, a.hoehe, presenter_.HoeheSettings());
  editGroundsnow_->SetSettings(presenter_.GrundschneelastSettings());
  editGroundsnow_->SetValue(a.grundschneelast);
  editWindspeed_->SetSettings(presenter_.WindgeschwindigkeitSettings());
  editWindspeed_->SetValue(a.windgeschwindigkeit);
  // The settings for the R-value are made here rather than by the presenter: one decimal, the rest
  // at their defaults.
  NumericEditSettings r;
  r.decimals = 1;
  editRValue_->SetSettings(r);
  editRValue_->SetValue(a.rValue);
  ShowValidity(imgValidSchnee_, a.schneeGueltig);
  ShowValidity(imgValidWind_, a.windGueltig);
  showing_ = false;
}

void TLastParameterFormUSA::ShowMap(const std::string& name) { LoadMapPicture(Q(name), map_); }

// Shows the part of the map around a point given in the coordinates of map_. The full picture is
// loaded again from the current map's name, so the cut-out is taken from the original pixels and
// not from what the view holds.
void TLastParameterFormUSA::Zoom(const QPoint& at) {
  QImage full;
  LoadZResPicture(QString::fromUtf8(presenter_.AktuelleKarte()), full);
  const QSize view = map_->size();
  const auto r = LastParameterPresenterUSA::ZoomAusschnitt(full.width(), full.height(), view.width(), view.height(),
                                                           at.x(), at.y());
  // The rectangle around the point, one to one, into a picture of the view's size.
  QImage part(view, QImage::Format_RGB32);
  // A new QImage has undefined pixels. The fill also leaves white whatever the cut-out does not
  // cover when it is smaller than the view.
  part.fill(Qt::white);
  QPainter painter(&part);
  // right and bottom lie just outside the cut-out, whereas a QRect made from two points includes
  // both. With left 100 and right 500 the columns are 100 to 499, which is 400 pixels.
  painter.drawImage(QPoint(0, 0), full, QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
  // The painter must let go of part before the picture is moved into the view.
  painter.end();
  map_->SetPicture(std::move(part));
}

// Hover events are reported and then handled as usual, while wheel events on the map end here.
bool TLastParameterFormUSA::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      if (watched == panelSchnee_) presenter_.MausUeberSchnee();
      if (watched == panelWind_) presenter_.MausUeberWind();
      break;
    case QEvent::Wheel:
      if (watched == map_) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // The position is relative to map_, the widget that received the event, so it fits both
        // the rect test and Zoom.
        const QPoint at = wheel->position().toPoint();
        const bool ueberBild = map_->rect().contains(at);
        // A negative delta zooms in, but only if RadRunter returns true; a positive one goes to
        // RadHoch. A purely horizontal turn has a delta of 0 and does neither, yet is still
        // consumed.
        if (wheel->angleDelta().y() < 0) {
          if (presenter_.RadRunter(ueberBild)) Zoom(at);
        } else if (wheel->angleDelta().y() > 0) {
          presenter_.RadHoch(ueberBild);
        }
        return true;  // the wheel never scrolls the page
      }
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace planner::ui
