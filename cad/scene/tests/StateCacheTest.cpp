/*
 * Checks that the state cache passes a GL call on when it changes something and swallows it
 * otherwise, by comparing the call log of a recording GL. The first test drives the cache through
 * a face material, the second through a table of direct calls. All rows of that table share one
 * cache, so each row's expected calls depend on the rows before it.
 */
#include <gtest/gtest.h>

#include "cad/scene/GLStateCache.h"
#include "cad/scene/GLZorObjects.h"
#include "cad/scene/RecordingGl.h"

namespace cad {
namespace {

struct StateCache : ::testing::Test {
  // Must stay first: members are built in declaration order, and the cache and the context are
  // both constructed from it.
  RecordingGl gl;
  TGLStateCache states{gl};
  TRenderContextInfo rci{gl, states};
};

TEST_F(StateCache, FaceAppliedTwiceSendsOneMaterial) {
  TGLZorFaceProperties face(nullptr);
  face.SetEmissionWinColor(0x0000FF);
  face.Apply(rci, GlFace::Front);
  const std::size_t first = gl.Calls().size();
  EXPECT_EQ(4u, gl.Count("Materialfv"));  // emission, ambient, diffuse, specular
  EXPECT_EQ(1u, gl.Count("Materiali"));
  EXPECT_EQ(1u, gl.Count("PolygonMode"));
  face.Apply(rci, GlFace::Front);
  EXPECT_EQ(first, gl.Calls().size());
  // Another emission sends that value alone.
  face.SetEmissionWinColor(0x00FF00);
  face.Apply(rci, GlFace::Front);
  // 0x00FF00 sets just the middle byte, which arrives as green 1 with alpha 1.
  EXPECT_EQ((std::vector<std::string>{"Materialfv(Front,Emission,0,1,0,1)"}),
            std::vector<std::string>(gl.Calls().begin() + static_cast<std::ptrdiff_t>(first), gl.Calls().end()));
}

TEST_F(StateCache, SwitchesAndModesOnlyOnChange) {
  struct Step {
    std::function<void(TGLStateCache&)> act;
    std::vector<std::string> sent;
  };
  // Front and back modes are tracked apart. After Back is set to Point, Fill for both faces sends
  // Back alone, as Front is Fill already.
  const Step steps[] = {
      {[](TGLStateCache& s) { s.Enable(GlCap::Blend); }, {"Enable(Blend)"}},
      {[](TGLStateCache& s) { s.Enable(GlCap::Blend); }, {}},
      {[](TGLStateCache& s) { s.Disable(GlCap::Blend); }, {"Disable(Blend)"}},
      {[](TGLStateCache& s) { s.SetPolygonMode(GlFace::FrontAndBack, GlPolygonMode::Line); },
       {"PolygonMode(FrontAndBack,Line)"}},
      {[](TGLStateCache& s) { s.SetPolygonMode(GlFace::Front, GlPolygonMode::Line); }, {}},
      {[](TGLStateCache& s) { s.SetPolygonMode(GlFace::FrontAndBack, GlPolygonMode::Fill); },
       {"PolygonMode(FrontAndBack,Fill)"}},
      {[](TGLStateCache& s) { s.SetPolygonMode(GlFace::Back, GlPolygonMode::Point); }, {"PolygonMode(Back,Point)"}},
      {[](TGLStateCache& s) { s.SetPolygonMode(GlFace::FrontAndBack, GlPolygonMode::Fill); },
       {"PolygonMode(Back,Fill)"}},
      {[](TGLStateCache& s) { s.BindTexture2D(3); }, {"BindTexture2D(3)"}},
      {[](TGLStateCache& s) { s.BindTexture2D(3); }, {}},
      {[](TGLStateCache& s) { s.ResetCurrentTexture(); }, {}},
      {[](TGLStateCache& s) { s.BindTexture2D(3); }, {"BindTexture2D(3)"}},
      {[](TGLStateCache& s) { s.SetBlendFunc(GlBlendFactor::SrcAlpha, GlBlendFactor::One); },
       {"BlendFunc(SrcAlpha,One)"}},
      {[](TGLStateCache& s) { s.SetBlendFunc(GlBlendFactor::SrcAlpha, GlBlendFactor::One); }, {}},
      // A popped enable group may have restored anything: sent again.
      {[](TGLStateCache& s) {
         s.PushAttrib(kGlEnableBit);
         s.PopAttrib();
         // Blend was last disabled in the third row, so this call goes out because the pop made
         // the cache forget it.
         s.Disable(GlCap::Blend);
       },
       {"PushAttrib(0x40)", "PopAttrib()", "Disable(Blend)"}},
      // A popped line group leaves the blend state known.
      {[](TGLStateCache& s) {
         s.PushAttrib(kGlLineBit);
         s.PopAttrib();
         s.Disable(GlCap::Blend);
       },
       {"PushAttrib(0x4)", "PopAttrib()"}},
  };
  int i = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(i++);
    // Clears the log but not the cache, so what earlier rows set stays known.
    gl.ClearCalls();
    step.act(states);
    EXPECT_EQ(step.sent, gl.Calls());
  }
}

}  // namespace
}  // namespace cad
