/*
 * Builds a window around one document. The constructor makes only an empty panel; CreateDocument
 * later puts the view widget on it and links that view to the document. A second CreateDocument
 * keeps all three objects, resets the document and applies the view settings again.
 */
#include "cad/view/ui/CADMainForm.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "cad/core/CADDocument.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/ui/CADViewWidget.h"

namespace cad {

TCADMainForm::TCADMainForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CADMainForm"));
  setWindowTitle(QStringLiteral("Drafta"));
  resize(589, 313);
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("CADViewPanel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel_);
  auto* panelLayout = new QVBoxLayout(panel_);
  panelLayout->setContentsMargins(0, 0, 0, 0);
}

TCADMainForm::~TCADMainForm() {
  // The link was made from the document and the view, so it goes while both exist. The view
  // widget, a child of the panel, is deleted after this body.
  link_.reset();
  document_.reset();
}

void TCADMainForm::CreateDocument(bool showScrollBars, std::int32_t zoomButtons) {
  if (!document_) document_ = std::make_unique<TCAD_Document>();
  if (viewWidget_ == nullptr) {
    viewWidget_ = new TCADViewWidget(panel_);
    panel_->layout()->addWidget(viewWidget_);
    link_ = std::make_unique<TCAD_Interaction>(*document_, viewWidget_->View());
  }
  document_->Reset(true);
  TCAD_View& view = viewWidget_->View();
  view.SetVisibleZoomButtons(zoomButtons);
  view.SetClientAreaColor(0xFFFFFF);
  view.SetScrollsVisible(showScrollBars);
}

void TCADMainForm::closeEvent(QCloseEvent* event) {
  if (OnCloseNotify) OnCloseNotify(this);
  QWidget::closeEvent(event);
}

}  // namespace cad
