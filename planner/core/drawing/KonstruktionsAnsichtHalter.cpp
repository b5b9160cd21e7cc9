// Clamps and end clamps with their highlight circles, slip-protection and
// splice markers, adapters and the chains that place the adapter rows.

#include <algorithm>
#include <cmath>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/core/CADLine.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/PlanungsParameter_Const.h"
#include "statics/model/ShortValues.h"

namespace planner::views {

using cad::TPoint3D;
using namespace konstruktion;

namespace {

// Draws the clamping parts of the selected configuration as symbols in named groups of the CAD
// document and measures the spacing of the adapters. The routines read positions in mm from
// FKonfiguration, open a group with Gruppe, open a tagged entity group in it and then add lines
// and circles, which land in whichever entity group is current. That order has to be kept, or
// symbols end up in the group of the routine before. Redraw runs the routines one after another,
// and the legend uses DrawVerbinderSymbol as well.
constexpr double kGross = 1.7e308;
constexpr std::int16_t kFarbeHalterMarkierung = 3;
constexpr std::int16_t kFarbeRutschsicherung = 155;

// Every point of a position list of each strand of a holder, with its item.
template <class Visit>
void JedePosition(const TUniversalObject* holder, TUniversalList* (*liste)(const TUniversalObject*), Visit&& visit) {
  const std::int32_t n = statics::GetAnzahlStraenge(holder);
  for (std::int32_t i = 0; i < n; ++i) {
    const TUniversalList* items = liste(statics::GetStrang(holder, i));
    // A strand without this list is passed over; the strands after it are still visited.
    if (items == nullptr) continue;
    for (std::int32_t k = 0; k < items->Count(); ++k) visit(items->At(k));
  }
}

}  // namespace

// Walks the same two position lists twice, once for the clamp shapes and once for the circles
// around them. Shapes and circles go into separate groups, so that ShowHalterList and
// ShowHalterMarkierungen can switch them independently.
void TKonstruktionsAnsichtNeu::DrawHalterList() {
  if (FKonfiguration == nullptr) return;
  const std::int32_t form = statics::GetDachform(HouseObject);
  // The angle stays in degrees. Forms 1 to 4 take the eave angle, form 5 the gable angle and other
  // forms lie flat, the same choice Redraw makes when it tilts the camera.
  const double pitch = form >= 1 && form <= 4 ? statics::GetTraufwinkel(HouseObject)
                       : form == 5           ? statics::GetGiebelwinkel(HouseObject)
                                             : 0.0;
  const double moduleHeight = TModulListe::GetHeight(statics::GetModultyp(FKonfiguration));
  const TUniversalObject* rails = statics::GetSchienen(FKonfiguration);

  Gruppe("HalterList");
  AddEntityGroup("Halter", kTagHalter, true);
  JedePosition(rails, statics::GetClampKoords,
               [&](const TUniversalObject* clamp) { DrawHalter(statics::GetKoordP1(clamp), moduleHeight, pitch); });
  AddEntityGroup("Halter", kTagHalter, true);
  JedePosition(rails, statics::GetEndClampKoords, [&](const TUniversalObject* clamp) {
    const TPoint3D p = statics::GetModuleEndClampKoord(clamp);
    // The stored type picks one of four shapes. A type outside 0 to 3 draws no shape, but the
    // marker loop further down doesn't ask for the type and still circles its position.
    switch (statics::GetModuleEndClampTyp(clamp)) {
      case 0: DrawEndHalterTyp0(p, moduleHeight, pitch); break;
      case 1: DrawEndHalterTyp1(p, moduleHeight, pitch); break;
      case 2: DrawEndHalterTyp2(p, moduleHeight, pitch); break;
      case 3: DrawEndHalterTyp3(p, moduleHeight, pitch); break;
      default: break;
    }
  });

  Gruppe("HalterMarkierungen");
  AddEntityGroup("HalterMarkierung", kTagHaken, true);
  JedePosition(rails, statics::GetClampKoords, [&](const TUniversalObject* clamp) {
    DrawKreisMarkierung(statics::GetKoordP1(clamp), kFarbeHalterMarkierung, 100.0);
  });
  AddEntityGroup("HalterMarkierung", kTagHalter, true);
  JedePosition(rails, statics::GetEndClampKoords, [&](const TUniversalObject* clamp) {
    DrawKreisMarkierung(statics::GetModuleEndClampKoord(clamp), kFarbeHalterMarkierung, 100.0);
  });
}

void TKonstruktionsAnsichtNeu::DrawRutschsicherungMarkierungen() {
  if (FKonfiguration == nullptr) return;
  // Only a configuration that has the list gets the group.
  const TUniversalObject* child = statics::FindKind(FKonfiguration, statics::plan::kKindRutschsicherungen);
  const TUniversalList* list = child != nullptr ? child->Children() : nullptr;
  // Leaving before Gruppe keeps the group from being created. A list that exists but is empty
  // passes this test and gets a group without circles.
  if (list == nullptr) return;
  Gruppe("RutschsicherungMarkierungen");
  AddEntityGroup("RutschsicherungMarkierung", kTagRutschsicherung, true);
  for (std::int32_t i = 0; i < list->Count(); ++i)
    DrawKreisMarkierung(statics::GetKoordP1(list->At(i)), kFarbeRutschsicherung, 75.0);
}

// Draws a rectangle centred on the point and lying in the roof plane. Orientation 1 puts the long
// side of 150 mm across X; otherwise the long side runs up the slope. The point comes in mm and is
// scaled here, so callers must not scale it first.
void TKonstruktionsAnsichtNeu::DrawVerbinderSymbol(const TPoint3D& point, std::int32_t orientation) {
  // Any other orientation is drawn as a joint up the slope would be.
  const bool acrossX = orientation == 1;
  // Corner offsets are added to an already scaled point, so the sides are scaled too: at a scale
  // factor of 50, 150 mm becomes 3 units and 90 mm becomes 1.8.
  const double a = (acrossX ? 150.0 : 90.0) / ScaleFactor, b = (acrossX ? 90.0 : 150.0) / ScaleFactor;
  const Flaeche f = FlaecheDerNeigung();
  const TPoint3D p = ScalePoint(point);
  // The first corner is the upper left one. Half of b runs up the slope and is split into Y and Z:
  // with b = 1.8 at 30 degrees that is 0.779 in Y and 0.45 in Z. The other corners follow
  // clockwise from it.
  const TPoint3D c1{p.X - a / 2.0, p.Y + b / 2.0 * f.c, p.Z + b / 2.0 * f.s};
  const TPoint3D c2 = cad::AddPoint3D(c1, {a, 0.0, 0.0});
  const TPoint3D c3 = cad::SubPoint3D(c2, {0.0, b * f.c, b * f.s});
  const TPoint3D c4 = cad::SubPoint3D(c3, {a, 0.0, 0.0});
  for (const auto& [from, to] : {std::pair{c1, c2}, {c2, c3}, {c3, c4}, {c4, c1}})
    if (cad::TLine_* line = AddLine(kFarbeLinie, from, to)) line->SetLineWidth(2);
}

void TKonstruktionsAnsichtNeu::DrawSchienenverbinderMarkierungen() {
  if (FKonfiguration == nullptr) return;
  const TUniversalObject* child = statics::FindKind(FKonfiguration, statics::plan::kKindSchienenverbinder);
  const TUniversalList* list = child != nullptr ? child->Children() : nullptr;
  if (list == nullptr) return;
  Gruppe("SchienenverbinderMarkierungen");
  AddEntityGroup("SchienenverbinderMarkierung", kTagSchienenverbinder, false);
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    const TUniversalObject* splice = list->At(i);
    DrawVerbinderSymbol(statics::GetSchienenverbinderKoord(splice), statics::GetSchienenverbinderLage(splice));
  }
}

