/*
 * Turns a view's mouse, button, timer and render events into changes of the document's modes and
 * the view's camera. The constructor hangs handlers on the view; the mouse handlers then choose an
 * action from mode values kept in the document, and clicks step those modes along. Window gestures
 * take one corner, then the opposite one, and the rectangle between them is drawn after the scene.
 * An edit command started without a selection arms one first, and the end of that selection starts
 * the command again. Tools that suspend picking push the pick and zoom settings on a stack and
 * have to pop them when they end.
 */
#include "cad/view/CADInteraction.h"

#include <cmath>
#include <exception>
#include <vector>

#include "cad/core/CADEntity.h"
#include "cad/core/CADEntityList.h"

namespace cad {

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
TScreenPoint Rounded(const TPoint3D& p) {
  return {static_cast<std::int32_t>(std::nearbyint(static_cast<float>(p.X))),
          static_cast<std::int32_t>(std::nearbyint(static_cast<float>(p.Y)))};
}

TPoint3D AsPoint(std::int32_t x, std::int32_t y) { return {static_cast<double>(x), static_cast<double>(y), 0.0}; }

bool Differs(double a, double b) { return std::fabs(a - b) > 1e-10; }

// Gives 0 for an unknown id and for a node without an owner, so neither matches a non-zero pick
// lock.
std::int32_t ParentIdOf(TCAD_Document& doc, std::int32_t id) {
  const TUniversalCADObject* node = doc.FindObjectById(id);
  return node != nullptr && node->Owner() != nullptr ? node->Owner()->GetOwnerId() : 0;
}

}  // namespace

TCAD_Interaction::TCAD_Interaction(TCAD_Document& document, TCAD_View& view) : doc_(document), view_(view) {
  doc_.AttachView(&view_);
  view_.SetScrollsVisible(false);
  // This handler and those below capture this object, so the destructor has to clear each of them;
  // a handler added here needs its counterpart there.
  view_.OnGetDimensions = [this](bool inViewSpace, TCAD_ViewDimensions& dims) {
    doc_.GetViewDimensions(inViewSpace, &dims);
  };
  view_.OnRender = [this](TRenderContextInfo& rci, bool, bool) { doc_.RenderContent(rci); };
  view_.OnAfterRender = [this](TRenderContextInfo& rci, bool, bool) { AfterRender(rci); };
  view_.OnMouseDown = [this](TMouseButton b, std::int32_t s, std::int32_t x, std::int32_t y) { MouseDown(b, s, x, y); };
  view_.OnMouseMove = [this](std::int32_t s, std::int32_t x, std::int32_t y) { MouseMove(s, x, y); };
  view_.OnMouseUp = [this](TMouseButton b, std::int32_t s, std::int32_t x, std::int32_t y) { MouseUp(b, s, x, y); };
  // A toggle button released by the user only ends its mode (the view cancelled it before).
  view_.OnZoomWindowClick = [this]() {
    if (view_.ButtonDown(kZoomWindowButton)) StartZoomWindow();
  };
  view_.OnPanClick = [this]() {
    if (view_.ButtonDown(kPanButton)) StartPan();
  };
  view_.OnRotateClick = [this]() {
    if (view_.ButtonDown(kRotateButton)) {
      StartRotate();
    } else {
      // EndRotate leaves the mode idle, so the CancelMode that follows does not end the rotation
      // again and pop the mode stack twice.
      if (doc_.Zoom().Mode == kZoomRotateArmed || doc_.Zoom().Mode == kZoomRotating) EndRotate();
      CancelMode();
    }
  };
  view_.OnZoomAllClick = [this]() { ZoomAll(); };
  view_.OnZoomPreviousClick = [this]() { ZoomPrevious(); };
  view_.OnZoomInClick = [this]() { ZoomIn(); };
  view_.OnZoomOutClick = [this]() { ZoomOut(); };
  view_.OnCancelMode = [this]() { CancelMode(); };
  view_.OnZoomOriginalClick = [this]() { ResetViewHandler(); };
  view_.SnapTimer().Interval = 200;
  // SetCursor restarts this timer on each move while object snap is on, so the search runs once
  // the mouse has rested for a full interval.
  view_.SnapTimer().OnTimer = [this]() { OnSnapTimer(); };
  view_.OnReleaseGl = [this](GlApi& gl) { doc_.FontManager().ReleaseAll(gl); };
}

TCAD_Interaction::~TCAD_Interaction() {
  // The document may outlive this view and be drawn elsewhere: its glyph
  // lists go now, while the view's context can still be made current.
  view_.ReleaseGlResources();
  // Cleared after the release above, which still needs it; the remaining handlers follow so that
  // the view, which lives on, cannot call into a destroyed object.
  view_.OnReleaseGl = nullptr;
  view_.SnapTimer().OnTimer = nullptr;
  view_.OnGetDimensions = nullptr;
  view_.OnRender = nullptr;
  view_.OnAfterRender = nullptr;
  view_.OnMouseDown = nullptr;
  view_.OnMouseMove = nullptr;
  view_.OnMouseUp = nullptr;
  view_.OnZoomWindowClick = view_.OnPanClick = view_.OnRotateClick = nullptr;
  view_.OnZoomAllClick = view_.OnZoomPreviousClick = view_.OnZoomInClick = view_.OnZoomOutClick = nullptr;
  view_.OnCancelMode = view_.OnZoomOriginalClick = nullptr;
}

void TCAD_Interaction::ResetViewHandler() {
  view_.ResetView();
  ZoomAll();
}

// ---- mouse dispatch ---------------------------------------------------------------

