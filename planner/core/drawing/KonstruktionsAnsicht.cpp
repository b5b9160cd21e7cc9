/*
 * Runs the interactive drawing of a roof construction. The constructor connects the document's
 * pick and mouse events to this object. A pick or hover yields object ids, which are resolved to
 * drawing nodes; the node's tag tells its kind, and its position among siblings of that tag leads
 * to the matching item in FKonfiguration. From there come the hint, the footer text or the
 * distance to edit, so the drawn order and the list order must agree. Dimension chains take
 * precedence where several objects lie under the pointer. The other methods fit the camera to
 * parts of the drawing and show or hide named groups.
 */
#include "planner/core/drawing/KonstruktionsAnsicht.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/core/CADEntity.h"
#include "cad/core/CADEntityList.h"
#include "cad/geom/CADUtilitiesGL.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "objectstore/NumberLists.h"
#include "objectstore/UniList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/drawing/KonstruktionsModulMasse.h"
#include "platform/NumberFormat.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/PlanungsParameter_Const.h"
#include "statics/model/ToteBereiche.h"

namespace planner::views {

using cad::TPoint3D;
using namespace konstruktion_alt;

namespace {

constexpr const char* kMassketten = "Massketten";

// Goes from the node to the list that holds it and on to the object owning that list. A null node
// or one without a list gives null.
const cad::TUniversalCADObject* ParentOf(const cad::TUniversalCADObject* node) {
  return node != nullptr && node->Owner() != nullptr ? node->Owner()->OwnerObject() : nullptr;
}

// Tests the direct parent only, by its exact name. Null gives false, so the result of
// FindObjectById can be passed in unchecked.
bool InMassketten(const cad::TUniversalCADObject* node) {
  const cad::TUniversalCADObject* parent = ParentOf(node);
  return parent != nullptr && parent->Name == kMassketten;
}

// The item an object stands for: the n-th object of its kind (tag) in its
// group stands for the n-th item of the configuration's list. Counting by tag
// leaves out a group's default entity group and any chain sub-groups.
std::int32_t Position(const cad::TUniversalCADObject& node) {
  const cad::TUniversalCADList* siblings = node.Owner();
  if (siblings == nullptr) return -1;
  std::int32_t position = 0;
  for (std::int32_t i = 0; i < siblings->Count(); ++i) {
    const cad::TUniversalCADObject* sibling = siblings->At(i);
    if (sibling == &node) return position;
    // Only siblings ahead of the node are counted. With the tags A, B, A, A the last node has
    // position 2, as two earlier ones share its tag.
    if (sibling->Tag == node.Tag) ++position;
  }
  // At and StrangAt turn -1 into no item.
  return -1;
}

// A list item at a position, none outside the list.
TUniversalObject* At(const TUniversalList* list, std::int32_t index) {
  return list != nullptr && index >= 0 && index < list->Count() ? list->At(index) : nullptr;
}

// Does for the strands of a holder what At does for a list. A negative index is refused before the
// holder is asked for its count.
TUniversalObject* StrangAt(const TUniversalObject* holder, std::int32_t index) {
  return index >= 0 && index < statics::GetAnzahlStraenge(holder) ? statics::GetStrang(holder, index) : nullptr;
}

// Shows the larger of the strand's two end values: 120 and 180 give a hint with 180.
std::string KragarmHinweis(std::int32_t textId, const TUniversalObject* strang) {
  const double kragarm = std::max(statics::GetUeberstandAnfang(strang), statics::GetUeberstandEnde(strang));
  return GetText(textId) + " / max. Kragarm: " + platform::FloatToStrLocale(kragarm) + " mm";
}

// Removes spaces only; tabs stay. A text of nothing but spaces becomes empty.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Splits a comma-separated text with optional quotes and joins the items with slashes. An item
// holding a space or slash is set off by a space on either side, so A,"B C",D becomes A/ B C /D.
std::string StrangFussText(const std::string& schnitttext) {
  std::vector<std::string> items;
  std::string item;
  bool quoted = false;
  for (std::size_t i = 0; i < schnitttext.size(); ++i) {
    const char c = schnitttext[i];
    if (c == '"') {
      // A doubled quote inside a quoted item stands for one quote.
      if (quoted && i + 1 < schnitttext.size() && schnitttext[i + 1] == '"') {
        item += '"';
        ++i;
      } else {
        // The quote itself is dropped. While the flag is set commas belong to the item, so an
        // unclosed quote draws the rest of the text into one item.
        quoted = !quoted;
      }
    } else if (c == ',' && !quoted) {
      items.push_back(Trim(item));
      item.clear();
    } else {
      item += c;
    }
  }
  // The last item has no comma behind it to store it. After a trailing comma it is empty, so "A,"
  // becomes "A/", while an empty text has no items at all.
  if (!schnitttext.empty()) items.push_back(Trim(item));
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += '/';
    const bool quote = items[i].find_first_of(" /") != std::string::npos;
    text += quote ? " " + items[i] + " " : items[i];
  }
  // Takes off the padding that a spaced first or last item has brought to the ends.
  return Trim(text);
}

// A name outside the table is returned unchanged, so the hint still shows something.
std::string DachbereichHinweis(const std::string& kurzname) {
  static const std::map<std::string, std::string> kNamen = {{"V1", "Feldbereich"},
                                                            {"V2", "Randbereich (Traufe)"},
                                                            {"V3", "Eckbereich"},
                                                            {"V4", "Randbereich (Ort)"}};
  const auto it = kNamen.find(kurzname);
  return it != kNamen.end() ? it->second : kurzname;
}

// ---- construction ----------------------------------------------------------------------------

TKonstruktionsAnsicht::TKonstruktionsAnsicht(TUniversalObject* houseObject, TUniversalObject* /*planning*/,
                                             TUniversalList* konfigurationen, std::unique_ptr<ViewHost> host,
                                             const cad::TGLMaterialLibrary* materialLibrary, bool flag)
    : TGebaeudeAnsicht(houseObject, std::move(host), materialLibrary, flag), FKonfigurationen(konfigurationen) {
  // The handlers below capture this, so the view must stay at its address while they are
  // connected.
  cad::TCAD_Document& doc = Document();
  doc.Snap().OnPick = [this](cad::TCAD_Fang* sender) { OnFang(sender); };
  doc.OnMouseMove = [this](void* sender, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnViewMouseMove(sender, shift, x, y);
  };
  doc.OnMouseDown = [this](void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnViewMouseDown(sender, button, shift, x, y);
  };
  doc.OnMouseUp = [this](void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnViewMouseUp(sender, button, shift, x, y);
  };
  View().OnZoomSpecialClick = [this]() { ZoomDachkanten(this); };
  // A zoom to a marker in perspective gives the camera this focal length back.
  perspektivBrennweite_ = View().Camera().FocalLength();
}

TKonstruktionsAnsicht::~TKonstruktionsAnsicht() {
  OnUpdateFooter = nullptr;
  OnUpdateKoords = nullptr;
  // This handler captures this object, so it is dropped before the base class is destroyed.
  View().OnZoomSpecialClick = nullptr;
}

// ---- hover hint ------------------------------------------------------------------------------

std::string TKonstruktionsAnsicht::Hinweis(const cad::TUniversalCADObject& node) {
  TUniversalObject* konf = FKonfiguration;
  const std::int32_t index = Position(node);
  // A case returns as soon as it finds its item. When the configuration, the list or the item is
  // missing, it breaks out to the end, where the node's own name serves as the hint.
  switch (node.Tag) {
    case kTagDachbereich:
      if (const TUniversalObject* zone = At(konf != nullptr ? statics::GetBereiche(konf) : nullptr, index))
        return DachbereichHinweis(statics::GetBereichName(zone));
      break;
    case kTagModul:
      // The module type belongs to the whole configuration, so the position plays no part here.
      if (const TUniversalObject* modul = konf != nullptr ? statics::GetModultyp(konf) : nullptr)
        return GetText(1000071) + " / Typ: " + TModulListe::GetHersteller(modul) + ", " +
               TModulListe::GetModell(modul);
      break;
    case kTagRail:
      if (const TUniversalObject* strang = StrangAt(konf != nullptr ? statics::GetSchienen(konf) : nullptr, index))
        return KragarmHinweis(1000058, strang);
      break;
    case kTagToterBereich:
      if (const TUniversalObject* bereich = At(konf != nullptr ? statics::GetToteBereiche(konf) : nullptr, index)) {
        // The inner breaks leave only this switch; the outer break then leads a different value on
        // to the node's name.
        switch (statics::GetProperty5022(bereich)) {
          case 2: return GetText(118029);
          case 3: return GetText(118027);
          case 4: return GetText(118028);
          default: break;
        }
      }
      break;
    case kTagXRail: {
      // Looked up without creating the strand holder: a hint changes no project data.
      const TUniversalObject* holder =
          konf != nullptr ? statics::FindKind(konf, statics::plan::kKindKreuzschienen) : nullptr;
      if (const TUniversalObject* strang = StrangAt(holder, index)) return KragarmHinweis(1000083, strang);
      break;
    }
    case konstruktion::kTagModulabstandLinks: return GetText(112114);
    case konstruktion::kTagModulabstandRechts: return GetText(112115);
    case konstruktion::kTagModulabstandOben: return GetText(112116);
    case konstruktion::kTagModulabstandUnten: return GetText(112117);
    default: break;
  }
  return node.Name;
}

// Finds the object under the pointer and asks Hinweis for its text. The hint is cleared first, so
// it is empty whenever the result is false.
bool TKonstruktionsAnsicht::HintAt(std::int32_t x, std::int32_t y, std::string& hint) {
  hint.clear();
  TIntegerList ids;
  if (!Interaction().PickObjectsAt(x, y, &ids) || ids.Count() == 0) return false;
  const cad::TUniversalCADObject* node = Document().FindObjectById(ids.GetItem(0));
  // Runs only for two or more hits. The first hit stays chosen unless one directly inside a chain
  // group is found: for a rail followed by a chain, the chain gives the hint.
  for (std::int32_t i = 0; i < ids.Count() && ids.Count() > 1; ++i) {
    const cad::TUniversalCADObject* candidate = Document().FindObjectById(ids.GetItem(i));
    if (InMassketten(candidate)) {
      node = candidate;
      break;
    }
  }
  // An id that no longer leads to an object gives no hint.
  if (node == nullptr) return false;
  hint = Hinweis(*node);
  return true;
}

void TKonstruktionsAnsicht::OnViewMouseMove(void*, std::int32_t shift, std::int32_t x, std::int32_t y) {
  // The lambda refers to the coordinates of this call, so it may be used only until ShowHoverHint
  // returns.
  ShowHoverHint(shift, [&](std::string& hint) { return HintAt(x, y, hint); });
}

void TKonstruktionsAnsicht::OnViewMouseDown(void*, std::int32_t, std::int32_t shift, std::int32_t, std::int32_t) {
  // A bit test, so it also matches while other buttons or keys are held.
  if (shift & cad::kShiftRight) View().SetCursor(cad::TViewCursor::SizeAll);
}

void TKonstruktionsAnsicht::OnViewMouseUp(void*, std::int32_t button, std::int32_t, std::int32_t, std::int32_t) {
  cad::TCAD_View& view = View();
  // A release without an active rubber band changes nothing here. The band ends with whichever
  // button is released, but the cursor is reset for the right one only.
  if (!view.RubberBand()) return;
  view.SetRubberBand(false);
  if (button == static_cast<std::int32_t>(cad::TMouseButton::Right)) view.SetCursor(cad::TViewCursor::Default);
}

// ---- click and editor ---------------------------------------------------------------------------

void TKonstruktionsAnsicht::OnFang(void*) {
  // Reduces the objects under a click to one selection and reacts to its kind. This first call
  // closes the edit box of an earlier click: EditModulAbstand hides it before looking at the tag,
  // and -1 names no distance.
  EditModulAbstand(-1);
  cad::TCAD_Fang& snap = Document().Snap();
  TIntegerList& picked = snap.Picked();
  // While either busy flag is set the picked list stays as it is, and only the repaint at the end
  // takes place.
  if (!Busy1 && !Busy2 && picked.Count() > 0) {
    cad::TUniversalCADObject* chosen = nullptr;
    // Stops at the first chain in pick order.
    for (std::int32_t i = 0; i < picked.Count() && chosen == nullptr; ++i) {
      cad::TUniversalCADObject* node = Document().FindObjectById(picked.GetItem(i));
      if (InMassketten(node)) chosen = node;
    }
    if (chosen != nullptr) {
      // A chain is selected with the line sub-group its value text names.
      picked.Clear();
      picked.Add(chosen->Id());
      // The lines are looked up beside the chain, under its name with an underscore added; without
      // them the chain is selected alone. The owner list cannot be null, because InMassketten has
      // just gone through it.
      if (cad::TUniversalCADObject* lines = chosen->Owner()->FindByName(chosen->Name + "_", true, false))
        picked.Add(lines->Id());
    } else {
      // Read before the list is emptied, which would lose the id.
      const std::int32_t first = picked.GetItem(0);
      picked.Clear();
      picked.Add(first);
      chosen = Document().FindObjectById(first);
    }
    if (chosen != nullptr) {
      switch (chosen->Tag) {
        case kTagDachbereich: snap.SetHighlightMode(cad::kHighlightNone); break;
        case kTagRail:
          // The position is taken among the rails of the drawing group and used as the index of
          // the strand, as in the hover hint.
          if (const TUniversalObject* strang =
                  StrangAt(FKonfiguration != nullptr ? statics::GetSchienen(FKonfiguration) : nullptr,
                           Position(*chosen))) {
            // Kept in the member even when nobody listens; the event passes only the sender, so a
            // listener reads the text from the view.
            FFooterText = StrangFussText(statics::GetSchnitttext(strang));
            if (OnUpdateFooter) OnUpdateFooter(this);
          }
          break;
        case konstruktion::kTagModulabstandLinks:
        case konstruktion::kTagModulabstandRechts:
        case konstruktion::kTagModulabstandOben:
        case konstruktion::kTagModulabstandUnten: EditModulAbstand(chosen->Tag); break;
        default: break;
      }
    }
  }
  // Needed on every path, since the selection or the highlight mode may have changed.
  View().Invalidate();
}

void TKonstruktionsAnsicht::EditModulAbstand(std::int32_t tag) {
  // Opens the edit box on the module distance that belongs to the tag. The box is hidden before
  // the remaining checks, so an early return cannot leave it open with the value of another click.
  if (floatEdit_ == nullptr) return;
  IFloatEdit& edit = *floatEdit_;
  edit.Hide();
  if (FKonfiguration == nullptr) return;
  const TUniversalList* reihen = statics::GetModulStraenge(FKonfiguration);
  // Without module rows there is no field whose edges could be measured.
  if (reihen == nullptr || reihen->Count() == 0) return;
  cad::TPoint3DList list;
  statics::GetDachEckpunkte(HouseObject, list);
  std::array<TPoint3D, 10> ecken{};
  // Exactly ten corners are handed on: surplus points are ignored, and missing ones keep the
  // array's initial value.
  for (std::int32_t i = 0; i < 10 && i < list.Count(); ++i) list.GetPoint(i, ecken[static_cast<std::size_t>(i)]);
  const TUniversalObject* modul = statics::GetModultyp(FKonfiguration);
  const std::uint8_t ausrichtung = statics::GetModulausrichtung(FKonfiguration);
  // The module's extent depends on its orientation: 0 takes the length, 1 the width. Another
  // orientation or a missing module type gives 0.
  const double modulMass = modul == nullptr      ? 0.0
                           : ausrichtung == 0    ? TModulListe::GetLength(modul)
                           : ausrichtung == 1    ? TModulListe::GetWidth(modul)
                                                 : 0.0;
  // The angle is stored in degrees, while std::cos takes radians; 60 degrees give 0.5.
  const double cosTraufe = std::cos(statics::GetTraufwinkel(HouseObject) * std::numbers::pi / 180.0);
  const auto wert = ModulAbstandFuerTag(tag, ecken, statics::GetModulfeldMinX(reihen),
                                        statics::GetModulfeldMaxX(reihen), statics::GetModulfeldMinY(reihen),
                                        statics::GetModulfeldMaxY(reihen), cosTraufe, modulMass, ausrichtung);
  // No distance belongs to this tag, so the box stays hidden.
  if (!wert) return;
  ZeigeModulAbstand(*this, edit, *wert);
}

// ---- zoom and rotation -----------------------------------------------------------------------

void TKonstruktionsAnsicht::ZoomToMarker(const std::string& groupName) {
  // Aims the camera at the marker of a named group. An unknown group leaves the camera untouched,
  // while a known one without a usable marker still has its focal length and depth set.
  const cad::TUniversalCADObject* group = Document().Root().FindByName(groupName, false, false);
  if (group == nullptr) return;
  // Starts as an empty box with its maximum below its minimum, so the first point taken in
  // replaces both.
  TPoint3D hi = cad::kEmptyExtentsMax, lo = cad::kEmptyExtentsMin;
  bool found = false;
  // The marker is the first entity of the group's second child, so fewer than two children mean
  // nothing to aim at.
  if (group->Children() != nullptr && group->Children()->Count() > 1) {
    const cad::TUniversalCADObject* second = group->Children()->At(1);
    if (second->Entities() != nullptr && second->Entities()->Count() > 0)
      found = second->Entities()->GetEntity(0)->GetExtents(hi, lo);
  }
  cad::TCAD_View& view = View();
  cad::TCADCamera& camera = view.Camera();
  const bool ortho = camera.CameraStyle() == cad::TGLCameraStyle::csOrthogonal;
  // Perspective gets back the length saved in the constructor, since an earlier zoom in orthogonal
  // style may have left 1 here.
  camera.SetFocalLength(ortho ? 1.0f : perspektivBrennweite_);
  if (!found) {
    // Nothing to aim at: the camera stays where it is.
    camera.SetDepthOfView(1000.0f + camera.DistanceOffset());
    view.Invalidate();
    return;
  }
  const cad::TCADMatrix matrix = view.GetViewMatrix();
  cad::TPointList corners;
  cad::BoxCornersOf(lo, hi, corners);
  TPoint3D vlo = cad::kEmptyExtentsMin, vhi = cad::kEmptyExtentsMax;
  // All corners are transformed, because in a turned view any of them can be the outermost; lo and
  // hi alone could give too small a box.
  for (const TPoint3D& corner : corners) {
    const TPoint3D p = cad::MatrixTransformPoint(matrix, corner);
    cad::MinPoint3D(vlo, p);
    cad::MaxPoint3D(vhi, p);
  }
  cad::TCAD_ViewDimensions box;
  box.SetBounds(vhi.X, vhi.Y, vhi.Z, vlo.X, vlo.Y, vlo.Z);
  double scale = 0.0;
  // Orthogonal style computes the scale afresh, at 90 percent of the fit to leave a margin.
  // Perspective corrects the current scale instead: a scene scale of 2 and a fit of 1.5 give 2 x
  // 1.5 x 0.95 = 2.85.
  if (ortho) {
    scale = 0.9 * cad::FitZoomPercent(box, view.ViewerWidth(), view.ViewerHeight());
  } else {
    cad::TCAD_ViewDimensions world;
    world.SetBounds(hi.X, hi.Y, hi.Z, lo.X, lo.Y, lo.Z);
    scale = static_cast<double>(camera.SceneScale()) *
            cad::FitScaleForView(world, view.ViewerWidth(), view.ViewerHeight(), matrix, view.Projector()) * 0.95;
  }
  const float s = static_cast<float>(scale);
  // A marker without extent or a window without size can make the scale zero, infinite or not a
  // number; the camera then keeps its old one.
  if (std::isfinite(s) && s > 0.0f) camera.SetSceneScale(s);
  camera.FitToDimensions(box);
  // The depth covers the box plus 1000 units: a box 250 deep gives 1250, to which the camera's
  // distance offset is added.
  camera.SetDepthOfView(static_cast<float>(box.Z.Max - box.Z.Min + 1000.0) + camera.DistanceOffset());
  view.TakeViewMatrix();
  view.Invalidate();
}

void TKonstruktionsAnsicht::ZoomKonstruktion() {
  // Fits the window to the construction together with its dimension chains. Nothing happens when
  // the construction group is missing, even if chains exist.
  cad::TUniversalCADList& root = Document().Root();
  cad::TUniversalCADObject* dach = root.FindByName("Dachkonstruktion", false, false);
  if (dach == nullptr) return;
  TPoint3D hi = cad::kEmptyExtentsMax, lo = cad::kEmptyExtentsMin;
  // The same two corners go through every GetExtents call, so the box has to grow from group to
  // group and must not be reset in between.
  dach->GetExtents(hi, lo, true);
  for (const char* name : {"ModulMassketten", "BlechMasskettenFeld", "BlechMasskettenOben", "BlechMasskettenUnten",
                           "BlechMasskettenRechts", "LattenMasskettenLinks", "XRailMassketten"})
    if (cad::TUniversalCADObject* group = root.FindByName(name, false, false)) group->GetExtents(hi, lo, true);
  // Nothing visible: no window to zoom to.
  if (hi.X < lo.X || hi.Y < lo.Y) return;
  cad::TScreenPoint a, b;
  // Both corners are projected before the zoom window is started, so a failure here does not leave
  // it waiting for a point.
  if (!View().WorldToScreen(lo, nullptr, a) || !View().WorldToScreen(hi, nullptr, b)) return;
  cad::TCAD_Interaction& interaction = Interaction();
  // Plays the steps of a zoom by hand: start, first corner, opposite corner. The order matters, as
  // the points belong to the window that was just started.
  interaction.StartZoomWindow();
  interaction.ZoomWindowPoint({static_cast<double>(a.X), static_cast<double>(a.Y), 0.0});
  interaction.ZoomWindowPoint({static_cast<double>(b.X), static_cast<double>(b.Y), 0.0});
}

void TKonstruktionsAnsicht::ZoomDachkanten(void*) {
  // Gathers the direct children of the construction group that carry one of the two tags below. If
  // the group is missing or has none, the zoom is still called, with an empty list.
  TIntegerList ids;
  if (cad::TUniversalCADObject* group = Document().Root().FindByName("Dachkonstruktion", false, false))
    if (group->Children() != nullptr)
      for (std::int32_t i = 0; i < group->Children()->Count(); ++i) {
        const cad::TUniversalCADObject* child = group->Children()->At(i);
        if (child->Tag == kTagSparren || child->Tag == kTagFirstPfette) ids.Add(child->Id());
      }
  Document().Zoom().ZoomToObjects = true;
  Interaction().ZoomToObjects(ids, true);
}

void TKonstruktionsAnsicht::RotatePlus() { RotateCamera(0, 1.0); }
void TKonstruktionsAnsicht::RotateMinus() { RotateCamera(0, -1.0); }

// ---- group switches --------------------------------------------------------------------------

void TKonstruktionsAnsicht::ZeigeMitTags(std::initializer_list<std::int32_t> tags, const std::string& name,
                                         bool visible) {
  ShowTaggedGroup(tags, name, visible);
}

void TKonstruktionsAnsicht::ShowPanels(bool visible) {
  ShowGroup("Panels", visible);
  // Hidden modules cannot be picked; their chains go with them.
  if (cad::TUniversalCADObject* panels = Document().Root().FindByName("Panels", false, false))
    panels->Pickable = visible;
  ShowModulMassketten(visible);
}

void TKonstruktionsAnsicht::ShowBlechMasskettenFeld(bool visible) {
  ZeigeMitTags({konstruktion::kTagFeldBlech}, "BlechMasskettenFeld", visible);
}
void TKonstruktionsAnsicht::ShowBlechMasskettenOben(bool visible) {
  ZeigeMitTags({konstruktion::kTagObenBlech}, "BlechMasskettenOben", visible);
}
void TKonstruktionsAnsicht::ShowBlechMasskettenRechts(bool visible) {
  // One switch serves both the left and the right tag, although the group is named after the right
  // side.
  ZeigeMitTags({konstruktion::kTagLinksBlech, konstruktion::kTagRechtsBlech}, "BlechMasskettenRechts", visible);
}
void TKonstruktionsAnsicht::ShowBlechMasskettenUnten(bool visible) {
  ZeigeMitTags({konstruktion::kTagUntenBlech}, "BlechMasskettenUnten", visible);
}

// Lets a caller that knows only a group's name use the proper switch, including its side effects,
// such as ShowPanels also changing the module chains. Names must match exactly; an unknown one
// changes nothing and returns false.
bool TKonstruktionsAnsicht::Show(const std::string& group, bool visible) {
  using Switch = void (TKonstruktionsAnsicht::*)(bool);
  // Built on the first call and shared by all views, which works because it holds member pointers
  // and no object. A new group needs an entry here to be reachable by name.
  static const std::map<std::string, Switch> kSwitches = {
      {"AdapterMassketten", &TKonstruktionsAnsicht::ShowAdapterMassketten},
      {"Befestigerbeschriftungen", &TKonstruktionsAnsicht::ShowBefestigerbeschriftungen},
      {"Beschriftungen", &TKonstruktionsAnsicht::ShowBeschriftungen},
      {"Bleche", &TKonstruktionsAnsicht::ShowBleche},
      {"BlechMasskettenFeld", &TKonstruktionsAnsicht::ShowBlechMasskettenFeld},
      {"BlechMasskettenOben", &TKonstruktionsAnsicht::ShowBlechMasskettenOben},
      {"BlechMasskettenRechts", &TKonstruktionsAnsicht::ShowBlechMasskettenRechts},
      {"BlechMasskettenUnten", &TKonstruktionsAnsicht::ShowBlechMasskettenUnten},
      {"Dachbereiche", &TKonstruktionsAnsicht::ShowDachbereiche},
      {"HakenList", &TKonstruktionsAnsicht::ShowHakenList},
      {"HakenMarkierungen", &TKonstruktionsAnsicht::ShowHakenMarkierungen},
      {"HalterList", &TKonstruktionsAnsicht::ShowHalterList},
      {"HalterMarkierungen", &TKonstruktionsAnsicht::ShowHalterMarkierungen},
      {"Legende", &TKonstruktionsAnsicht::ShowLegende},
      {"ModulMassketten", &TKonstruktionsAnsicht::ShowModulMassketten},
      {"Panels", &TKonstruktionsAnsicht::ShowPanels},
      {"PavrockList", &TKonstruktionsAnsicht::ShowPavrockList},
      {"PavrockMarkierungen", &TKonstruktionsAnsicht::ShowPavrockMarkierungen},
      {"Rails", &TKonstruktionsAnsicht::ShowRails},
      {"RutschsicherungMarkierungen", &TKonstruktionsAnsicht::ShowRutschsicherungMarkierungen},
      {"Schienenverbinder", &TKonstruktionsAnsicht::ShowSchienenverbinder},
      {"SchienenverbinderMarkierungen", &TKonstruktionsAnsicht::ShowSchienenverbinderMarkierungen},
      {"XRails", &TKonstruktionsAnsicht::ShowXRails}};
  const auto it = kSwitches.find(group);
  if (it == kSwitches.end()) return false;
  (this->*(it->second))(visible);
  return true;
}

}  // namespace planner::views
