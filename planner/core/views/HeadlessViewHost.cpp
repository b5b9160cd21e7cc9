/*
 * Owns the view, document and interaction of a CAD drawing that needs no widget, and releases them
 * in a fixed order.
 */
#include "planner/core/views/HeadlessViewHost.h"

#include "cad/core/CADDocument.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"

namespace planner::views {

// The interaction is built from *document_ and *view_, so both must stay declared before
// interaction_ in the class: members initialise in declaration order.
HeadlessViewHost::HeadlessViewHost(cad::GlApi& gl, std::int32_t width, std::int32_t height)
    : view_(std::make_unique<cad::TCAD_View>(gl, width, height)),
      document_(std::make_unique<cad::TCAD_Document>()),
      interaction_(std::make_unique<cad::TCAD_Interaction>(*document_, *view_)) {
  view_->SetVisibleZoomButtons(0);
  view_->SetScrollsVisible(false);
  document_->Reset(true);
}

HeadlessViewHost::~HeadlessViewHost() {
  // The document before its view: its entities hold the view's materials and lights.
  interaction_.reset();
  document_.reset();
  view_.reset();
}

void HeadlessViewHost::ShowLightTestForm(TGrafikDebugPresenter&) { ++lightFormShown_; }

}  // namespace planner::views