void TCAD_Interaction::MouseDown(TMouseButton button, std::int32_t shift, std::int32_t x, std::int32_t y) {
  if (doc_.OnMouseDown) doc_.OnMouseDown(&view_, static_cast<std::int32_t>(button), shift, x, y);
  // Has to run before the tests below, since it may set the zoom mode they look at: a left button
  // configured for rotation ends up in the kZoomMouseRotate branch of this same click.
  ButtonDown(button);
  TCAD_Fang& snap = doc_.Snap();
  TCAD_Zoom& zoom = doc_.Zoom();
  const TPoint3D screen = AsPoint(x, y);
  if (button != TMouseButton::Left) {
    if (zoom.Mode == kZoomMouseRotate || zoom.RotateLock) {
      // Seeds the position from which MouseRotateStep measures; a stale one would make the drawing
      // jump on the first move.
      zoom.LastMouse = {x, y};
    } else if (zoom.Mode == kZoomMousePan || zoom.PanLock) {
      view_.SetRubberBand(true);
    }
    // Buttons other than the left one stop here and never reach the tools below.
    return;
  }
  // The click pick tests where the button went down, even without a move before it.
  snap.LastX = x;
  snap.LastY = y;
  if (zoom.Mode == kZoomWindowFirst || zoom.Mode == kZoomWindowSecond) {
    ZoomWindowPoint(screen);
  } else if (zoom.Mode == kZoomPanning) {
    EndPan();
  } else if (zoom.Mode == kZoomPanArmed) {
    // Panning takes two clicks: this one starts it, and the next finds kZoomPanning and ends it.
    zoom.Mode = kZoomPanning;
    view_.SetRubberBand(true);
  } else if (doc_.Choose().Mode == 1 || doc_.Choose().Mode == 2) {
    // Tested before the edit modes because both can be set at once: a move started with nothing
    // selected has Edit().Mode at kEditMove and Choose().Mode at 1, and its clicks must build the
    // selection before they count as move points.
    SelectPoint(screen);
  } else if (snap.PickWindowMode == 1 || snap.PickWindowMode == 2) {
    PickWindowPoint(screen, shift);
  } else if (doc_.Edit().Mode == kEditMove) {
    MovePoint(ClickPoint(x, y));
  } else if (doc_.Edit().Mode == kEditCopy) {
    CopyPoint(ClickPoint(x, y));
  } else if (zoom.Mode == kZoomRotateArmed) {
    // The arcball gets the click position before the drag begins, so the rotation is measured from
    // this point.
    view_.Camera().Arcball().Mouse(x, y);
    view_.Camera().Arcball().BeginDrag();
    zoom.Mode = kZoomRotating;
  } else if (zoom.Mode == kZoomRotating) {
    view_.Camera().Arcball().Mouse(x, y);
    EndRotate();
  } else if (zoom.Mode == kZoomMouseRotate || zoom.RotateLock) {
    zoom.LastMouse = {x, y};
  } else if (zoom.Mode == kZoomMousePan || zoom.PanLock) {
    view_.SetRubberBand(true);
  } else if (snap.PickMode() == 1) {
    // With Ctrl held the click toggles nodes in the existing picks instead of replacing them.
    PickAt((shift & kShiftCtrl) == 0);
  } else if (snap.PickMode() == 2) {
    // The first corner is the click's screen point, like the second.
    ArmSelection();
    // ArmSelection has just set mode 1, so this call stores the first corner and moves on to mode
    // 2. A second click completes the rectangle; MouseUp does not touch this one.
    SelectPoint(screen);
  }
}

void TCAD_Interaction::MouseMove(std::int32_t shift, std::int32_t x, std::int32_t y) {
  if (!view_.Ready()) return;
  TCAD_Zoom& zoom = doc_.Zoom();
  TCAD_Fang& snap = doc_.Snap();
  // Mouse-button navigation ends once no button is held any more.
  if (((zoom.Mode == kZoomMouseRotate && !zoom.RotateLock) || (zoom.Mode == kZoomMousePan && !zoom.PanLock)) &&
      (shift & kShiftButtons) == 0)
    EndMouseNavigation();
  // Stores the position for picking and snapping before the document's handler runs, so that
  // handler already sees the current one.
  SetCursor(x, y);
  if (doc_.OnMouseMove) doc_.OnMouseMove(&view_, shift, x, y);
  // The arcball follows the mouse while the left button is held; moves without it leave the
  // rotation as it is.
  if (zoom.Mode == kZoomRotating && (shift & kShiftLeft) != 0) {
    view_.Camera().Arcball().Mouse(x, y);
    view_.RefreshDimensions();
    view_.Invalidate();
  } else if (zoom.Mode == kZoomWindowSecond) {
    zoom.Rect.Second = {x, y};
    view_.Invalidate();
  }
  // Not part of the chain above, because the selection and pick window modes are kept apart from
  // the zoom mode.
  if (doc_.Choose().Mode == 2) {
    doc_.Choose().Rect.Second = {x, y};
    view_.Invalidate();
  }
  if (snap.PickWindowMode == 2) {
    snap.PickWindowRect.Second = {x, y};
    view_.Invalidate();
  }
  if (zoom.Mode == kZoomMouseRotate) MouseRotateStep(x, y);
}

void TCAD_Interaction::MouseUp(TMouseButton button, std::int32_t shift, std::int32_t x, std::int32_t y) {
  TCAD_Zoom& zoom = doc_.Zoom();
  TCAD_Fang& snap = doc_.Snap();
  const TPoint3D screen = AsPoint(x, y);
  // Releasing the button ends the rotation, even when it was armed and no drag had begun.
  if (zoom.Mode == kZoomRotateArmed || zoom.Mode == kZoomRotating) {
    view_.Camera().Arcball().Mouse(x, y);
    view_.RefreshDimensions();
    EndRotate();
  }
  // A drag finishes the window on release, while a release on the starting pixel leaves it open
  // for a second click. One differing coordinate is enough here, but PickWindowPoint wants both: a
  // drag from (10,10) to (10,40) closes the window without picking.
  if (snap.PickWindowMode == 2 &&
      (Differs(screen.X, snap.PickWindowFirst.X) || Differs(screen.Y, snap.PickWindowFirst.Y)))
    PickWindowPoint(screen, shift);
  // The same rule as for the pick window: a release away from the first corner completes the zoom
  // window, and a flat rectangle ends it without zooming.
  if (zoom.Mode == kZoomWindowSecond &&
      (Differs(screen.X, zoom.FirstCorner.X) || Differs(screen.Y, zoom.FirstCorner.Y)))
    ZoomWindowPoint(screen);
  if (zoom.Mode == kZoomMouseRotate || zoom.Mode == kZoomMousePan) {
    // With a lock set the navigation mode outlives the button.
    if (!zoom.RotateLock && !zoom.PanLock) EndMouseNavigation();
  }
  if (doc_.OnMouseUp) doc_.OnMouseUp(&view_, static_cast<std::int32_t>(button), shift, x, y);
}

// ---- picking and snap -------------------------------------------------------------

TScreenProjection TCAD_Interaction::Projection(const TCADMatrix& matrix) const {
  TScreenProjection p;
  p.WorldToScreen = view_.Projector();
  p.View = &view_;
  // Keeps a pointer to the caller's matrix, so that matrix has to outlive the projection; the
  // callers here hold it in a local declared before it.
  p.ViewMatrix = &matrix;
  return p;
}

