/*
 * Works out which zones load a stretch of strand, from a snapshot taken in the constructor. There
 * each module is shrunk, matched against the zone outlines and entered in the grid cells it
 * covers. Strecke collects the zones holding the given points, then has Unter append those of the
 * modules above the stretch. Both lists use positions in "Bereiche", so they merge without
 * translation.
 */
#include "statics/frame/ModulZonen.h"

#include <algorithm>
#include <cmath>

#include "objectstore/UniList.h"
#include "statics/frame/BereichsPruefung.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

using cad::TPoint3D;

// Modules are this far inside their edges: a module that only touches a zone
// does not reach into it.
constexpr double kInnen = 1.0;
constexpr double kZelle = 1000.0;

// Rounds down, not toward zero, so that cells beside the axis stay apart: -500 falls in cell -1
// and 500 in cell 0.
int64_t Zelle(double wert) { return static_cast<int64_t>(std::floor(wert / kZelle)); }
// The mask keeps a negative j from overwriting the half that holds i. Keys are distinct as long as
// both indices fit in 32 bits.
int64_t Schluessel(int64_t i, int64_t j) { return (i << 32) ^ (j & 0xffffffff); }

// Whether the segment a–b passes through the open rectangle (Liang–Barsky).
bool Durch(const TPoint3D& a, const TPoint3D& b, double x0, double y0, double x1, double y1) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  // Each pair p, q stands for one edge, crossed at t = q / p. From (0, 500) to (2000, 500) with x0
  // = 501 and x1 = 1501, t0 becomes 0.2505 and t1 0.7505.
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.X - x0, x1 - a.X, a.Y - y0, y1 - a.Y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: a segment on it or beyond it can never get inside.
    if (p[i] == 0.0) {
      if (q[i] <= 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  return t0 < t1 || (t0 == t1 && t0 > 0.0 && t0 < 1.0);
}

}  // namespace

TModulZonen::TModulZonen(const TUniversalObject* konfiguration) : bereiche_(konfiguration) {
  const TUniversalObject* reihen = FindKind(konfiguration, plan::kKindModulStraenge);
  const TUniversalList* liste = reihen ? reihen->Children() : nullptr;
  const std::vector<std::vector<TPoint3D>> umrisse = BereichsUmrisse(konfiguration);
  for (int32_t r = 0; liste && r < liste->Count(); ++r) {
    const TUniversalList* module = liste->At(r)->Children();
    for (int32_t m = 0; module && m < module->Count(); ++m) {
      const TPoint3D p1 = GetKoordP1(module->At(m)), p2 = GetKoordP2(module->At(m));
      TModul modul{std::min(p1.X, p2.X) + kInnen,
                   std::min(p1.Y, p2.Y) + kInnen,
                   std::max(p1.X, p2.X) - kInnen,
                   std::max(p1.Y, p2.Y) - kInnen,
                   {}};
      // Drops modules no more than 2 mm wide or deep; the negated form also drops NaN corners.
      if (!(modul.X0 < modul.X1 && modul.Y0 < modul.Y1)) continue;
      for (size_t z = 0; z < umrisse.size(); ++z) {
        if (UmrissUeberlappt(umrisse[z], modul.X0, modul.Y0, modul.X1, modul.Y1)) {
          modul.Zonen.push_back(static_cast<int32_t>(z));
        }
      }
      // The grid keeps indices because module_ may move its elements as it grows.
      const size_t index = module_.size();
      module_.push_back(std::move(modul));
      const TModul& neu = module_.back();
      for (int64_t i = Zelle(neu.X0); i <= Zelle(neu.X1); ++i) {
        for (int64_t j = Zelle(neu.Y0); j <= Zelle(neu.Y1); ++j) raster_[Schluessel(i, j)].push_back(index);
      }
    }
  }
}

std::vector<int32_t> TModulZonen::Strecke(std::initializer_list<TPoint3D> punkte, const TPoint3D& a,
                                          const TPoint3D& b) const {
  std::vector<int32_t> zonen;
  for (const TPoint3D& p : punkte) {
    const int32_t z = bereiche_.IndexVon({Ganzzahl(p.X), Ganzzahl(p.Y)});
    if (z >= 0 && std::find(zonen.begin(), zonen.end(), z) == zonen.end()) zonen.push_back(z);
  }
  Unter(a, b, zonen);
  return zonen;
}

void TModulZonen::Unter(const TPoint3D& a, const TPoint3D& b, std::vector<int32_t>& zonen) const {
  // Converting a non-finite cell number to an integer would be undefined; zones already in the
  // list stay.
  if (!std::isfinite(a.X) || !std::isfinite(a.Y) || !std::isfinite(b.X) || !std::isfinite(b.Y)) return;
  const auto pruefe = [&](const TModul& m) {
    if (!Durch(a, b, m.X0, m.Y0, m.X1, m.Y1)) return;
    for (int32_t z : m.Zonen) {
      if (std::find(zonen.begin(), zonen.end(), z) == zonen.end()) zonen.push_back(z);
    }
  };
  const double x0 = std::min(a.X, b.X), x1 = std::max(a.X, b.X), y0 = std::min(a.Y, b.Y), y1 = std::max(a.Y, b.Y);
  // A stretch over more cells than there are modules: every module once.
  if (((x1 - x0) / kZelle + 2.0) * ((y1 - y0) / kZelle + 2.0) > static_cast<double>(module_.size()) + 16.0) {
    for (const TModul& m : module_) pruefe(m);
    return;
  }
  // A module is listed in every cell it covers, so this spares repeated tests.
  std::vector<size_t> gesehen;
  for (int64_t i = Zelle(x0); i <= Zelle(x1); ++i) {
    for (int64_t j = Zelle(y0); j <= Zelle(y1); ++j) {
      const auto zelle = raster_.find(Schluessel(i, j));
      if (zelle == raster_.end()) continue;
      for (size_t index : zelle->second) {
        if (std::find(gesehen.begin(), gesehen.end(), index) != gesehen.end()) continue;
        gesehen.push_back(index);
        pruefe(module_[index]);
      }
    }
  }
}

}  // namespace statics
