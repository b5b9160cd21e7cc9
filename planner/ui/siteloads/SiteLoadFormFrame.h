#pragma once
// The frame of the French, Spanish and Italian wind and snow pages: the input
// panel (wind part, snow part, exposed-site group) beside the zone map with a
// splitter between them. Each part has its header with the validity icon and
// the direct-input radio with its edit and the zone radio; a country's form
// adds the rows of its zone input below them. The frame watches the panels
// for the mouse (map switching), opens a zone list with the down-arrow key,
// selects an edit's text on a click and hands Enter to the form.

#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <string>

#include "planner/core/project/Captions.h"
#include "planner/core/siteloads/SiteLoadPageBase.h"
#include "planner/ui/shell/NumericEdit.h"
#include "planner/ui/siteloads/SiteLoadFormParts.h"

class QGridLayout;
class QLabel;
class QTimer;

namespace planner::ui {

class ZoneMapView;

class SiteLoadFormFrame : public QWidget {
 public:
  ZoneMapView* ZoneMap() const { return imageZoneMap_; }

 protected:
  SiteLoadFormFrame(TextSource texts, const char* name, QWidget* parent);

  // Builds the frame; the exposed-site group is there but hidden unless asked.
  void BuildFrame(bool exposureVisible);
  // A labelled row below the part's radios.
  void AddRow(QGridLayout* grid, const char* labelName, QWidget* field);
  // Puts the form into `tabSheet` (none: it stays where it is).
  void EmbedInto(QWidget* tabSheet);
  // Loads the named zone map into the map view.
  void ShowMap(const std::string& name);
  // Loads the named zone map fitted to the view (LoadMapPicture); after the
  // view changed its size, `refit` runs once the resizing has settled.
  void ShowFittedMap(const std::string& name);
  void RefitMapOnResize(std::function<void()> refit);
  // The exposed-site hint and answer.
  void ShowExposure(bool exponiert, const SiteLoadPageBase::Hinweis& hinweis);
  // A click into the edit selects its whole text; Enter reaches OnEnter.
  void WatchEdit(QWidget* edit);
  // Hands the parts' radios and direct inputs, the altitude edit and the
  // exposure answer to the page's presenter; what the edits report while
  // the form fills them is not passed on.
  template <class Page>
  void ConnectCommonControls(Page& page, NumericEdit* editHoehe) {
    connect(rbWindCustom_, &QRadioButton::clicked, this, [&page] { page.WindlastCustomGeklickt(); });
    connect(rbWindZone_, &QRadioButton::clicked, this, [&page] { page.WindlastZoneGeklickt(); });
    connect(rbSchneeCustom_, &QRadioButton::clicked, this, [&page] { page.SchneelastCustomGeklickt(); });
    connect(rbSchneeZone_, &QRadioButton::clicked, this, [&page] { page.SchneelastZoneGeklickt(); });
    connect(editWindCustom_, &NumericEdit::ValueCommitted, this, [this, &page](double value) {
      if (!showing_) page.WindlastCustomGeaendert(value);
    });
    connect(editSchneeCustom_, &NumericEdit::ValueCommitted, this, [this, &page](double value) {
      if (!showing_) page.SchneelastCustomGeaendert(value);
    });
    connect(editHoehe, &NumericEdit::ValueCommitted, this, [this, &page, editHoehe] {
      if (!showing_) page.GelaendehoeheGeaendert(HoeheOf(editHoehe, page.EinheitenSystem()));
    });
    connect(rbYes_, &QRadioButton::clicked, this, [&page] { page.JaGeklickt(); });
    connect(rbNo_, &QRadioButton::clicked, this, [&page] { page.NeinGeklickt(); });
  }

  // Called for Enter in a watched edit or list; true when the focus moved.
  virtual bool OnEnter(QObject* watched) = 0;
  virtual void MouseOverSnow() = 0;
  virtual void MouseOverWind() = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;

  TextSource texts_;
  QWidget* panel_ = nullptr;
  QWidget* panelWind_ = nullptr;
  QWidget* panelSchnee_ = nullptr;
  QGridLayout* windGrid_ = nullptr;
  QGridLayout* schneeGrid_ = nullptr;
  QLabel* imgValidWind_ = nullptr;
  QRadioButton* rbWindCustom_ = nullptr;
  NumericEdit* editWindCustom_ = nullptr;
  QRadioButton* rbWindZone_ = nullptr;
  QLabel* imgValidSchnee_ = nullptr;
  QRadioButton* rbSchneeCustom_ = nullptr;
  NumericEdit* editSchneeCustom_ = nullptr;
  QRadioButton* rbSchneeZone_ = nullptr;
  QWidget* exposureGroup_ = nullptr;
  QLabel* infoExponiert_ = nullptr;
  QRadioButton* rbYes_ = nullptr;
  QRadioButton* rbNo_ = nullptr;
  ZoneMapView* imageZoneMap_ = nullptr;
  bool showing_ = false;  // the controls are being filled: their signals are not the user's

 private:
  QTimer* refitTimer_ = nullptr;
};

}  // namespace planner::ui
