/*
 * Draws house geometry into a CAD document and steers the camera, mouse and Escape handling of the
 * viewer showing it. The document, view and interaction all belong to the host, and this class
 * keeps plain pointers to them for as long as it holds the host. Drawing needs an order of calls:
 * FindOrAddGroup picks a group, AddEntityGroup opens an entity group in it, and the Add and Draw
 * methods then write into the document's current entity group. Without one they draw nothing and
 * return null. House dimensions come in millimetres and are divided by ScaleFactor to give drawing
 * units; parameters named with Mm still expect millimetres, the other points are already in units.
 */
#include "planner/core/views/GebaeudeAnsicht.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cad/core/CADDocument.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADMText.h"
#include "cad/geom/CADUtilitiesGL.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/house/HausExtras.h"
#include "planner/core/views/GrafikDebug.h"
#include "planner/core/views/ViewGeometry.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "statics/model/HausParameterList.h"

namespace planner::views {

using cad::TPoint3D;

namespace {

constexpr std::int32_t kKeyEscape = 27;
// Largest distance at which two points or directions count as the same. It is compared in whatever
// unit the caller holds: drawing units in AddPolyline, millimetres in AddScaledPolyline.
constexpr double kSameTolerance = 1e-10;

}  // namespace

// ---- construction ---------------------------------------------------------------------

TGebaeudeAnsicht::TGebaeudeAnsicht(TUniversalObject* houseObject, std::unique_ptr<ViewHost> host,
                                   const cad::TGLMaterialLibrary* materialLibrary, bool /*unused*/)
    : HouseObject(houseObject),
      host_(std::move(host)),
      document_(&host_->Document()),
      view_(&host_->View()),
      interaction_(&host_->Interaction()),
      lightDebug_(std::make_unique<TGrafikDebugPresenter>()) {
  // The document, view and interaction pointers were read from host_ in the initialiser list, so
  // host_ must stay declared before them in the class. The closures set below capture this, which
  // is why the destructor has to take them off again.
  cad::TCAD_View& view = *view_;
  cad::TCAD_Document& doc = *document_;
  view.OnKeyDown = [this](std::int32_t key, std::int32_t shift) { OnKeyDown(key, shift); };
  // A pick only fires the selection callback; the views decide what to show.
  doc.Snap().ZoomToPicks = false;
  view.SetClientAreaColor(0xFFFFFF);
  SetPerspective(false);
  // Turns about different axes do not commute, so the order of these four calls sets the starting
  // view. Axis 0 is turned twice, before and after the other two; merging the 50 and the 5 would
  // give another picture.
  RotateCamera(0, 50);
  RotateCamera(2, -65);
  RotateCamera(1, -10);
  RotateCamera(0, 5);
  if (materialLibrary != nullptr) view.SetMaterialLibrary(materialLibrary);
  view.SetAntiAliasing(true);
  cad::TCADCamera& camera = view.Camera();
  camera.SetCameraStyle(cad::TGLCameraStyle::csPerspective);
  camera.SetFocalLength(100.0f);
  camera.SetSceneScale(1.0f);
  camera.SetDepthOfView(250.0f);
  doc.Snap().SetPickMode(1);
  doc.Snap().SetHighlightMode(cad::kHighlightPickedOnly);
  doc.OnMouseMove = [this](void* sender, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnViewMouseMove(sender, shift, x, y);
  };
  doc.OnMouseUp = [this](void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnViewMouseUp(sender, button, shift, x, y);
  };
  doc.Snap().PickLocks().Add(0);
  // After the viewer's "Zoom Original" has reset the camera, every view shows the plan.
  auto reset = view.OnZoomOriginalClick;
  // The viewer's former handler was copied before this assignment overwrites it, and the copy
  // lives on inside the new closure. It runs first, because its reset would undo the plan view if
  // it came second.
  view.OnZoomOriginalClick = [this, reset]() {
    if (reset) reset();
    SetDraufsicht(nullptr);
  };
  host_->SetHint("", false);
  ScaleFactor = 100;
  // The factor is taken from the house as it is now; nothing else in this code sets it again when
  // a dimension changes. A null house gives 100.
  ScaleFactor = ScaleFactorFor(HouseObject);
}

// Every callback is taken off before the host is released, since the closures point to this object
// and the host's view could still call them while it is torn down. The lights are cleared while
// document and view still exist. OnMouseDown and OnPick are reset too, although the constructor
// does not set them.
TGebaeudeAnsicht::~TGebaeudeAnsicht() {
  OnCancel1 = nullptr;
  OnCancel2 = nullptr;
  lightDebug_->ClearLights();
  document_->OnMouseMove = nullptr;
  document_->OnMouseDown = nullptr;
  document_->OnMouseUp = nullptr;
  document_->Snap().OnPick = nullptr;
  view_->OnKeyDown = nullptr;
  view_->OnZoomOriginalClick = nullptr;
  document_ = nullptr;
  host_.reset();
}

// ---- scale ------------------------------------------------------------------------------

std::int32_t TGebaeudeAnsicht::ScaleFactorFor(const TUniversalObject* house) {
  if (house == nullptr) return 100;
  // The largest dimension is made about 100 drawing units long, whatever the size of the house.
  // With 8000, 12000 and 20000 mm the factor is 200, and the longest side measures 100 units;
  // 12345 mm gives 123.45, cut to 123.
  const double largest = std::max({statics::GetGebaeudehoehe(house), statics::GetGebaeudebreite(house),
                                   statics::GetGebaeudelaenge(house)});
  const float scaled = static_cast<float>(largest / 100.0);
  // Below 100 mm the factor would be 0 and divide every coordinate.
  if (!(scaled >= 1.0f)) return 1;
  // 2147483520 is the largest float below 2^31. A greater value would not fit the 32-bit integer,
  // and the cast below would be undefined. NaN does not get this far: the negated comparison above
  // already turned it into 1.
  if (scaled >= 2147483520.0f) return 2147483520;
  return static_cast<std::int32_t>(std::trunc(scaled));
}

// Millimetres to drawing units. Each coordinate passes through TruncMm before the division, while
// UnscalePoint undoes the division alone, so a round trip need not return the exact input.
TPoint3D TGebaeudeAnsicht::ScalePoint(const TPoint3D& mm) const {
  return {TruncMm(mm.X) / ScaleFactor, TruncMm(mm.Y) / ScaleFactor, TruncMm(mm.Z) / ScaleFactor};
}

TPoint3D TGebaeudeAnsicht::UnscalePoint(const TPoint3D& units) const {
  return {units.X * ScaleFactor, units.Y * ScaleFactor, units.Z * ScaleFactor};
}

// ---- camera and viewer ---------------------------------------------------------------

void TGebaeudeAnsicht::RotateCamera(std::uint8_t axis, double angleDeg) {
  // The views' angles (+50 about axis 0 tilts the ridge away, the ground
  // towards the viewer) turn the other way round than the CAD view's
  // right-handed pitch, turn and roll: negated here, once for every view.
  view_->RotateCamera(axis, -angleDeg);
}

// Switches between perspective and orthogonal projection. An unchanged value returns at once, so a
// repeated call does not throw away the user's zoom.
void TGebaeudeAnsicht::SetPerspective(bool on) {
  if (on == perspective_) return;
  perspective_ = on;
  cad::TCADCamera& camera = view_->Camera();
  if (on) {
    camera.SetCameraStyle(cad::TGLCameraStyle::csPerspective);
    interaction_->ZoomAll();
  } else {
    // The style is set before ZoomAll so that the fit is made for the new projection. The
    // orthogonal view then goes one zoom step closer than the perspective one.
    camera.SetCameraStyle(cad::TGLCameraStyle::csOrthogonal);
    interaction_->ZoomAll();
    interaction_->ZoomIn();
  }
}

// Looks at the plan from above. The view is reset first so that the 90 degrees count from the
// reset position instead of adding to the present one; RotateCamera passes them on as -90.
void TGebaeudeAnsicht::SetDraufsicht(void* /*sender*/) {
  view_->ResetView();
  RotateCamera(0, 90);
}

void TGebaeudeAnsicht::AdjustViewerSize() { host_->AdjustViewerSize(); }

// Finds the point of the roof plane under a screen pixel by sending a ray through the pixel and
// cutting it with the plane of three roof corners. The result is in drawing units, not
// millimetres. The plane has no edges here, so a pixel beside the roof can also give a point. No
// house, an unlisted roof form, too few corners, a degenerate plane or a ray that misses gives
// nullopt.
std::optional<TPoint3D> TGebaeudeAnsicht::ScreenToDachPoint(double x, double y) {
  if (HouseObject == nullptr) return std::nullopt;
  // The indices a, b and c pick three corners of one roof face, and onPlane names the one used as
  // the plane's reference point. Which corners share a face depends on the roof form.
  int a = 0, b = 0, c = 0, onPlane = 0;
  switch (statics::GetDachform(HouseObject)) {
    case 1: case 3: case 4: a = 0; b = 1; c = 2; onPlane = 1; break;
    case 2: a = 2; b = 3; c = 4; onPlane = 3; break;
    case 5: a = 4; b = 0; c = 3; onPlane = 0; break;
    default: return std::nullopt;
  }
  // One copy of the view matrix serves both ways: it takes the corners to where the ray is, and
  // its inverse brings the hit back. Reading the matrix twice could mix two camera positions.
  const cad::TCADMatrix matrix = view_->GetViewMatrix();
  cad::TPoint3DList corners;
  statics::GetDachEckpunkte(HouseObject, corners);
  // The highest index chosen above is 4, so five corners are needed whatever the roof form.
  if (corners.Count() < 5) return std::nullopt;
  auto corner = [&](int i) {
    TPoint3D p;
    corners.GetPoint(i, p);
    return cad::MatrixTransformPoint(matrix, ScalePoint(p));
  };
  const TPoint3D pa = corner(a), pb = corner(b), pc = corner(c), origin = corner(onPlane);
  const TPoint3D cross = cad::CrossProduct(cad::SubPoint3D(pb, pa), cad::SubPoint3D(pc, pb));
  const double length = cad::VectorLength(cross);
  // Corners in one line or on one spot have a zero cross product and span no plane. The negated
  // comparison rejects NaN as well.
  if (!(length > 0.0) || !std::isfinite(length)) return std::nullopt;
  const TPoint3D normal = cad::ScalePoint3D(cross, 1.0 / length);

  cad::TGLSceneBuffer& buffer = view_->Buffer();
  const float wx = static_cast<float>(x);
  // The mouse counts y from the top edge, the scene buffer from the bottom. In a buffer 600 high,
  // y = 100 becomes 500.
  const float wy = static_cast<float>(buffer.Height() - y);
  // Depth 0 is the point under the pixel on the near plane, depth 1 the one on the far plane.
  // Their difference gives the direction of the ray.
  const cad::TAffineVector nearW = buffer.ScreenToWorld(cad::TAffineVector{wx, wy, 0.0f});
  const cad::TAffineVector farW = buffer.ScreenToWorld(cad::TAffineVector{wx, wy, 1.0f});
  const TPoint3D from{nearW.X, nearW.Y, nearW.Z};
  const TPoint3D dir = cad::SubPoint3D(TPoint3D{farW.X, farW.Y, farW.Z}, from);
  const double denominator = cad::DotProduct(normal, dir);
  // A ray along the roof plane meets it nowhere (or everywhere).
  if (!(std::fabs(denominator) > 1e-12)) return std::nullopt;
  // The direction is not normalised, so t = 0 is the near plane and t = 1 the far plane. Negative
  // values lie behind the near plane and are refused. The sign of the normal does not matter, as
  // it stands in both numerator and denominator.
  const double t = cad::DotProduct(normal, cad::SubPoint3D(origin, from)) / denominator;
  if (!std::isfinite(t) || t < 0.0) return std::nullopt;
  const TPoint3D hit = cad::AddPoint3D(from, cad::ScalePoint3D(dir, t));
  cad::TCADMatrix inverse = matrix;
  if (!cad::InvertMatrixInPlace(inverse)) return std::nullopt;
  const TPoint3D result = cad::MatrixTransformPoint(inverse, hit);
  if (!std::isfinite(result.X) || !std::isfinite(result.Y) || !std::isfinite(result.Z)) return std::nullopt;
  return result;
}

void TGebaeudeAnsicht::ShowLightDebugForm() {
  view_->BeginUpdate();
  lightDebug_->Show();
  host_->ShowLightTestForm(*lightDebug_);
  view_->EndUpdate();
}

// Escape cancels whatever is running. Both operations are asked in turn, and Busy2 is read only
// after the first handler has returned, so that handler can still change it.
void TGebaeudeAnsicht::OnKeyDown(std::int32_t key, std::int32_t /*shift*/) {
  if (key != kKeyEscape) return;
  if (Busy1 && OnCancel1) OnCancel1(nullptr);
  if (Busy2 && OnCancel2) OnCancel2(nullptr);
}

void TGebaeudeAnsicht::OnViewMouseUp(void* /*sender*/, std::int32_t button, std::int32_t /*shift*/,
                                     std::int32_t /*x*/, std::int32_t /*y*/) {
  // The rubber band that ShowHoverHint switched on ends with the release of a button. That release
  // is used up here: the rotate button is left alone even while Busy2 is set.
  if (view_->RubberBand()) {
    view_->SetRubberBand(false);
    if (button == static_cast<std::int32_t>(cad::TMouseButton::Middle)) {
      view_->SetCursor(cad::TViewCursor::Default);
      Busy1 = false;
    }
  } else if (Busy2) {
    // Back to rotate mode: the rotation button down and clicked.
    view_->SetButtonDown(cad::kRotateButton, true);
    view_->ButtonClicked(cad::kRotateButton, true);
  }
}

void TGebaeudeAnsicht::OnViewMouseMove(void*, std::int32_t, std::int32_t, std::int32_t) {}

// ---- named groups --------------------------------------------------------------------

cad::TUniversalCADObject* TGebaeudeAnsicht::FindOrAddGroup(const std::string& name) {
  cad::TCAD_Document& doc = *document_;
  // A group found by name also becomes the document's current group, which is where AddEntityGroup
  // adds to. Callers rely on this side effect as much as on the returned pointer.
  if (cad::TUniversalCADObject* group = doc.Root().FindByName(name, false, false)) {
    doc.SetCurrentGroup(group);
    return group;
  }
  cad::TUniversalCADObject* model = doc.CurrentModel();
  if (model == nullptr || model->Children() == nullptr) return nullptr;
  return model->Children()->AddGroup(name);
}

void TGebaeudeAnsicht::ClearGroup(cad::TUniversalCADObject* group) {
  if (group == nullptr || group->Children() == nullptr) return;
  // If the current entity group is a direct child of this group, it is deselected before the
  // children go. Otherwise CurrentEntities would keep handing out a group that has just been
  // cleared away.
  cad::TUniversalCADObject* current = document_->CurrentEntityGroup();
  if (current != nullptr && current->Owner() == group->Children()) document_->SetCurrentEntityGroup(nullptr);
  group->Children()->Clear();
}

// Adds an entity group to the document's current group, so FindOrAddGroup comes first. Returns
// null when there is no current group or it cannot hold children.
cad::TUniversalCADObject* TGebaeudeAnsicht::AddEntityGroup(const std::string& name, std::int32_t tag,
                                                           bool pickable) {
  cad::TUniversalCADObject* group = document_->CurrentGroup();
  if (group == nullptr || group->Children() == nullptr) return nullptr;
  cad::TUniversalCADObject* entityGroup = group->Children()->AddEntityGroup(name);
  if (entityGroup != nullptr) {
    entityGroup->Tag = tag;
    entityGroup->Pickable = pickable;
  }
  return entityGroup;
}

// Goes through FindOrAddGroup, so a missing group is created and an existing one becomes current.
// ShowTaggedGroup only looks groups up and changes neither.
void TGebaeudeAnsicht::ShowGroup(const std::string& name, bool visible) {
  view_->BeginUpdate();
  if (cad::TUniversalCADObject* group = FindOrAddGroup(name)) group->SetVisible(visible);
  view_->EndUpdate();
}

void TGebaeudeAnsicht::ShowTaggedGroup(std::initializer_list<std::int32_t> tags, const std::string& name,
                                       bool visible) {
  view_->BeginUpdate();
  // BeginUpdate and EndUpdate must stay paired: an exception leaving without the second call would
  // keep the view in its update state.
  try {
    cad::TUniversalCADList& root = document_->Root();
    for (std::int32_t tag : tags)
      if (cad::TUniversalCADObject* node = root.FindByTag(tag, false)) node->SetVisible(visible);
    if (cad::TUniversalCADObject* group = root.FindByName(name, false, false)) group->SetVisible(visible);
  } catch (...) {
    view_->EndUpdate();
    throw;
  }
  view_->EndUpdate();
}

void TGebaeudeAnsicht::ResetDocument() {
  // The cache holds plain pointers to materials, so it is emptied before the reset; afterwards the
  // first use of each texture binds it by name again.
  textures_.clear();
  lightDebug_->ClearLights();
  document_->Reset(true);
}

// ---- basic drawing operations -------------------------------------------------------

cad::TCAD_EntityList* TGebaeudeAnsicht::CurrentEntities() {
  cad::TUniversalCADObject* group = document_->CurrentEntityGroup();
  return group != nullptr ? group->Entities() : nullptr;
}

// Binds a texture by name and remembers its material, so later entities with the same name skip
// the lookup and the emission setup. The cache is valid for one material library and is emptied as
// soon as the view has another.
void TGebaeudeAnsicht::SetEntityTexture(cad::TCAD_Entity& entity, const std::string& name) {
  cad::TGLMaterialLibrary* library = view_->MaterialLibrary();
  if (library != textureLibrary_) {
    textures_.clear();
    textureLibrary_ = library;
  }
  const auto known = std::find_if(textures_.begin(), textures_.end(), [&name](const auto& t) { return t.first == name; });
  if (known != textures_.end()) {
    // Bound and lit as the first entity of this texture was.
    entity.SetTexture(name, known->second);
    return;
  }
  entity.SetTexture(name);
  cad::TGLLibMaterial* material = entity.TextureMaterial();
  if (library != nullptr) textures_.emplace_back(name, material);
  if (material == nullptr) return;
  // A picture material starts without emission, so it would show only where
  // the spot light falls; the colour faces beside it are self-lit.
  cad::TGLZorColor& emission = material->Front().Emission();
  const cad::TVector4f e = emission.Vector();
  // Only a black emission is replaced, and the alpha is kept: (0, 0, 0, 1) becomes (1, 1, 1, 1). A
  // material that already emits some colour stays as it is.
  if (e.X == 0.0f && e.Y == 0.0f && e.Z == 0.0f) emission.Initialize({1.0f, 1.0f, 1.0f, e.W});
}

cad::TLine_* TGebaeudeAnsicht::AddLine(std::int16_t color, const TPoint3D& p1, const TPoint3D& p2, int) {
  cad::TCAD_EntityList* list = CurrentEntities();
  if (list == nullptr) return nullptr;
  // The colour is not an argument of the list's add call; it travels through the document's
  // CurrentColor. It must therefore be set before the entity is added, here and in the other
  // drawing operations.
  document_->CurrentColor = color;
  return list->AddLine(1, false, 1.0, cad::ZAxis3D, 0.0, p1, p2);
}

// Draws a flat polyline from points in drawing units. The height of the first point becomes the
// elevation of the whole line and the Z of the others is dropped, so the points should lie at one
// height.
cad::TLWPolyline_* TGebaeudeAnsicht::AddPolyline(std::int16_t color, const cad::TPoint3DList& points) {
  cad::TCAD_EntityList* list = CurrentEntities();
  if (list == nullptr) return nullptr;
  cad::TPointList vertices;
  double elevation = 0.0;
  for (std::int32_t i = 0; i < points.Count(); ++i) {
    TPoint3D p = points.Items()[i];
    if (i == 0) elevation = p.Z;
    p.Z = 0.0;
    vertices.push_back(p);
  }
  // Closed when the last point repeats the first. The repeated point stays in the list: four
  // corners plus the first again give five vertices and the closed flag. A single point is not
  // closed, although it equals itself.
  const bool closed = points.Count() > 1 &&
                      cad::SamePoint3D(points.Items()[0], points.Items()[points.Count() - 1], kSameTolerance);
  document_->CurrentColor = color;
  return list->AddLWPolyline(1, false, 1.0, cad::ZAxis3D, 0.0, vertices, {},
                             closed ? static_cast<std::uint8_t>(cad::kPolylineClosed) : 0, elevation, 1.0);
}

// Like AddPolyline, but points and thickness come in millimetres and are divided by ScaleFactor,
// without TruncMm. The points are not turned into the extrusion's object coordinates here, so they
// must already be given in them.
cad::TLWPolyline_* TGebaeudeAnsicht::AddScaledPolyline(const TPoint3D& extrusion, std::int16_t color,
                                                       const cad::TPoint3DList& pointsMm, double thicknessMm) {
  cad::TCAD_EntityList* list = CurrentEntities();
  if (list == nullptr) return nullptr;
  const double s = ScaleFactor;
  cad::TPointList vertices;
  double elevation = 0.0;
  for (std::int32_t i = 0; i < pointsMm.Count(); ++i) {
    const TPoint3D p = pointsMm.Items()[i];
    if (i == 0) elevation = p.Z / s;
    vertices.push_back({p.X / s, p.Y / s, 0.0});
  }
  const bool closed = pointsMm.Count() > 1 &&
                      cad::SamePoint3D(pointsMm.Items()[0], pointsMm.Items()[pointsMm.Count() - 1], kSameTolerance);
  document_->CurrentColor = color;
  return list->AddLWPolyline(1, false, 1.0, extrusion, thicknessMm / s, vertices, {},
                             closed ? static_cast<std::uint8_t>(cad::kPolylineClosed) : 0, elevation, 1.0);
}

cad::TSolid_* TGebaeudeAnsicht::AddSolid(std::int16_t color, const TPoint3D& c1, const TPoint3D& c2,
                                         const TPoint3D& c3, const TPoint3D& c4, const TPoint3D& extrusion,
                                         double thickness) {
  cad::TCAD_EntityList* list = CurrentEntities();
  if (list == nullptr) return nullptr;
  document_->CurrentColor = color;
  return list->AddSolid(1, false, 1.0, c1, c2, c3, c4, extrusion, thickness);
}

cad::TMText_* TGebaeudeAnsicht::AddText(std::int16_t color, const TPoint3D& point, const std::string& text,
                                        double height, double angle, std::uint8_t attachment,
                                        const TPoint3D& normal) {
  cad::TCAD_EntityList* list = CurrentEntities();
  if (list == nullptr || text.empty()) return nullptr;
  document_->CurrentColor = color;
  cad::TMText_* mtext = list->AddMText(1, false, 1.0, normal, 0.0, angle, point, point, kTextFormatPrefix + text, "",
                                       height, 1.0, 1000.0, 0.0, 1.0, 0.0, attachment, 0, 0);
  // Without the depth test the text stays readable when a face lies in front of it.
  if (mtext != nullptr) SetDepthTest(*mtext, false);
  return mtext;
}

// Draws a filled face through three or more points that lie in one plane, given in drawing units.
// The order of the first three sets the normal: (0,0,0), (1,0,0), (1,1,0) gives (0,0,1), the
// reverse order (0,0,-1). The caller's list is overwritten with object coordinates, so it must not
// be used as world points afterwards.
cad::TLWPolyline_* TGebaeudeAnsicht::DrawFlaeche(cad::TPoint3DList& points, std::int16_t color, bool outline,
                                                 std::int16_t outlineColor, const std::string& texture,
                                                 double thickness) {
  const std::int32_t n = points.Count();
  if (n < 3) return nullptr;
  const TPoint3D* p = points.Items();
  const TPoint3D cross = cad::CrossProduct(cad::SubPoint3D(p[1], p[0]), cad::SubPoint3D(p[2], p[1]));
  const double length = cad::VectorLength(cross);
  // Three points in a line span no plane: no face rather than a face of NaNs.
  if (!(length > 1e-12) || !std::isfinite(length)) return nullptr;
  const TPoint3D normal = cad::ScalePoint3D(cross, 1.0 / length);
  if (outline) {
    // One millimetre in drawing units along the normal, which keeps the outline from sinking into
    // the face. The outline has to be drawn before the loop below replaces the points it reads.
    const TPoint3D lift = cad::ScalePoint3D(normal, 1.0 / ScaleFactor);
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t j = i + 1 < n ? i + 1 : 0;
      if (cad::TLine_* line = AddLine(outlineColor, cad::AddPoint3D(p[i], lift), cad::AddPoint3D(p[j], lift)))
        line->SetThickness(1.0);
    }
  }
  double elevation = 0.0;
  cad::TPointList vertices(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    // In the object coordinates of the normal, points of the face share one Z. The first point's Z
    // becomes the elevation and the vertices keep only X and Y.
    TPoint3D q = ToObjectCoordinates(normal, points.Items()[i]);
    if (i == 0) elevation = q.Z;
    q.Z = 0.0;
    points.SetPoint(i, q);
    vertices[static_cast<std::size_t>(i)] = q;
  }
  cad::TLWPolyline_* face = AddPrismaFace(color, vertices, elevation, normal, thickness);
  if (face != nullptr && !texture.empty()) SetEntityTexture(*face, texture);
  return face;
}

