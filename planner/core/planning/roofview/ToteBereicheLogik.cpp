/*
 * Places, draws and edits the dead areas of a roof plan. The free functions turn the house and a
 * point on the roof into a rectangle on the face, its distance chains, the dialog sizes and the
 * polygons of a body. TToteBereicheSteuerung writes to the plan: a drag runs through Pick, Ziehen
 * and then Platziere or Abbrechen, a new area through StartInsert and Platziere. The member
 * gezogen_ tells the two apart, holding the index of the dragged area or -1. Placing and drawing
 * work in drawing units, while the corners stored in the plan are in mm.
 */
#include "planner/core/planning/roofview/ToteBereicheLogik.h"

#include <algorithm>
#include <cmath>

#include "objectstore/UniList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ToteBereiche.h"

namespace planner::planning {

using cad::TPoint3D;

namespace {

TPoint3D Plus(const TPoint3D& a, const TPoint3D& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
TPoint3D Minus(const TPoint3D& a, const TPoint3D& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
TPoint3D Mal(const TPoint3D& a, double f) { return {a.X * f, a.Y * f, a.Z * f}; }
double Laenge(const TPoint3D& a) { return std::sqrt(a.X * a.X + a.Y * a.Y + a.Z * a.Z); }
double Abstand(const TPoint3D& a, const TPoint3D& b) { return Laenge(Minus(a, b)); }
TPoint3D AufHoehe(TPoint3D a, double z) {
  a.Z = z;
  return a;
}

// Shifts P and Q together.
void Verschiebe(TRechteckLage& l, const TPoint3D& d) {
  l.P = Plus(l.P, d);
  l.Q = Plus(l.Q, d);
}

}  // namespace

// ---- The planned face -------------------------------------------------------------------------

TPlatzierungsFlaeche PlatzierungsFlaecheVon(const TUniversalObject* haus, int32_t skala,
                                            const std::function<TPoint3D(const TPoint3D&)>& skaliere) {
  TPlatzierungsFlaeche f;
  f.Form = statics::GetDachform(haus);
  f.Neigung = statics::GetWirksameDachneigung(haus);
  f.Giebelneigung = statics::GetGiebelwinkel(haus);
  // Later steps divide by the scale, so zero and negative values become 1.
  f.Skala = skala > 0 ? skala : 1;
  const statics::TDachpunkte mm = statics::DachEckpunkte(haus);
  // The corners are scaled before the frame is built from them, so Rahmen and Ecken share one
  // unit.
  for (size_t i = 0; i < mm.size(); ++i) f.Ecken[i] = skaliere(mm[i]);
  f.Rahmen = DachFlaecheVon(f.Form, f.Ecken);
  return f;
}

// P is the upper left and Q the lower right corner. Each correction moves both by the same vector,
// so the rectangle keeps its size. The order matters: the hip limits at the end depend on the
// height that the slope correction has settled.
TRechteckLage LegeRechteck(const TPlatzierungsFlaeche& f, const TPoint3D& p, const TPoint3D& groesse) {
  const double s = f.Skala;
  const TDachFlaeche& r = f.Rahmen;
  const double c = std::cos(statics::Bogenmass(f.Neigung));
  const double n = std::sin(statics::Bogenmass(f.Neigung));
  TRechteckLage l;
  l.P = p;
  l.Q = {p.X + groesse.X / s, p.Y - groesse.Y / s, p.Z - groesse.Z / s};
  // A is the free length along the slope above P, B the one below Q; negative means past the edge.
  // With c = 0.8 and n = 0.6, a P lying 4 units in y above the upper edge gives A = -5, and the
  // correction moves it by -4 in y and -3 in z. Both must be worked out again after each move
  // along the slope.
  auto abstaende = [&] {
    l.A = c != 0.0 ? (r.UL.Y - l.P.Y) / c : 0.0;
    l.B = c != 0.0 ? (l.Q.Y - r.LL.Y) / c : 0.0;
  };
  if (f.Form >= statics::kDachformPultdach && f.Form <= statics::kDachformSatteldach) {
    if (l.P.X < r.UL.X) Verschiebe(l, {r.UL.X - l.P.X, 0.0, 0.0});
    // Runs after the left check and so has the last word. On a face from 0 to 10, a rectangle 12
    // wide ends at -2 to 10.
    if (l.Q.X > r.UR.X) Verschiebe(l, {r.UR.X - l.Q.X, 0.0, 0.0});
  }
  abstaende();
  if (f.Form >= statics::kDachformPultdach && f.Form <= statics::kDachformWalmdach && c != 0.0) {
    // Above the upper edge it slides down, below the lower edge up; the
    // lower edge wins when the rectangle is longer than the face.
    if (l.A < 0.0) Verschiebe(l, {0.0, c * l.A, n * l.A});
    abstaende();
    if (l.B < 0.0) Verschiebe(l, {0.0, -c * l.B, -n * l.B});
    abstaende();
  }
  if (f.Form == statics::kDachformWalmdach) {
    // The main face narrows towards the ridge by the hips on either side.
    const double tanG = std::tan(statics::Bogenmass(f.Giebelneigung));
    // How far the hip has come in at the height of P, the upper edge, where the face is narrowest
    // for this rectangle. At 3 units above the eave and a 45 degree gable pitch, h is 3, so an
    // eave from 0 to 12 leaves 3 to 9.
    const double h = tanG != 0.0 ? (l.P.Z - r.LL.Z) / tanG : 0.0;
    if (l.P.X < f.Ecken[0].X + h) Verschiebe(l, {f.Ecken[0].X + h - l.P.X, 0.0, 0.0});
    if (l.Q.X > f.Ecken[1].X - h) Verschiebe(l, {f.Ecken[1].X - h - l.Q.X, 0.0, 0.0});
  }
  return l;
}

// Expects l as LegeRechteck returns it, because A and B are used as they stand and not checked
// against P and Q. Points stay in drawing units and values become metres: with a scale of 100, a
// gap of 25 units reads 2.5 m.
std::array<TAbstandsKette, 4> AbstandsKetten(const TPlatzierungsFlaeche& f, const TRechteckLage& l) {
  const double s = f.Skala;
  const TDachFlaeche& r = f.Rahmen;
  const TPoint3D u = r.U;
  const TPoint3D minusU = Mal(u, -1.0);
  std::array<TAbstandsKette, 4> k;
  k[0] = {"MassketteModulabstandLinks", kTagModulabstandLinks, {l.P.X, r.EL.Y, r.EL.Z}, r.EL,
          s * (l.P.X - r.EL.X) / 1000.0, u, {1.0, 0.0, 0.0}, 8};
  k[1] = {"MassketteModulabstandRechts", kTagModulabstandRechts, {l.Q.X, r.ER.Y, r.ER.Z}, r.ER,
          s * (r.ER.X - l.Q.X) / 1000.0, u, {-1.0, 0.0, 0.0}, 8};
  // The upper and lower chains run along the slope at the left corners of the face, not at the
  // rectangle itself.
  k[2] = {"MassketteModulabstandOben", kTagModulabstandOben, r.UL, Plus(r.UL, Mal(minusU, l.A)),
          s * l.A / 1000.0, {-1.0, 0.0, 0.0}, minusU, 6};
  k[3] = {"MassketteModulabstandUnten", kTagModulabstandUnten, r.LL, Plus(r.LL, Mal(u, l.B)),
          s * l.B / 1000.0, {-1.0, 0.0, 0.0}, u, 6};
  return k;
}

// ---- Dialog sizes -------------------------------------------------------------------------------

TFlaechenMasse FlaechenMasse(const TUniversalObject* haus) {
  const statics::TDachpunkte e = statics::DachEckpunkte(haus);
  switch (statics::GetDachform(haus)) {
    case statics::kDachformPultdach:
    case statics::kDachformSatteldach:
      return {Abstand(e[0], e[1]), Abstand(e[0], e[3])};
    case statics::kDachformTrogdach:
      return {Abstand(e[0], e[1]), Abstand(e[3], e[4])};
    case statics::kDachformWalmdach:
      return {Abstand(e[3], e[2]), Abstand(e[0], e[3])};
    case statics::kDachformWalmflaeche:
      // The slope length runs from the apex to the point of the eave line with the same x, not
      // along the sloping hip. With 4000 mm in y and 3000 mm in z it is 5000 mm.
      return {Abstand(e[0], e[4]), Abstand(e[3], {e[3].X, e[0].Y, e[0].Z})};
    default:
      return {};
  }
}

// Splits the length along the slope into its horizontal and vertical parts, all in mm. An area of
// 1.2 m by 2 m at 60 degrees becomes 1200, 1000 and about 1732.
TPoint3D PendingSizeAus(double breiteM, double laengeM, double neigungGrad) {
  const double a = statics::Bogenmass(neigungGrad);
  return {breiteM * 1000.0, laengeM * 1000.0 * std::cos(a), laengeM * 1000.0 * std::sin(a)};
}

TPoint3D UntereEcke(const TPoint3D& p1, double breiteM, double laengeM, double neigungGrad) {
  const TPoint3D d = PendingSizeAus(breiteM, laengeM, neigungGrad);
  // Only x grows, because p1 is the upper left corner and the area extends down the slope from it.
  return {p1.X + d.X, p1.Y - d.Y, p1.Z - d.Z};
}

double BreiteInM(const TUniversalObject* bereich) {
  return (statics::GetProperty5005(bereich).X - statics::GetProperty5002(bereich).X) / 1000.0;
}

// Undoes the split made by PendingSizeAus: 1000 mm in y at 60 degrees is 2 m along the slope. A
// cosine of exactly zero gives 0 instead of a division by zero.
double LaengeInM(const TUniversalObject* bereich, double neigungGrad) {
  const double c = std::cos(statics::Bogenmass(neigungGrad));
  const double dy = statics::GetProperty5002(bereich).Y - statics::GetProperty5005(bereich).Y;
  return c != 0.0 ? dy / c / 1000.0 : 0.0;
}

// ---- Bodies -------------------------------------------------------------------------------------

std::vector<TKoerperFlaeche> ToterBereichKoerper(int32_t art, const TPoint3D& p1, const TPoint3D& p2, int32_t skala,
                                                 double neigungGrad) {
  // The points must already be in drawing units, since the fixed mm sizes below are divided by
  // this scale to match them.
  const double s = skala > 0 ? skala : 1;
  const TPoint3D A = p1;
  // The corners run around the rectangle as upper left, upper right, lower right and lower left.
  // The walls, frame strips and chimney rim join neighbours in this order, so changing it would
  // twist them.
  const TPoint3D B{p2.X, p1.Y, p1.Z};
  const TPoint3D C = p2;
  const TPoint3D D{p1.X, p2.Y, p2.Z};
  const double c = std::cos(statics::Bogenmass(neigungGrad));
  const double n = std::sin(statics::Bogenmass(neigungGrad));
  // 150 mm off the face along its normal.
  const TPoint3D normal150{0.0, -n * 150.0 / s, c * 150.0 / s};
  // Bodies with a level top start from the highest corner, so that the top clears the sloping face
  // everywhere.
  const double zMax = std::max({A.Z, B.Z, C.Z, D.Z});

  std::vector<TKoerperFlaeche> f;
  auto markierung = [&](std::vector<TPoint3D> punkte) {
    f.push_back({std::move(punkte), 20, "TexMarkierung", true, 7});
  };
  // Joins each lower edge to the upper edge above it; the modulo closes the ring from the last
  // corner back to the first. The caller's fuege decides colour and texture.
  auto waende = [&](const TPoint3D (&unten)[4], const TPoint3D (&oben)[4], auto&& fuege) {
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      fuege(std::vector<TPoint3D>{unten[i], unten[j], oben[j], oben[i]});
    }
  };

  switch (art) {
    case kToterBereichKeine: {
      // This kind has upright walls and a level top, so its walls are taller on the eave side.
      const double h = zMax + 150.0 / s;
      const TPoint3D unten[4] = {A, B, C, D};
      const TPoint3D oben[4] = {AufHoehe(A, h), AufHoehe(B, h), AufHoehe(C, h), AufHoehe(D, h)};
      markierung({A, B, C, D});
      waende(unten, oben, markierung);
      markierung({oben[0], oben[1], oben[2], oben[3]});
      break;
    }
    case kToterBereichBenutzerdefiniert: {
      const TPoint3D unten[4] = {A, B, C, D};
      // Here all corners move by the same normal vector, so the top stays parallel to the roof
      // face, unlike the level top of the kind above.
      const TPoint3D oben[4] = {Plus(A, normal150), Plus(B, normal150), Plus(C, normal150), Plus(D, normal150)};
      markierung({A, B, C, D});
      waende(unten, oben, markierung);
      markierung({oben[0], oben[1], oben[2], oben[3]});
      break;
    }
    case kToterBereichGaube: {
      // A flat-topped block at the height of the upper edge.
      const double h = A.Z;
      const TPoint3D Ch = AufHoehe(C, h), Dh = AufHoehe(D, h);
      // A and B already lie at the height of the block, so the two sides are triangles and the
      // upper edge needs no wall.
      markierung({B, C, Ch});
      markierung({C, D, Dh, Ch});
      markierung({D, A, Dh});
      markierung({A, B, Ch, Dh});
      break;
    }
    case kToterBereichDachfenster: {
      const TPoint3D unten[4] = {A, B, C, D};
      const TPoint3D oben[4] = {Plus(A, normal150), Plus(B, normal150), Plus(C, normal150), Plus(D, normal150)};
      auto rahmen = [&](std::vector<TPoint3D> punkte) { f.push_back({std::move(punkte), 27, "", false, 0}); };
      waende(unten, oben, rahmen);
      // The frame: strips 50 mm wide, inwards along the eave and along the slope.
      const double b = 50.0 / s;
      const TPoint3D abwaerts{0.0, -c * b, -n * b};
      // The upper two corners move down the slope and the lower two up it, hence Minus for the
      // last pair. Both also move inwards in x by the same width b.
      const TPoint3D innen[4] = {Plus(Plus(oben[0], {b, 0.0, 0.0}), abwaerts),
                                 Plus(Plus(oben[1], {-b, 0.0, 0.0}), abwaerts),
                                 Minus(Plus(oben[2], {-b, 0.0, 0.0}), abwaerts),
                                 Minus(Plus(oben[3], {b, 0.0, 0.0}), abwaerts)};
      for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        rahmen({oben[i], oben[j], innen[j], innen[i]});
      }
      // The pane fills exactly the opening left by the four strips, as it uses the same inner
      // corners.
      f.push_back({{innen[0], innen[1], innen[2], innen[3]}, 151, "TexFensterGlas", false, 0});
      break;
    }
    case kToterBereichSchornstein: {
      // A hollow chimney 400 mm above the highest corner, walls 100 mm thick.
      const double h = zMax + 400.0 / s;
      const double w = 100.0 / s;
      const TPoint3D aussen[4] = {A, B, C, D};
      // The offsets are taken in x and y only, so the wall thickness is measured in plan and each
      // inner corner keeps the z of its outer one.
      const TPoint3D innen[4] = {{A.X + w, A.Y - w, A.Z}, {B.X - w, B.Y - w, B.Z}, {C.X - w, C.Y + w, C.Z},
                                 {D.X + w, D.Y + w, D.Z}};
      TPoint3D aussenOben[4], innenOben[4];
      for (int i = 0; i < 4; ++i) {
        aussenOben[i] = AufHoehe(aussen[i], h);
        innenOben[i] = AufHoehe(innen[i], h);
      }
      auto ziegel = [&](std::vector<TPoint3D> punkte) { f.push_back({std::move(punkte), 55, "TexZiegel", false, 0}); };
      waende(aussen, aussenOben, ziegel);
      waende(innen, innenOben, ziegel);
      // Four strips form the rim between outer and inner walls and leave the shaft open at the
      // top.
      for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        ziegel({aussenOben[i], aussenOben[j], innenOben[j], innenOben[i]});
      }
      break;
    }
    // An unknown kind yields an empty list, so nothing is drawn for it.
    default:
      break;
  }
  return f;
}

