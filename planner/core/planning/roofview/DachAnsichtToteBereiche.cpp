// Dead areas: the commands of the page, the dialog's handlers and the
// drawing of group "ToteBereiche".
#include "cad/core/CADDocument.h"
#include "cad/view/CAD_View.h"
#include "objectstore/UniList.h"
#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ToteBereiche.h"

namespace planner::planning {

using cad::TPoint3D;

namespace {

// A new dialog with the face's width and slope length as limits (m). The
// sizes apply on every fastening base.
TInsertToteBereichePresenter& NeuerDialog(TDachAnsichtWerkzeuge& w, const TUniversalObject* haus) {
  // An open dialog still works on the old presenter, so it is closed before that presenter is
  // replaced.
  w.SchliesseDialog();
  w.Dialogdaten = std::make_unique<TInsertToteBereichePresenter>();
  TInsertToteBereichePresenter& d = *w.Dialogdaten;
  const TFlaechenMasse masse = FlaechenMasse(haus);
  // The face is measured in mm and the dialog works in metres, so a face 8000 mm wide gives a
  // limit of 8.0.
  d.MaxBreite = masse.Breite / 1000.0;
  d.MaxLaenge = masse.Laenge / 1000.0;
  return d;
}

// Gives null without a plan, without a list, or when the index lies outside the list, so the -1 of
// an empty selection needs no check of its own in the caller.
TUniversalObject* Ausgewaehlt(TUniversalObject* plan, std::int32_t index) {
  TUniversalList* liste = plan != nullptr ? statics::GetToteBereiche(plan) : nullptr;
  return liste != nullptr && index >= 0 && index < liste->Count() ? liste->At(index) : nullptr;
}

}  // namespace

// Offers a new area of 1 m by 1 m. Only OnInsert is set, since there is no existing area to change
// or delete. Without a DialogFabrik the presenter is still filled and its handler can be called,
// but no window is made.
void TDachAnsicht::InsertToterBereich() {
  TDachAnsichtWerkzeuge& w = *werkzeuge_;
  TInsertToteBereichePresenter& d = NeuerDialog(w, HouseObject);
  d.Breite = 1.0;
  d.Laenge = 1.0;
  d.OnInsert = [this](void*) { StartInsertToterBereich(); };
  if (w.DialogFabrik) w.Dialog = w.DialogFabrik(d);
  if (w.Dialog) w.Dialog->Zeige(false);
}

// Runs from the presenter's OnInsert. The plan is not touched here: size, kind and pitch go to the
// ToteBereiche tool, and the area is placed later with the mouse. The values are read before the
// dialog is closed.
void TDachAnsicht::StartInsertToterBereich() {
  TDachAnsichtWerkzeuge& w = *werkzeuge_;
  if (!w.Dialogdaten) return;
  const TInsertToteBereichePresenter& d = *w.Dialogdaten;
  w.ToteBereiche.StartInsert(d.Breite, d.Laenge, d.Art, FaceNeigung());
  w.SchliesseDialog();
  View().SetCursor(cad::TViewCursor::HandPoint);
  MeldeWerkzeug();
}

// Fills the dialog from the selected area and does nothing when none is selected. The length needs
// the face pitch because it is measured along the slope.
void TDachAnsicht::EditToterBereich() {
  TDachAnsichtWerkzeuge& w = *werkzeuge_;
  const TUniversalObject* bereich = Ausgewaehlt(Planung, ToterBereichIndex);
  if (bereich == nullptr) return;
  TInsertToteBereichePresenter& d = NeuerDialog(w, HouseObject);
  d.Breite = BreiteInM(bereich);
  d.Laenge = LaengeInM(bereich, FaceNeigung());
  const std::int32_t art = statics::GetProperty5022(bereich);
  // A stored kind outside the known range is shown as 0, so applying the dialog then passes 0 on
  // as the kind.
  d.Art = art >= kToterBereichBenutzerdefiniert && art <= kToterBereichSchornstein ? art : 0;
  d.OnApply = [this](void*) { ApplyToterBereichForm(); };
  d.OnDelete = [this](void*) { DeleteToterBereichForm(); };
  if (w.DialogFabrik) w.Dialog = w.DialogFabrik(d);
  if (w.Dialog) w.Dialog->Zeige(true);
}

// The change is reported last, when the plan has been updated and the dialog closed, so a listener
// sees the finished state.
void TDachAnsicht::ApplyToterBereichForm() {
  TDachAnsichtWerkzeuge& w = *werkzeuge_;
  if (!w.Dialogdaten) return;
  const TInsertToteBereichePresenter& d = *w.Dialogdaten;
  w.ToteBereiche.Anwenden(Planung, d.Breite, d.Laenge, d.Art, FaceNeigung());
  w.SchliesseDialog();
  if (OnPVFeldChanged) OnPVFeldChanged(w.Dialogdaten.get());
}

// Reports a change whatever the deletion returned, whereas DeleteToterBereich reports only when an
// area was really removed.
void TDachAnsicht::DeleteToterBereichForm() {
  TDachAnsichtWerkzeuge& w = *werkzeuge_;
  w.ToteBereiche.LoescheAusgewaehlten(Planung);
  w.SchliesseDialog();
  if (OnPVFeldChanged) OnPVFeldChanged(w.Dialogdaten.get());
}

void TDachAnsicht::DeleteToterBereich() {
  if (!werkzeuge_->ToteBereiche.LoescheAusgewaehlten(Planung)) return;
  if (OnPVFeldChanged) OnPVFeldChanged(this);
}

// Clears the group and draws it anew from the plan's list on each call, with one entity group per
// area in list order.
void TDachAnsicht::DrawToteBereiche() {
  cad::TUniversalCADObject* group = FindOrAddGroup(kGruppeToteBereiche);
  if (group == nullptr) return;
  ClearGroup(group);
  const TUniversalList* liste = Planung != nullptr ? statics::GetToteBereiche(Planung) : nullptr;
  for (std::int32_t i = 0; liste != nullptr && i < liste->Count(); ++i) {
    const TUniversalObject* bereich = liste->At(i);
    // The corners are stored in mm and drawn in drawing units. ScaleFactor goes along to
    // ToterBereichKoerper as well, since the corners alone no longer tell the real size.
    const TPoint3D p1 = ScalePoint(statics::GetProperty5002(bereich));
    const TPoint3D p2 = ScalePoint(statics::GetProperty5005(bereich));
    if (AddEntityGroup("ToterBereich", kTagToterBereich, true) == nullptr) return;
    for (const TKoerperFlaeche& f :
         ToterBereichKoerper(statics::GetProperty5022(bereich), p1, p2, ScaleFactor, FaceNeigung())) {
      cad::TPoint3DList punkte;
      for (const TPoint3D& p : f.Punkte) punkte.Add(p);
      DrawFlaeche(punkte, f.Farbe, f.Umriss, f.UmrissFarbe, f.Textur, 0.0);
    }
  }
}

}  // namespace planner::planning
