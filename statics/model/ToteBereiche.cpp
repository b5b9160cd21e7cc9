/*
 * Stores dead areas as list items with two corners and a kind, and tests whether a segment hits
 * one of them. For each area considered, the test turns area and segment into rectangles under the
 * same scaling and looks for a shared surface. The first hit ends the search, and a nil list has
 * none.
 */
#include "statics/model/ToteBereiche.h"

#include <algorithm>
#include <cmath>

#include "objectstore/UniList.h"
#include "statics/model/PlanungsParameter_Const.h"
#include "statics/model/ShortValues.h"

namespace statics {

namespace {

struct TRechteck {
  double Links;
  double Oben;
  double Rechts;
  double Unten;
};

// The rectangle of two corners in whole millimetres, y divided by h where the
// kind asks for it, ordered so that Links < Rechts and Oben < Unten hold for
// any rectangle with an area.
TRechteck Rechteck(double x1, double y1, double x2, double y2, bool teileY, double h) {
  // The division comes before the truncation, and the order shows in the result: 100.9 with h =
  // 0.5 gives 201.8 and then 201, while truncating first would give 200.
  if (teileY) {
    y1 /= h;
    y2 /= h;
  }
  x1 = std::trunc(x1);
  x2 = std::trunc(x2);
  y1 = std::trunc(y1);
  y2 = std::trunc(y2);
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool UeberlappenMitFlaeche(const TRechteck& r, const TRechteck& s) {
  // The comparisons are strict, so rectangles that only touch do not overlap: a right edge at 100
  // against a left edge at 100 fails 100 < 100.
  return std::max(r.Links, s.Links) < std::min(r.Rechts, s.Rechts) &&
         std::max(r.Oben, s.Oben) < std::min(r.Unten, s.Unten);
}

bool TeiltY(int32_t art) { return art == 1 || art == 3 || art == 5; }

}  // namespace

TUniversalObject* AddToterBereich(TUniversalList& list, const cad::TPoint3D& p1, const cad::TPoint3D& p2,
                                  int32_t art) {
  TUniversalObject* bereich = list.Add(&list, plan::kToterBereich, "ToterBereich");
  WriteShortPoint(bereich, plan::kP1, p1);
  WriteShortPoint(bereich, plan::kP2, p2);
  // The mask drops the higher bits, so 133 is stored as 5.
  WriteShortLongInt(bereich, plan::kToterBereichArt, art & 0x7F);
  return bereich;
}

TUniversalObject* GetToterBereich(const TUniversalList* list, int32_t index) {
  return list ? list->GetItem(index) : nullptr;
}

cad::TPoint3D GetProperty5002(const TUniversalObject* bereich) { return ReadShortPoint(bereich, plan::kP1); }
cad::TPoint3D GetProperty5005(const TUniversalObject* bereich) { return ReadShortPoint(bereich, plan::kP2); }
int32_t GetProperty5022(const TUniversalObject* bereich) { return ReadShortLongInt(bereich, plan::kToterBereichArt); }

bool TrifftToterBereich(const TUniversalList* list, const cad::TPoint3D& a, const cad::TPoint3D& b, bool mitArt5,
                        double h, int richtung) {
  if (!list) return false;
  // A segment without extent across its direction is widened by 20 mm.
  cad::TPoint3D bStrich = b;
  if (richtung == kRichtungHangaufwaerts && b.X == a.X) {
    bStrich.X = b.X + 20.0;
  } else if (richtung == kRichtungTraufparallel && b.Y == a.Y) {
    // The factor h cancels the later division for the scaled kinds: with h = 0.5 the 10 mm taken
    // off here become 20 mm again.
    bStrich.Y = b.Y - 20.0 * h;
    bStrich.Z = b.Z - 20.0 * h;
  }
  for (int32_t i = 0; i < list->Count(); ++i) {
    const TUniversalObject* bereich = list->At(i);
    const int32_t art = GetProperty5022(bereich);
    if (art == 5 && !mitArt5) continue;
    const cad::TPoint3D p1 = GetProperty5002(bereich);
    const cad::TPoint3D p2 = GetProperty5005(bereich);
    const TRechteck r = Rechteck(p1.X, p1.Y, p2.X, p2.Y, TeiltY(art), h);
    // The segment is rebuilt for each area because the scaling depends on that area's kind. Mixing
    // the corners of a and b is harmless, as Rechteck sorts them.
    const TRechteck s = Rechteck(a.X, bStrich.Y, bStrich.X, a.Y, TeiltY(art), h);
    if (UeberlappenMitFlaeche(r, s)) return true;
  }
  return false;
}

}  // namespace statics
