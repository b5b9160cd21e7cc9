/*
 * Lays out the shared controls of a load page, loads its zone maps and routes hover and key events
 * to the derived form's hooks. BuildFrame creates the controls and has to run before the other
 * methods that use them, because until then the pointers are null. The derived form then adds its
 * rows, connects its presenter and decides in the hooks which map to show. A map can be shown at
 * its own size or fitted to the view; a fitted one needs RefitMapOnResize to follow later size
 * changes.
 */
#include "planner/ui/siteloads/SiteLoadFormFrame.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "planner/ui/project/FormSupport.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/shell/PanelWithBevel.h"
#include "planner/ui/siteloads/MapPicture.h"
#include "planner/ui/siteloads/SiteLoadFormParts.h"
#include "planner/ui/siteloads/ZResPicture.h"
#include "planner/ui/siteloads/ZoneMapView.h"

namespace planner::ui {

SiteLoadFormFrame::SiteLoadFormFrame(TextSource texts, const char* name, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)) {
  setObjectName(QLatin1String(name));
}

namespace {

// Header, direct-input row and zone-radio row of one part.
QGridLayout* Part(QWidget* panel, const char* header, const char* icon, QLabel*& valid, const char* customName,
                  QRadioButton*& custom, const char* editName, NumericEdit*& edit, const char* zoneName,
                  QRadioButton*& zone) {
  // Fills the caller's pointers through the reference parameters. Rows 0 to 2 hold the header, the
  // direct input and the zone radio, so rows added later start at 3.
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 6, 0, 0);
  grid->addWidget(HeaderWithIcon(panel, header, icon, valid), 0, 0, 1, 2);
  custom = Named<QRadioButton>(panel, customName);
  edit = new NumericEdit(panel);
  edit->setObjectName(QLatin1String(editName));
  zone = Named<QRadioButton>(panel, zoneName);
  // Each part has its own group, so choosing a wind radio leaves the snow radios alone.
  auto* group = new QButtonGroup(panel);
  group->addButton(custom);
  group->addButton(zone);
  grid->addWidget(custom, 1, 0);
  grid->addWidget(edit, 1, 1);
  grid->addWidget(zone, 2, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  return grid;
}

}  // namespace

void SiteLoadFormFrame::BuildFrame(bool exposureVisible) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  outer->addWidget(splitter);
  panel_ = Named<QWidget>(splitter, "parentPanel");
  auto* column = new QVBoxLayout(panel_);

  panelWind_ = Named<QWidget>(panel_, "panelDEU_Wind");
  windGrid_ = Part(panelWind_, "labDEU_Windlast", "imgValidWindlast", imgValidWind_, "rbDEU_WindLastCustom",
                   rbWindCustom_, "editDEU_WindLastCustom", editWindCustom_, "rbDEU_WindLastZone", rbWindZone_);
  column->addWidget(panelWind_);
  panelSchnee_ = Named<QWidget>(panel_, "panelDEU_Schnee");
  schneeGrid_ = Part(panelSchnee_, "labDEU_Schneelast", "imgValidSchneelast", imgValidSchnee_,
                     "rbDEU_SchneeLastCustom", rbSchneeCustom_, "editDEU_SchneelastCustom", editSchneeCustom_,
                     "rbDEU_SchneelastZone", rbSchneeZone_);
  column->addWidget(panelSchnee_);

  exposureGroup_ = Named<QWidget>(panel_, "panelExponiert");
  auto* exposure = new QVBoxLayout(exposureGroup_);
  exposure->setContentsMargins(0, 6, 0, 0);
  auto* header = new QHBoxLayout;
  header->addWidget(Named<TPanelWithBevel>(exposureGroup_, "labDEU_Exponiert"), 1);
  infoExponiert_ = InfoIcon(exposureGroup_, "imageInfoExponierteLage");
  header->addWidget(infoExponiert_);
  exposure->addLayout(header);
  rbYes_ = Named<QRadioButton>(exposureGroup_, "rbYes");
  rbNo_ = Named<QRadioButton>(exposureGroup_, "rbNo");
  auto* jaNein = new QButtonGroup(exposureGroup_);
  jaNein->addButton(rbYes_);
  jaNein->addButton(rbNo_);
  rbNo_->setChecked(true);
  auto* row = new QHBoxLayout;
  row->addWidget(rbYes_);
  row->addWidget(rbNo_);
  row->addStretch(1);
  exposure->addLayout(row);
  column->addWidget(exposureGroup_);
  // The group is built even when hidden, so ShowExposure and the connections to its radios work on
  // every page.
  exposureGroup_->setVisible(exposureVisible);
  column->addStretch(1);

  imageZoneMap_ = new ZoneMapView(splitter);
  imageZoneMap_->setObjectName(QStringLiteral("imageZoneMap"));
  // Adding both in this order puts the panel at index 0 and the map at index 1; the stretch factor
  // for index 1 then gives extra width to the map.
  splitter->addWidget(panel_);
  splitter->addWidget(imageZoneMap_);
  splitter->setStretchFactor(1, 1);
  panel_->setMinimumWidth(340);
  for (QWidget* part : {panelWind_, panelSchnee_}) {
    // A plain widget gets no hover events without this attribute, and the map would not switch
    // under the mouse.
    part->setAttribute(Qt::WA_Hover);
    part->installEventFilter(this);
  }
  WatchEdit(editWindCustom_);
  WatchEdit(editSchneeCustom_);
}

