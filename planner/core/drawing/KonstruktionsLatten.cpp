/*
 * Plans the extra battens of the drawing as plain data: lines, letters and measuring chains.
 * PlaneLatten places a top batten, then rows taken from the adapters or the lower edge of the
 * module field, then a lowest batten set off by one of two distance functions. PlaneVornLatten
 * instead pairs neighbouring hook strands, eave pieces and ridge pieces through IstRechterNachbar.
 * It gathers the batten heights in a sorted set and builds the chains from that set, so the
 * battens must be placed first.
 */
#include "planner/core/drawing/KonstruktionsLatten.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/views/ViewGeometry.h"

namespace planner::views {

using namespace konstruktion;

namespace {

using cad::TPoint3D;

// A module field extent that no module set: the extents start at ±1.7e308.
bool IsPlace(double v) { return std::isfinite(v) && std::fabs(v) < 1e300; }

std::int32_t Ganzzahl(double mm) {
  const double t = TruncMm(mm);
  if (!std::isfinite(t)) return 0;
  return static_cast<std::int32_t>(std::clamp(t, -2147483648.0, 2147483647.0));
}

TPoint3D LinksVersetzt(const TPoint3D& p) { return {p.X - 400.0, p.Y, p.Z}; }

// The distance is taken before the shift; both ends move by the same 400 mm, so the value fits the
// shifted chain too.
LattenKette Kette(const TPoint3D& von, const TPoint3D& bis) {
  return {LinksVersetzt(von), LinksVersetzt(bis), cad::Distance3D(von, bis) / 1000.0};
}

LattenGruppe Gruppe(const char* name, std::int32_t tag, bool pickable) {
  LattenGruppe g;
  g.name = name;
  g.tag = tag;
  g.pickable = pickable;
  return g;
}

}  // namespace

double UntersteLatteAbstandAdapter(const std::optional<int>& typ) {
  // Without an adapter kind the distance is 0, so the lowest batten falls on the lowest row and
  // its chain reads 0.
  if (!typ) return 0.0;
  return *typ == 2 ? 220.0 : 120.0;
}

double UntersteLatteAbstandAbdichtung(const std::optional<std::string>& nummer) {
  if (!nummer) return 0.0;
  return *nummer == kAbdichtungUnten220 ? 220.0 : 120.0;
}

std::vector<LattenGruppe> PlaneLatten(const LattenEingabe& e) {
  std::vector<LattenGruppe> gruppen;
  // One extent still at its start value ends the plan with no groups at all, before it can enter a
  // coordinate.
  for (double v : {e.maxY, e.maxZ, e.minY, e.minZ})
    if (!IsPlace(v)) return gruppen;
  const double c = e.cosNeigung, s = e.sinNeigung;
  const TPoint3D U{0.0, c, s};
  auto entlang = [&](double x, double y, double z) { return std::pair{TPoint3D{x, y, z}, TPoint3D{e.x1, y, z}}; };
  auto tiefer = [&](const TPoint3D& p, double mm) { return TPoint3D{p.X, p.Y - mm * U.Y, p.Z - mm * U.Z}; };

  LattenGruppe oben = Gruppe("DachlatteOben1", kTagZusatzlatte, true);
  // The batten lies 280 mm up the slope from the upper edge: at cosine 0.8 and sine 0.6 that is
  // 224 in Y and 168 in Z.
  oben.linie = entlang(e.x0, e.maxY + 280.0 * c, e.maxZ + 280.0 * s);
  oben.buchstabe = "A";
  oben.buchstabenPunkt = oben.linie->first;
  const TPoint3D obenStart = oben.linie->first;
  gruppen.push_back(oben);

  if (e.adapterReihen) {
    std::set<std::int32_t> ys, zs;
    for (const TPoint3D& a : e.adapter) {
      ys.insert(Ganzzahl(a.Y));
      zs.insert(Ganzzahl(a.Z));
    }
    std::vector<TPoint3D> reihen;
    // Both sets rise, so the n-th Y is paired with the n-th Z, lowest row first, and the walk ends
    // with the shorter set. Truncation to whole mm merges adapters of one row, such as Y 1200.3
    // and 1200.8.
    for (auto y = ys.begin(), z = zs.begin(); y != ys.end() && z != zs.end(); ++y, ++z)
      reihen.push_back({e.x0, static_cast<double>(*y), static_cast<double>(*z)});
    if (reihen.empty()) return gruppen;
    for (const TPoint3D& r : reihen) {
      LattenGruppe unten = Gruppe("DachlatteUnten", kTagZusatzlatteUnten, true);
      // On other substructures the adapters sit on the existing battens.
      if (e.unterkonstruktion == 2) unten.linie = entlang(r.X, r.Y, r.Z);
      gruppen.push_back(unten);
    }
    // The reference points into gruppen and a later push_back can invalidate it, so its chains are
    // filled before the lowest batten is added. Three rows give three chains: top batten to
    // highest row, then two between the rows.
    LattenGruppe& letzte = gruppen.back();
    letzte.ketten.push_back(Kette(obenStart, reihen.back()));
    for (std::size_t i = 0; i + 1 < reihen.size(); ++i) letzte.ketten.push_back(Kette(reihen[i], reihen[i + 1]));

    const double o = UntersteLatteAbstandAdapter(e.adapterUntenTyp);
    LattenGruppe unterste = Gruppe("DachlatteUnten2", kTagZusatzlatteUnten, true);
    const TPoint3D start = tiefer(reihen.front(), o);
    unterste.linie = entlang(start.X, start.Y, start.Z);
    unterste.ketten.push_back({LinksVersetzt(reihen.front()), LinksVersetzt(start), o / 1000.0});
    unterste.buchstabe = "C";
    unterste.buchstabenPunkt = start;
    gruppen.push_back(unterste);
    return gruppen;
  }

  LattenGruppe unten = Gruppe("DachlatteUnten", kTagZusatzlatteUnten, true);
  unten.linie = entlang(e.x0, e.minY, e.minZ);
  unten.buchstabe = "B";
  unten.buchstabenPunkt = unten.linie->first;
  const TPoint3D untenStart = unten.linie->first;
  unten.ketten.push_back(Kette(obenStart, untenStart));
  gruppen.push_back(unten);

  const double o = UntersteLatteAbstandAbdichtung(e.abdichtungUnten);
  LattenGruppe unterste = Gruppe("DachlatteUnten2", kTagZusatzlatteUnten, true);
  const TPoint3D start = tiefer(untenStart, o);
  unterste.linie = entlang(start.X, start.Y, start.Z);
  unterste.buchstabe = "C";
  unterste.buchstabenPunkt = start;
  unterste.ketten.push_back({LinksVersetzt(untenStart), LinksVersetzt(start), o / 1000.0});
  gruppen.push_back(unterste);
  return gruppen;
}

// ---- product line 2 -------------------------------------------------------------

bool IstRechterNachbar(const TPoint3D& i, const TPoint3D& j, double w) {
  // For w = 1000 and i at X 0, j may lie from 868.75 to 1026.25. With w above 131.25 the swapped
  // pair fails, so loops over all ordered pairs take each neighbouring pair once.
  return j.X >= i.X + w - 131.25 && j.X <= i.X + w + 26.25 && std::fabs(j.Y - i.Y) <= 0.1;
}

VornSpalten VornLattenSpalten(int dachform, double x0, double x4, double S) {
  double d = 0.0;
  if (dachform >= 1 && dachform <= 4)
    d = 300.0 / S - x0;
  else if (dachform == 5)
    d = 300.0 / S - x4;
  // For x0 = 0 the factor S cancels, and forms 1 to 4 give -292.5 and -300. With a form outside 1
  // to 5, d is 0 and both columns fall on x0.
  return {x0 - 0.975 * S * d, x0 - S * d};
}

VornLattenPlan PlaneVornLatten(const VornLattenEingabe& e) {
  VornLattenPlan plan;
  const double c = e.cosNeigung, s = e.sinNeigung;
  std::set<double> reihen;
  std::vector<TPoint3D> traufStarts, firstStarts;
  auto dachlatte = [&](const TPoint3D& von, const TPoint3D& bis, const char* buchstabe, const TPoint3D& punkt) {
    LattenGruppe g = Gruppe("Dachlatte", kTagZusatzlatte, false);
    g.linie = std::pair{von, bis};
    g.buchstabe = buchstabe;
    g.buchstabenPunkt = punkt;
    plan.latten.push_back(std::move(g));
  };

  // Battens between neighbouring rail pairs, one per hook row.
  const std::size_t n = e.haken.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      const auto& hi = e.haken[i];
      const auto& hj = e.haken[j];
      // The tests for empty and equal size stand before hi[0] and hj[0] are read, and they make
      // hj[k] valid in the loop below.
      if (i == j || hi.empty() || hi.size() != hj.size() || !IstRechterNachbar(hi[0], hj[0], e.modulBreite))
        continue;
      for (std::size_t k = 0; k < hi.size(); ++k) {
        const TPoint3D& Hi = hi[k];
        const TPoint3D& Hj = hj[k];
        const bool bekannt =
            std::any_of(reihen.begin(), reihen.end(), [&](double v) { return v - 75.0 <= Hi.Y && Hi.Y <= v + 75.0; });
        // A hook within 75 mm of a known row adds no height: 1060 joins a row at 1000, while 1080
        // opens one. Its batten is planned all the same.
        if (!bekannt) reihen.insert(Hi.Y);
        const char* buchstabe = "";
        // D takes precedence: for the second hook under this flag the eave pieces are not looked
        // at.
        if (e.flag5061 && k == 1) {
          buchstabe = "D";
        } else {
          for (const VornStueck& t : e.traufStuecke)
            if (t.p2.Y <= Hi.Y && Hi.Y <= t.p1.Y && t.p2.Z <= Hi.Z && Hi.Z <= t.p1.Z) {
              buchstabe = "B";
              break;
            }
        }
        dachlatte({Hi.X - 147.5, Hi.Y, Hi.Z}, {Hj.X + 252.5, Hj.Y, Hj.Z}, buchstabe, {e.buchstabenX, Hi.Y, Hi.Z});
      }
    }

