// PV modules, rails, cross rails and holders on the roof face: fixed profiles
// in mm, turned into the plane of the face (u along the eave, v up the slope,
// n the outward normal) and scaled to drawing units.

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "cad/core/CADCircle.h"
#include "cad/core/CADDocument.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADLWPolyline.h"
#include "planner/core/views/GebaeudeAnsicht.h"
#include "planner/core/views/ViewGeometry.h"
#include "statics/model/HausParameterList.h"

namespace planner::views {

using cad::TPoint3D;

namespace {

struct FaceFrame {
  TPoint3D u, v, n;
};

// Builds the frame from the pitch alone. The three vectors have unit length and are perpendicular,
// with u x v = n. At 30 degrees v is (0, 0.866, 0.5) and n is (0, -0.5, 0.866), so the face rises
// toward +Y.
FaceFrame FrameOf(double pitchDegrees) {
  const double a = pitchDegrees * std::numbers::pi / 180.0;
  return {{1, 0, 0}, {0, std::cos(a), std::sin(a)}, {0, -std::sin(a), std::cos(a)}};
}

TPoint3D Along(const TPoint3D& p, const TPoint3D& dir, double length) {
  return cad::AddPoint3D(p, cad::ScalePoint3D(dir, length));
}

// Middle holder and end holders 0 and 1: (u, n) offsets in mm.
const std::vector<std::pair<double, double>> kMittelhalter = {{-9, 0},  {9, 0},   {9, 9},   {27, 9},
                                                              {27, 18}, {-27, 18}, {-27, 9}, {-9, 9}};
// The points run round the outline in order and must start with the stem bottom, (-9, 0) to (9,
// 0), because DrawClampProfile treats that edge separately. The arm of this one points to +u,
// between n = 9 and n = 18.
const std::vector<std::pair<double, double>> kEndhalter0 = {{-9, 0}, {9, 0}, {9, 9}, {27, 9}, {27, 18}, {-9, 18}};
const std::vector<std::pair<double, double>> kEndhalter1 = {{-9, 0}, {9, 0}, {9, 18}, {-27, 18}, {-27, 9}, {-9, 9}};

}  // namespace

void TGebaeudeAnsicht::DrawModulFace(const TPoint3D& cornerMm, const TPoint3D& normal, double a, double b,
                                     const char* texture) {
  // The corner goes into the object coordinates of the normal first, so that dx and dy below run
  // within the module's plane and dz runs along its normal.
  const TPoint3D o = ToObjectCoordinates(normal, cornerMm);
  auto at = [&](double dx, double dy, double dz) { return ScalePoint(cad::AddPoint3D(o, {dx, dy, dz})); };
  // The visible face is inset 40 mm on each side and raised 45 mm. With a = 1000 and b = 1600 it
  // spans x 40 to 1560 and y -40 to -960. The texture is set only if a solid came back.
  if (cad::TSolid_* face = AddSolid(kFarbeModul, at(40, -40, 45), at(40, -a + 40, 45), at(b - 40, -a + 40, 45),
                                    at(b - 40, -40, 45), normal, 0.0))
    SetEntityTexture(*face, texture);
}

void TGebaeudeAnsicht::DrawModul(const TPoint3D& cornerMm, const TPoint3D& normal, double a, double b) {
  DrawModulFace(cornerMm, normal, a, b, "TexModul");
  const TPoint3D o = ToObjectCoordinates(normal, cornerMm);
  auto at = [&](double dx, double dy) { return ScalePoint(cad::AddPoint3D(o, {dx, dy, 0})); };
  // The frame is a full-size solid at height 0. The textured face lies 45 mm above it and leaves a
  // 40 mm border of it visible.
  AddSolid(kFarbeModulrahmen, at(0, 0), at(0, -a), at(b, -a), at(b, 0), normal, 0.0);
}

void TGebaeudeAnsicht::DrawModulTransparent(const TPoint3D& cornerMm, const TPoint3D& normal, double a, double b) {
  DrawModulFace(cornerMm, normal, a, b, "TexModulTransparent");
}

// Draws a rail as an angle of two 30 mm wide faces that share the edge p1-p2: one lies in the roof
// plane, the other goes from that edge into the roof. Both ends are in mm, and the width is scaled
// separately to match.
void TGebaeudeAnsicht::DrawRailProfile(const TPoint3D& startMm, const TPoint3D& endMm, std::int16_t color) {
  const FaceFrame f = FrameOf(statics::GetTraufwinkel(HouseObject));
  const TPoint3D s = ScalePoint(startMm), e = ScalePoint(endMm);
  const double w = 30.0 / ScaleFactor;
  const TPoint3D into{0, f.v.Z, -f.v.Y};  // (0, sin, -cos): into the roof
  TPoint3D p1, p2, p3, p4;
  // A difference in Y of up to 1 mm still counts as a rail along the eave. Such a rail is widened
  // down the slope, any other one toward -X.
  if (std::fabs(endMm.Y - startMm.Y) <= 1.0) {
    // Along the eave: the top face reaches 30 mm down the slope.
    p1 = Along(s, f.v, -w);
    // Y and Z come from the start point, so a small offset at the end point cannot twist the face.
    p2 = {e.X, p1.Y, p1.Z};
    p3 = Along(p1, into, w);
    p4 = {p2.X, p3.Y, p3.Z};
  } else {
    p1 = cad::SubPoint3D(s, {w, 0, 0});
    p2 = cad::SubPoint3D(e, {w, 0, 0});
    p3 = Along(p1, into, w);
    p4 = Along(p2, into, w);
  }
  cad::TPoint3DList top, web;
  // Both lists go round the outline (start, start edge, end edge, end). Swapping the last two
  // points would make the face cross itself.
  for (const TPoint3D& p : {s, p1, p2, e}) top.Add(p);
  for (const TPoint3D& p : {p1, p3, p4, p2}) web.Add(p);
  DrawFlaeche(top, color, false, 0, "", 0.0);
  DrawFlaeche(web, color, false, 0, "", 0.0);
}

void TGebaeudeAnsicht::DrawRail(const TPoint3D& startMm, const TPoint3D& endMm, double) {
  DrawRailProfile(startMm, endMm, kFarbeSchiene);
}

void TGebaeudeAnsicht::DrawXRail(const TPoint3D& startMm, const TPoint3D& endMm, double) {
  DrawRailProfile(startMm, endMm, kFarbeQuerschiene);
}

void TGebaeudeAnsicht::DrawBolt(const TPoint3D& centreMm, double heightMm) {
  cad::TCAD_EntityList* list = CurrentEntities();
  if (list == nullptr) return;
  const FaceFrame f = FrameOf(statics::GetTraufwinkel(HouseObject));
  const double s = ScaleFactor;
  // The circle is given in the object coordinates of its own normal, so the centre has to be
  // converted with the same f.n that is passed to AddCircle.
  const TPoint3D centre = ToObjectCoordinates(f.n, ScalePoint(centreMm));
  Document().CurrentColor = kFarbeHalter;
  list->AddCircle(1, false, 1.0, f.n, heightMm / s, 0.0, centre, 4.0 / s);
}

// Draws a bolt of height a - boltDown from the point and puts the clamp on its upper end. The
// profile is extruded 54 mm along v, from -27 to 27. Its points must go round the outline, with
// the stem bottom as the first edge.
void TGebaeudeAnsicht::DrawClampProfile(const TPoint3D& pointMm, double a, double boltDown,
                                        const std::vector<std::pair<double, double>>& profile) {
  const double h = a - boltDown;
  DrawBolt(pointMm, h);
  const FaceFrame f = FrameOf(statics::GetTraufwinkel(HouseObject));
  const double s = ScaleFactor;
  // Origin of the clamp: the bolt's upper end. The offsets passed to at are mm from here and are
  // scaled only after they have been summed.
  const TPoint3D t = Along(ScalePoint(pointMm), f.n, h / s);
  auto at = [&](double du, double dn, double dv) {
    return cad::AddPoint3D(t, cad::ScalePoint3D(
                                  cad::AddPoint3D(cad::AddPoint3D(cad::ScalePoint3D(f.u, du), cad::ScalePoint3D(f.n, dn)),
                                                  cad::ScalePoint3D(f.v, dv)),
                                  1.0 / s));
  };
  auto face = [&](std::initializer_list<TPoint3D> points) {
    cad::TPoint3DList list;
    for (const TPoint3D& p : points) list.Add(p);
    DrawFlaeche(list, kFarbeHalter, false, 0, "", 0.0);
  };
  face({at(-9, 0, -27), at(9, 0, -27), at(9, 0, 27), at(-9, 0, 27)});
  for (double v : {-27.0, 27.0}) {
    cad::TPoint3DList list;
    for (const auto& [du, dn] : profile) list.Add(at(du, dn, v));
    DrawFlaeche(list, kFarbeHalter, false, 0, "", 0.0);
  }
  // One side face per profile edge; the first edge is the stem bottom, drawn above.
  const std::size_t n = profile.size();
  // The modulo joins the last point to the first and closes the outline. The eight points of
  // kMittelhalter give seven side faces here, besides the bottom and the two ends.
  for (std::size_t i = 1; i < n; ++i) {
    const auto& [ui, ni] = profile[i];
    const auto& [uj, nj] = profile[(i + 1) % n];
    face({at(ui, ni, -27), at(uj, nj, -27), at(uj, nj, 27), at(ui, ni, 27)});
  }
}

void TGebaeudeAnsicht::DrawHalter(const TPoint3D& pointMm, double a, double) {
  // With 9 mm taken off, the underside of the arms, at n = 9 in the profile, lies exactly at
  // height a. For a = 50 the bolt is 41 mm high and the arms reach from 50 to 59.
  DrawClampProfile(pointMm, a, 9.0, kMittelhalter);
}

void TGebaeudeAnsicht::DrawEndHalterTyp0(const TPoint3D& pointMm, double a, double) {
  DrawClampProfile(pointMm, a, 4.0, kEndhalter0);
}

void TGebaeudeAnsicht::DrawEndHalterTyp1(const TPoint3D& pointMm, double a, double) {
  DrawClampProfile(pointMm, a, 9.0, kEndhalter1);
}

// Draws the end holder as one prism instead of single faces. The outline is laid out in mm across
// the slope plane and then extruded toward -X. The two kinds mirror the slope direction and use
// different height origins.
void TGebaeudeAnsicht::DrawEndHalterLProfile(const TPoint3D& pointMm, double a, double pitch, bool kind2) {
  DrawBolt(cad::SubPoint3D(pointMm, {15, 0, 0}), a - 9.0);
  const double s = ScaleFactor;
  const double p = pitch * std::numbers::pi / 180.0;
  const TPoint3D normal{0, -std::sin(p), std::cos(p)};
  // Positive local x points up the slope for kind2 and down it otherwise, so the 18 mm leg changes
  // sides.
  const TPoint3D xAxis = kind2 ? TPoint3D{0, std::cos(p), std::sin(p)} : TPoint3D{0, -std::cos(p), -std::sin(p)};
  // Both outlines have the same shape, a leg 54 mm high and a lip 9 mm thick. Only y is shifted by
  // 2 * a: for a = 50 the kind2 leg runs from 55 to 109, the other from -45 to 9.
  const std::vector<std::pair<double, double>> local =
      kind2 ? std::vector<std::pair<double, double>>{{0, 2 * a}, {0, 2 * a - 45}, {18, 2 * a - 45},
                                                     {18, 2 * a + 9}, {-18, 2 * a + 9}, {-18, 2 * a}}
            : std::vector<std::pair<double, double>>{{0, 0}, {0, -45}, {18, -45}, {18, 9}, {-18, 9}, {-18, 0}};
  const TPoint3D offsetMm = kind2 ? TPoint3D{pointMm.X, pointMm.Y, pointMm.Z - 9}
                                  : TPoint3D{pointMm.X, pointMm.Y, pointMm.Z + a + 9};
  const TPoint3D offset = cad::ScalePoint3D(offsetMm, 1.0 / s);
  const TPoint3D extrusion{-1, 0, 0};
  cad::TPointList points;
  double elevation = 0.0;
  for (std::size_t i = 0; i < local.size(); ++i) {
    const auto& [x, y] = local[i];
    const TPoint3D world =
        cad::AddPoint3D(offset, cad::AddPoint3D(cad::ScalePoint3D(xAxis, x / s), cad::ScalePoint3D(normal, y / s)));
    TPoint3D q = ToObjectCoordinates(extrusion, world);
    // The outline lies in a plane of constant X, perpendicular to the extrusion, so its points
    // share one object Z. The first one supplies the elevation, and the points themselves are
    // passed flat.
    if (i == 0) elevation = q.Z;
    q.Z = 0.0;
    points.push_back(q);
  }
  AddPrismaFace(kFarbeHalter, points, elevation, extrusion, 36.0 / s);
}

void TGebaeudeAnsicht::DrawEndHalterTyp2(const TPoint3D& pointMm, double a, double pitch) {
  DrawEndHalterLProfile(pointMm, a, pitch, true);
}

void TGebaeudeAnsicht::DrawEndHalterTyp3(const TPoint3D& pointMm, double a, double pitch) {
  DrawEndHalterLProfile(pointMm, a, pitch, false);
}

}  // namespace planner::views