// Tests a point without touching the document's picks or firing callbacks. The ids are optional:
// with null the caller just learns whether something was hit, otherwise the list is overwritten,
// also when nothing was.
bool TCAD_Interaction::PickObjectsAt(std::int32_t x, std::int32_t y, TIntegerList* ids) {
  const TCADMatrix matrix = view_.ViewMatrix();
  TIntegerList found;
  const std::int32_t half = kPickBox / 2;
  doc_.Root().PickObjects({x, y}, Projection(matrix), found, {x - half, y - half}, {x + half, y + half});
  if (ids != nullptr) ids->Assign(found);
  return found.Count() > 0;
}

// Picks around the last stored mouse position, merges with the old picks, then applies the locks
// and notifies. Without replace, a node that was picked and is hit again drops out, and old picks
// that were not hit return: old picks 3 and 5 with hits 5 and 8 leave 8 and 3.
TIntegerList& TCAD_Interaction::PickAt(bool replace) {
  TCAD_Fang& snap = doc_.Snap();
  TIntegerList& picked = snap.Picked();
  TIntegerList old;
  // The old picks have to be copied before the clear, as the merge and the redraw test at the end
  // both need them.
  old.Assign(picked);
  picked.Clear();
  const std::int32_t x = snap.LastX;
  const std::int32_t y = snap.LastY;
  const std::int32_t half = kPickBox / 2;
  const TCADMatrix matrix = view_.ViewMatrix();
  doc_.Root().PickObjects({x, y}, Projection(matrix), picked, {x - half, y - half}, {x + half, y + half});
  if (!replace) {
    for (std::int32_t i = 0; i < old.Count(); ++i) {
      const std::int32_t id = old.GetItem(i);
      const std::int32_t at = picked.IndexOf(id);
      if (at >= 0)
        picked.Delete(at);
      else
        picked.Add(id);
    }
  }
  TIntegerList& locks = snap.PickLocks();
  if (locks.Count() == 0) {
    // NotifyPicks fires OnPick itself, so the direct call below is the alternative and not an
    // addition.
    if (snap.ZoomToPicks)
      NotifyPicks();
    else if (snap.OnPick)
      snap.OnPick(&snap);
    if (picked.Count() > 0 && snap.OnPicked) snap.OnPicked(&snap);
  } else {
    // Locks are ids of parent nodes. They are tried in list order, and for each the picks are
    // searched from the last to the first, so the earliest lock that owns a pick decides.
    for (std::int32_t l = 0; l < locks.Count(); ++l) {
      const std::int32_t lock = locks.GetItem(l);
      for (std::int32_t i = picked.Count() - 1; i >= 0; --i) {
        if (ParentIdOf(doc_, picked.GetItem(i)) != lock) continue;
        if (replace) {
          // The id is read out before Clear empties the list it comes from.
          const std::int32_t id = picked.GetItem(i);
          picked.Clear();
          picked.Add(id);
        } else {
          for (std::int32_t j = i - 1; j >= 0; --j)
            if (ParentIdOf(doc_, picked.GetItem(j)) != lock) picked.Delete(j);
        }
        if (snap.OnPick) snap.OnPick(&snap);
        // Leaves both loops at the first match, so OnPick fires once and NotifyPicks below is not
        // reached.
        return picked;
      }
    }
    // No lock owns a pick, so the picks stay as found and are reported in the usual way.
    NotifyPicks();
  }
  // NotifyPicks asks for no redraw when the list is empty, so the highlight of picks that have
  // just gone is cleared from here.
  if (old.Count() > 0 && picked.Count() == 0) view_.Invalidate();
  return picked;
}

void TCAD_Interaction::NotifyPicks() {
  TCAD_Fang& snap = doc_.Snap();
  if (snap.Picked().Count() > 0) {
    // The flag is tested here, which is why ZoomToObjects is told not to check it again.
    if (doc_.Zoom().ZoomToObjects)
      ZoomToObjects(snap.Picked(), false);
    else
      view_.Invalidate();
  }
  if (snap.OnPick) snap.OnPick(&snap);
}

void TCAD_Interaction::StartPickWindow() { doc_.Snap().PickWindowMode = 1; }

void TCAD_Interaction::PickWindowPoint(const TPoint3D& point, std::int32_t shift) {
  TCAD_Fang& snap = doc_.Snap();
  if (snap.PickWindowMode == 1) {
    snap.PickWindowFirst = point;
    snap.PickWindowRect.Start(Rounded(point));
    snap.PickWindowMode = 2;
  } else if (snap.PickWindowMode == 2) {
    // Both coordinates must differ, as a window without width or height encloses nothing. The mode
    // ends either way.
    if (Differs(point.X, snap.PickWindowFirst.X) && Differs(point.Y, snap.PickWindowFirst.Y))
      PickWindow(snap.PickWindowFirst, point, shift);
    snap.PickWindowMode = 0;
    snap.PickWindowRect.Stop();
    view_.Invalidate();
  }
}

void TCAD_Interaction::PickWindow(const TPoint3D& corner1, const TPoint3D& corner2, std::int32_t shift) {
  TCAD_Fang& snap = doc_.Snap();
  // Without Ctrl the old picks go even if the window then finds nothing.
  if ((shift & kShiftCtrl) == 0) snap.Picked().Clear();
  const TCADMatrix matrix = view_.ViewMatrix();
  TIntegerList found;
  const TScreenPoint c1 = Rounded(corner1);
  // The first corner also serves as the pick point.
  doc_.Root().PickObjects(c1, Projection(matrix), found, c1, Rounded(corner2));
  // With Ctrl the window adds to the picks; a node already picked is not listed twice.
  for (std::int32_t i = 0; i < found.Count(); ++i)
    if (!snap.IsPicked(found.GetItem(i))) snap.Picked().Add(found.GetItem(i));
  if (snap.OnPick) snap.OnPick(&snap);
}

void TCAD_Interaction::SetCursor(std::int32_t x, std::int32_t y) {
  TCAD_Fang& snap = doc_.Snap();
  snap.LastX = x;
  snap.LastY = y;
  if (doc_.Globals().GetOSMode() > 0) {
    // Stop and Start together begin the wait anew, so a moving mouse keeps putting the snap search
    // off.
    view_.SnapTimer().Stop();
    view_.SnapTimer().Start();
  }
}

void TCAD_Interaction::EraseMarker() {
  TCAD_Fang& snap = doc_.Snap();
  snap.SnapFound = false;
  // Asks for a redraw just when a marker was on screen, so calling this without one costs nothing.
  if (snap.MarkerShown) {
    snap.MarkerShown = false;
    view_.Invalidate();
  }
}