// Group and entity group are opened before the checks, so they exist even when there is no
// configuration or no adapter list. The adapters share the cross symbol of the hooks.
void TKonstruktionsAnsichtNeu::DrawAdapterList() {
  Gruppe("AdapterList");
  AddEntityGroup("Adapter", kTagAdapter, false);
  if (FKonfiguration == nullptr) return;
  const TUniversalObject* child = statics::FindKind(FKonfiguration, statics::plan::kKindAdapterList);
  const TUniversalList* list = child != nullptr ? child->Children() : nullptr;
  if (list == nullptr) return;
  for (std::int32_t i = 0; i < list->Count(); ++i) DrawHakenSymbol(statics::GetAdapterKoord(list->At(i)));
}

// Reduces the adapters to their distinct columns and rows, sorts both and draws one chain per gap:
// columns along the upper edge, rows along the left one. Four distinct columns give three chains,
// a single column none.
void TKonstruktionsAnsichtNeu::DrawAdapterMassketten() {
  if (FKonfiguration == nullptr) return;
  const TUniversalObject* child = statics::FindKind(FKonfiguration, statics::plan::kKindAdapterList);
  const TUniversalList* list = child != nullptr ? child->Children() : nullptr;
  // No adapter row: no chain from nothing.
  if (list == nullptr || list->Count() == 0) return;

  // The limits start inverted, so the first adapter replaces both. The check for an empty list
  // above guarantees that at least one does; otherwise these huge values would reach the offsets
  // below.
  TPoint3D lo{kGross, kGross, kGross}, hi{-kGross, -kGross, -kGross};
  std::vector<double> xs;
  // The rows up the left side: each truncated Y once, with the Z of the adapter that brought it.
  std::vector<TPoint3D> rows;
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    const TPoint3D p = statics::GetAdapterKoord(list->At(i));
    lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y), std::min(lo.Z, p.Z)};
    hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y), std::max(hi.Z, p.Z)};
    // Whole mm, each value once.
    const double x = std::trunc(p.X), y = std::trunc(p.Y), z = std::trunc(p.Z);
    // Exact comparison works because both sides are truncated to whole numbers: 1200.2 and 1200.9
    // both become 1200 and are kept once.
    if (std::find(xs.begin(), xs.end(), x) == xs.end()) xs.push_back(x);
    if (std::none_of(rows.begin(), rows.end(), [&](const TPoint3D& r) { return r.Y == y; }))
      rows.push_back({0.0, y, z});
  }

  // Span by span from left to right and from the eave up, whatever order
  // the rows list their adapters in: a chain never runs back over itself.
  std::sort(xs.begin(), xs.end());
  std::sort(rows.begin(), rows.end(), [](const TPoint3D& a, const TPoint3D& b) { return a.Y < b.Y; });

  TPoint3D c[10];
  Dachecken(c);
  const std::int32_t form = statics::GetDachform(HouseObject);
  double topOffset = 0.0, leftOffset = 0.0;
  const TPoint3D* top = nullptr;
  const TPoint3D* left = nullptr;
  // Picks the corners that stand for the upper and the left edge of the roof surface. For other
  // forms both pointers stay null and both offsets stay 0, so the chains sit directly at the
  // adapters.
  switch (form) {
    case 1: case 3: case 4: top = &c[3]; left = &c[0]; break;
    case 2: top = &c[4]; left = &c[0]; break;
    case 5: top = &c[3]; left = &c[4]; break;
    default: break;
  }
  if (top != nullptr) {
    // Measured in the roof plane, so the chain moves from the highest adapter to the roof edge:
    // 800 mm in Y and 600 mm in Z give 1000 mm.
    topOffset = std::hypot(hi.Y - top->Y, hi.Z - top->Z);
    // Puts the left chain 300 mm outside the corner: with the first adapter 500 mm right of it,
    // the offset is 800 mm.
    leftOffset = lo.X - left->X + 300.0;
  }

  const Flaeche f = FlaecheDerNeigung();
  const double s = ScaleFactor;
  const double height = 250.0 / s;
  cad::TUniversalCADObject* group = Gruppe("AdapterMassketten", true);
  if (group == nullptr) return;
  TPoint3D textPosition;
  AddEntityGroup("AdapterObenMassketten", kTagObenMassketten, true);
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    Masskette(ScalePoint({xs[i], hi.Y, hi.Z}), ScalePoint({xs[i + 1], hi.Y, hi.Z}),
                 platform::Variant((xs[i + 1] - xs[i]) / 1000.0), f.U, {-1, 0, 0}, f.N, 8, topOffset / s, height, "m", textPosition);
  // Selects the same group again, this time without clearing it; passing true here would remove
  // the upper chains just drawn.
  Gruppe("AdapterMassketten");
  AddEntityGroup("AdapterLinksMassketten", kTagAdapterLinksMassketten, true);
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    const TPoint3D& a = rows[i];
    const TPoint3D& b = rows[i + 1];
    // The length follows the slope, not its horizontal projection: rows 1600 mm apart in Y and
    // 1200 mm apart in Z are 2.0 m apart.
    const double metres = std::hypot(b.Y - a.Y, b.Z - a.Z) / 1000.0;
    Masskette(ScalePoint({lo.X, a.Y, a.Z}), ScalePoint({lo.X, b.Y, b.Z}), platform::Variant(metres),
                 {-1, 0, 0}, f.U, f.N, 6, leftOffset / s, height, "m", textPosition);
  }
}

}  // namespace planner::views
