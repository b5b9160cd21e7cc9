/*
 * Draws the house preview and links its dimension chains to the float edit. Redraw rebuilds the
 * drawing, and DrawMassketten gives each chain a group whose tag is the key for everything that
 * follows. Marking, clicking and hovering lead from a tag or a picked entity id to that group,
 * then through the kChains table and MassketteWertMm to the house value. House values are in mm,
 * drawing coordinates are divided by ScaleFactor, and shown values start from metres. The right
 * mouse button sets Busy1, which keeps chain clicks from being handled during a drag.
 */
#include "planner/core/views/HausAnsicht.h"

#include <cmath>
#include <numbers>

#include "cad/core/CADDocument.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/house/HausExtras.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "statics/model/HausParameterList.h"

namespace planner::views {

using cad::TPoint3D;

namespace {

constexpr const char* kMassketten = "Massketten";

// One row per chain. It ties the tag to the group name, the hint text, the exit handler of the
// float edit and the limits for input. A tag without a row is neither drawn nor edited.
struct ChainInfo {
  std::int32_t tag;
  const char* name;
  std::int32_t hintText;  // 0: no hint
  QuickEdit edit;
  double minimum, maximum;  // metres
};

constexpr ChainInfo kChains[] = {
    {kMassketteBreite, "MassketteBreite", 112032, QuickEdit::Breite, 2, 100},
    {kMassketteLaenge, "MassketteLaenge", 112031, QuickEdit::Laenge, 2, 100},
    {kMassketteHoehe, "MassketteHoehe", 112033, QuickEdit::Hoehe, 2, 25},
    {kMassketteUeberhangOrt, "MassketteUeberhangOrt", 112034, QuickEdit::UeberhangOrt, 0, 1},
    {kMassketteUeberhangFirst, "MassketteUeberhangFirst", 112035, QuickEdit::UeberhangFirst, 0, 1},
    {kMassketteUeberhangTraufe, "MassketteUeberhangTraufe", 112036, QuickEdit::UeberhangTraufe, 0, 1},
    {kMassketteOrtganglaenge, "MassketteOrtganglaenge", 0, QuickEdit::Ortganglaenge, 0, 100},
};

// Returns null for an unknown tag. ShowMasskettenEditor depends on this when it is called with -1
// just to hide the edit.
const ChainInfo* ChainOf(std::int32_t tag) {
  for (const ChainInfo& c : kChains)
    if (c.tag == tag) return &c;
  return nullptr;
}

// The group an entity group lies in; none at the top.
const cad::TUniversalCADObject* ParentOf(const cad::TUniversalCADObject* node) {
  return node != nullptr && node->Owner() != nullptr ? node->Owner()->OwnerObject() : nullptr;
}

// True only for direct children of the Massketten group. Anything nested deeper, or the group
// itself, does not count as a chain.
bool InMassketten(const cad::TUniversalCADObject* node) {
  const cad::TUniversalCADObject* parent = ParentOf(node);
  return parent != nullptr && parent->Name == kMassketten;
}

// Reads the ten roof points by fixed index and scales them, so the list should hold all ten in the
// order the statics functions give them.
std::array<TPoint3D, 10> Scaled(const TGebaeudeAnsicht& view, const cad::TPoint3DList& list) {
  std::array<TPoint3D, 10> points{};
  for (std::int32_t i = 0; i < 10; ++i) {
    list.GetPoint(i, points[static_cast<std::size_t>(i)]);
    points[static_cast<std::size_t>(i)] = view.ScalePoint(points[static_cast<std::size_t>(i)]);
  }
  return points;
}

}  // namespace

// The null test has to come before the fastening type is read, since the base constructor's flag
// is computed from the house.
THausAnsicht::THausAnsicht(TUniversalObject* houseObject, std::unique_ptr<ViewHost> host,
                           const cad::TGLMaterialLibrary* materialLibrary, IFloatEdit* floatEdit)
    : TGebaeudeAnsicht(houseObject, std::move(host), materialLibrary,
                       houseObject != nullptr && statics::GetBefestigungsart(houseObject) == 2),
      floatEdit_(floatEdit) {
  cad::TCAD_Document& doc = Document();
  // The callbacks hold a bare this, so they must not fire once the view is gone, and the view must
  // stay at its address.
  doc.OnMouseMove = [this](void* sender, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnMouseMove(sender, shift, x, y);
  };
  doc.OnMouseDown = [this](void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnMouseDown(sender, button, shift, x, y);
  };
  doc.OnMouseUp = [this](void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnMouseUp(sender, button, shift, x, y);
  };
  doc.Snap().OnPick = [this](cad::TCAD_Fang* sender) { OnMasskettenClick(sender); };
}

// Single source of the chain values for drawing, editing and hints, so the three cannot disagree.
// Without a house or for another tag it returns false and leaves mm untouched.
bool THausAnsicht::MassketteWertMm(TUniversalObject* house, int tag, double& mm) {
  if (house == nullptr) return false;
  switch (tag) {
    case kMassketteBreite: mm = statics::GetGebaeudebreite(house); return true;
    case kMassketteLaenge: mm = statics::GetGebaeudelaenge(house); return true;
    case kMassketteHoehe: mm = statics::GetGebaeudehoehe(house); return true;
    case kMassketteUeberhangOrt: mm = statics::GetOrtsueberhang(house); return true;
    case kMassketteUeberhangFirst: mm = statics::GetFirstueberhang(house); return true;
    case kMassketteUeberhangTraufe: mm = statics::GetTraufueberhang(house); return true;
    case kMassketteOrtganglaenge: mm = GetOrtganglaenge(house); return true;
    default: return false;
  }
}

// The light path leaves the entities alone, so a changed house value appears only with mode -1.
void THausAnsicht::UpdateView(int mode) {
  if (mode == -1) {
    Redraw();
    return;
  }
  View().BeginUpdate();
  View().RefreshDimensions();
  View().EndUpdate();
}

// Rebuilds the whole drawing between BeginUpdate and EndUpdate. Both ways out clear the picks and
// end the update; without that an exception would leave the view stuck in its update state.
void THausAnsicht::Redraw() {
  cad::TCAD_View& view = View();
  view.BeginUpdate();
  try {
    ResetDocument();
    DefinePfettenBlock();
    DrawLicht();
    DrawGebaeude();
    DrawDachkonstruktion();
    DrawDach(statics::GetUnterkonstruktion(HouseObject) == 2 ? kFarbeDachHolz : kFarbeDach, 0.0);
    DrawMassketten();
    // Has to follow the drawing steps, since the size is adjusted to what has been drawn, chains
    // included.
    AdjustViewerSize();
    view.RefreshDimensions();
  } catch (...) {
    // Picks are entity ids. Those from before the rebuild would refer to entities that have been
    // replaced.
    Document().Snap().ClearPicks();
    view.EndUpdate();
    throw;
  }
  Document().Snap().ClearPicks();
  view.EndUpdate();
}

// Rebuilds the chain group from the current house. P holds the roof corners with overhangs, Q the
// outline without them; the overhang chains span the gap beside Q. The roof form, 1 to 5, decides
// which points carry each chain.
void THausAnsicht::DrawMassketten() {
  cad::TUniversalCADObject* group = FindOrAddGroup(kMassketten);
  if (group == nullptr) return;
  ClearGroup(group);
  group->Pickable = true;
  TUniversalObject* house = HouseObject;
  const double s = ScaleFactor;
  const double W = statics::GetGebaeudebreite(house);
  const double L = statics::GetGebaeudelaenge(house);
  const double H = statics::GetGebaeudehoehe(house);
  // One twentieth of the building's space diagonal, so the text grows with the house. For 8 m x 9
  // m x 12 m the diagonal is 17 m and the text 850 mm high, before scaling.
  const double textHeight = std::sqrt(W * W + L * L + H * H) / 20.0 / s;
  const double offset = 2000.0 / s;
  cad::TPoint3DList withOverhangs, outline;
  statics::GetDachEckpunkte(house, withOverhangs);
  statics::BerechneDachumriss(house, outline);
  const std::array<TPoint3D, 10> P = Scaled(*this, withOverhangs);
  const std::array<TPoint3D, 10> Q = Scaled(*this, outline);
  const double O = statics::GetOrtsueberhang(house) / s;
  const double F = statics::GetFirstueberhang(house) / s;
  const double T = statics::GetTraufueberhang(house) / s;
  const std::string unit = GetLaengenEinheitText(GetLaengenEinheit(kMetre, FEinheitensystem));
  const int form = statics::GetDachform(house);
  // The group has already been cleared, so an unknown roof form shows no chains at all.
  if (form < 1 || form > 5) return;

  // How a chain lies in space: where its line is moved away from the measured points, the
  // direction it runs in and the normal of its text plane. Each set below must fit the axis of the
  // points it is used with.
  struct Directions {
    TPoint3D offset, along, normal;
    std::uint8_t attachment;
  };
  const Directions alongX{{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, 8};
  const Directions alongY{{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}, 8};
  const Directions ridge{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, 8};
  const Directions widthDirs{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 6};
  const Directions lengthDirs{{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}, 2};
  const Directions heightDirs{{0, 1, 0}, {0, 0, -1}, {-1, 0, 0}, 6};
  // Form 5 slopes by the gable angle, the others by the eave angle. The verge text is tilted by
  // this angle so that it lies in the roof face.
  const double p = (form == 5 ? statics::GetGiebelwinkel(house) : statics::GetTraufwinkel(house)) *
                   std::numbers::pi / 180.0;
  const Directions vergeDirs{{1, 0, 0}, {0, -std::cos(p), -std::sin(p)}, {0, -std::sin(p), std::cos(p)}, 4};

  auto chain = [&](std::int32_t tag, const TPoint3D& a, const TPoint3D& b, const Directions& d) {
    const ChainInfo* info = ChainOf(tag);
    double mm = 0.0;
    if (info == nullptr || !MassketteWertMm(house, tag, mm)) return;
    // The tagged group is made before the chain is added; MarkMasskette and the click handler
    // later find the chain by this tag.
    AddEntityGroup(info->name, tag);
    // House values are mm, the conversion starts from metres: 8500 becomes 8.5 and is then turned
    // into the page's unit.
    const platform::Variant value = ConvertLaenge(platform::Variant(mm / 1000.0), kMetre, FEinheitensystem);
    TPoint3D textPosition;
    AddMasskette(a, b, value, d.offset, d.along, d.normal, d.attachment, offset, textHeight, 0, 0, unit, nullptr,
                 textPosition);
  };

  // Halfway up between points 0 and 3: with heights of 3000 and 7000 it is 5000. Form 1 places its
  // verge overhang chain there.
  const double zmid = Q[3].Z - (Q[3].Z - Q[0].Z) / 2;
  const TPoint3D eaveFrom{Q[0].X, Q[0].Y - T, Q[0].Z};
  switch (form) {
    case 1:
      chain(kMassketteUeberhangOrt, {Q[3].X - O, 0, zmid}, {Q[3].X, 0, zmid}, alongX);
      chain(kMassketteUeberhangTraufe, eaveFrom, Q[0], alongY);
      // Only form 1 gets a ridge overhang chain; the other forms draw just the verge and eave
      // overhangs.
      chain(kMassketteUeberhangFirst, {Q[3].X, Q[3].Y + F, Q[3].Z}, Q[3], ridge);
      break;
    case 2:
    case 3:
      chain(kMassketteUeberhangOrt, {Q[3].X - O, Q[3].Y, Q[3].Z}, Q[3], alongX);
      chain(kMassketteUeberhangTraufe, eaveFrom, Q[0], alongY);
      break;
    case 4:
      chain(kMassketteUeberhangOrt, {Q[0].X - O, Q[3].Y, Q[0].Z}, {Q[0].X, Q[3].Y, Q[0].Z}, alongX);
      chain(kMassketteUeberhangTraufe, eaveFrom, Q[0], alongY);
      break;
    default:  // 5: the frame is turned, the verge chain runs along Y and the eave chain along X
      chain(kMassketteUeberhangOrt, {Q[3].X, Q[0].Y - O, Q[0].Z}, {Q[3].X, Q[0].Y, Q[0].Z}, alongY);
      chain(kMassketteUeberhangTraufe, {Q[4].X - T, Q[2].Y, Q[4].Z}, {Q[4].X, Q[2].Y, Q[4].Z}, alongX);
      break;
  }

  // In form 5 width and length swap axes, so each takes the other's directions and the length is
  // measured between points 8 and 9 instead of 6 and 7.
  chain(kMassketteBreite, Q[9], Q[6], form == 5 ? lengthDirs : widthDirs);
  if (form == 5)
    chain(kMassketteLaenge, Q[8], Q[9], widthDirs);
  else
    chain(kMassketteLaenge, Q[6], Q[7], lengthDirs);
  switch (form) {
    case 1: case 3: chain(kMassketteHoehe, Q[9], Q[3], heightDirs); break;
    case 2: chain(kMassketteHoehe, Q[9], Q[4], heightDirs); break;
    // Point 3 does not stand above a base corner here, so the lower end takes its X from point 3
    // and its Y and Z from the base. Otherwise the chain would lean in X.
    case 4: chain(kMassketteHoehe, {Q[3].X, Q[9].Y, Q[9].Z}, Q[3], heightDirs); break;
    default: chain(kMassketteHoehe, {Q[3].X, Q[8].Y, Q[8].Z}, Q[3], heightDirs); break;
  }
  switch (form) {
    // The verge length is drawn between the points with overhangs. Forms 4 and 5 build the upper
    // end from the lower end's X, so the chain stays parallel to the slope plane.
    case 1: case 3: chain(kMassketteOrtganglaenge, P[1], P[2], vergeDirs); break;
    case 2: chain(kMassketteOrtganglaenge, P[2], P[5], vergeDirs); break;
    case 4: chain(kMassketteOrtganglaenge, P[1], {P[1].X, P[2].Y, Q[2].Z}, vergeDirs); break;
    default: chain(kMassketteOrtganglaenge, P[0], {P[0].X, P[3].Y, Q[3].Z}, vergeDirs); break;
  }
}

// Adds to the current picks and does not replace them, so a caller who wants a single chain
// highlighted passes -1 first. The verge length, tag 30, is not accepted.
void THausAnsicht::MarkMasskette(int tag) {
  cad::TCAD_Fang& snap = Document().Snap();
  if (tag == -1) {
    snap.ClearPicks();
    View().Invalidate();
    return;
  }
  if (!((tag >= 3 && tag <= 5) || (tag >= 10 && tag <= 12))) return;
  cad::TUniversalCADObject* node = Document().Root().FindByTag(tag, false);
  if (node == nullptr) return;
  snap.Picked().Add(node->Id());
  // The lines of a chain are a sibling group with the same name plus an underscore. They are
  // picked too, so that text and lines light up together.
  if (node->Owner() != nullptr)
    if (cad::TUniversalCADObject* lines = node->Owner()->FindByName(node->Name + "_", true, false))
      snap.Picked().Add(lines->Id());
  View().Invalidate();
}

// Hides the edit before checking the tag, so an unknown tag such as -1 simply closes it. For a
// known chain the handler, limits and value are set before the edit is shown.
void THausAnsicht::ShowMasskettenEditor(int tag) {
  if (floatEdit_ == nullptr) return;
  IFloatEdit& edit = *floatEdit_;
  edit.Hide();
  const ChainInfo* info = ChainOf(tag);
  double mm = 0.0;
  if (info == nullptr || !MassketteWertMm(HouseObject, tag, mm)) return;
  // Measurement system 1 is edited as text, any other as a number.
  edit.SetFormat(FEinheitensystem == 1 ? FloatEditFormat::Text : FloatEditFormat::Float, 2);
  edit.SetExitHandler(info->edit);
  edit.SetLimits(info->minimum, info->maximum);
  edit.SetValue(ConvertLaenge(platform::Variant(mm / 1000.0), kMetre, FEinheitensystem));
  // The last snap position is where the click landed; converted to global coordinates, it centres
  // the edit over the chain.
  const cad::TCAD_Fang& snap = Document().Snap();
  const auto [x, y] = Host().ViewerToGlobal(snap.LastX, snap.LastY);
  edit.CentreAt(x, y);
  edit.Show();
}

// Closes an open edit first, even if nothing was picked. While a drag is busy the picks are left
// as they are.
void THausAnsicht::OnMasskettenClick(void*) {
  ShowMasskettenEditor(-1);
  cad::TCAD_Fang& snap = Document().Snap();
  TIntegerList& picked = snap.Picked();
  if (!Busy1 && !Busy2 && picked.Count() > 0) {
    cad::TUniversalCADObject* chosen = nullptr;
    // The first pick that is a chain wins, even when other objects come before it in the list.
    for (std::int32_t i = 0; i < picked.Count() && chosen == nullptr; ++i) {
      cad::TUniversalCADObject* node = Document().FindObjectById(picked.GetItem(i));
      if (InMassketten(node)) chosen = node;
    }
    if (chosen != nullptr) {
      picked.Clear();
      picked.Add(chosen->Id());
      // Owner cannot be null here: InMassketten has already gone through it to find the parent.
      if (cad::TUniversalCADObject* lines = chosen->Owner()->FindByName(chosen->Name + "_", true, false))
        picked.Add(lines->Id());
      if (ChainOf(chosen->Tag) != nullptr) ShowMasskettenEditor(chosen->Tag);
    } else {
      // Without a chain the selection shrinks to the first pick. Its id is read before the list is
      // cleared.
      const std::int32_t first = picked.GetItem(0);
      picked.Clear();
      picked.Add(first);
    }
  }
  View().Invalidate();
}

// Prefers a chain over other objects under the pixel; without one the first object's name is the
// hint.
bool THausAnsicht::HintAt(std::int32_t x, std::int32_t y, std::string& hint) {
  hint.clear();
  TIntegerList ids;
  if (!Interaction().PickObjectsAt(x, y, &ids)) return false;
  const cad::TUniversalCADObject* node = Document().FindObjectById(ids.GetItem(0));
  for (std::int32_t i = 0; i < ids.Count() && ids.Count() > 1; ++i) {
    const cad::TUniversalCADObject* candidate = Document().FindObjectById(ids.GetItem(i));
    if (InMassketten(candidate)) {
      node = candidate;
      break;
    }
  }
  if (node == nullptr) return false;
  if (!InMassketten(node)) {
    hint = node->Name;
    return true;
  }
  const ChainInfo* info = ChainOf(node->Tag);
  double mm = 0.0;
  // A chain of 8500 mm reads as its hint text followed by 8.50 m, with the locale's separator. The
  // verge length has no hint text, so the result is true with an empty hint.
  if (info != nullptr && info->hintText != 0 && MassketteWertMm(HouseObject, node->Tag, mm))
    // Always metres, whatever the page's measurement system.
    hint = GetText(info->hintText) + ": " +
           platform::FloatToStrFixed(mm / 1000.0, platform::CurrentLocale().decimalSeparator, 10, 2) + " m";
  return true;
}

void THausAnsicht::OnMouseMove(void*, std::int32_t shift, std::int32_t x, std::int32_t y) {
  ShowHoverHint(shift, [&](std::string& hint) { return HintAt(x, y, hint); });
}

void THausAnsicht::OnMouseDown(void*, std::int32_t button, std::int32_t, std::int32_t, std::int32_t) {
  // A right press during a rubber band is left to the rubber band; otherwise it starts a drag and
  // blocks chain clicks through Busy1.
  if (button == static_cast<std::int32_t>(cad::TMouseButton::Right) && !View().RubberBand()) {
    View().SetCursor(cad::TViewCursor::SizeAll);
    Busy1 = true;
  }
}

// Resets everything on a right release, whether or not the press had started a drag, so Busy1
// cannot stay set.
void THausAnsicht::OnMouseUp(void*, std::int32_t button, std::int32_t, std::int32_t, std::int32_t) {
  if (button != static_cast<std::int32_t>(cad::TMouseButton::Right)) return;
  View().SetRubberBand(false);
  View().SetCursor(cad::TViewCursor::Default);
  Busy1 = false;
}

void THausAnsicht::RotatePlus() { RotateCamera(2, 1.0); }
void THausAnsicht::RotateMinus() { RotateCamera(2, -1.0); }
void THausAnsicht::ZoomAll() { Interaction().ZoomAll(); }
void THausAnsicht::ZoomIn() { Interaction().ZoomIn(); }
void THausAnsicht::ZoomOut() { Interaction().ZoomOut(); }

}  // namespace planner::views