void TCAD_Interaction::OnSnapTimer() {
  // Makes the timer fire once per pause; the next mouse move starts it again through SetCursor.
  view_.SnapTimer().Stop();
  // Snap points matter while an edit command is waiting for clicks, so nothing is searched
  // otherwise.
  if (doc_.Edit().Mode == kEditNone) return;
  TCAD_Fang& snap = doc_.Snap();
  snap.SnapFound = false;
  TSnapResult result;
  const TCADMatrix matrix = view_.ViewMatrix();
  TScreenProjection projection = Projection(matrix);
  // The old marker goes before the search, so when nothing is found none is left for ClickPoint to
  // use.
  EraseMarker();
  const std::int32_t mode = doc_.Globals().GetOSMode();
  projection.SnapWord1 = mode;
  // Offers the entities' own snap points and gathers the entities that the intersection search
  // below works on.
  doc_.Root().CollectSnapPoints({snap.LastX, snap.LastY}, projection, false, result);
  if ((mode & kOsnapIntersection) != 0) {
    std::vector<TCAD_Entity*> listed;
    // Entities listed directly in a block definition take no part in the intersection search;
    // those without an owner do.
    for (TCAD_Entity* e : result.Entities)
      if (e->Owner() == nullptr || e->Owner()->ListKind() != kListBlockDefinition) listed.push_back(e);
    result.Entities = listed;
    // Runs while there is no best entity yet, so a snap point found above takes precedence over
    // intersections. The search stops after the first pair that yields an accepted point, though
    // all points of that pair are still offered.
    for (std::size_t i = 0; i < listed.size() && result.Best == nullptr; ++i) {
      for (std::size_t j = 0; j < listed.size() && result.Best == nullptr; ++j) {
        if (i == j) continue;
        TPointList points;
        if (!listed[i]->GetIntersections(*listed[j], points)) continue;
        for (const TPoint3D& p : points)
          if (listed[i]->OfferSnapPoint(projection.Project(p, nullptr), {snap.LastX, snap.LastY}, p,
                                        kOsnapIntersection, result))
            result.Best = listed[i];
      }
    }
  }
  if (result.Best != nullptr) {
    // ClickPoint reads SnapFound and MarkerPoint, so the next edit click lands exactly on this
    // point.
    snap.SnapFound = true;
    snap.MarkerPoint = result.Point;
    snap.MarkerKind = result.SnapMode;
    snap.MarkerShown = true;
    view_.Invalidate();
  }
}

// ---- selection --------------------------------------------------------------------

void TCAD_Interaction::ArmSelection() { doc_.Choose().Mode = 1; }

void TCAD_Interaction::SelectPoint(const TPoint3D& point) {
  TCAD_Choose& choose = doc_.Choose();
  if (choose.Mode == 1) {
    choose.FirstCorner = point;
    choose.Rect.Start(Rounded(point));
    choose.Mode = 2;
  } else if (choose.Mode == 2) {
    // A second click in line with the first selects nothing but still ends the selection.
    if (Differs(point.X, choose.FirstCorner.X) && Differs(point.Y, choose.FirstCorner.Y))
      SelectRect(Rounded(choose.FirstCorner), Rounded(point));
    EndSelect();
  }
}

void TCAD_Interaction::SelectRect(const TScreenPoint& corner1, const TScreenPoint& corner2) {
  TCAD_Choose& choose = doc_.Choose();
  const TCADMatrix matrix = view_.ViewMatrix();
  const TScreenProjection projection = Projection(matrix);
  // The drag direction chooses the test: from X 200 to X 120 is a crossing selection, from 120 to
  // 200 a window selection.
  const bool crossing = corner2.X < corner1.X;
  const TIntegerList& picked = doc_.Snap().Picked();
  // With no picked nodes the whole drawing is searched and the earlier selection is replaced.
  if (picked.Count() == 0) {
    choose.List.Clear();
    if (crossing)
      doc_.Root().SelectCrossing(projection, corner1, corner2, choose.List);
    else
      doc_.Root().SelectWindow(projection, corner1, corner2, choose.List);
  } else {
    // Only the picked nodes' entities; the selection grows.
    std::vector<TUniversalCADObject*> nodes;
    for (std::int32_t i = 0; i < picked.Count(); ++i)
      if (TUniversalCADObject* node = doc_.FindObjectById(picked.GetItem(i))) nodes.push_back(node);
    if (crossing)
      for (TUniversalCADObject* node : nodes) node->SelectCrossing(projection, corner1, corner2, choose.List);
    // Runs for a crossing drag as well, so an entity can be listed twice until the repeats are
    // dropped below.
    for (TUniversalCADObject* node : nodes) node->SelectWindow(projection, corner1, corner2, choose.List);
  }
  // What passes both tests, or was selected before, would otherwise be moved
  // or copied once per entry.
  choose.List.DropRepeats();
}

void TCAD_Interaction::EndSelect() {
  TCAD_Choose& choose = doc_.Choose();
  // Cleared before the switch, because a command started there may arm a new selection by setting
  // the mode to 1; clearing it afterwards would undo that.
  choose.Mode = 0;
  view_.SetRubberBand(false);
  // Resumes the command that was waiting for this selection. If nothing was selected, StartEdit
  // arms the selection again, so the user gets another try. The nesting ends there, since
  // StartEdit first sets the edit mode to none and the inner EndSelect then takes the default
  // branch.
  switch (doc_.Edit().Mode) {
    case kEditMove: StartMove(); break;
    case kEditCopy: StartCopy(); break;
    case kEditDelete: StartDelete(); break;
    default: break;
  }
  choose.Rect.Stop();
  view_.Invalidate();
}

void TCAD_Interaction::ResetSelection() {
  TCAD_Choose& choose = doc_.Choose();
  // Mode 0 passes too, so the rubber band and the rectangle are reset even when no selection was
  // under way.
  if (choose.Mode <= 2) EndSelect();
  choose.Mode = 0;
}

// ---- edit commands ----------------------------------------------------------------

TPoint3D TCAD_Interaction::ClickPoint(std::int32_t x, std::int32_t y) const {
  const TCAD_Fang& snap = doc_.Snap();
  // A snap marker on screen beats the raw mouse position and keeps its own Z; a plain click is put
  // on Z 0.
  if (snap.SnapFound) return snap.MarkerPoint;
  TPoint3D p = view_.ScreenToWorld({x, y});
  p.Z = 0.0;
  return p;
}

void TCAD_Interaction::ResetEdit() {
  TCAD_Edit& edit = doc_.Edit();
  if (edit.Mode == kEditMove) view_.SetRubberBand(false);
  // Has to precede ResetSelection: EndSelect would otherwise see the old command and start it
  // again.
  edit.Mode = kEditNone;
  ResetSelection();
}

