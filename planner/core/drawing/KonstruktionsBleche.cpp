/*
 * Turns sheets, fed one by one to Add, into two dimension chains with count lines. Add widens the
 * extents, gathers edges in sorted sets and raises the counts; the two chain methods only read
 * that state, so they describe the sheets added so far. Column and row counts rise when a field
 * sheet brings an edge not seen before, which makes them depend on the order of the sheets. The
 * lookup of a kind's entity group is independent of this state.
 */
#include "planner/core/drawing/KonstruktionsBleche.h"

#include <algorithm>
#include <cmath>

#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/views/ViewGeometry.h"
#include "platform/NumberFormat.h"

namespace planner::views {

using namespace konstruktion;

namespace {

// An edge as the lists keep it: single precision, truncated toward zero,
// within the 32-bit range (0 for a value that is no number).
std::int32_t Kante(double mm) {
  const double t = TruncMm(mm);
  if (!std::isfinite(t)) return 0;
  // Clamping comes before the cast, because converting a double outside the target range is
  // undefined.
  return static_cast<std::int32_t>(std::clamp(t, -2147483648.0, 2147483647.0));
}

// Adds the values; answers whether the set grew (it refuses duplicates).
bool AddKanten(std::set<std::int32_t>& kanten, double a, double b) {
  const std::size_t before = kanten.size();
  kanten.insert(Kante(a));
  kanten.insert(Kante(b));
  return kanten.size() > before;
}

std::string Anzahl(int n, const char* text) { return std::to_string(n) + text; }

}  // namespace

std::optional<BlechGruppe> BlechGruppeFuerTyp(int typ) {
  switch (typ) {
    case 1: return BlechGruppe{"FeldBlech", kTagFeldBlech};
    case 2: return BlechGruppe{"ObenBlech", kTagObenBlech};
    case 3: return BlechGruppe{"UntenBlech", kTagUntenBlech};
    case 4: return BlechGruppe{"LinksBlech", kTagLinksBlech};
    case 5: return BlechGruppe{"RechtsBlech", kTagRechtsBlech};
    case 8: return BlechGruppe{"EckBlechLinks", kTagEckBlechLinks};
    case 9: return BlechGruppe{"EckBlechRechts", kTagEckBlechRechts};
    default: return std::nullopt;
  }
}

void BlechZaehlung::Add(const BlechStueck& b) {
  const cad::TPoint3D& p = b.ecke;
  min_ = {std::min(min_.X, p.X), std::min(min_.Y, p.Y), std::min(min_.Z, p.Z)};
  max_ = {std::max(max_.X, p.X), std::max(max_.Y, p.Y), std::max(max_.Z, p.Z)};
  // Corner pieces, kinds 8 and 9, have widened the extents by now but give no edges and no counts.
  if (b.typ < 1 || b.typ > 5) return;
  const bool xGrew = AddKanten(xKanten_, p.X, p.X + b.breite);
  // The corner is the upper one, so the far edge is subtracted: a sheet 1000 long at cosine 0.8
  // and sine 0.6 ends 800 lower in Y and 600 lower in Z.
  const bool yGrew = AddKanten(yKanten_, p.Y, p.Y - b.laenge * c_);
  AddKanten(zKanten_, p.Z, p.Z - b.laenge * s_);
  switch (b.typ) {
    // Field sheets at X 0 to 1000 in two rows count as one column; one at 1000 to 2000 adds
    // another because 2000 is new. Likewise the sheet that opens a row decides which row count
    // rises.
    case 1:
      if (xGrew) ++spalten_;
      if (yGrew) {
        if (platform::SameValue(b.laenge, 1000.0)) ++reihen1000_;
        if (platform::SameValue(b.laenge, 1500.0)) ++reihen1500_;
      }
      break;
    case 2:
      if (platform::SameValue(b.breite, 2050.0)) ++oben2050_;
      if (platform::SameValue(b.breite, 970.0)) ++oben970_;
      break;
    case 4: links_ = true; break;
    case 5: rechts_ = true; break;
    default: break;
  }
}

std::optional<BlechKette> BlechZaehlung::ObenKette() const {
  if (xKanten_.empty()) return std::nullopt;
  BlechKette k;
  const double first = *xKanten_.begin(), last = *xKanten_.rbegin();
  k.von = {first, max_.Y, max_.Z};
  k.bis = {last, max_.Y, max_.Z};
  k.wertM = (last - first) / 1000.0;
  k.zeilen.push_back(Anzahl(spalten_, "x Wellblech"));
  if (links_) k.zeilen.push_back(Anzahl(1, "x linke Abdeckung"));
  if (rechts_) k.zeilen.push_back(Anzahl(1, "x rechte Abdeckung"));
  if (oben2050_ > 0) k.zeilen.push_back(Anzahl(oben2050_, "x obere Abdeckung 2,05m"));
  if (oben970_ > 0) k.zeilen.push_back(Anzahl(oben970_, "x obere Abdeckung 0,97m"));
  return k;
}

std::optional<BlechKette> BlechZaehlung::LinksKette() const {
  if (yKanten_.empty() || zKanten_.empty()) return std::nullopt;
  BlechKette k;
  const double x = min_.X - 300.0;
  const double y0 = *yKanten_.begin(), y1 = *yKanten_.rbegin();
  const double z0 = *zKanten_.begin(), z1 = *zKanten_.rbegin();
  k.von = {x, y0, z0};
  k.bis = {x, y1, z1};
  // The spans in Y and Z are the legs of a right triangle; its hypotenuse is the length along the
  // slope.
  k.wertM = std::hypot(y1 - y0, z1 - z0) / 1000.0;
  if (reihen1000_ > 0) k.zeilen.push_back(Anzahl(reihen1000_, "x Wellblech 1,0m"));
  if (reihen1500_ > 0) k.zeilen.push_back(Anzahl(reihen1500_, "x Wellblech 1,5m"));
  return k;
}

}  // namespace planner::views