// Adds the closed face itself. The vertices must already be in the object coordinates of the
// normal, with their common Z passed as the elevation, as DrawFlaeche prepares them.
cad::TLWPolyline_* TGebaeudeAnsicht::AddPrismaFace(std::int16_t color, const cad::TPointList& vertices,
                                                   double elevation, const TPoint3D& normal, double thickness) {
  cad::TCAD_EntityList* list = CurrentEntities();
  if (list == nullptr) return nullptr;
  // Made with its final values at once: each later change would tell the
  // entity, its list and the document again. The extrusion is stored as
  // setting it would: normalised, or the Z axis where it is that within 1e-10.
  const TPoint3D extrusion =
      cad::SamePoint3D(normal, cad::ZAxis3D, 1e-10) ? cad::ZAxis3D : cad::NormalizeVector(normal);
  document_->CurrentColor = color;
  cad::TLWPolyline_* face = list->AddLWPolyline(1, false, 1.0, extrusion, thickness, vertices, {},
                                                static_cast<std::uint8_t>(cad::kPolylineClosed), elevation, 1.0);
  if (face != nullptr) face->SetFlags(kFlagsPrisma);
  return face;
}

// Builds a slab over the outline: one wall for each edge in the colour after the given one, then
// bottom and top in the given colour. The slab rises straight up by the roof thickness, not along
// the slope. Each face gets its own list because DrawFlaeche overwrites what it is given.
void TGebaeudeAnsicht::DrawPrisma(const cad::TPoint3DList& outline, std::int16_t color) {
  const std::int32_t n = outline.Count();
  if (n < 3) return;
  const TPoint3D up{0.0, 0.0, GetDachdicke(HouseObject) / ScaleFactor};
  const auto colorAbove = static_cast<std::int16_t>(color + 1);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t j = i + 1 < n ? i + 1 : 0;
    const TPoint3D pi = outline.Items()[i], pj = outline.Items()[j];
    cad::TPoint3DList side;
    side.Add(pi);
    side.Add(pj);
    side.Add(cad::AddPoint3D(pj, up));
    side.Add(cad::AddPoint3D(pi, up));
    DrawFlaeche(side, colorAbove, false, 0, "", 0.0);
  }
  TPoint3D corners[4];
  // A triangle repeats its last corner: with n = 3 the indices are 0, 1, 2, 2. The double corner
  // does not disturb DrawFlaeche, which takes the normal from the first three points.
  for (std::int32_t i = 0; i < 4; ++i) corners[i] = outline.Items()[std::min(i, n - 1)];
  cad::TPoint3DList bottom, top;
  for (const TPoint3D& c : corners) {
    bottom.Add(c);
    top.Add(cad::AddPoint3D(c, up));
  }
  DrawFlaeche(bottom, color, false, 0, "", 0.0);
  DrawFlaeche(top, color, false, 0, "", 0.0);
}