void TCAD_Interaction::StartEdit(std::uint8_t mode) {
  ResetEdit();
  EraseMarker();
  doc_.Snap().SnapFound = false;
  const std::uint8_t zoomMode = doc_.Zoom().Mode;
  // An open zoom window has pushed settings of its own. Ending it here, before the push below,
  // keeps pushes and pops paired.
  if (zoomMode == kZoomWindowFirst || zoomMode == kZoomWindowSecond) EndZoomWindow();
  view_.SetRubberBand(false);
  // A command that had to wait for a selection passes through here twice. The flag makes it push
  // once, to match the single pop in EndEdit; a second push would save pick mode 0 and leave
  // picking off.
  if (!editModesPushed_) {
    PushModes();
    editModesPushed_ = true;
  }
  TCAD_Edit& edit = doc_.Edit();
  edit.Mode = mode;
  // With an empty list the command waits: the selection is armed, and EndSelect calls back in with
  // the same mode. With entities listed, deletion happens at once, while move and copy wait for
  // their two points.
  if (doc_.Choose().List.Count() == 0) {
    ArmSelection();
  } else if (mode == kEditDelete) {
    DeleteSelected();
  } else {
    edit.Points.Clear();
  }
}

void TCAD_Interaction::StartDelete() { StartEdit(kEditDelete); }
void TCAD_Interaction::StartMove() { StartEdit(kEditMove); }
void TCAD_Interaction::StartCopy() { StartEdit(kEditCopy); }

void TCAD_Interaction::EndEdit() {
  doc_.Edit().Mode = kEditNone;
  view_.SetRubberBand(false);
  if (editModesPushed_) {
    // The flag makes a repeated EndEdit harmless: without a push by an edit command it pops
    // nothing, so it cannot take the entry of another tool.
    editModesPushed_ = false;
    PopModes();
  }
}

void TCAD_Interaction::DeleteSelected() {
  TCAD_ChooseList& list = doc_.Choose().List;
  if (list.Count() == 0) return;
  // Collects the pointers first, because the list is emptied before the owners remove the
  // entities.
  std::vector<TCAD_Entity*> entities;
  for (std::int32_t i = 0; i < list.Count(); ++i)
    if (TCAD_Entity* e = list.Get(i)) entities.push_back(e);
  // The list lets go of the entities (and their highlight) before they are freed.
  list.Clear();
  for (TCAD_Entity* e : entities)
    if (TCAD_EntityList* owner = e->Owner()) owner->Remove(e, true);
  EndEdit();
  view_.Invalidate();
}

void TCAD_Interaction::MovePoint(const TPoint3D& point) { EditPoint(point, false); }
void TCAD_Interaction::CopyPoint(const TPoint3D& point) { EditPoint(point, true); }

// The first point is the base and the second the target; the selection moves, or is copied, by
// their difference. A base of (10,5) and a target of (13,9) give an offset of (3,4).
void TCAD_Interaction::EditPoint(const TPoint3D& point, bool copy) {
  TCAD_Edit& edit = doc_.Edit();
  if (edit.Points.Count() == 0) {
    edit.Points.Add(point);
    EraseMarker();
    return;
  }
  TPoint3D base;
  edit.Points.GetPoint(0, base);
  // A target on the base point ends the command without changes. The selection is kept, and OnDone
  // is not called.
  if (!Differs(point.X, base.X) && !Differs(point.Y, base.Y)) {
    EndEdit();
    return;
  }
  const TPoint3D offset = SubPoint3D(point, base);
  TCAD_ChooseList& list = doc_.Choose().List;
  if (!copy) {
    list.TranslateAll(offset);
  } else {
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      TCAD_Entity* source = list.Get(i);
      TCAD_EntityList* owner = source != nullptr ? source->Owner() : nullptr;
      if (owner == nullptr) continue;
      // The copy is made in the list that owns its source, so a selection spread over several
      // lists is copied within each of them.
      TCAD_Entity* made = owner->CreateEntity(source->Kind());
      if (made == nullptr) continue;
      try {
        made->AssignEntity(source);
        made->Translate(offset);
      } catch (const std::exception&) {
        // A copy that fails halfway is taken out again, so no half-filled entity stays in the
        // drawing; the loop goes on with the next one.
        owner->Remove(made, true);
      }
    }
  }
  // Called before EndEdit, while the edit mode and the base point are still set for the handler to
  // read.
  if (edit.OnDone) edit.OnDone(&edit);
  EndEdit();
  // Emptied so that the next command starts by asking for a new selection.
  list.Clear();
  view_.Invalidate();
}

// ---- zoom, pan, rotate ------------------------------------------------------------

void TCAD_Interaction::PushModes() {
  TCAD_Zoom& zoom = doc_.Zoom();
  doc_.SnapStack().push_back({zoom.ZoomToObjects, doc_.Snap().PickMode(), zoom.ZoomStep});
  // Pick mode 0 keeps clicks made inside a tool from also picking nodes; PopModes brings the saved
  // mode back.
  doc_.Snap().SetPickMode(0);
}

void TCAD_Interaction::PopModes() {
  auto& stack = doc_.SnapStack();
  // An empty stack is tolerated, but an unpaired call on a filled one takes the settings another
  // tool saved.
  if (stack.empty()) return;
  const TFangStackItem item = stack.back();
  stack.pop_back();
  doc_.Snap().SetPickMode(item.PickMode);
  doc_.Zoom().ZoomToObjects = item.ZoomToObjects;
  doc_.Zoom().ZoomStep = item.ZoomStep;
}

void TCAD_Interaction::StartZoomWindow() {
  view_.SetButtonDown(kZoomWindowButton, true);
  doc_.Zoom().Mode = kZoomWindowFirst;
  PushModes();
}

void TCAD_Interaction::ZoomWindowPoint(const TPoint3D& point) {
  TCAD_Zoom& zoom = doc_.Zoom();
  if (zoom.Mode == kZoomWindowFirst) {
    zoom.FirstCorner = point;
    zoom.Rect.Start(Rounded(point));
    zoom.Mode = kZoomWindowSecond;
  } else if (zoom.Mode == kZoomWindowSecond) {
    // A flat rectangle is turned away here, which also keeps ZoomToRect from dividing by a zero
    // width or height.
    if (Differs(point.X, zoom.FirstCorner.X) && Differs(point.Y, zoom.FirstCorner.Y))
      ZoomToRect(zoom.FirstCorner, point);
    else
      EndZoomWindow();
  }
}