// ---- State ------------------------------------------------------------------------------------

void TToteBereicheSteuerung::Pick(TUniversalObject* plan, int32_t index) {
  // Without a plan, a list or a valid index, nothing changes and an earlier selection stays.
  const TUniversalList* liste = plan ? statics::GetToteBereiche(plan) : nullptr;
  if (!liste || index < 0 || index >= liste->Count()) return;
  const TUniversalObject* bereich = liste->At(index);
  const TPoint3D p1 = statics::GetProperty5002(bereich);
  const TPoint3D p2 = statics::GetProperty5005(bereich);
  ToterBereichIndex = index;
  // The signs for y and z are turned because p1 is the upper corner. The size thus has the same
  // layout as the one from PendingSizeAus, and both ways into placing can share it.
  PendingSize = {p2.X - p1.X, p1.Y - p2.Y, p1.Z - p2.Z};
  PendingKind = static_cast<uint8_t>(statics::GetProperty5022(bereich));
  // A new drag measures from where it starts, not from an earlier one.
  DragPoint = {};
  gezogen_ = -1;
  ToterBereichState = kToterBereichPicked;
}

// Acts only on a picked area and reports what the move did: released, still held or lifted off.
// Once lifted, the state is placing, so further calls return Nichts until the next Pick.
TToteBereicheSteuerung::TZiehen TToteBereicheSteuerung::Ziehen(bool linksGedrueckt, const TPoint3D& p,
                                                               int32_t skala) {
  if (ToterBereichState != kToterBereichPicked) return TZiehen::Nichts;
  if (!linksGedrueckt) {
    // Letting go before the lift leaves ToterBereichIndex set, so the area stays selected for
    // Anwenden and LoescheAusgewaehlten.
    ToterBereichState = kToterBereichIdle;
    return TZiehen::Losgelassen;
  }
  // The zero point stands for no start yet, so the first call only stores the position.
  if (DragPoint == TPoint3D{}) {
    DragPoint = p;
    return TZiehen::Gehalten;
  }
  const double s = skala > 0 ? skala : 1;
  // The threshold is divided by the scale because p is in drawing units.
  if (Abstand(p, DragPoint) <= kZiehSchwelle / s) {
    DragPoint = p;
    return TZiehen::Gehalten;
  }
  // The area follows the mouse; it stays in the plan until it is dropped.
  gezogen_ = ToterBereichIndex;
  // With no selected index, Anwenden and LoescheAusgewaehlten refuse to act during the drag;
  // gezogen_ alone remembers the area.
  ToterBereichIndex = -1;
  DragPoint = {};
  ToterBereichState = kToterBereichPlacing;
  return TZiehen::Abgehoben;
}

