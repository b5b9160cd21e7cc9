/*
 * Counts the roof supports that a strand crosses, taking the strand's end points and the raster of
 * the house. Purlins are compared along Y and rafters along X, and both counts pass a pair of
 * conditions over an index range to the grid search.
 */
#include "statics/model/StrangAuflager.h"

#include <algorithm>
#include <cmath>

#include "statics/model/GridSearch.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/HausRaster.h"
#include "statics/model/PlanungsListen.h"

namespace statics {

// The ends may come in either order. With the ridge at Y 5000, scaled spacing 1000 and half width
// 50, the lines lie at 4950, 3950, 2950 and so on; a strand from 2000 to 4000 counts two. With n =
// 0 only the eave purlin can count.
int32_t ZaehlePfettenUnterStrang(TUniversalObject* haus, const TUniversalObject* strang) {
  const cad::TPoint3D s1 = GetStrangAnfang(strang);
  const cad::TPoint3D s2 = GetStrangEnde(strang);
  const double unten = std::min(s1.Y, s2.Y);
  const double oben = std::max(s1.Y, s2.Y);
  const TRaster raster = PfettenRaster(haus);
  const int64_t n = raster.Anzahl;
  if (n < 0) return 0;
  const double cosA = RasterCos(haus);
  const double a = cosA * GetPfettenabstand(haus);
  const double halbeBreite = cosA * GetPfettenbreite(haus) / 2.0;
  // Lines 0 .. n-1 from the ridge down, then the eave purlin as line n.
  const double start = raster.D[3].Y - halbeBreite;
  auto linie = [&](int64_t i) { return grid::Line(start, -a, i); };
  int64_t anzahl = grid::CountWhereBoth(
      0, n - 1, [&](int64_t i) { return unten <= linie(i); }, [&](int64_t i) { return linie(i) <= oben; });
  const double traufe = raster.D[0].Y + halbeBreite;
  if (unten <= traufe && traufe <= oben) ++anzahl;
  return grid::ToInt32(anzahl);
}

// A rafter counts when its full width lies within the strand. For positions 800, 1600 and 2400 and
// width 80, a strand from 700 to 2500 counts three; ending at 2430 it counts two, as the last
// rafter reaches 2440.
int32_t ZaehleSparrenUnterStrang(TUniversalObject* haus, const TUniversalObject* strang) {
  const cad::TPoint3D s1 = GetStrangAnfang(strang);
  const cad::TPoint3D s2 = GetStrangEnde(strang);
  const double abstand = GetSparrenabstand(haus);
  // A strand shorter than one spacing counts none, even with a rafter beneath it.
  if (s2.X - s1.X < abstand) return 0;
  const TRaster raster = SparrenRaster(haus);
  if (raster.Anzahl < 0) return 0;
  const double halbeBreite = GetSparrenbreite(haus) / 2.0;
  const double links = GetDachform(haus) == kDachformWalmflaeche ? raster.D[4].X : raster.D[0].X;
  const double start = links + raster.Restmass;
  auto position = [&](int64_t i) { return grid::Line(start, abstand, i); };
  return grid::ToInt32(grid::CountWhereBoth(
      0, raster.Anzahl, [&](int64_t i) { return s1.X <= position(i) - halbeBreite; },
      [&](int64_t i) { return s2.X >= position(i) + halbeBreite; }));
}

int32_t ZaehleAndereUnterStrang(TUniversalObject*, const TUniversalObject*) { return 0; }

}  // namespace statics