void TCAD_Interaction::EndZoomWindow() {
  TCAD_Zoom& zoom = doc_.Zoom();
  view_.SetButtonDown(kZoomWindowButton, false);
  zoom.Mode = kZoomIdle;
  view_.SetRubberBand(false);
  PopModes();
  zoom.Rect.Stop();
  view_.Invalidate();
}

void TCAD_Interaction::ZoomToRect(const TPoint3D& first, const TPoint3D& second) {
  const double left = std::min(first.X, second.X);
  const double right = std::max(first.X, second.X);
  const double top = std::min(first.Y, second.Y);
  const double bottom = std::max(first.Y, second.Y);
  // Closes the tool before the camera changes; the corners were copied into locals above, so
  // nothing below relies on the tool's state.
  EndZoomWindow();
  const double w = view_.ViewerWidth();
  const double h = view_.ViewerHeight();
  double scale = w / (right - left);
  // Takes the smaller of the two ratios so that the whole rectangle fits. In an 800 by 600 view a
  // 200 by 100 rectangle gives 4 from the width and keeps it, while a 100 by 200 one gives 8 and
  // is cut to 3 by the height.
  if (h < (bottom - top) * scale) scale = h / (bottom - top);
  // Mouse Y grows downwards and the buffer's Y upwards, so the centre's Y is subtracted from the
  // height.
  const TAffineVector rectCentre{static_cast<float>((left + right) / 2), static_cast<float>(h - (top + bottom) / 2), 0};
  const TAffineVector viewCentre{static_cast<float>(w / 2), static_cast<float>(h / 2), 0};
  TCADCamera& camera = view_.Camera();
  TAffineVector a{};
  TAffineVector b{};
  bool ok = true;
  // An orthogonal view converts the two centres directly. Otherwise their view rays are cut with
  // the plane Z 0, which can fail; the camera then stays in place and just the scale changes.
  if (camera.CameraStyle() == TGLCameraStyle::csOrthogonal) {
    a = view_.Buffer().ScreenToWorld(rectCentre);
    b = view_.Buffer().ScreenToWorld(viewCentre);
  } else {
    ok = view_.Buffer().ScreenVectorIntersectWithPlaneXY(rectCentre, 0.0f, a) &&
         view_.Buffer().ScreenVectorIntersectWithPlaneXY(viewCentre, 0.0f, b);
  }
  if (ok) {
    TVector4f p = camera.Position();
    // Shifts the camera by the distance between the two centres, which brings the middle of the
    // rectangle to the middle of the view.
    p.X += a.X - b.X;
    p.Y += a.Y - b.Y;
    camera.SetPosition(p);
  }
  const float s = static_cast<float>(static_cast<double>(camera.SceneScale()) * scale);
  // A scale that overflowed to infinity or sank to zero is dropped, and the camera keeps its old
  // one.
  if (std::isfinite(s) && s > 0.0f) camera.SetSceneScale(s);
  view_.RefreshDimensions();
  view_.UpdateScrollBars();
  view_.Invalidate();
}

void TCAD_Interaction::StartPan() {
  view_.SetButtonDown(kPanButton, true);
  doc_.Zoom().Mode = kZoomPanArmed;
  PushModes();
  // Read before the hand cursor is set, as EndPan and CancelMode restore this value.
  savedCursor_ = view_.Cursor();
  view_.SetCursor(TViewCursor::HandPoint);
}

void TCAD_Interaction::EndPan() {
  view_.SetButtonDown(kPanButton, false);
  doc_.Zoom().Mode = kZoomIdle;
  view_.SetRubberBand(false);
  PopModes();
  view_.SetCursor(savedCursor_);
}

void TCAD_Interaction::StartRotate() {
  view_.SetButtonDown(kRotateButton, true);
  doc_.Zoom().Mode = kZoomRotateArmed;
  PushModes();
  view_.Invalidate();
  savedCursor_ = view_.Cursor();
  view_.SetCursor(TViewCursor::HandPoint);
}

void TCAD_Interaction::EndRotate() {
  view_.SetButtonDown(kRotateButton, false);
  doc_.Zoom().Mode = kZoomIdle;
  view_.Camera().Arcball().EndDrag();
  // The screen tests follow the turned drawing.
  view_.TakeViewMatrix();
  PopModes();
  view_.Invalidate();
  view_.SetCursor(savedCursor_);
}

void TCAD_Interaction::CancelMode() {
  TCAD_Zoom& zoom = doc_.Zoom();
  // A copy, because the calls below set the mode in the document to idle while the later tests
  // still need the old one.
  const std::uint8_t mode = zoom.Mode;
  // The range reaches up to kZoomPanning, so a running pan is ended here as well, and its saved
  // settings are popped. What remains for it is the cursor and the pan button, both handled below.
  if (mode >= kZoomWindowFirst && mode <= kZoomPanning) EndZoomWindow();
  if (mode == kZoomPanArmed || mode == kZoomPanning) view_.SetCursor(savedCursor_);
  if (mode == kZoomRotateArmed || mode == kZoomRotating) EndRotate();
  zoom.Mode = kZoomIdle;
  view_.SetButtonDown(kPanButton, false);
  view_.Camera().Arcball().EndDrag();
  SetInteractionMode(TMouseInteraction::kNone);
}

void TCAD_Interaction::ZoomIn() {
  CancelMode();
  view_.ZoomIn();
}

void TCAD_Interaction::ZoomOut() {
  CancelMode();
  view_.ZoomOut();
}

void TCAD_Interaction::ZoomPrevious() {
  CancelMode();
  view_.ZoomPrevious();
}

void TCAD_Interaction::ZoomAll() {
  view_.CentreScrollBars();
  view_.ZoomExtents(doc_.CurrentSpace());
}

double TCAD_Interaction::ZoomMarginFactor(std::int32_t zoomStep) {
  // Gives the factor by which a box is enlarged before zooming to it. Larger steps mean tighter
  // margins: 100 gives about 1.64 and 1000 about 1.04. The result is positive from step 2 upwards.
  return 1.0 / (std::log(static_cast<double>(zoomStep)) * 0.154 - 0.1);
}

