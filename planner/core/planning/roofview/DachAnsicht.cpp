#include "planner/core/planning/roofview/DachAnsicht.h"

#include "cad/core/CADDocument.h"
#include "cad/core/CADEntity.h"
#include "cad/core/UniCADObject.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/planning/roofview/DachAnsichtBehalten.h"
#include "statics/model/HausParameterList.h"

namespace planner::planning {

using cad::TPoint3D;

namespace {

// The substructure kind on which the roof structure is drawn (timber).
constexpr std::uint8_t kUnterkonstruktionHolz = 2;
// The roof faces lie a little below the modules and rails.
constexpr double kDachElevationMm = -200.0;

}  // namespace

TDachAnsicht::TDachAnsicht(TUniversalObject* houseObject, TUniversalObject* planningObject,
                           std::unique_ptr<views::ViewHost> host, const cad::TGLMaterialLibrary* materialLibrary)
    : TGebaeudeAnsicht(houseObject, std::move(host), materialLibrary),
      Planung(planningObject),
      behalten_(new TDachAnsichtBehalten) {
  cad::TCAD_Document& doc = Document();
  cad::TCAD_View& view = View();
  // The face is planned square on: a parallel projection keeps rafters, battens
  // and module rows parallel and at their true proportions, and every zoom and
  // every saved view of this view keeps it.
  view.Camera().SetCameraStyle(cad::TGLCameraStyle::csOrthogonal);
  doc.Snap().OnPick = [this](cad::TCAD_Fang* sender) { OnFang(sender); };
  doc.OnMouseMove = [this](void* sender, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnViewMouseMove(sender, shift, x, y);
  };
  doc.OnMouseUp = [this](void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnViewClick(sender, button, shift, x, y);
  };
  doc.OnMouseDown = [this](void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnViewMouseDown(sender, button, shift, x, y);
  };
  view.OnZoomSpecialClick = [this]() { ZoomDachkanten(); };
  view.OnKeyDown = [this](std::int32_t key, std::int32_t shift) { OnKeyDown(key, shift); };
  ErzeugeWerkzeuge();
  Selection.SetSorted(true);
}

TDachAnsicht::~TDachAnsicht() {
  // The base destructor unhooks the document; these two are ours alone.
  View().OnZoomSpecialClick = nullptr;
  Selection.Clear();
}

// ---- shared helpers -----------------------------------------------------------------

std::int32_t TDachAnsicht::Dachform() const {
  return HouseObject != nullptr ? statics::GetDachform(HouseObject) : 0;
}

double TDachAnsicht::FaceNeigung() const {
  const std::int32_t form = Dachform();
  if (form >= 1 && form <= 4) return statics::GetTraufwinkel(HouseObject);
  if (form == 5) return statics::GetGiebelwinkel(HouseObject);
  return 0.0;
}

// ---- drawing --------------------------------------------------------------------------

void TDachAnsicht::DrawInhalt() {
  // The roof and its structure are drawn from the house alone: a redraw that
  // keeps the drawing keeps them.
  if (!behalten_->Aktiv) {
    if (HouseObject != nullptr && statics::GetUnterkonstruktion(HouseObject) == kUnterkonstruktionHolz)
      DrawDachkonstruktion();
    else
      DrawDach(views::kFarbeDach, kDachElevationMm / ScaleFactor);
  }
  DrawModulMassketten();
  DrawToteBereiche();
  DrawRails();
  DrawPanels();
  DrawHalterList();
}

void TDachAnsicht::Redraw() {
  cad::TCAD_View& view = View();
  view.BeginUpdate();
  // Whatever fails, the update ends and the face is shown square on.
  struct Finish {
    TDachAnsicht& self;
    ~Finish() {
      self.Document().Snap().ClearPicks();
      self.View().EndUpdate();
      self.SetDraufsicht(nullptr);
      const std::int32_t form = self.Dachform();
      if (form >= 1 && form <= 5) self.RotateCamera(0, -(90.0 - self.FaceNeigung()));
    }
  };
  {
    Finish finish{*this};
    try {
      behalten_->Aktiv = KannBehalten();
      if (behalten_->Aktiv) {
        StelleGruppenWiederHer();
      } else {
        ResetDocument();
        DefinePfettenBlock();
      }
      if (linie_) {
        linie_->ZeichneInhalt(*this);
      } else {
        // The building is drawn from the house alone, like the roof.
        if (!behalten_->Aktiv) DrawGebaeude();
        DrawInhalt();
      }
      AdjustViewerSize();
      view.RefreshDimensions();
    } catch (...) {
      behalten_->Aktiv = false;
      behalten_->Gueltig = false;
      throw;
    }
    if (!behalten_->Aktiv) MerkeGezeichnet();
    behalten_->Aktiv = false;
  }
  // Only after a redraw that succeeded (a failure has left by now).
  WerkzeugGrenzenNeu();
}

bool TDachAnsicht::KannBehalten() {
  TDachAnsichtBehalten& b = *behalten_;
  if (linie_ || !b.Gueltig || b.ScaleFactor != ScaleFactor || b.Resets != Document().Resets()) return false;
  const cad::TUniversalCADObject* model = Document().CurrentModel();
  if (model == nullptr || model->Children() == nullptr) return false;
  const cad::TUniversalCADList& groups = *model->Children();
  if (groups.Count() < static_cast<std::int32_t>(b.Gruppen.size())) return false;
  for (std::size_t i = 0; i < b.Gruppen.size(); ++i)
    if (groups.At(static_cast<std::int32_t>(i)) != b.Gruppen[i].Knoten) return false;
  return Abbild(HouseObject) == b.Haus;
}

namespace {

// Drawn plainly again, as after a reset, whatever picking made of the lists.
void ZeichneSchlicht(cad::TUniversalCADObject& node) {
  if (node.Entities() != nullptr) node.Entities()->SetDisplayMode(cad::kDisplayNormal);
  if (node.Children() != nullptr)
    for (std::int32_t i = 0; i < node.Children()->Count(); ++i) ZeichneSchlicht(*node.Children()->At(i));
}

}  // namespace

void TDachAnsicht::StelleGruppenWiederHer() {
  cad::TCAD_Document& doc = Document();
  // What a reset empties besides the tree.
  doc.Choose().List.Clear();
  doc.Snap().ClearPicks();
  cad::TUniversalCADList& groups = *doc.CurrentModel()->Children();
  // Groups added after the last full redraw (a marking, shown lists) go, as
  // a reset would take them; the drawing sets its current entity group anew.
  doc.SetCurrentEntityGroup(nullptr);
  groups.TakeFrom(static_cast<std::int32_t>(behalten_->Gruppen.size()));
  for (const TDachAnsichtBehalten::TGruppe& g : behalten_->Gruppen) {
    g.Knoten->SetVisible(g.Sichtbar);
    g.Knoten->Pickable = g.Waehlbar;
    ZeichneSchlicht(*g.Knoten);
  }
}

void TDachAnsicht::MerkeGezeichnet() {
  TDachAnsichtBehalten& b = *behalten_;
  b.Gueltig = false;
  b.Gruppen.clear();
  if (linie_) return;
  cad::TCAD_Document& doc = Document();
  const cad::TUniversalCADObject* model = doc.CurrentModel();
  if (model == nullptr || model->Children() == nullptr) return;
  for (std::int32_t i = 0; i < model->Children()->Count(); ++i) {
    cad::TUniversalCADObject* g = model->Children()->At(i);
    b.Gruppen.push_back({g, g->Visible(), g->Pickable});
  }
  b.Haus = Abbild(HouseObject);
  b.ScaleFactor = ScaleFactor;
  b.Resets = doc.Resets();
  b.Gueltig = true;
}

void TDachAnsicht::UpdateView(int mode) {
  if (mode == -1) {
    Redraw();
    return;
  }
  cad::TCAD_View& view = View();
  view.BeginUpdate();
  try {
    if (linie_) {
      linie_->ZeichneInhalt(*this);
    } else {
      DrawGebaeude();
      DrawInhalt();
    }
  } catch (...) {
    view.EndUpdate();
    throw;
  }
  view.RefreshDimensions();
  view.EndUpdate();
}

TPixelRect TDachAnsicht::ZoomDach() {
  TPixelRect rect;
  cad::TCAD_Document& doc = Document();
  cad::TUniversalCADObject* dach = doc.Root().FindByName(kGruppeDachkonstruktion, false, false);
  if (dach == nullptr) return rect;
  TPoint3D hi = cad::kEmptyExtentsMax;
  TPoint3D lo = cad::kEmptyExtentsMin;
  dach->GetExtents(hi, lo, true);
  // Only the planned face: the other half of a duopitch or hipped roof lies beyond the ridge.
  switch (Dachform()) {
    case 2: lo.Y = 0.0; break;
    case 3: case 4: case 5: hi.Y = 0.0; break;
    default: break;
  }
  if (cad::TUniversalCADObject* chains = doc.Root().FindByName(kGruppeModulMassketten, false, false))
    chains->GetExtents(hi, lo, true);
  cad::TCAD_View& view = View();
  const cad::TScreenPoint a = view.WorldToScreen(hi, nullptr);
  const cad::TScreenPoint b = view.WorldToScreen(lo, nullptr);
  rect = {b.X, a.Y, a.X, b.Y};
  cad::TCAD_Interaction& interaction = Interaction();
  interaction.StartZoomWindow();
  interaction.ZoomWindowPoint({static_cast<double>(a.X), static_cast<double>(a.Y), 0.0});
  interaction.ZoomWindowPoint({static_cast<double>(b.X), static_cast<double>(b.Y), 0.0});
  return rect;
}

void TDachAnsicht::ZoomDachkanten() {
  TIntegerList ids;
  if (cad::TUniversalCADObject* dach = Document().Root().FindByName(kGruppeDachkonstruktion, false, false))
    if (dach->Children() != nullptr)
      for (std::int32_t i = 0; i < dach->Children()->Count(); ++i) {
        const cad::TUniversalCADObject* child = dach->Children()->At(i);
        if (child->Tag == views::kTagFirstPfette || child->Tag == views::kTagSparren) ids.Add(child->Id());
      }
  // The zoom object's mode stays idle: a zoom-window mode left behind would take the next click as a corner.
  Interaction().ZoomToObjects(ids, false);
}

void TDachAnsicht::RotateXPlus() { RotateCamera(0, 1.0); }
void TDachAnsicht::RotateXMinus() { RotateCamera(0, -1.0); }

// ---- show and hide ---------------------------------------------------------------------

void TDachAnsicht::ShowDachbereiche(bool visible) { ShowGroup(kGruppeDachbereiche, visible); }
void TDachAnsicht::ShowModulMassketten(bool visible) { ShowGroup(kGruppeModulMassketten, visible); }
void TDachAnsicht::ShowHakenList(bool visible) { ShowGroup(kGruppeHakenList, visible); }
void TDachAnsicht::ShowPavrockList(bool visible) { ShowGroup(kGruppePavrockList, visible); }
void TDachAnsicht::ShowHalterList(bool visible) { ShowGroup(kGruppeHalterList, visible); }
void TDachAnsicht::ShowRails(bool visible) { ShowGroup(kGruppeRails, visible); }
void TDachAnsicht::ShowXRails(bool visible) { ShowGroup(kGruppeXRails, visible); }

void TDachAnsicht::ShowPanels(bool visible) {
  cad::TCAD_View& view = View();
  view.BeginUpdate();
  if (cad::TUniversalCADObject* group = FindOrAddGroup(kGruppePanels)) {
    group->SetVisible(visible);
    // Hidden modules must not be picked by a click on the empty roof.
    group->Pickable = visible;
  }
  view.EndUpdate();
  ShowModulMassketten(visible);
}

}  // namespace planner::planning
