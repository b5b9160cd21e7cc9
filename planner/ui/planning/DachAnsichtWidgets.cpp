#include "planner/ui/planning/DachAnsichtWidgets.h"

#include <QEvent>
#include <QPointer>

#include <memory>

#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "planner/ui/planning/InsertToteBereicheForm.h"
#include "planner/ui/planning/ModulPositionToolForm.h"

namespace planner::ui {

namespace {

// An obstacle that follows the mouse after a drag goes back where it was
// when the view loses the focus or its page is left (hidden).
class ZiehenBeenden : public QObject {
 public:
  ZiehenBeenden(planning::TDachAnsicht& view, QObject* parent)
      : QObject(parent), view_(view), lebt_(view.Werkzeuge().Lebenszeichen) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The CAD form goes down after the view: then there is nothing to put back.
    if ((event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) && !lebt_.expired())
      planning::BeendeZiehen(view_);
    return QObject::eventFilter(watched, event);
  }

 private:
  planning::TDachAnsicht& view_;
  std::weak_ptr<int> lebt_;
};

}  // namespace

TModulPositionToolForm* InstalliereDachAnsichtWidgets(planning::TDachAnsicht& view, QWidget* cadForm) {
  planning::TDachAnsichtWerkzeuge& w = view.Werkzeuge();
  auto* pad = new TModulPositionToolForm(w.Tool, cadForm);
  pad->move(100, 100);
  w.ZeigeWerkzeug = [pad = QPointer<TModulPositionToolForm>(pad)](bool sichtbar) {
    if (!pad) return;
    pad->setVisible(sichtbar);
    if (sichtbar) pad->raise();
  };
  w.DialogFabrik = ToterBereichDialogFabrik(cadForm);
  auto* filter = new ZiehenBeenden(view, cadForm);
  cadForm->installEventFilter(filter);
  for (QWidget* child : cadForm->findChildren<QWidget*>()) child->installEventFilter(filter);
  return pad;
}

}  // namespace planner::ui