void TCAD_Interaction::ZoomToObjects(const TIntegerList& ids, bool checkFlag) {
  TCAD_Zoom& zoom = doc_.Zoom();
  if (checkFlag && !zoom.ZoomToObjects) return;
  // Looks for one node that has entities before anything is measured; if there is none, the whole
  // drawing is shown.
  bool any = false;
  for (std::int32_t i = 0; i < ids.Count() && !any; ++i) {
    const TUniversalCADObject* node = doc_.FindObjectById(ids.GetItem(i));
    any = node != nullptr && node->HasEntities(false);
  }
  if (!any) {
    ZoomAll();
    return;
  }
  // Starts from the empty extents, which the test below recognises by a low value above the high
  // one if no node has contributed a box.
  TPoint3D hi = kEmptyExtentsMax;
  TPoint3D lo = kEmptyExtentsMin;
  for (std::int32_t i = 0; i < ids.Count(); ++i)
    if (TUniversalCADObject* node = doc_.FindObjectById(ids.GetItem(i))) node->GetExtents(hi, lo, true);
  // Nothing visible to measure: the whole drawing.
  if (lo.X > hi.X || lo.Y > hi.Y || lo.Z > hi.Z) {
    ZoomAll();
    return;
  }
  const double f = ZoomMarginFactor(zoom.ZoomStep);
  const TPoint3D c{(hi.X + lo.X) / 2, (hi.Y + lo.Y) / 2, (hi.Z + lo.Z) / 2};
  // Scales the half sizes about the centre, so the margin is equal on opposite sides: with a
  // factor of 1.64 a box 100 wide is shown as 164.
  const TPoint3D half{(hi.X - lo.X) / 2 * f, (hi.Y - lo.Y) / 2 * f, (hi.Z - lo.Z) / 2 * f};
  view_.ZoomToBox(doc_.CurrentSpace(), {c.X - half.X, c.Y - half.Y, c.Z - half.Z},
                  {c.X + half.X, c.Y + half.Y, c.Z + half.Z});
}

void TCAD_Interaction::ButtonDown(TMouseButton button) {
  TCAD_Zoom& zoom = doc_.Zoom();
  // A locked navigation mode stays in force whichever button is pressed.
  if (zoom.RotateLock || zoom.PanLock) return;
  // Panning is tested first, so it wins when both actions are assigned to the same button.
  if ((interaction_.ButtonActions & TMouseInteraction::kPanWithButton) != 0 && button == interaction_.PanButton) {
    zoom.PanLock = false;
    SetInteractionMode(TMouseInteraction::kPanning);
    view_.ForceMouseMoveEvent = true;
    zoom.Mode = kZoomMousePan;
  } else if ((interaction_.ButtonActions & TMouseInteraction::kRotateWithButton) != 0 &&
             button == interaction_.RotateButton) {
    zoom.RotateLock = false;
    // Rotation style 0 turns about both axes at once. Other styles begin undecided, and for style
    // 1 MouseRotateStep settles the axis on the first real movement.
    SetInteractionMode(interaction_.RotateStyle == 0 ? TMouseInteraction::kRotatingFree
                                                     : TMouseInteraction::kRotatingUndecided);
    zoom.Mode = kZoomMouseRotate;
  }
}

void TCAD_Interaction::SetInteractionMode(std::uint8_t mode) {
  const std::uint8_t old = interaction_.CurrentMode;
  if (old == mode) return;
  const TCAD_Zoom& zoom = doc_.Zoom();
  // Modes 2 to 5 all count as rotation, so going from undecided to one axis is not leaving it, and
  // a rotation lock lets it through.
  const bool leavesRotation = old >= 2 && old <= 5 && !(mode >= 2 && mode <= 5);
  if ((zoom.RotateLock && leavesRotation) || (zoom.PanLock && old == 1 && mode != 1)) return;
  interaction_.CurrentMode = mode;
  if (interaction_.CursorModes != 0) {
    static constexpr TViewCursor kCursors[] = {TViewCursor::Default, TViewCursor::SizeAll,   TViewCursor::HandPoint,
                                               TViewCursor::SizeNS,  TViewCursor::SizeWE,    TViewCursor::Default};
    // Bit n of CursorModes switches on the cursor for mode n: mode 3 needs the bit of value 8 and
    // then shows SizeNS. Modes whose bit is off get the default cursor, and the mode test comes
    // before the table is indexed.
    view_.SetCursor((interaction_.CursorModes & (1u << mode)) != 0 && mode < 6 ? kCursors[mode]
                                                                               : TViewCursor::Default);
  }
  // Called after the new mode is stored, and not at all when the mode is unchanged or a lock
  // refused the change.
  if (interaction_.OnModeChange) interaction_.OnModeChange(old, mode);
}

void TCAD_Interaction::MouseRotateStep(std::int32_t x, std::int32_t y) {
  TCAD_Zoom& zoom = doc_.Zoom();
  const std::int32_t dx = x - zoom.LastMouse.X;
  const std::int32_t dy = y - zoom.LastMouse.Y;
  if (interaction_.RotateStyle == 1 && zoom.RotateAxis == 0 && (dx != 0 || dy != 0)) {
    // The larger movement decides: dx 3 with dy -8 gives axis 1, which pitches, and a tie gives
    // axis 2, which turns. The axis then holds until EndMouseNavigation sets it back to 0.
    zoom.RotateAxis = std::abs(dx) < std::abs(dy) ? 1 : 2;
    SetInteractionMode(zoom.RotateAxis == 1 ? TMouseInteraction::kRotatingX : TMouseInteraction::kRotatingY);
  }
  const bool free = interaction_.RotateStyle == 0;
  if (dy != 0 && (free || zoom.RotateAxis == 1)) view_.Root().Pitch(static_cast<float>(dy * zoom.RotateFactor));
  if (dx != 0 && (free || zoom.RotateAxis == 2)) view_.Root().Turn(static_cast<float>(dx * zoom.RotateFactor));
  // Makes the next step relative to this position; without it each move would add the whole
  // distance again.
  zoom.LastMouse = {x, y};
  // Taken after the rotation so that picking and snapping test against the turned drawing.
  view_.TakeViewMatrix();
  view_.RefreshDimensions();
  view_.Invalidate();
}

void TCAD_Interaction::EndMouseNavigation() {
  TCAD_Zoom& zoom = doc_.Zoom();
  if (zoom.Mode == kZoomMousePan) {
    view_.SetRubberBand(false);
    // Undoes what ButtonDown switched on when the mouse pan began.
    view_.ForceMouseMoveEvent = false;
  }
  zoom.Mode = kZoomIdle;
  zoom.RotateAxis = 0;
  SetInteractionMode(TMouseInteraction::kNone);
}

// ---- overlays -----------------------------------------------------------------------

