#pragma once
// A geometric probe of the construction drawing's chain values, in the roof
// plane the drawing faces: every chain value ("1,23 m") that a line of the
// drawing runs through or that touches another text, as readable findings;
// "no chain value drawn" when the drawing shows none at all.

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/core/CADEntity.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADMText.h"
#include "cad/core/UniCADObject.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "statics/model/KonstruktionsGeometrie.h"

namespace planner::views::testing {

namespace kettenprobe {

using cad::TPoint3D;

// A point of the roof plane: X across the slope, Y up it.
struct P2 {
  double x, y;
};
struct Box {
  double x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Zeichnung {
  struct Text {
    std::string text;
    Box box;
    bool kettenwert;
  };
  std::vector<Text> texts;
  std::vector<std::pair<P2, P2>> lines;
};

// The roof plane the drawing faces: up the slope is (0, c, s).
struct Ebene {
  double c, s;
  P2 Auf(const TPoint3D& p) const { return {p.X, p.Y * c + p.Z * s}; }
};

inline void Sammle(cad::TUniversalCADObject* node, const Ebene& e, Zeichnung& z) {
  if (!node->Visible()) return;
  if (node->Entities() != nullptr)
    for (std::int32_t k = 0; k < node->Entities()->Count(); ++k) {
      cad::TCAD_Entity* entity = node->Entities()->GetEntity(k);
      if (auto* t = dynamic_cast<cad::TMText_*>(entity)) {
        TPoint3D max = cad::kEmptyExtentsMax, min = cad::kEmptyExtentsMin;
        if (!t->GetExtents(max, min) || t->Corners().empty()) continue;
        Box b{1e300, 1e300, -1e300, -1e300};
        for (const TPoint3D& c : t->Corners()) {
          const P2 q = e.Auf(c);
          b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
        }
        z.texts.push_back({t->Text(), b, std::regex_search(t->Text(), std::regex("-?[0-9]+,[0-9]{2} m$"))});
      } else if (auto* l = dynamic_cast<cad::TLine_*>(entity)) {
        z.lines.push_back({e.Auf(l->StartPoint()), e.Auf(l->EndPoint())});
      }
    }
  if (node->Children() != nullptr)
    for (std::int32_t i = 0; i < node->Children()->Count(); ++i) Sammle(node->Children()->At(i), e, z);
}

// Whether a segment passes through the inside of a box (touching its edge from outside does not count).
inline bool Kreuzt(const std::pair<P2, P2>& l, const Box& b) {
  // Clipped to the box (Liang-Barsky) on a box shrunk by a hair.
  const double eps = 1e-6;
  double t0 = 0.0, t1 = 1.0;
  const double dx = l.second.x - l.first.x, dy = l.second.y - l.first.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {l.first.x - (b.x0 + eps), (b.x1 - eps) - l.first.x, l.first.y - (b.y0 + eps),
                       (b.y1 - eps) - l.first.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
    } else {
      const double r = q[i] / p[i];
      if (p[i] < 0.0)
        t0 = std::max(t0, r);
      else
        t1 = std::min(t1, r);
    }
  }
  return t0 < t1;
}

}  // namespace kettenprobe

inline std::vector<std::string> KettenwertKonflikte(TKonstruktionsAnsichtNeu& view) {
  using namespace kettenprobe;
  const TUniversalObject* konf = view.FKonfiguration;
  double c = 1.0, s = 0.0;
  statics::GetNeigungCosSin(konf, view.HouseObject, c, s);
  const Ebene e{c, s};
  Zeichnung z;
  cad::TUniversalCADList& root = view.Document().Root();
  for (std::int32_t i = 0; i < root.Count(); ++i) Sammle(root.At(i), e, z);
  std::vector<std::string> out;
  if (std::none_of(z.texts.begin(), z.texts.end(), [](const Zeichnung::Text& t) { return t.kettenwert; }))
    out.push_back("no chain value drawn");
  for (std::size_t i = 0; i < z.texts.size(); ++i) {
    const Zeichnung::Text& t = z.texts[i];
    if (!t.kettenwert) continue;
    for (const auto& l : z.lines)
      if (Kreuzt(l, t.box)) {
        out.push_back("\"" + t.text + "\" crossed by a line");
        break;
      }
    for (std::size_t k = 0; k < z.texts.size(); ++k)
      if (k != i && t.box.Overlaps(z.texts[k].box) && !(z.texts[k].kettenwert && k < i))
        out.push_back("\"" + t.text + "\" on \"" + z.texts[k].text + "\"");
  }
  return out;
}

}  // namespace planner::views::testing