  // Battens under the eave pieces and, with a top sheet, above the ridge pieces.
  auto stuecke = [&](const std::vector<VornStueck>& liste, double abstand, const char* buchstabe,
                     std::vector<TPoint3D>& starts) {
    for (std::size_t m = 0; m < liste.size(); ++m)
      for (std::size_t k = 0; k < liste.size(); ++k) {
        if (m == k || !IstRechterNachbar(liste[m].p1, liste[k].p1, e.modulBreite)) continue;
        const TPoint3D& a = liste[m].p1;
        const TPoint3D& b = liste[k].p1;
        const double y = a.Y + abstand * c, z = a.Z + abstand * s;
        // Unlike the hook rows, these heights enter without the 75 mm tolerance. A negative
        // abstand leads down the slope, for instance -160 for a batten width of 60.
        reihen.insert(y);
        starts.push_back({a.X - 200.0, y, z});
        dachlatte({a.X - 147.5, y, z}, {b.X + 252.5, b.Y + abstand * c, b.Z + abstand * s}, buchstabe,
                  {e.buchstabenX, y, z});
      }
  };
  stuecke(e.traufStuecke, -(130.0 + e.lattenbreite / 2.0), "C", traufStarts);
  if (e.blechObenBreite) stuecke(e.firstStuecke, *e.blechObenBreite - 30.0, "A", firstStarts);

  plan.reihen.assign(reihen.begin(), reihen.end());

  // A chain between every two neighbouring rows whose ends a hook or batten start marks.
  for (std::size_t r = 0; r + 1 < plan.reihen.size(); ++r) {
    const double unten = plan.reihen[r], oben = plan.reihen[r + 1];
    std::optional<TPoint3D> von, bis;
    auto pruefe = [&](const TPoint3D& p) {
      // The first matching point is kept and lends only its Z; X and Y come from the chain column
      // and the row, so the chains line up.
      if (!von && std::fabs(p.Y - unten) <= 0.1) von = TPoint3D{e.ketteX, unten, p.Z};
      if (!bis && std::fabs(p.Y - oben) <= 0.1) bis = TPoint3D{e.ketteX, oben, p.Z};
    };
    for (const auto& strang : e.haken) {
      for (const TPoint3D& p : strang) pruefe(p);
      if (e.blechObenBreite)
        for (const TPoint3D& p : firstStarts) pruefe(p);
      for (const TPoint3D& p : traufStarts) pruefe(p);
      if (von && bis) break;
    }
    if (von && bis) plan.ketten.push_back({*von, *bis, cad::Distance3D(*von, *bis) / 1000.0});
  }
  return plan;
}

}  // namespace planner::views