void DrawZoomRect(GlApi& gl, const TZoomrect& rect, std::int32_t width, std::int32_t height) {
  // The size test also guards the divisions by width and height below.
  if (!rect.Active || width < 1 || height < 1) return;
  gl.MatrixMode(GlMatrixMode::Projection);
  gl.PushMatrix();
  // With both matrices at identity the vertices are read as normalised coordinates from -1 to 1,
  // whatever the camera does. Both are pushed first and popped at the end.
  gl.LoadIdentity();
  gl.MatrixMode(GlMatrixMode::ModelView);
  gl.PushMatrix();
  gl.LoadIdentity();
  gl.Disable(GlCap::Lighting);
  gl.Color4f(0.5f, 0.5f, 1.0f, 0.0f);
  gl.LineWidth(1);
  gl.PointSize(10);
  // Maps pixels to that range: in a view 800 wide, 0 becomes -1, 400 becomes 0 and 800 becomes 1.
  // The Y version below is flipped, because pixel rows count downwards.
  auto nx = [width](std::int32_t x) { return 2.0f * static_cast<float>(x) / static_cast<float>(width) - 1.0f; };
  auto ny = [height](std::int32_t y) { return 1.0f - 2.0f * static_cast<float>(y) / static_cast<float>(height); };
  gl.Begin(GlPrimitive::LineLoop);
  gl.Vertex2f(nx(rect.First.X), ny(rect.First.Y));
  gl.Vertex2f(nx(rect.First.X), ny(rect.Second.Y));
  gl.Vertex2f(nx(rect.Second.X), ny(rect.Second.Y));
  gl.Vertex2f(nx(rect.Second.X), ny(rect.First.Y));
  gl.End();
  gl.Enable(GlCap::Lighting);
  gl.PopMatrix();
  gl.MatrixMode(GlMatrixMode::Projection);
  gl.PopMatrix();
  gl.MatrixMode(GlMatrixMode::ModelView);
}

void TCAD_Interaction::AfterRender(TRenderContextInfo& rci) {
  GlApi& gl = *rci.GL;
  const std::int32_t w = view_.ViewerWidth();
  const std::int32_t h = view_.ViewerHeight();
  // Each rectangle is drawn in mode 2, once its first corner has been set. The three tests are
  // independent, so more than one can appear in a frame.
  if (doc_.Zoom().Mode == kZoomWindowSecond) DrawZoomRect(gl, doc_.Zoom().Rect, w, h);
  if (doc_.Choose().Mode == 2) DrawZoomRect(gl, doc_.Choose().Rect, w, h);
  if (doc_.Snap().PickWindowMode == 2) DrawZoomRect(gl, doc_.Snap().PickWindowRect, w, h);
  if (doc_.Snap().MarkerShown) DrawMarker(gl);
}

// The snap marker: a blue 1-pixel outline of the snap kind around the snap point.
void TCAD_Interaction::DrawMarker(GlApi& gl) {
  const TCAD_Fang& snap = doc_.Snap();
  TScreenPoint at;
  const TCADMatrix matrix = view_.ViewMatrix();
  // The world point is projected anew for each frame, so the marker stays on its spot when the
  // view changes; if the projection fails, nothing is drawn.
  if (!view_.WorldToScreen(snap.MarkerPoint, &matrix, at)) return;
  const std::int32_t w = view_.ViewerWidth();
  const std::int32_t h = view_.ViewerHeight();
  if (w < 1 || h < 1) return;
  const float x = static_cast<float>(at.X);
  const float y = static_cast<float>(at.Y);
  // Half the marker size in pixels, which keeps it about 10 pixels across at any zoom.
  const float k = 5.0f;
  gl.MatrixMode(GlMatrixMode::Projection);
  gl.PushMatrix();
  gl.LoadIdentity();
  gl.MatrixMode(GlMatrixMode::ModelView);
  gl.PushMatrix();
  gl.LoadIdentity();
  gl.Color4f(0.0f, 0.0f, 1.0f, 1.0f);
  gl.LineWidth(1);
  // Takes pixel coordinates, so the shapes below can be written as offsets from the marker's
  // centre.
  auto v = [&gl, w, h](float px, float py) {
    gl.Vertex2f(2.0f * px / static_cast<float>(w) - 1.0f, 1.0f - 2.0f * py / static_cast<float>(h));
  };
  auto loop = [&](std::initializer_list<std::pair<float, float>> points, GlPrimitive mode = GlPrimitive::LineLoop) {
    gl.Begin(mode);
    for (const auto& [px, py] : points) v(px, py);
    gl.End();
  };
  auto circle = [&]() {
    gl.Begin(GlPrimitive::LineLoop);
    for (int i = 0; i < 24; ++i) {
      // Steps of 15 degrees, a full turn over 24 points; the loop primitive closes the circle, so
      // the first point is not repeated.
      const float a = static_cast<float>(i) * 6.2831853f / 24.0f;
      v(x + k * std::cos(a), y + k * std::sin(a));
    }
    gl.End();
  };
  // Drawn as separate lines, so the points pair up: the first two make one diagonal, the last two
  // the other.
  auto cross = [&]() { loop({{x - k, y + k}, {x + k, y - k}, {x - k, y - k}, {x + k, y + k}}, GlPrimitive::Lines); };
  // The kind is the snap mode stored by OnSnapTimer. Values without a case of their own, such as
  // 1, get the square.
  switch (snap.MarkerKind) {
    case 2: loop({{x, y - k}, {x + k, y + k}, {x - k, y + k}}); break;
    case 4: circle(); break;
    case 8:
      circle();
      cross();
      break;
    case 16: loop({{x, y + k}, {x + k, y}, {x, y - k}, {x - k, y}}); break;
    case 32: cross(); break;
    case 64:
      // One outline around two overlapping squares, the second shifted right and down by half the
      // marker's half size.
      loop({{x - k, y - k}, {x + k / 2, y - k}, {x + k / 2, y - k / 2}, {x + k, y - k / 2}, {x + k, y + k},
            {x - k / 2, y + k}, {x - k / 2, y + k / 2}, {x - k, y + k / 2}});
      break;
    case 128:
      // An L with a small square in its corner, the usual sign for a right angle.
      loop({{x - k, y - k}, {x - k, y + k}, {x + k, y + k}}, GlPrimitive::LineStrip);
      loop({{x - k, y}, {x, y}, {x, y + k}}, GlPrimitive::LineStrip);
      break;
    default: loop({{x - k, y - k}, {x + k, y - k}, {x + k, y + k}, {x - k, y + k}}); break;
  }
  // ModelView is still the current matrix mode, so its stack is popped first, then that of
  // Projection. The last call leaves ModelView selected, as DrawZoomRect does.
  gl.PopMatrix();
  gl.MatrixMode(GlMatrixMode::Projection);
  gl.PopMatrix();
  gl.MatrixMode(GlMatrixMode::ModelView);
}

}  // namespace cad
