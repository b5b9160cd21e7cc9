#include "planner/ui/planning/DachAnsichtWidgets.h"

#include <QEvent>
#include <QPointer>

#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "planner/ui/planning/InsertToteBereicheForm.h"
#include "planner/ui/planning/ModulPositionToolForm.h"

namespace planner::ui {

namespace {

// An obstacle that follows the mouse after a drag goes back where it was
// when the view loses the focus or its page is left (hidden).
class ZiehenBeenden : public QObject {
 public:
  ZiehenBeenden(planning::TDachAnsicht& view, QObject* parent) : QObject(parent), view_(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) planning::BeendeZiehen(view_);
    return QObject::eventFilter(watched, event);
  }

 private:
  planning::TDachAnsicht& view_;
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
