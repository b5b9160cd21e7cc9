// The drawings of the report: the technical construction drawing (two sides
// on product line 1), the roof view and the house view, each rendered into
// its image.
//
// The views are shown on screen while the report is prepared: every zoom step
// lets them repaint, and each view is left as the user had it.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/core/UniCADObject.h"
#include "cad/view/CADInteraction.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/report/ReportZones.h"
#include "planner/core/views/HausAnsicht.h"

namespace planner::report {

namespace {

// White paper kept around a construction drawing inside its framed box, so
// that the box's outline never runs over the chain values at its edges.
constexpr double kKonstruktionsRandMm = 2.5;

// The visibility of every node of a document, to be put back after the
// report switched groups for its pictures.
class VisibilitySnapshot {
 public:
  explicit VisibilitySnapshot(cad::TCAD_Document& document) : document_(document) { Collect(&document.Root()); }
  // Nodes that existed keep their visibility; groups a switch made meanwhile
  // are shown, as a new group starts.
  void Restore() const { Restore(&document_.Root()); }

 private:
  void Restore(const cad::TUniversalCADList* list) const {
    if (!list) return;
    for (int32_t i = 0; i < list->Count(); ++i) {
      cad::TUniversalCADObject* node = list->At(i);
      auto it = visible_.find(node->Id());
      const bool visible = it == visible_.end() || it->second;
      if (node->Visible() != visible) node->SetVisible(visible);
      Restore(node->Children());
    }
  }

  void Collect(const cad::TUniversalCADList* list) {
    if (!list) return;
    for (int32_t i = 0; i < list->Count(); ++i) {
      const cad::TUniversalCADObject* node = list->At(i);
      visible_[node->Id()] = node->Visible();
      Collect(node->Children());
    }
  }
  cad::TCAD_Document& document_;
  std::map<int32_t, bool> visible_;
};

}  // namespace

void TDataModule_Report::ProcessMessages() const {
  if (drawing_.processMessages) drawing_.processMessages();
}

ImagePixels TDataModule_Report::ImageSize(const std::string& image, const ComponentState& sized) const {
  auto layout = drawing_.imageSizesMm.find(image);
  double width = layout == drawing_.imageSizesMm.end() ? 0 : layout->second.first;
  double height = layout == drawing_.imageSizesMm.end() ? 0 : layout->second.second;
  for (const ComponentState* state : {&state_, &sized}) {
    if (auto it = state->width.find(image); it != state->width.end()) width = it->second;
    if (auto it = state->height.find(image); it != state->height.end()) height = it->second;
  }
  return ImagePixelsOfMm(width, height);
}

void TDataModule_Report::RenderInto(cad::TCAD_Document& document, const std::string& image,
                                    const ComponentState& sized, ReportPatch& out, double marginMm) const {
  const ImagePixels size = ImageSize(image, sized);
  ReportImage picture =
      drawing_.render ? drawing_.render(document, size) : RenderCadToImage(document, size, drawing_.beforeOffscreen);
  out.state.images[image] = marginMm > 0 ? WithWhiteMargin(picture, size, marginMm) : std::move(picture);
}

void TDataModule_Report::RenderKonstruktionsBilder(ReportPatch& out) {
  if (!konfiguration_) {
    out.state.visible["PageBreakKonstruktion"] = false;
    out.state.visible["SubReport_Konstruktion"] = false;
    return;
  }
  // The construction pages get their paper first, so the pictures are
  // rendered for the images' final size.
  ComponentState sized;
  sized.height = state_.height;
  sized.top = state_.top;
  ppChildReport12StartPage(sized);
  out.state.printerSetup = sized.printerSetup;
  out.state.width = sized.width;
  out.state.height = sized.height;

  views::TKonstruktionsAnsichtNeu* view = konstruktionsAnsicht_;
  auto zoomAll = [&] {
    view->Interaction().ZoomAll();
    ProcessMessages();
    view->Interaction().ZoomAll();
  };
  const uint8_t linie = ReportProduktlinie(project_);
  if (linie == 0 || linie == 2) {
    if (view) {
      zoomAll();
      RenderInto(view->Document(), "imageKonstruktionsansicht", sized, out, kKonstruktionsRandMm);
    }
    out.state.visible["RegionKonstruktionsanleitung1"] = false;
    out.state.visible["RegionKonstruktionsansicht2"] = false;
    out.state.visible["ppPageBreak1"] = false;
  } else if (linie == 1) {
    if (view) {
      const VisibilitySnapshot before(view->Document());
      auto side = [&](bool first) {
        view->ShowLegende(first);
        view->ShowAdapterList(first);
        view->ShowZusaetzlicheDachlatten(first);
        view->ShowDachkonstruktion(first);
        view->ShowAdapterMassketten(false);
        view->ShowBefestigerbeschriftungen(false);
        view->ShowBlechMasskettenFeld(!first);
        view->ShowBlechMasskettenOben(!first);
        view->ShowBlechMasskettenUnten(!first);
        view->ShowBlechMasskettenLinks(!first);
        zoomAll();
        view->Interaction().ZoomOut();
        RenderInto(view->Document(), first ? "imageKonstruktionsansicht" : "imageKonstruktionsansicht2", sized, out,
                   kKonstruktionsRandMm);
      };
      try {
        side(true);
        side(false);
      } catch (...) {
        before.Restore();
        throw;
      }
      // The page's side buttons keep showing what the drawing shows.
      before.Restore();
      view->Document().Redraw();
      zoomAll();
    }
    out.state.visible["RegionKonstruktionsanleitung1"] = false;
    out.state.visible["RegionKonstruktionsansicht2"] = true;
    out.state.visible["ppPageBreak1"] = true;
  }
}

void TDataModule_Report::ZoomDachansicht(ReportPatch& out) {
  planning::TDachAnsicht* view = DachAnsicht(ReportProduktlinie(project_));
  if (!view) return;
  auto zoomToRoof = [&] {
    view->Interaction().ZoomAll();
    ProcessMessages();
    view->ZoomDach();
    ProcessMessages();
  };
  zoomToRoof();
  try {
    RenderInto(view->Document(), "ImageDach", state_, out);
  } catch (...) {
    zoomToRoof();
    throw;
  }
  zoomToRoof();
}

void TDataModule_Report::RenderHausBild(ReportPatch& out) {
  views::THausAnsicht* view = hausAnsicht_;
  if (!view) return;
  view->ZoomAll();
  try {
    RenderInto(view->Document(), "ImageHausAnsicht", state_, out);
  } catch (...) {
    view->ZoomAll();
    throw;
  }
  view->ZoomAll();
}

}  // namespace planner::report