// Draws a rectangle that hangs from the insertion point: its width is centred on the point and its
// length runs towards -Y. The turn happens in the plane of the normal and in millimetres; the
// corners are scaled last.
cad::TSolid_* TGebaeudeAnsicht::DrawRotatedRect(const TPoint3D& insertMm, const TPoint3D& normal, double widthMm,
                                                double lengthMm, double thicknessMm, double angle) {
  const double w = widthMm / 2.0;
  const TPoint3D local[4] = {{-w, 0, 0}, {-w, -lengthMm, 0}, {w, -lengthMm, 0}, {w, 0, 0}};
  const double rad = angle * std::numbers::pi / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  const TPoint3D insert = ToObjectCoordinates(normal, insertMm);
  TPoint3D corners[4];
  for (int i = 0; i < 4; ++i) {
    // A positive angle turns clockwise as seen against the normal. At 90 degrees the corner (-50,
    // -1000) goes to (-1000, 50), so the length then runs towards -X.
    const TPoint3D turned{local[i].X * c + local[i].Y * s, -local[i].X * s + local[i].Y * c, local[i].Z};
    corners[i] = ScalePoint(cad::AddPoint3D(turned, insert));
  }
  return AddSolid(kFarbeHolz, corners[0], corners[1], corners[2], corners[3], normal, thicknessMm / ScaleFactor);
}