void TToteBereicheSteuerung::StartInsert(double breiteM, double laengeM, int32_t art, double neigungGrad) {
  PendingSize = PendingSizeAus(breiteM, laengeM, neigungGrad);
  // Only the lower seven bits of the kind are kept, so 130 would become 2.
  PendingKind = static_cast<uint8_t>(art & 0x7F);
  // Clears a leftover drag; otherwise Platziere would move that area instead of adding a new one.
  gezogen_ = -1;
  ToterBereichState = kToterBereichPlacing;
}

int32_t TToteBereicheSteuerung::Platziere(TUniversalObject* plan, const TPoint3D& p1, const TPoint3D& p2,
                                          bool modulreihenLeeren) {
  // Checked before anything is written, so a refused call leaves the module rows and the state as
  // they were. The corners go into the plan unchanged and must therefore be in mm.
  if (ToterBereichState != kToterBereichPlacing || !plan) return -1;
  TUniversalList* liste = statics::GetToteBereiche(plan);
  if (!liste) return -1;
  // The planning page lays the modules out again around the area.
  if (modulreihenLeeren)
    if (TUniversalList* reihen = statics::GetModulStraenge(plan)) reihen->Clear();
  int32_t index;
  // The index is checked again because the list may have become shorter during the drag. In that
  // case the area is added as a new one, with the kind that Pick stored in PendingKind.
  if (gezogen_ >= 0 && gezogen_ < liste->Count()) {
    TUniversalObject* bereich = liste->At(gezogen_);
    statics::SetProperty5002(bereich, p1);
    statics::SetProperty5005(bereich, p2);
    index = gezogen_;
  } else {
    statics::AddToterBereich(*liste, p1, p2, PendingKind);
    // A new area is the last entry of the list. The selection is not set here; the caller gets the
    // index back instead.
    index = liste->Count() - 1;
  }
  gezogen_ = -1;
  ToterBereichState = kToterBereichPlaced;
  return index;
}

