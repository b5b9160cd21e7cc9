#include "cad/view/CADMetafile.h"

#include "cad/core/CADDocument.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/scene/OffscreenGl.h"
#include "cad/view/CAD_View.h"

namespace cad {

void RenderToMetafile(TCAD_Document& document, TMetafileImage& image, double scale) {
  auto* shown = dynamic_cast<TCAD_View*>(document.View());
  // Glyph lists are compiled into one context and are only valid there: those
  // of the view that shows the document go before the picture draws its own,
  // and the picture's go before its context does.
  if (shown != nullptr) shown->ReleaseGlResources();
  OffscreenGl harness(image.Width, image.Height);
  // Textures of the shown view's materials are uploaded into this context
  // while the picture draws; they must let go of it before it goes, however
  // the picture ends (the next paint on screen uploads them again).
  struct ReleaseTextures {
    TCAD_Document& doc;
    GlApi& gl;
    ~ReleaseTextures() {
      if (ICADView* shownView = doc.View())
        if (TGLMaterialLibrary* library = shownView->MaterialLibrary()) library->ReleaseTextures(gl);
    }
  } releaseTextures{document, harness.Gl()};
  TCAD_View view(harness.Gl(), image.Width, image.Height);
  view.SetScrollsVisible(false);
  view.SetVisibleZoomButtons(0);
  // A document without a view of its own is measured through this one while it draws.
  struct Attach {
    TCAD_Document& doc;
    TCAD_View* temporary;
    Attach(TCAD_Document& d, TCAD_View* t) : doc(d), temporary(t) {
      if (temporary != nullptr) doc.AttachView(temporary);
    }
    ~Attach() {
      if (temporary != nullptr) doc.AttachView(nullptr);
    }
  } attach(document, shown == nullptr && document.View() == nullptr ? &view : nullptr);
  view.OnGetDimensions = [&document](bool inViewSpace, TCAD_ViewDimensions& dims) {
    document.GetViewDimensions(inViewSpace, &dims);
  };
  view.OnRender = [&document](TRenderContextInfo& rci, bool, bool) { document.RenderContent(rci); };
  if (shown != nullptr) {
    view.CopyCamera(*shown);
    view.SetClientAreaColor(shown->ClientAreaColor());
  }
  if (view.Camera().CameraStyle() != TGLCameraStyle::csOrthogonal) {
    view.ZoomExtents(document.CurrentSpace());
    view.Paint();
  }
  view.ZoomExtents(document.CurrentSpace());
  view.ZoomByFactor(scale);
  view.Paint();
  std::vector<std::uint8_t> rgba = harness.ReadRgba();
  document.FontManager().ReleaseAll(harness.Gl());
  view.RemoveLightSources();
  image.Rgba = std::move(rgba);
  image.DotsPerInch = 300;
}

}  // namespace cad
