#pragma once
// A view host without any widget: a CAD document shown in a view that draws
// through the GlApi it is given (RecordingGl in tests, an offscreen context
// for pictures). The drawing views run on it unchanged.

#include <cstdint>
#include <memory>

#include "planner/core/views/ViewHost.h"

namespace cad {
class GlApi;
}

namespace planner::views {

class HeadlessViewHost : public ViewHost {
 public:
  // A Width x Height viewer without scroll bars and zoom buttons; the
  // document has its defaults.
  HeadlessViewHost(cad::GlApi& gl, std::int32_t width, std::int32_t height);
  ~HeadlessViewHost() override;

  cad::TCAD_Document& Document() override { return *document_; }
  cad::TCAD_View& View() override { return *view_; }
  cad::TCAD_Interaction& Interaction() override { return *interaction_; }
  void SetHint(const std::string& text, bool show) override {
    hint_ = text;
    hintShown_ = show;
  }
  void ShowLightTestForm(TGrafikDebugPresenter& presenter) override;

  const std::string& Hint() const { return hint_; }
  bool HintShown() const { return hintShown_; }
  int LightFormShown() const { return lightFormShown_; }

 private:
  std::unique_ptr<cad::TCAD_View> view_;
  std::unique_ptr<cad::TCAD_Document> document_;
  std::unique_ptr<cad::TCAD_Interaction> interaction_;
  std::string hint_;
  bool hintShown_ = false;
  int lightFormShown_ = 0;
};

}  // namespace planner::views
