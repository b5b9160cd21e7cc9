// The chain values of the drawing moved where they stand clear. A value
// longer than its chain would cross the chain's own extension lines, and the
// values of short chains side by side fall onto each other or onto the lines
// of a neighbouring chain. Such a value moves past an end of its chain, or
// stepwise further out, to the first place where it crosses no line and no
// other text. Longer chains keep their places first: their values are the
// ones a reader looks for along the whole side.

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/core/CADEntity.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADMText.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"

namespace planner::views {

using cad::TPoint3D;

namespace {

// A point of the roof plane: x across the slope, y up it.
struct Punkt {
  double x = 0.0, y = 0.0;
};

struct Rechteck {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  void Add(const Punkt& p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  void Add(const Rechteck& r) {
    Add(Punkt{r.x0, r.y0});
    Add(Punkt{r.x1, r.y1});
  }
  bool Leer() const { return !(x0 <= x1 && y0 <= y1); }
  Rechteck Verschoben(const Punkt& d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
  Rechteck Erweitert(double r) const { return {x0 - r, y0 - r, x1 + r, y1 + r}; }
  bool Ueberlappt(const Rechteck& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Strecke {
  Punkt a, b;
};

// Whether the segment runs through the inside of the box (Liang-Barsky clipping).
bool Kreuzt(const Strecke& s, const Rechteck& r) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.a.x - r.x0, r.x1 - s.a.x, s.a.y - r.y0, r.y1 - s.a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] <= 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 >= t1) return false;
  }
  return true;
}

// The roof plane the drawing faces: up the slope is (0, c, s).
struct Ebene {
  double c = 1.0, s = 0.0;
  Punkt Auf(const TPoint3D& p) const { return {p.X, p.Y * c + p.Z * s}; }
  TPoint3D Zurueck(const Punkt& d) const { return {d.x, d.y * c, d.y * s}; }
};

Rechteck Umriss(cad::TMText_& text, const Ebene& e) {
  Rechteck r;
  TPoint3D max = cad::kEmptyExtentsMax, min = cad::kEmptyExtentsMin;
  if (!text.GetExtents(max, min)) return r;
  for (const TPoint3D& corner : text.Corners()) r.Add(e.Auf(corner));
  return r;
}

struct Hindernisse {
  std::vector<Strecke> linien;
  std::vector<Rechteck> texte;

  // Lines crossed and texts touched by the box.
  int Treffer(const Rechteck& box) const {
    int n = 0;
    for (const Strecke& s : linien) n += Kreuzt(s, box);
    for (const Rechteck& t : texte) n += t.Ueberlappt(box);
    return n;
  }
};

// Every line of the drawing and every text that is no chain value, hidden
// groups included: a switch may show them without a redraw.
void Sammle(cad::TUniversalCADObject& node, const Ebene& e, const std::unordered_set<const cad::TMText_*>& kettentexte,
            Hindernisse& h) {
  if (cad::TCAD_EntityList* list = node.Entities())
    for (std::int32_t k = 0; k < list->Count(); ++k) {
      cad::TCAD_Entity* entity = list->GetEntity(k);
      if (auto* line = dynamic_cast<cad::TLine_*>(entity)) {
        h.linien.push_back({e.Auf(line->StartPoint()), e.Auf(line->EndPoint())});
      } else if (auto* text = dynamic_cast<cad::TMText_*>(entity)) {
        if (kettentexte.count(text) != 0) continue;
        const Rechteck r = Umriss(*text, e);
        if (!r.Leer()) h.texte.push_back(r);
      }
    }
  if (cad::TUniversalCADList* children = node.Children())
    for (std::int32_t i = 0; i < children->Count(); ++i) Sammle(*children->At(i), e, kettentexte, h);
}

double Laenge(const Punkt& p) { return std::hypot(p.x, p.y); }
double Skalar(const Punkt& a, const Punkt& b) { return a.x * b.x + a.y * b.y; }

}  // namespace

void TKonstruktionsAnsichtNeu::StelleKettenwerteFrei(std::vector<GezeichneteKette>& ketten) {
  const Flaeche f = FlaecheDerNeigung();
  const Ebene e{f.c, f.s};
  std::unordered_set<const cad::TMText_*> kettentexte;
  for (const GezeichneteKette& k : ketten) kettentexte.insert(k.texte.begin(), k.texte.end());
  Hindernisse h;
  cad::TUniversalCADList& root = Document().Root();
  for (std::int32_t i = 0; i < root.Count(); ++i) Sammle(*root.At(i), e, kettentexte, h);

  std::vector<const GezeichneteKette*> reihenfolge;
  for (const GezeichneteKette& k : ketten) reihenfolge.push_back(&k);
  auto laenge = [&](const GezeichneteKette* k) {
    return Laenge({k->bis.X - k->von.X, e.Auf(k->bis).y - e.Auf(k->von).y});
  };
  std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                   [&](const GezeichneteKette* a, const GezeichneteKette* b) { return laenge(a) > laenge(b); });

