#pragma once
// What a drawing view needs of the window it lives in: the CAD document, its
// view and their link, and the few widget services the views ask for (viewer
// size, hint, focus, screen position, the modal light test form). The Qt form
// host (planner/ui/views) embeds a CAD form in a page; HeadlessViewHost draws
// through any GlApi, so tests and offscreen pictures need no widget.

#include <string>
#include <utility>

namespace cad {
class TCAD_Document;
class TCAD_View;
class TCAD_Interaction;
}  // namespace cad

namespace planner::views {

class TGrafikDebugPresenter;

class ViewHost {
 public:
  virtual ~ViewHost() = default;

  virtual cad::TCAD_Document& Document() = 0;
  virtual cad::TCAD_View& View() = 0;
  virtual cad::TCAD_Interaction& Interaction() = 0;

  // Gives the viewer the size of the host control when they differ.
  virtual void AdjustViewerSize() {}
  // The viewer's hint text and whether hints show.
  virtual void SetHint(const std::string& /*text*/, bool /*show*/) {}
  // Focus to the embedded CAD form.
  virtual void FocusForm() {}
  // A viewer pixel in screen (global) pixels.
  virtual std::pair<int, int> ViewerToGlobal(int x, int y) const { return {x, y}; }
  // Shows the light test form modally; returns when it closes.
  virtual void ShowLightTestForm(TGrafikDebugPresenter& /*presenter*/) {}
};

}  // namespace planner::views