// Ends only a drag. The plan still holds the area at its old place, so restoring the selection is
// enough. For a new area it returns false and the state stays at placing.
bool TToteBereicheSteuerung::Abbrechen() {
  if (ToterBereichState != kToterBereichPlacing || gezogen_ < 0) return false;
  ToterBereichIndex = gezogen_;
  gezogen_ = -1;
  DragPoint = {};
  ToterBereichState = kToterBereichIdle;
  return true;
}

bool TToteBereicheSteuerung::Anwenden(TUniversalObject* plan, double breiteM, double laengeM, int32_t art,
                                      double neigungGrad) {
  TUniversalList* liste = plan ? statics::GetToteBereiche(plan) : nullptr;
  if (!liste || ToterBereichIndex < 0 || ToterBereichIndex >= liste->Count()) return false;
  TUniversalObject* bereich = liste->At(ToterBereichIndex);
  const TPoint3D p1 = statics::GetProperty5002(bereich);
  // The upper left corner stays fixed and the new size moves only the lower right one. The result
  // is not held to the face here.
  statics::SetProperty5005(bereich, UntereEcke(p1, breiteM, laengeM, neigungGrad));
  // A kind outside this range keeps the stored one, while the new size has already been written
  // and the call still returns true.
  if (art >= kToterBereichBenutzerdefiniert && art <= kToterBereichSchornstein) {
    bereich->SetShortLongInt(art & 0x7F, statics::plan::kToterBereichArt);
  }
  return true;
}

bool TToteBereicheSteuerung::LoescheAusgewaehlten(TUniversalObject* plan) {
  TUniversalList* liste = plan ? statics::GetToteBereiche(plan) : nullptr;
  // A selection that is missing or out of range deletes nothing and returns false.
  if (!liste || ToterBereichIndex < 0 || ToterBereichIndex >= liste->Count()) return false;
  liste->Delete(ToterBereichIndex, true);
  // The index would otherwise name the next area, which nobody chose.
  ToterBereichIndex = -1;
  return true;
}

}  // namespace planner::planning