  for (const GezeichneteKette* k : reihenfolge) {
    Rechteck box;
    for (cad::TMText_* text : k->texte) box.Add(Umriss(*text, e));
    if (box.Leer()) continue;
    const Punkt von = e.Auf(k->von), bis = e.Auf(k->bis);
    Punkt entlang{bis.x - von.x, bis.y - von.y};
    const double kettenLaenge = Laenge(entlang);
    Punkt aussen = e.Auf(k->versatz);
    const double aussenLaenge = Laenge(aussen);
    // The value's clearance from what it moves next to: a quarter of its height.
    const double abstand = 0.25 * k->texte.front()->Height();
    std::vector<Punkt> lagen{{0.0, 0.0}};
    if (kettenLaenge > 0.0 && aussenLaenge > 0.0) {
      entlang = {entlang.x / kettenLaenge, entlang.y / kettenLaenge};
      aussen = {aussen.x / aussenLaenge, aussen.y / aussenLaenge};
      // The box's extents along the chain and across it.
      const Punkt ecken[4] = {{box.x0, box.y0}, {box.x0, box.y1}, {box.x1, box.y0}, {box.x1, box.y1}};
      double aMin = 1e300, aMax = -1e300, qMin = 1e300, qMax = -1e300;
      for (const Punkt& p : ecken) {
        aMin = std::min(aMin, Skalar(p, entlang));
        aMax = std::max(aMax, Skalar(p, entlang));
        qMin = std::min(qMin, Skalar(p, aussen));
        qMax = std::max(qMax, Skalar(p, aussen));
      }
      const double hinterEnde = Skalar(bis, entlang) + abstand - aMin;
      const double vorAnfang = Skalar(von, entlang) - abstand - aMax;
      const double stufe = qMax - qMin + abstand;
      const double breite = aMax - aMin + abstand;
      // Where it stands, past either end of the chain or one value further,
      // each again up to eight rows further out. The first clear place wins;
      // where none is (rows of many short chains on a very long roof), the
      // one crossing least.
      lagen.clear();
      for (int n = 0; n <= 8; ++n)
        for (double a : {0.0, hinterEnde, vorAnfang, hinterEnde + breite, vorAnfang - breite})
          lagen.push_back({a * entlang.x + n * stufe * aussen.x, a * entlang.y + n * stufe * aussen.y});
    }
    Punkt beste = lagen.front();
    int wenigste = h.Treffer(box.Erweitert(-1e-6));
    for (const Punkt& d : lagen) {
      if (wenigste == 0) break;
      const int treffer = h.Treffer(box.Verschoben(d).Erweitert(abstand));
      if (treffer < wenigste) {
        wenigste = treffer;
        beste = d;
      }
    }
    if (beste.x != 0.0 || beste.y != 0.0)
      for (cad::TMText_* text : k->texte) text->Translate(e.Zurueck(beste));
    // Placed: the values of shorter chains keep clear of it.
    h.texte.push_back(box.Verschoben(beste));
  }
}

}  // namespace planner::views