void SiteLoadFormFrame::AddRow(QGridLayout* grid, const char* labelName, QWidget* field) {
  // Read before anything is added, so it is the first free row: 3 for the first call on a part,
  // then 4. The field must already have its parent, because the label is created in the same one.
  const int row = grid->rowCount();
  auto* label = Named<QLabel>(field->parentWidget(), labelName);
  label->setBuddy(field);
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1);
}

// Also takes zone lists: they get the event filter alone, while the click watcher is for numeric
// edits.
void SiteLoadFormFrame::WatchEdit(QWidget* edit) {
  edit->installEventFilter(this);
  if (qobject_cast<NumericEdit*>(edit)) new FieldWatcher(edit, nullptr);  // a click selects the whole text
}

void SiteLoadFormFrame::EmbedInto(QWidget* tabSheet) {
  // With a tab sheet that has no layout the form only changes its parent, and its geometry is left
  // to the caller.
  if (!tabSheet) return;
  setParent(tabSheet);
  if (tabSheet->layout()) tabSheet->layout()->addWidget(this);
}

void SiteLoadFormFrame::ShowMap(const std::string& name) {
  // Loaded into a local image first, so a failed read leaves the shown map in place. The map goes
  // to the view at its own size, unlike in ShowFittedMap.
  QImage map;
  LoadZResPicture(Q(name), map);
  imageZoneMap_->SetPicture(std::move(map));
}

void SiteLoadFormFrame::ShowFittedMap(const std::string& name) { LoadMapPicture(Q(name), imageZoneMap_); }

// Takes over the view's OnResize handler and creates a timer on each call, so one call per form is
// enough.
void SiteLoadFormFrame::RefitMapOnResize(std::function<void()> refit) {
  // Resampling a map takes tens of milliseconds: while a splitter or the
  // window is being dragged, only the last size is fitted.
  refitTimer_ = new QTimer(this);
  refitTimer_->setSingleShot(true);
  refitTimer_->setInterval(40);
  connect(refitTimer_, &QTimer::timeout, this, [refit = std::move(refit)] {
    try {
      refit();
    } catch (const EZResError&) {
      // A map that cannot be read again keeps the picture that is shown; an
      // exception must not leave the event loop.
    }
  });
  // Starting a running timer restarts its 40 ms. Resizes at 0, 20 and 50 ms therefore lead to a
  // single refit at about 90 ms.
  imageZoneMap_->OnResize = [timer = refitTimer_] { timer->start(); };
}

void SiteLoadFormFrame::ShowExposure(bool exponiert, const SiteLoadPageBase::Hinweis& hinweis) {
  // The checked radio of an exclusive group cannot be unchecked directly, so going from yes to no
  // happens through the second call. Neither call emits clicked, so the presenter does not get its
  // own answer back as user input.
  rbYes_->setChecked(exponiert);
  rbNo_->setChecked(!exponiert);
  infoExponiert_->setToolTip(HintText(hinweis));
}

bool SiteLoadFormFrame::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    // Moves count as well as entering, so the hooks are called repeatedly while the mouse stays
    // over a part and must cope with that.
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      if (watched == panelSchnee_) MouseOverSnow();
      if (watched == panelWind_) MouseOverWind();
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Down) {
        if (auto* combo = qobject_cast<QComboBox*>(watched)) {
          combo->showPopup();
          // Consumed, because the list would otherwise also step to its next entry. In an edit the
          // down key passes through unchanged.
          return true;
        }
      }
      // The edit still sees the key (and commits its value) after the focus moved on.
      if (key == Qt::Key_Return || key == Qt::Key_Enter) OnEnter(watched);
      break;
    }
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace planner::ui
