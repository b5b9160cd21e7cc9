/*
 * Embeds a CAD main form as a plain child widget in a page and gives the drawing view access to
 * its document, view, interaction and viewer. The constructor creates the form, its document and
 * its place in the parent's layout before showing it, so the accessors work as soon as the host
 * exists and for as long as the form lives. Form and parent are held in QPointers because the page
 * may destroy either one first.
 */
#include "planner/ui/views/CADFormHost.h"

#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "cad/view/ui/CADMainForm.h"
#include "cad/view/ui/CADViewWidget.h"
#include "planner/core/views/HausAnsicht.h"
#include "planner/ui/views/GrafikDebugForm.h"

namespace planner::views {

namespace {

// Waits for the first show of the watched widget, then runs its action once
// from the event loop (after the layout has given the widget its size).
class FirstShow final : public QObject {
 public:
  // Being a child of the watched widget, the filter dies with it if the widget is never shown.
  FirstShow(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      // The timer's context is the watched widget, not this filter, which is about to be deleted:
      // the action outlives the filter but is dropped if the widget goes first.
      QTimer::singleShot(0, parent(), [action = std::move(action_)] { action(); });
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

CADFormHost::CADFormHost(QWidget* parent) : parent_(parent) {
  form_ = new cad::TCADMainForm(parent);
  // Qt::Widget makes the form an embedded child instead of a separate window. Changing the flags
  // hides a widget, hence the show() at the end.
  form_->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
  form_->CreateDocument(false, 0);
  if (parent != nullptr) {
    QLayout* layout = parent->layout();
    if (layout == nullptr) {
      layout = new QVBoxLayout(parent);
      layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(form_);
  }
  form_->show();
}

// If the page has already destroyed the form, the QPointer is null and the delete does nothing.
CADFormHost::~CADFormHost() { delete form_.data(); }

void CADFormHost::ZoomWhenFirstShown(std::function<void()> zoom) {
  if (form_ && zoom) new FirstShow(form_, std::move(zoom));
}

QWidget* CADFormHost::Viewer() const { return form_->ViewWidget()->Viewer(); }

cad::TCAD_Document& CADFormHost::Document() { return *form_->Document(); }
cad::TCAD_View& CADFormHost::View() { return form_->ViewWidget()->View(); }
cad::TCAD_Interaction& CADFormHost::Interaction() { return *form_->Interaction(); }

void CADFormHost::AdjustViewerSize() {
  if (parent_ == nullptr || form_ == nullptr) return;
  QWidget* viewer = form_->ViewWidget();
  if (viewer->size() != parent_->size()) form_->resize(parent_->size());
}

void CADFormHost::SetHint(const std::string& text, bool show) {
  QWidget* viewer = Viewer();
  const QString hint = show ? QString::fromStdString(text) : QString();
  // An unchanged hint stops here, so repeated calls do not reopen the tooltip at the pointer.
  if (viewer->toolTip() == hint) return;
  viewer->setToolTip(hint);
  if (hint.isEmpty())
    QToolTip::hideText();
  else if (viewer->underMouse())
    QToolTip::showText(QCursor::pos(), hint, viewer);
}

void CADFormHost::FocusForm() { form_->setFocus(); }

std::pair<int, int> CADFormHost::ViewerToGlobal(int x, int y) const {
  const QPoint global = form_->ViewWidget()->Viewer()->mapToGlobal(QPoint(x, y));
  return {global.x(), global.y()};
}

void CADFormHost::ShowLightTestForm(TGrafikDebugPresenter& presenter) {
  TGrafikDebugForm form(presenter, form_);
  form.exec();
}

std::unique_ptr<THausAnsicht> CreateHausAnsicht(TUniversalObject* house, QWidget* parent,
                                                const cad::TGLMaterialLibrary* materials, IFloatEdit* floatEdit) {
  auto host = std::make_unique<CADFormHost>(parent);
  // Moving the unique_ptr leaves the host object where it is, so this pointer stays usable after
  // the view has received it.
  CADFormHost* shown = host.get();
  auto view = std::make_unique<THausAnsicht>(house, std::move(host), materials, floatEdit);
  shown->ZoomWhenFirstShown([preview = view.get()] { preview->ZoomAll(); });
  return view;
}

}  // namespace planner::views
