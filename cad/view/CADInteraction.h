#pragma once
// TCAD_Interaction: a document shown in a view. It attaches the view to the
// document, answers the view's callbacks for the document (extents, drawing,
// overlays, mouse, buttons) and carries the operations of the document's
// interaction components whose state lives in the drawing model: picking and
// object snap (TCAD_Fang), zoom, pan and rotation (TCAD_Zoom) with the
// mouse-button navigation, and the stack of saved modes. Mouse events are
// dispatched by the components' modes, first match wins. Selection by a
// rubber-band rectangle (TCAD_Choose) and the edit commands delete, move and
// copy (TCAD_Edit) run here too; nothing in the planner starts them.
//
// The snap search runs on the view's 200 ms timer; its marker is drawn as an
// overlay of the next frame.

#include <cstdint>
#include <functional>

#include "cad/core/CADDocument.h"
#include "cad/view/CAD_View.h"

namespace cad {

// Mouse-button navigation: which button pans or rotates while held, and the
// cursor it shows.
class TMouseInteraction {
 public:
  // Modes.
  static constexpr std::uint8_t kNone = 0, kPanning = 1, kRotatingFree = 2, kRotatingX = 3, kRotatingY = 4,
                                kRotatingUndecided = 5;
  // ButtonActions bits.
  static constexpr std::uint8_t kPanWithButton = 1, kRotateWithButton = 2;

  std::uint8_t CurrentMode = kNone;
  std::uint8_t CursorModes = 0;  // bit per mode whose cursor is shown; none: the cursor never changes
  std::uint8_t ButtonActions = 0;
  std::uint8_t AxesModes = 4;
  std::uint8_t RotateStyle = 0;  // 0 free, 1 the first movement decides the axis
  TMouseButton PanButton = TMouseButton::Middle;
  TMouseButton RotateButton = TMouseButton::Right;
  std::function<void(std::uint8_t oldMode, std::uint8_t newMode)> OnModeChange;
};

class TCAD_Interaction {
 public:
  // Attaches View to Document (the view must outlive the document) and
  // installs the handlers; the destructor takes them away again.
  TCAD_Interaction(TCAD_Document& document, TCAD_View& view);
  ~TCAD_Interaction();
  TCAD_Interaction(const TCAD_Interaction&) = delete;
  TCAD_Interaction& operator=(const TCAD_Interaction&) = delete;

  TCAD_Document& Document() { return doc_; }
  TCAD_View& View() { return view_; }
  TMouseInteraction& Interaction() { return interaction_; }

  // ---- mouse dispatch
  void MouseDown(TMouseButton button, std::int32_t shift, std::int32_t x, std::int32_t y);
  void MouseMove(std::int32_t shift, std::int32_t x, std::int32_t y);
  void MouseUp(TMouseButton button, std::int32_t shift, std::int32_t x, std::int32_t y);

  // ---- picking and snap
  // The projection the screen tests receive (valid while Matrix lives).
  TScreenProjection Projection(const TCADMatrix& matrix) const;
  // True when an entity group lies under the pick box at (X, Y); its ids go to Ids. Picked stays.
  bool PickObjectsAt(std::int32_t x, std::int32_t y, TIntegerList* ids);
  // The click pick at the last cursor position; without Replace the picks toggle.
  TIntegerList& PickAt(bool replace);
  // The next two clicks (or a press and a release elsewhere) pick by window.
  void StartPickWindow();
  void PickWindowPoint(const TPoint3D& point, std::int32_t shift);
  void PickWindow(const TPoint3D& corner1, const TPoint3D& corner2, std::int32_t shift);
  void NotifyPicks();
  // Stores the cursor; restarts the snap timer while object snap is on.
  void SetCursor(std::int32_t x, std::int32_t y);
  void EraseMarker();
  void OnSnapTimer();

  // ---- selection by rectangle: left to right selects what lies inside
  // (window), right to left what it touches (crossing); with picked nodes only
  // their entities count and the selection grows. An entity is listed once.
  void ArmSelection();
  void SelectPoint(const TPoint3D& point);
  void SelectRect(const TScreenPoint& corner1, const TScreenPoint& corner2);
  // Ends the rectangle and lets a waiting edit command go on.
  void EndSelect();
  void ResetSelection();

  // ---- edit commands on the selection; without one they arm the selection
  // first and go on when it ends. Move and copy then take a base and a
  // target point (world) from clicks; OnDone fires once per finished command.
  void StartDelete();
  void StartMove();
  void StartCopy();
  void DeleteSelected();
  void MovePoint(const TPoint3D& point);
  void CopyPoint(const TPoint3D& point);
  void ResetEdit();
  // The world point of a click: the snap point when one was found, else the
  // screen point on the plane Z = 0.
  TPoint3D ClickPoint(std::int32_t x, std::int32_t y) const;

  // ---- zoom, pan, rotate
  void StartZoomWindow();
  void ZoomWindowPoint(const TPoint3D& point);
  void EndZoomWindow();
  void StartPan();
  void EndPan();
  void StartRotate();
  void EndRotate();
  void CancelMode();
  void ZoomIn();
  void ZoomOut();
  void ZoomPrevious();
  void ZoomAll();
  // Zooms to the listed nodes' extents grown about their centre; no entities: zoom all.
  void ZoomToObjects(const TIntegerList& ids, bool checkFlag);
  // The mouse-button navigation reacts to a pressed button.
  void ButtonDown(TMouseButton button);
  void SetInteractionMode(std::uint8_t mode);

  // ---- saved modes while zoom, pan or rotate run
  void PushModes();
  void PopModes();

  // The margin factor of ZoomToObjects for a zoom step: 1 / (ln(step) x 0.154 - 0.1).
  static double ZoomMarginFactor(std::int32_t zoomStep);

 private:
  void ZoomToRect(const TPoint3D& first, const TPoint3D& second);
  void AfterRender(TRenderContextInfo& rci);
  void DrawMarker(GlApi& gl);
  void MouseRotateStep(std::int32_t x, std::int32_t y);
  void EndMouseNavigation();
  void ResetViewHandler();
  void StartEdit(std::uint8_t mode);
  void EditPoint(const TPoint3D& point, bool copy);
  void EndEdit();

  TCAD_Document& doc_;
  TCAD_View& view_;
  TMouseInteraction interaction_;
  TViewCursor savedCursor_ = TViewCursor::Default;
  // The modes an edit command pushed, popped once when it ends (a command
  // restarted by the end of its selection does not push them again).
  bool editModesPushed_ = false;
};

// Draws a rubber band over the scene in pixels of a Width x Height viewer.
void DrawZoomRect(GlApi& gl, const TZoomrect& rect, std::int32_t width, std::int32_t height);

}  // namespace cad