// Numbers get the decimal separator of the current locale, strings are taken as they are. Other
// types give an empty text, and AddMasskette then leaves the value out but still draws the lines.
std::string TGebaeudeAnsicht::MassketteWertText(const platform::Variant& value, const std::string& unitText) {
  switch (value.Type()) {
    case platform::VariantType::Double:
    case platform::VariantType::Currency:
      return platform::FloatToStrFixed(value.AsDouble(), platform::CurrentLocale().decimalSeparator, 4, 2) + " " +
             unitText;
    case platform::VariantType::String:
      return value.AsString() + " " + unitText;
    default:
      return {};
  }
}

// Draws a dimension chain for the distance from p1 to p2: a line shifted by offset along
// offsetDir, the value and further text lines beside it, and strokes back to the measured points.
// textPosition returns the place of the value text in the object coordinates of textNormal, and is
// set even when the chain is left out.
void TGebaeudeAnsicht::AddMasskette(const TPoint3D& p1, const TPoint3D& p2, const platform::Variant& value,
                                    const TPoint3D& offsetDir, const TPoint3D& alongDir,
                                    const TPoint3D& textNormal, std::uint8_t attachment, double offset,
                                    double textHeight, int, int, const std::string& unitText,
                                    const std::vector<std::string>* extraLines, TPoint3D& textPosition) {
  textHeight = std::max(textHeight, MindestTexthoehe);
  // A chain that would read "0,00" measures nothing: it is left out.
  if (value.Type() == platform::VariantType::Double && std::fabs(value.AsDouble()) < 0.005) {
    textPosition = ToObjectCoordinates(textNormal, cad::MidPoint3D(p1, p2));
    return;
  }
  TPoint3D e = cad::AddPoint3D(p1, cad::ScalePoint3D(offsetDir, offset));
  TPoint3D f = cad::AddPoint3D(p2, cad::ScalePoint3D(offsetDir, offset));
  // A chain offset towards +Y stays straight when its points differ in Y.
  if (cad::SamePoint3D(offsetDir, cad::Point3D(0, 1, 0), kSameTolerance)) e.Y = f.Y = std::max(e.Y, f.Y);
  const TPoint3D mid = cad::AddPoint3D(cad::MidPoint3D(e, f), cad::ScalePoint3D(offsetDir, 2.0));
  TPoint3D t = ToObjectCoordinates(textNormal, mid);
  // Taken before the extra lines move t, so the caller gets the place of the value. With a text
  // height of 2, attachment 6 puts two extra lines at Y - 3 and Y - 6, attachment 8 at Y + 2 and Y
  // + 4.
  textPosition = t;
  const std::string text = MassketteWertText(value, unitText);
  GezeichneteKette kette{{}, e, f, offsetDir};
  if (!text.empty())
    kette.texte.push_back(AddText(kFarbeVordergrund, t, text, textHeight, 0.0, attachment, textNormal));
  if (extraLines != nullptr) {
    for (const std::string& line : *extraLines) {
      if (attachment == 6)
        t.Y -= 1.5 * textHeight;
      else if (attachment == 8)
        t.Y += textHeight;
      kette.texte.push_back(AddText(kFarbeVordergrund, t, line, textHeight, 0.0, attachment, textNormal));
    }
  }
  // AddText returns null for an empty line or without an entity group. Those entries are removed
  // so that the log holds only texts that were drawn, and a chain with none is not logged.
  std::erase(kette.texte, nullptr);
  if (KettenProtokoll != nullptr && !kette.texte.empty()) KettenProtokoll->push_back(std::move(kette));
  // The lines go into "<name>_", so that a view highlights a chain by both names.
  const cad::TUniversalCADObject* current = document_->CurrentEntityGroup();
  const std::string name = (current != nullptr ? current->Name : std::string()) + "_";
  if (AddEntityGroup(name, 0, false) == nullptr) return;
  const TPoint3D o2 = cad::ScalePoint3D(offsetDir, 2.0);
  // The sign changes between e and f, so the two short strokes along alongDir mirror each other at
  // the ends of the chain.
  const TPoint3D a2 = cad::ScalePoint3D(alongDir, 2.0);
  const std::pair<TPoint3D, TPoint3D> lines[] = {
      {e, f},
      {e, cad::AddPoint3D(e, o2)},
      {f, cad::AddPoint3D(f, o2)},
      {e, cad::AddPoint3D(e, a2)},
      {f, cad::SubPoint3D(f, a2)},
      {e, p1},
      {f, p2},
  };
  for (const auto& [from, to] : lines)
    if (cad::TLine_* line = AddLine(kFarbeVordergrund, from, to)) SetDepthTest(*line, false);
}

// Answers a mouse move. While the right button is held it starts the rubber band once, and
// hintHere is not asked; OnViewMouseUp ends the band. Otherwise hintHere decides: true shows its
// text with the hand cursor, false clears the hint and restores the default cursor.
void TGebaeudeAnsicht::ShowHoverHint(std::int32_t shift, const std::function<bool(std::string& hint)>& hintHere) {
  cad::TCAD_View& view = View();
  if (shift & cad::kShiftRight) {
    if (!view.RubberBand()) {
      Host().FocusForm();
      view.SetRubberBand(true);
      view.SetCursor(cad::TViewCursor::SizeAll);
    }
    return;
  }
  std::string hint;
  if (!hintHere(hint)) {
    Host().SetHint("", false);
    view.SetCursor(cad::TViewCursor::Default);
    return;
  }
  Host().SetHint(hint, true);
  view.SetCursor(cad::TViewCursor::HandPoint);
}

}  // namespace planner::views
