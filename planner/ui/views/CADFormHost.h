#pragma once
// The drawing views' host in a page: a borderless CAD form filling a host
// control, with the hint, focus, screen position and the modal light test
// form the views ask for.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "cad/view/ui/CADMainForm.h"
#include "planner/core/views/ViewHost.h"

class TUniversalObject;

namespace cad {
class TGLMaterialLibrary;
}  // namespace cad

namespace planner::views {

class IFloatEdit;
class THausAnsicht;

class CADFormHost final : public ViewHost {
 public:
  // The form fills Parent (laid out in it) and is shown.
  explicit CADFormHost(QWidget* parent);
  ~CADFormHost() override;

  cad::TCADMainForm* Form() const { return form_; }
  // Runs `zoom` once, after the view has first been shown and laid out: a view
  // drawn while its page was hidden was fitted to a viewer of another size.
  void ZoomWhenFirstShown(std::function<void()> zoom);
  QWidget* Viewer() const;

  cad::TCAD_Document& Document() override;
  cad::TCAD_View& View() override;
  cad::TCAD_Interaction& Interaction() override;
  void AdjustViewerSize() override;
  void SetHint(const std::string& text, bool show) override;
  void FocusForm() override;
  std::pair<int, int> ViewerToGlobal(int x, int y) const override;
  void ShowLightTestForm(TGrafikDebugPresenter& presenter) override;

 private:
  QPointer<QWidget> parent_;
  QPointer<cad::TCADMainForm> form_;
};

// The house preview of a house page, drawn into Parent.
std::unique_ptr<THausAnsicht> CreateHausAnsicht(TUniversalObject* house, QWidget* parent,
                                                const cad::TGLMaterialLibrary* materials, IFloatEdit* floatEdit);

}  // namespace planner::views
