// Mouse, keys, picking, hover hints and placing a module field. The
// decisions are the plain logic of DachAnsichtMaus.h and ToteBereicheLogik.h;
// this file reads the mouse and the document and draws the feedback.
#include <cmath>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "objectstore/UniList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ToteBereiche.h"

namespace planner::planning {

using cad::TPoint3D;

namespace {

constexpr std::int32_t kKeyEscape = 27;
constexpr std::int16_t kFarbeModulfeldRahmen = 30;
constexpr std::int16_t kFarbeMarkierung = 20;

bool Gedrueckt(std::int32_t shift, std::int32_t taste) { return (shift & taste) != 0; }

// Runs its function when the scope ends, on every return path: a handler
// tells the page at its end whether the waiting tool changed.
template <class F>
struct AmEnde {
  F f;
  // The guard is the first local of a handler, so f runs last, after the callbacks the handler
  // raises. The lambdas capture this, so such a callback must not destroy the view. A destructor
  // is noexcept by default: an exception leaving f would end the program.
  ~AmEnde() { f(); }
};
// AmEnde is an aggregate; the guide lets AmEnde melde{lambda} deduce F under language standards
// before C++20 as well.
template <class F>
AmEnde(F) -> AmEnde<F>;

// The position of a drawn item among the children of its group.
std::int32_t IndexInGruppe(const cad::TUniversalCADObject* node) {
  // A node without an owner gives -1 just like a null node, so code that uses the result as a list
  // index has to reject negative numbers.
  return node != nullptr && node->Owner() != nullptr ? node->Owner()->IndexOf(node) : -1;
}

}  // namespace

void TDachAnsicht::StartPlaceModulfeld() {
  const AmEnde melde{[this] { MeldeWerkzeug(); }};
  // Start reads the size from the last field in the plan's list, so the field to be placed must
  // have been appended before this call. Without one the state and the cursor stay as they are.
  if (werkzeuge_->Platzierung.Start(Planung, FaceNeigung())) View().SetCursor(cad::TViewCursor::HandPoint);
}

void TDachAnsicht::OnViewMouseDown(void*, std::int32_t button, std::int32_t shift, std::int32_t, std::int32_t) {
  if (button == static_cast<std::int32_t>(cad::TMouseButton::Middle) || Gedrueckt(shift, cad::kShiftMiddle))
    View().SetCursor(cad::TViewCursor::SizeAll);
}

// Group "Rect" emptied and shown, with a new unpickable marking group.
static void LeereRect(TDachAnsicht& view, bool mitMarkierung) {
  // The group is cleared but kept: an empty "Rect" is how a preview disappears, and the next mouse
  // move fills it again.
  cad::TUniversalCADObject* rect = view.FindOrAddGroup(kGruppeRect);
  view.ClearGroup(rect);
  if (rect == nullptr) return;
  rect->SetVisible(true);
  if (mitMarkierung) view.AddEntityGroup("InsertModulRect", 0, false);
}

// p and q are opposite corners. Height goes with Y, not with X, so the rectangle lies in the
// slope: p (1,5,3) and q (4,2,1) give (1,5,3), (4,5,3), (4,2,1), (1,2,1).
static void ZeichneRechteck(TDachAnsicht& view, const TPoint3D& p, const TPoint3D& q, std::int16_t farbe) {
  cad::TPoint3DList punkte;
  punkte.Add(p);
  punkte.Add({q.X, p.Y, p.Z});
  punkte.Add(q);
  punkte.Add({p.X, q.Y, q.Z});
  view.DrawFlaeche(punkte, farbe, true, views::kFarbeVordergrund, "TexMarkierung", 0.0);
}

void TDachAnsicht::OnViewMouseMove(void*, std::int32_t shift, std::int32_t x, std::int32_t y) {
  const AmEnde melde{[this] { MeldeWerkzeug(); }};
  cad::TCAD_View& view = View();
  // Panning is tested before the tools, so the view can be moved while a field or an obstacle
  // waits for its click; the tool state is not touched.
  if (Gedrueckt(shift, cad::kShiftMiddle)) {
    // Focus and cursor are set once per drag, on its first move. The flag also tells OnViewClick
    // that the coming click ends a drag.
    if (!view.RubberBand()) {
      Host().FocusForm();
      view.SetRubberBand(true);
      view.SetCursor(cad::TViewCursor::SizeAll);
    }
    return;
  }
  TDachAnsichtWerkzeuge& w = *werkzeuge_;
  if (InsertState == kInsertWaiting) {
    const std::optional<TPoint3D> p = ScreenToDachPoint(x, y);
    // Beside the roof plane the last preview stays, because the group is emptied only after this
    // test.
    if (!p) return;
    const TPoint3D q = w.Platzierung.GegenEcke(*p, ScaleFactor);
    LeereRect(*this, true);
    view.BeginUpdate();
    ZeichneRechteck(*this, *p, q, kFarbeModulfeldRahmen);
    view.EndUpdate();
    return;
  }
  if (ToterBereichState == kToterBereichPicked) {
    const std::optional<TPoint3D> p = ScreenToDachPoint(x, y);
    // With the button held and no roof point the move is ignored and the area stays where it is.
    // With the button up Ziehen is called even without a point, so that it learns of the release;
    // the zero point is passed in that case alone.
    if (p || !Gedrueckt(shift, cad::kShiftLeft))
      w.ToteBereiche.Ziehen(Gedrueckt(shift, cad::kShiftLeft), p.value_or(TPoint3D{}), ScaleFactor);
    return;
  }
  if (ToterBereichState == kToterBereichPlacing) {
    const std::optional<TPoint3D> p = ScreenToDachPoint(x, y);
    if (!p || HouseObject == nullptr) return;
    const TPlatzierungsFlaeche flaeche =
        PlatzierungsFlaecheVon(HouseObject, ScaleFactor, [this](const TPoint3D& mm) { return ScalePoint(mm); });
    // OnViewClick repeats this calculation with the same inputs, so the area lands where the
    // preview showed it. A change here has to be made there too.
    const TRechteckLage lage = LegeRechteck(flaeche, *p, PendingSize);
    // No marking group yet: it is added after the chains, so that the rectangle gets a group of
    // its own.
    LeereRect(*this, false);
    view.BeginUpdate();
    const double s = ScaleFactor;
    const double b = statics::GetGebaeudebreite(HouseObject), l = statics::GetGebaeudelaenge(HouseObject),
                 h = statics::GetGebaeudehoehe(HouseObject);
    // The text grows with the building: a fortieth of its space diagonal. 8000 x 12000 x 9000 has
    // the diagonal 17000, which gives 425, or 4.25 drawing units at a scale of 100.
    const double texthoehe = std::sqrt(b * b + l * l + h * h) / 40.0 / s;
    const TPoint3D normale = flaeche.Rahmen.Normale();
    for (const TAbstandsKette& k : AbstandsKetten(flaeche, lage)) {
      // The result is dropped on purpose. AddEntityGroup takes no parent, so the group is looked
      // up again before each chain and once more before the marking.
      FindOrAddGroup(kGruppeRect);
      AddEntityGroup(k.Name, k.Tag, true);
      TPoint3D textPosition;
      AddMasskette(k.Von, k.Bis, platform::Variant(k.WertM), k.Versatz, k.Entlang, normale, k.Anbindung,
                   kKettenAbstand / s, texthoehe, 0, 0, "m", nullptr, textPosition);
    }
    FindOrAddGroup(kGruppeRect);
    AddEntityGroup("InsertModulRect", 0, false);
    ZeichneRechteck(*this, lage.P, lage.Q, kFarbeMarkierung);
    view.EndUpdate();
    view.Invalidate();
    return;
  }
  // Hover hint of the first object under the cursor.
  TIntegerList ids;
  const cad::TUniversalCADObject* node = nullptr;
  // The id may belong to no object any more; node then stays null and the hint is cleared as over
  // empty ground.
  if (Interaction().PickObjectsAt(x, y, &ids) && ids.Count() > 0) node = Document().FindObjectById(ids.GetItem(0));
  if (node == nullptr) {
    Host().SetHint("", false);
    view.SetCursor(cad::TViewCursor::Default);
    return;
  }
  const std::int32_t index = IndexInGruppe(node);
  const TUniversalList* bereiche = Planung != nullptr ? statics::GetToteBereiche(Planung) : nullptr;
  std::string hinweis;
  // The product line is asked first for obstacles. The drawn position serves as list index, so it
  // is checked against the present list; any case left out ends with an empty text and falls
  // through to the general hint.
  if (linie_ && node->Tag == kTagToterBereich && bereiche != nullptr && index >= 0 && index < bereiche->Count())
    hinweis = linie_->ToterBereichHinweis(bereiche->At(index), FaceNeigung());
  if (hinweis.empty()) hinweis = DachAnsichtHinweis(LangList(), node->Tag, index, node->Name, Planung, FaceNeigung());
  Host().SetHint(hinweis, true);
  view.SetCursor(cad::TViewCursor::HandPoint);
}

void TDachAnsicht::OnViewClick(void* sender, std::int32_t button, std::int32_t, std::int32_t x, std::int32_t y) {
  const AmEnde melde{[this] { MeldeWerkzeug(); }};
  cad::TCAD_View& view = View();
  // The end of a middle-button drag arrives here as a click. It must be consumed before the tools
  // are looked at, or panning would place or cancel something.
  if (view.RubberBand()) {
    view.SetRubberBand(false);
    if (button == static_cast<std::int32_t>(cad::TMouseButton::Middle)) view.SetCursor(cad::TViewCursor::Default);
    return;
  }
  TDachAnsichtWerkzeuge& w = *werkzeuge_;
  const bool links = button == static_cast<std::int32_t>(cad::TMouseButton::Left);
  if (InsertState == kInsertWaiting) {
    if (links) {
      const std::optional<TPoint3D> p = ScreenToDachPoint(x, y);
      if (!p) return;  // beside the roof plane: still waiting for a click on it
      // The call leaves the waiting state even when it finds no field to fill, so the next click
      // is an ordinary one.
      w.Platzierung.Platziere(Planung, HouseObject, *p, ScaleFactor);
      view.SetCursor(cad::TViewCursor::Default);
      // The handler runs before the drawing because it may lay the modules anew; DrawPanels must
      // show the rows as they are afterwards.
      if (OnPVFeldChanged) OnPVFeldChanged(sender);
      view.BeginUpdate();
      LeereRect(*this, false);
      DrawPanels();
      view.EndUpdate();
    } else {
      // Every button but the left one cancels. The page is told last, when the preview is gone and
      // the state is idle.
      w.Platzierung.Abbrechen();
      view.SetCursor(cad::TViewCursor::Default);
      view.BeginUpdate();
      LeereRect(*this, false);
      view.EndUpdate();
      // The page drops the field it appended for placing, and its undo step.
      if (OnPVFeldCancelled) OnPVFeldCancelled(this);
    }
    view.Invalidate();
    return;
  }
  if (ToterBereichState == kToterBereichPlacing) {
    if (links) {
      const std::optional<TPoint3D> p = ScreenToDachPoint(x, y);
      if (!p || HouseObject == nullptr) return;
      const TPlatzierungsFlaeche flaeche =
          PlatzierungsFlaecheVon(HouseObject, ScaleFactor, [this](const TPoint3D& mm) { return ScalePoint(mm); });
      const TRechteckLage lage = LegeRechteck(flaeche, *p, PendingSize);
      const double s = ScaleFactor;
      // The rectangle is in drawing units and goes back to model units here: X 35.5 at a scale of
      // 100 is stored as 3550. Without a product line the last argument is true; a line can switch
      // it off, as Lumora does.
      w.ToteBereiche.Platziere(Planung, {s * lage.P.X, s * lage.P.Y, s * lage.P.Z},
                               {s * lage.Q.X, s * lage.Q.Y, s * lage.Q.Z}, !linie_ || linie_->LeertModulreihen());
      view.SetCursor(cad::TViewCursor::Default);
      if (OnPVFeldChanged) OnPVFeldChanged(sender);
      view.BeginUpdate();
      LeereRect(*this, false);
      DrawToteBereiche();
      view.EndUpdate();
    } else {
      // The rectangle comes back with the next mouse move.
      view.BeginUpdate();
      // The state is left at placing, so this click hides the preview without ending the tool;
      // VerlasseWerkzeug does that.
      LeereRect(*this, false);
      view.EndUpdate();
      view.SetCursor(cad::TViewCursor::Default);
    }
    view.Invalidate();
    return;
  }
  if (button == static_cast<std::int32_t>(cad::TMouseButton::Right)) {
    const TUniversalList* liste = Planung != nullptr ? statics::GetToteBereiche(Planung) : nullptr;
    const std::int32_t anzahl = liste != nullptr ? liste->Count() : 0;
    // ToterBereichIndex can be -1 or, after the list has shrunk, too large: index 2 with two areas
    // left opens no menu.
    if (ToterBereichMenueErlaubt(InsertState, ToterBereichState, ToterBereichIndex, anzahl) && OnToterBereichPopup)
      OnToterBereichPopup(ToterBereichIndex);
  }
}

void TDachAnsicht::OnFang(void*) {
  const AmEnde melde{[this] { MeldeWerkzeug(); }};
  // Each pick closes the distance edit first; a pick on a chain opens it again further down
  // through AnderesGepickt.
  if (werkzeuge_->FloatEdit != nullptr) werkzeuge_->FloatEdit->Hide();
  // The document picks on the button going down, before the click: while a
  // field or an obstacle is being placed that click places it, whatever lies
  // under the cursor.
  if (InsertState == kInsertWaiting || ToterBereichState == kToterBereichPlacing) return;
  TDachAnsichtWerkzeuge& w = *werkzeuge_;
  cad::TCAD_Fang& snap = Document().Snap();
  TIntegerList& picked = snap.Picked();
  std::vector<TGepicktesObjekt> picks;
  for (std::int32_t i = 0; i < picked.Count(); ++i) {
    // An id that names no object any more is passed over.
    if (const cad::TUniversalCADObject* node = Document().FindObjectById(picked.GetItem(i)))
      picks.push_back({node->Tag, IndexInGruppe(node)});
  }
  if (picks.empty()) {
    MoveToolActive = false;
    ToterBereichIndex = -1;
    Selection.Clear();
    w.Tool.SetSelection({});
    // The callback reports a selection here and deletes nothing: an empty list and false tell the
    // listener that no module is selected.
    if (OnDeleteSelectedModul) OnDeleteSelectedModul(Selection, false);
    if (w.Dialog) w.Dialog->Verberge();
    if (w.ZeigeWerkzeug) w.ZeigeWerkzeug(false);
    if (OnSelectionChanged) OnSelectionChanged(this);
    View().Invalidate();
    return;
  }
  const TPickErgebnis e = WertePickAus(picks, Planung);
  switch (e.Ergebnis) {
    case TPickErgebnis::Module:
      Selection.Clear();
      for (std::int32_t nummer : e.Selection) Selection.Add(nummer);
      w.Tool.SetSelection(e.Selection);
      // A line that answers false gets the selection reported without the deleted flag, and
      // OnSelectionChanged is not raised.
      if (linie_ && !linie_->ModulPickVollstaendig()) {
        if (OnDeleteSelectedModul) OnDeleteSelectedModul(Selection, false);
        break;
      }
      if (OnDeleteSelectedModul) OnDeleteSelectedModul(Selection, e.ContainsDeleted);
      if (OnSelectionChanged) OnSelectionChanged(this);
      break;
    case TPickErgebnis::ToterBereich:
      if (MoveToolActive) {
        // picked refers to the document's own list, so this clears the document's picks. The
        // result e was worked out from the copy in picks and stays valid.
        picked.Clear();
        MoveToolActive = false;
        if (w.ZeigeWerkzeug) w.ZeigeWerkzeug(false);
      }
      // The new pick has to be recorded before the areas are redrawn, as the drawing follows the
      // state.
      w.ToteBereiche.Pick(Planung, e.ToterBereichIndex);
      View().BeginUpdate();
      DrawToteBereiche();
      View().EndUpdate();
      View().SetCursor(cad::TViewCursor::HandPoint);
      break;
    default:
      // The object examined last decides (a module would have ended the search).
      if (linie_) linie_->AnderesGepickt(*this, picks.back().Tag);
      break;
  }
  View().Invalidate();
}

// Ends a running drag and says whether there was one. On false nothing was changed and the caller
// must reset the state itself; on true the caller still has to invalidate the view.
bool BeendeZiehen(TDachAnsicht& view) {
  if (!view.Werkzeuge().ToteBereiche.Abbrechen()) return false;
  view.View().BeginUpdate();
  LeereRect(view, false);
  view.DrawToteBereiche();
  view.View().EndUpdate();
  view.View().SetCursor(cad::TViewCursor::Default);
  return true;
}

// Leaves one tool per call, in the order field, obstacle, move tool, and returns whether there was
// one to leave.
bool TDachAnsicht::VerlasseWerkzeug() {
  const AmEnde melde{[this] { MeldeWerkzeug(); }};
  cad::TCAD_View& view = View();
  TDachAnsichtWerkzeuge& w = *werkzeuge_;
  if (InsertState == kInsertWaiting) {
    // As the right mouse button: the page drops the field it appended and its undo step.
    w.Platzierung.Abbrechen();
    view.SetCursor(cad::TViewCursor::Default);
    view.BeginUpdate();
    LeereRect(*this, false);
    view.EndUpdate();
    view.Invalidate();
    if (OnPVFeldCancelled) OnPVFeldCancelled(this);
    return true;
  }
  if (ToterBereichState == kToterBereichPlacing) {
    // A dragged area goes back where it was; a new one is not placed.
    if (!BeendeZiehen(*this)) {
      ToterBereichState = kToterBereichIdle;
      view.BeginUpdate();
      LeereRect(*this, false);
      view.EndUpdate();
      view.SetCursor(cad::TViewCursor::Default);
    }
    view.Invalidate();
    return true;
  }
  if (MoveToolActive) {
    MoveToolActive = false;
    if (w.ZeigeWerkzeug) w.ZeigeWerkzeug(false);
    return true;
  }
  return false;
}

void TDachAnsicht::OnKeyDown(std::int32_t key, std::int32_t shift) {
  // Escape is swallowed only if it ended a tool; otherwise the base view gets it like any other
  // key.
  if (key == kKeyEscape && VerlasseWerkzeug()) return;
  TGebaeudeAnsicht::OnKeyDown(key, shift);
}

}  // namespace planner::planning
