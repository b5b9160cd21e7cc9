// The building the installation sits on: roof faces by roof form, the
// textured building body, the spot light, and the timber roof structure.

#include <cmath>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <numbers>

#include "cad/core/CADBlocks.h"
#include "cad/core/CADDocument.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLight.h"
#include "planner/core/house/HausExtras.h"
#include "planner/core/views/GebaeudeAnsicht.h"
#include "planner/core/views/GrafikDebug.h"
#include "planner/core/views/ViewGeometry.h"
#include "statics/model/HausParameterList.h"

namespace planner::views {

using cad::TPoint3D;

namespace {

// More members than any roof has: a list beyond it comes from values that are not a roof's.
constexpr std::int32_t kMaxMembers = 10000;

double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The ten points of a roof point list; missing ones stay at the origin.
std::array<TPoint3D, 10> TenPoints(const cad::TPoint3DList& list) {
  std::array<TPoint3D, 10> points{};
  for (std::int32_t i = 0; i < 10; ++i) list.GetPoint(i, points[static_cast<std::size_t>(i)]);
  return points;
}

// NaN and infinity both fail this test. DrawDachkonstruktion uses it to drop a member whose point
// or direction was spoiled by a tangent or a division.
bool Finite(const TPoint3D& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

// Coinciding points give the zero vector instead of a division by zero. A NaN length also fails
// the comparison and ends there, so the result itself cannot be NaN in that case.
TPoint3D Unit(const TPoint3D& from, const TPoint3D& to) {
  const TPoint3D d = cad::SubPoint3D(to, from);
  const double length = cad::VectorLength(d);
  return length > 0.0 ? cad::ScalePoint3D(d, 1.0 / length) : TPoint3D{};
}

}  // namespace

// ---- roof faces, building body, light ----------------------------------------------

void TGebaeudeAnsicht::DrawDach(std::int16_t color, double elevation) {
  cad::TPoint3DList list;
  statics::GetDachEckpunkte(HouseObject, list);
  std::array<TPoint3D, 10> c = TenPoints(list);
  // The corners arrive in millimetres. The elevation is added after scaling, so it counts in
  // drawing units and escapes the truncation in ScalePoint.
  for (TPoint3D& p : c) {
    p = ScalePoint(p);
    p.Z += elevation;
  }
  // Finding the group also makes it current, which the AddEntityGroup calls in slab rely on.
  // Clearing it first makes a repeated call replace the old roof instead of stacking a second one
  // on it.
  cad::TUniversalCADObject* group = FindOrAddGroup("Dach");
  if (group == nullptr) return;
  ClearGroup(group);
  group->Pickable = false;
  // Every face gets its own entity group, which becomes current, so DrawPrisma builds into it. The
  // common tag lets ShowTaggedGroup switch all faces of the roof together.
  auto slab = [&](const char* name, std::initializer_list<int> corners) {
    AddEntityGroup(name, kTagDach);
    cad::TPoint3DList outline;
    for (int i : corners) outline.Add(c[static_cast<std::size_t>(i)]);
    DrawPrisma(outline, color);
  };
  // Corners 2 and 3 are the edge the two large faces share in forms 2 to 5. Forms 4 and 5 add a
  // triangle at each end of that edge. Any other form leaves the group empty, because it was
  // cleared above.
  switch (statics::GetDachform(HouseObject)) {
    case 1:
      slab("PultDach", {0, 1, 2, 3});
      break;
    case 2:
      slab("TrogDachSeite1", {0, 1, 2, 3});
      slab("TrogDachSeite2", {2, 3, 4, 5});
      break;
    case 3:
      slab("SattelDachSeite1", {0, 1, 2, 3});
      slab("SattelDachSeite2", {2, 3, 4, 5});
      break;
    case 4:
    case 5:
      slab("WalmDachSeite1", {0, 1, 2, 3});
      slab("WalmDachSeite2", {2, 3, 4, 5});
      slab("WalmDachGiebel1", {0, 3, 4});
      slab("WalmDachGiebel2", {1, 2, 5});
      break;
    default:
      break;
  }
}

// Draws the body as separate flat faces from the outline of BerechneDachumriss, not from the
// corner list DrawDach uses. Points 6 to 9 form the face opposite the roof, points 0 to 5 the
// upper edge. No face closes the top; the slabs of DrawDach lie there.
void TGebaeudeAnsicht::DrawGebaeude() {
  cad::TPoint3DList list;
  statics::BerechneDachumriss(HouseObject, list);
  std::array<TPoint3D, 10> p = TenPoints(list);
  for (TPoint3D& q : p) q = ScalePoint(q);
  Document().Snap().SetHighlightMode(cad::kHighlightPickedOnly);
  cad::TUniversalCADObject* group = FindOrAddGroup("Gebaeude");
  if (group == nullptr) return;
  ClearGroup(group);
  group->Pickable = false;
  AddEntityGroup("Hauskoerper");
  auto face = [&](std::initializer_list<int> indices) {
    // DrawFlaeche rewrites the list it is given into object coordinates, so each face needs a
    // fresh copy. Handing over shared points would spoil the faces that use the same corners
    // afterwards.
    cad::TPoint3DList outline;
    for (int i : indices) outline.Add(p[static_cast<std::size_t>(i)]);
    DrawFlaeche(outline, kFarbeGebaeude, true, kFarbeGebaeudeKante, "TexGebaeude", 0.0);
  };
  // The indices of a face must follow its outline round, as neighbours in the list become edges.
  // In forms 2 and 3 the end walls have five points, since they take in point 3 or 2 of the middle
  // edge; in forms 4 and 5 the end walls stop at the eaves and skip both.
  switch (statics::GetDachform(HouseObject)) {
    case 1:
      face({6, 7, 8, 9});
      face({6, 7, 1, 0});
      face({6, 0, 3, 9});
      face({3, 2, 8, 9});
      face({7, 8, 2, 1});
      break;
    case 2:
    case 3:
      face({6, 7, 8, 9});
      face({6, 7, 1, 0});
      face({6, 0, 3, 4, 9});
      face({4, 5, 8, 9});
      face({7, 8, 5, 2, 1});
      break;
    case 4:
    case 5:
      face({6, 7, 8, 9});
      face({6, 7, 1, 0});
      face({6, 0, 4, 9});
      face({4, 5, 8, 9});
      face({7, 8, 5, 1});
      break;
    default:
      break;
  }
}

// Adds the spot light on the first call and returns early once "Licht1" exists, so later calls
// neither move the light to new house dimensions nor change the current group. After ResetDocument
// has emptied the document, the next call makes it again.
void TGebaeudeAnsicht::DrawLicht() {
  cad::TCAD_Document& doc = Document();
  cad::TUniversalCADObject* group = doc.Root().FindByName("Licht", false, false);
  if (group == nullptr) {
    group = FindOrAddGroup("Licht");
    if (group == nullptr) return;
  }
  // The light is made once per document, so it keeps what the light test form set.
  if (doc.Root().FindByName("Licht1", false, false) != nullptr) return;
  // A group found by FindByName is not made current by that search, yet AddEntityGroup adds to the
  // current group. Without this line the light could land in whatever group was drawn last.
  doc.SetCurrentGroup(group);
  if (AddEntityGroup("Licht1", 0, false) == nullptr) return;
  const double l = statics::GetGebaeudelaenge(HouseObject);
  const double w = statics::GetGebaeudebreite(HouseObject);
  const double h = statics::GetGebaeudehoehe(HouseObject);
  // The light stands at the height of the building above a corner, or for form 2 above the middle
  // of that side. With l = 12000, w = 8000, h = 6000 and a ScaleFactor of 100 it stands at (-60,
  // -40, 60), for form 2 at (-60, 0, 60).
  const TPoint3D position =
      ScalePoint(statics::GetDachform(HouseObject) == 2 ? TPoint3D{-l / 2, 0, h} : TPoint3D{-l / 2, -w / 2, h});
  constexpr std::uint32_t kSilver = 0x00C0C0C0;
  cad::TLight_* light = CurrentEntities()->AddLight(1, false, 1.0, position, true, 0.0f, 0.0f, 50.0f, 0.0f, 1.0f,
                                                    kSilver, kSilver, 0x00000000, cad::TLightStyle::lsSpot,
                                                    TPoint3D{-1, -1, -1});
  if (light != nullptr) LightDebugForm().SetLight(0, light);
}

// ---- roof structure ------------------------------------------------------------------

void TGebaeudeAnsicht::DefinePfettenBlock() {
  cad::TCAD_Block* block = Document().Blocks().AddBlock();
  if (block == nullptr) return;
  TUniversalObject* house = HouseObject;
  const double bm = statics::GetSparrenbreite(house);
  const double hm = GetSparrenhoehe(house);
  const cad::TPointList points = {{-bm / 2, 0, 0}, {bm / 2, 0, 0}, {bm / 2, hm, 0}, {-bm / 2, hm, 0}};
  Document().CurrentColor = kFarbeHolz;
  cad::TLWPolyline_* profile =
      block->Entities().AddLWPolyline(1, false, 1.0, cad::ZAxis3D, 1.0, points, {}, 0, 0.0, 1.0);
  if (profile != nullptr) SetDepthTest(*profile, false);
  block->SetName("Pfette");
}

// Redraws the timber as extruded sections, in millimetres throughout because DrawRotatedRect does
// the scaling. The ridge members come for every form; the rest depends on the fastening kind. The
// group is cleared before the form is checked, so an unknown form removes the old structure and
// draws nothing.
void TGebaeudeAnsicht::DrawDachkonstruktion() {
  TUniversalObject* house = HouseObject;
  cad::TUniversalCADObject* group = FindOrAddGroup("Dachkonstruktion");
  if (group == nullptr) return;
  ClearGroup(group);
  group->Pickable = false;
  const int form = statics::GetDachform(house);
  if (form < 1 || form > 5) return;

  cad::TPoint3DList list;
  statics::GetDachEckpunkte(house, list);
  const std::array<TPoint3D, 10> C = TenPoints(list);
  const double H = statics::GetGebaeudehoehe(house);
  const double W = statics::GetGebaeudebreite(house);
  // phi is the slope of the four-cornered faces and psi that of the triangular end faces. This
  // holds in form 5 too, where the ridge runs along Y and phi therefore rises along X.
  const double phi = Rad(statics::GetTraufwinkel(house));
  const double psi = Rad(statics::GetGiebelwinkel(house));
  const double tanPhi = std::tan(phi), cosPhi = std::cos(phi);
  const double tanPsi = std::tan(psi), cosPsi = std::cos(psi);
  // 0 draws rafters and, if wanted, battens; 1 draws purlins along X, in forms 1 to 3 only. Any
  // other value leaves just the ridge members.
  const int fastening = statics::GetBefestigungsart(house);
  const double bm = statics::GetSparrenbreite(house);
  const double hm = GetSparrenhoehe(house);
  const double bl = statics::GetLattenbreite(house);
  const double hl = statics::GetLattenhoehe(house);
  const bool battens = GetProperty1024(house) && bl != 0.0;
  // A spacing of 0 (or an absurd one) counts members without end: such a
  // list is left out, and no list draws more than kMaxMembers.
  auto count = [](double spacing, std::int32_t n) {
    // A NaN or infinite spacing also gives 0, and a negative count is raised to 0, so the loops
    // below need no checks of their own.
    return std::isfinite(spacing) && spacing > 0.0 ? std::clamp(n, 0, kMaxMembers) : 0;
  };
  const double ap = statics::GetPfettenabstand(house);
  const int np = count(ap, statics::GetAnzahlPfetten(house));
  const double ar = statics::GetSparrenabstand(house);
  const int nr = count(ar, statics::GetAnzahlSparren(house));
  const double rr = statics::GetSparrenRestmass(house);
  const double al = statics::GetLattenabstand(house);
  const int nl = count(al, statics::GetAnzahlLatten(house));
  const double rl = statics::GetLattenRestmass(house);
  // Battens for one of two faces: the total is halved and truncated, so 7 battens give 3 on each
  // face. Form 1 has a single face and uses nl directly.
  const int nlRow = static_cast<int>(std::trunc(static_cast<float>(nl / 2.0)));
  const TPoint3D alongX{1, 0, 0};

  // One member; members that the house values make infinite are left out.
  auto member = [&](const TPoint3D& p, const TPoint3D& d, double width, double height, double length,
                    double angle = 0.0) {
    // An angle of 0 is the usual cause: with psi = 0 the end rafters compute 0 / 0 for their run,
    // get a NaN length and are dropped here.
    if (!Finite(p) || !Finite(d) || !std::isfinite(length) || !std::isfinite(angle)) return;
    DrawRotatedRect(p, d, width, height, length, angle);
  };
  auto rafter = [&](const TPoint3D& p, const TPoint3D& d, double length) { member(p, d, bm, hm, length); };
  // The section goes in with its height first, and the pitch changes from radians to the degrees
  // DrawRotatedRect expects, with its sign reversed: 0.5236 becomes -30.
  auto batten = [&](const TPoint3D& p, double length, double pitch) {
    member(p, alongX, hl, bl, length, -pitch * 180.0 / std::numbers::pi);
  };
  const double eaveLength = C[1].X - C[0].X;
  // Horizontal distance of batten i from the eave. The spacing al runs along the slope, so the
  // cosine projects it, while rl enters as it is. With rl = 100, al = 350 and 30 degrees the
  // battens stand at 100, 403.1 and 706.2. Callers multiply by the tangent to get the height.
  auto s = [&](int i, double cosine) { return rl + i * al * cosine; };

  switch (form) {
    case 1:
      AddEntityGroup("FirstPfette", kTagFirstPfette);
      rafter({C[0].X, C[9].Y, H}, alongX, eaveLength);
      AddEntityGroup("FirstPfette", kTagFirstPfette);
      // The lower edge lies below H by the fall over the whole width: W = 8000 at 15 degrees gives
      // 2143.6.
      rafter({C[0].X, C[6].Y, H - W * tanPhi}, alongX, eaveLength);
      if (fastening == 0) {
        AddEntityGroup("Sparren", kTagSparren);
        for (int i = 0; i < nr; ++i)
          rafter({C[3].X + rr + i * ar, C[3].Y, C[3].Z}, Unit(C[2], C[1]), cad::Distance3D(C[1], C[2]));
        if (battens) {
          AddEntityGroup("Dachlatte", kTagDachlatte);
          for (int i = 0; i < nl; ++i)
            batten({C[0].X, C[0].Y + s(i, cosPhi), C[0].Z + s(i, cosPhi) * tanPhi}, eaveLength, phi);
        }
      } else if (fastening == 1) {
        AddEntityGroup("Pfette", kTagPfette);
        // Counting starts at 1 because the ridge member already takes the place at distance 0.
        // With ap = 1000, bm = 80 and 30 degrees the first purlin lies 866 further in and (40 +
        // 866) * 0.57735 = 523.1 below H.
        for (int i = 1; i <= np; ++i)
          rafter({C[3].X, C[9].Y - i * ap * cosPhi, H - (bm / 2 + i * ap * cosPhi) * tanPhi}, alongX, eaveLength);
      }
      break;
    case 2:
      AddEntityGroup("FirstPfette", kTagFirstPfette);
      // Form 2 is high at both outer edges and falls to the middle, so it has two members at H,
      // and its battens and purlins go down from the edges inwards.
      rafter({C[0].X, C[9].Y, H}, alongX, eaveLength);
      AddEntityGroup("FirstPfette2", kTagFirstPfette);
      rafter({C[0].X, C[6].Y, H}, alongX, eaveLength);
      if (fastening == 0) {
        AddEntityGroup("Sparren hinten", kTagSparren);
        for (int i = 0; i < nr; ++i)
          rafter({C[4].X + rr + i * ar, C[4].Y, C[4].Z}, Unit(C[4], C[3]), cad::Distance3D(C[3], C[4]));
        AddEntityGroup("Sparren vorn", kTagSparren);
        for (int i = 0; i < nr; ++i)
          rafter({C[3].X + rr + i * ar, C[3].Y, C[3].Z}, Unit(C[2], C[1]), cad::Distance3D(C[1], C[2]));
        if (battens) {
          AddEntityGroup("Dachlatte", kTagDachlatte);
          for (int i = 0; i < nlRow; ++i)
            batten({C[0].X, C[0].Y + s(i, cosPhi), C[0].Z - s(i, cosPhi) * tanPhi}, eaveLength, phi);
          AddEntityGroup("Dachlatte", kTagDachlatte);
          for (int i = 0; i < nlRow; ++i)
            batten({C[0].X, C[4].Y - s(i, cosPhi), C[0].Z - s(i, cosPhi) * tanPhi}, eaveLength, phi);
        }
      } else if (fastening == 1) {
        AddEntityGroup("Pfette", kTagPfette);
        // The bm / 2 term has the opposite sign to the loop below: with ap = 1000, bm = 80 and 30
        // degrees the first purlin drops 476.9 on this side and 523.1 on the other.
        for (int i = 1; i <= np; ++i)
          rafter({C[3].X, C[6].Y + i * ap * cosPhi, H + (bm / 2 - i * ap * cosPhi) * tanPhi}, alongX, eaveLength);
        AddEntityGroup("Pfette", kTagPfette);
        for (int i = 1; i <= np; ++i)
          rafter({C[3].X, C[9].Y - i * ap * cosPhi, H - (bm / 2 + i * ap * cosPhi) * tanPhi}, alongX, eaveLength);
      }
      break;
    case 3:
      AddEntityGroup("FirstPfette", kTagFirstPfette);
      rafter({C[3].X, 0, H}, alongX, eaveLength);
      if (fastening == 0) {
        AddEntityGroup("Sparren hinten", kTagSparren);
        for (int i = 0; i < nr; ++i)
          rafter({C[4].X + rr + i * ar, C[4].Y, C[4].Z}, Unit(C[4], C[3]), cad::Distance3D(C[3], C[4]));
        AddEntityGroup("Sparren hinten", kTagSparren);
        // Both rows take X from C[4], so the rafters of the two faces meet in pairs at the ridge.
        for (int i = 0; i < nr; ++i)
          rafter({C[4].X + rr + i * ar, C[3].Y, C[3].Z}, Unit(C[3], C[0]), cad::Distance3D(C[0], C[3]));
        if (battens) {
          AddEntityGroup("Dachlatte", kTagDachlatte);
          for (int i = 0; i < nlRow; ++i)
            batten({C[0].X, C[0].Y + s(i, cosPhi), C[0].Z + s(i, cosPhi) * tanPhi}, eaveLength, phi);
          AddEntityGroup("Dachlatte", kTagDachlatte);
          for (int i = 0; i < nlRow; ++i)
            batten({C[0].X, C[4].Y - s(i, cosPhi), C[0].Z + s(i, cosPhi) * tanPhi}, eaveLength, phi);
        }
      } else if (fastening == 1) {
        AddEntityGroup("Pfette", kTagPfette);
        for (int i = 1; i <= np; ++i) {
          // The height is counted from Y = 0, where the ridge member was drawn, so C[3].Y has to
          // be 0 for the purlins to fit. With ap = 1000 and 30 degrees the first one lies at y =
          // 866 and 500 below H.
          const double y = C[3].Y + i * ap * cosPhi;
          rafter({C[3].X, y, H - y * tanPhi}, alongX, eaveLength);
        }
        AddEntityGroup("Pfette", kTagPfette);
        for (int i = 1; i <= np; ++i) {
          const double y = C[3].Y - i * ap * cosPhi;
          rafter({C[3].X, y, H - std::fabs(y) * tanPhi}, alongX, eaveLength);
        }
      }
      break;
    case 4: {
      AddEntityGroup("FirstPfette", kTagFirstPfette);
      rafter({C[3].X, 0, H}, alongX, C[2].X - C[3].X);
      if (fastening != 0) break;
      AddEntityGroup("Gratsparren", kTagFirstPfette);
      // One length serves all four hips, which relies on the roof being symmetrical. Their tag is
      // that of the ridge, so both are shown and hidden together.
      const double hip = cad::Distance3D(C[3], C[0]);
      rafter(C[0], Unit(C[0], C[3]), hip);
      rafter(C[4], Unit(C[4], C[3]), hip);
      rafter(C[1], Unit(C[1], C[2]), hip);
      rafter(C[5], Unit(C[5], C[2]), hip);
      // Main faces: a rafter near a hip rises only to the hip line, none above the ridge.
      auto rise = [&](double x) {
        // X = 0 must be the middle of the house, as it decides which hip limits the rafter. With
        // C[0].X = -6000, psi = 45 degrees and a ridge 2310 above the eaves, x = -5000 gives 1000,
        // and x = 0 gives 2310 instead of 6000.
        const double h = x <= 0 ? tanPsi * (x - C[0].X) : tanPsi * (C[1].X - x);
        return std::min(h, C[3].Z - C[0].Z);
      };
      AddEntityGroup("Sparren hinten", kTagSparren);
      for (int i = 0; i < nr; ++i) {
        const double x = C[0].X + rr + i * ar, h = rise(x);
        // Going back from the eave by h / tanPhi finds the point of the face at height h. For h =
        // 1000 and 30 degrees that is 1732, so the rafter from there down to the eave is 2000
        // long.
        const TPoint3D top{x, C[0].Y + h / tanPhi, C[0].Z + h};
        rafter(top, Unit(C[3], {C[3].X, C[0].Y, C[0].Z}), cad::Distance3D(top, {x, C[0].Y, C[0].Z}));
      }
      AddEntityGroup("Sparren hinten", kTagSparrenHinten2);
      for (int i = 0; i < nr; ++i) {
        const double x = C[0].X + rr + i * ar, h = rise(x);
        const TPoint3D top{x, C[4].Y - h / tanPhi, C[0].Z + h};
        rafter(top, Unit(C[3], {C[3].X, C[4].Y, C[4].Z}), cad::Distance3D(top, {x, C[4].Y, C[4].Z}));
      }
      // End faces.
      if (ar > 0.0) {
        // The end rafters are counted from the width, not from nr. W = 8000, bm = 80 and ar = 900
        // give 8.8: 9 rafters, the first moved in from C[4].Y by the remainder 0.8 * 900 = 720,
        // the last at 7920. The enclosing test on ar keeps the division from zero.
        const float q = static_cast<float>((W - bm) / ar);
        const double whole = std::trunc(static_cast<double>(q));
        const double fraction = static_cast<double>(q) - whole;
        const int m = std::isfinite(whole) && whole >= 0 && whole < kMaxMembers ? static_cast<int>(whole) + 1 : 0;
        // Here the hip climbs with phi along Y, so the nearer eave sets the height. A rafter 1000
        // from it rises 577.4 and, with psi = 45 degrees, is 816.5 long.
        auto endRise = [&](double y) { return y <= 0 ? tanPhi * (y - C[0].Y) : tanPhi * (C[4].Y - y); };
        AddEntityGroup("Sparren hinten", kTagSparrenGiebel1);
        for (int i = 0; i < m; ++i) {
          const double y = C[4].Y - fraction * ar - i * ar, h = endRise(y);
          rafter({C[4].X, y, C[4].Z}, Unit({C[4].X, C[3].Y, C[4].Z}, C[3]), cad::VectorLength({h / tanPsi, 0, h}));
        }
        AddEntityGroup("Sparren hinten", kTagSparrenGiebel2);
        for (int i = 0; i < m; ++i) {
          const double y = C[4].Y - fraction * ar - i * ar, h = endRise(y);
          rafter({C[5].X, y, C[5].Z}, Unit({C[5].X, C[2].Y, C[5].Z}, C[2]), cad::VectorLength({h / tanPsi, 0, h}));
        }
      }
      if (battens) {
        AddEntityGroup("Dachlatte", kTagDachlatte);
        for (int i = 0; i < nlRow; ++i) {
          // At the height of the batten the hip has moved in by that height / tanPsi, so each end
          // is shortened by it. si = 600, phi = 30 and psi = 45 degrees give a cut of 346.4 and a
          // batten 692.8 shorter than the eave.
          const double si = s(i, cosPhi), cut = si * tanPhi / tanPsi;
          batten({C[0].X + cut, C[0].Y + si, C[0].Z + si * tanPhi}, eaveLength - 2 * cut, phi);
          batten({C[4].X + cut, C[4].Y - si, C[4].Z + si * tanPhi}, eaveLength - 2 * cut, phi);
        }
      }
      break;
    }
    case 5: {
      AddEntityGroup("FirstPfette", kTagFirstPfette);
      // The ridge is extruded towards positive Y, so C[2] must lie beyond C[3] for a positive
      // length.
      rafter(C[3], {0, 1, 0}, C[2].Y - C[3].Y);
      if (fastening != 0) break;
      // Height of the hip above x on a triangular end face, measured from the nearer corner, again
      // with X = 0 as the middle. No cap at the ridge is needed, since the triangle ends in its
      // single top point there.
      auto rise = [&](double x) { return x <= 0 ? tanPhi * std::fabs(x - C[4].X) : tanPhi * std::fabs(C[0].X - x); };
      AddEntityGroup("Sparren hinten", kTagSparrenGiebel1);
      for (int i = 0; i < nr; ++i) {
        const double x = C[4].X + rr + i * ar, h = rise(x);
        rafter({x, C[4].Y, C[4].Z}, Unit({C[3].X, C[4].Y, C[4].Z}, C[3]), cad::VectorLength({0, h / tanPsi, h}));
      }
      AddEntityGroup("Sparren hinten", kTagSparrenGiebel2);
      for (int i = 0; i < nr; ++i) {
        const double x = C[4].X + rr + i * ar, h = rise(x);
        rafter({x, C[5].Y, C[5].Z}, Unit({C[2].X, C[5].Y, C[5].Z}, C[2]), cad::VectorLength({0, h / tanPsi, h}));
      }
      if (battens) {
        AddEntityGroup("Dachlatte", kTagDachlatte);
        const double span = C[0].X - C[4].X;
        for (int i = 0; i < nlRow; ++i) {
          // The angles swap roles against form 4, because these battens lie on the end faces: psi
          // gives the height, phi the inset. si = 500, psi = 45 and phi = 30 degrees give a cut of
          // 866 at each end.
          const double si = s(i, cosPsi), cut = si * tanPsi / tanPhi;
          batten({C[4].X + cut, C[0].Y + si, C[4].Z + si * tanPsi}, span - 2 * cut, psi);
          batten({C[5].X + cut, C[1].Y - si, C[5].Z + si * tanPsi}, span - 2 * cut, psi);
        }
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace planner::views
