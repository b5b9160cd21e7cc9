// The construction drawing's chain values stand clear: no value text touches
// a line of the drawing or another text, also where a value is longer than
// the chain it measures (narrow sheets, short rail ends, a small gap at the
// roof edge). Checked geometrically in the roof plane, on roofs the engine's
// construction steps planned on the demo catalogue for each product line.

#include <gtest/gtest.h>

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
#include "cad/scene/OffscreenGl.h"
#include "languages/ResLang.h"
#include "planner/core/shell/Dictionary.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"
#include "planner/core/views/construction/tests/KonstruktionsRoads.h"
#include "statics/model/KonstruktionsGeometrie.h"

namespace planner::views {
namespace {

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

void Sammle(cad::TUniversalCADObject* node, const Ebene& e, Zeichnung& z) {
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
bool Kreuzt(const std::pair<P2, P2>& l, const Box& b) {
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

std::vector<std::string> Konflikte(TKonstruktionsAnsichtNeu& view) {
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

TEST(DrawingChainTexts, StandClearOfEveryLineAndText) {
  LangList().Clear();
  languages::FillLangList_DEU(LangList());
  struct Fall {
    std::uint8_t linie;
    const char* modell;
    int ausrichtung, felder;
    double laenge, hang;
  };
  // Roofs like the demo projects' (a 12 m eave, one field 10 m along it),
  // the long Pendix road with cross rails, and fields one or two modules wide.
  for (const Fall& f : {Fall{0, "SW-60P 260", 0, 1, 10000, 4000}, Fall{1, "SW-60P 260", 0, 1, 10000, 4000},
                        Fall{2, "GG-60 300 Glas-Glas", 0, 1, 10000, 4000}, Fall{0, "SW-60P 260", 0, 3, 17218, 6657},
                        Fall{1, "SW-60P 260", 0, 1, 8000, 4000}, Fall{0, "SW-60P 260", 0, 2, 1100, 1800},
                        Fall{1, "SW-60P 260", 1, 1, 2000, 1800},
                        Fall{2, "GG-60 300 Glas-Glas", 0, 2, 2200, 3600}}) {
    SCOPED_TRACE("line " + std::to_string(f.linie) + ", " + std::to_string(f.felder) + " fields " +
                 std::to_string(f.laenge) + " x " + std::to_string(f.hang));
    auto s = testing::PlaneStrasse(f.linie, f.modell, f.ausrichtung, f.felder, f.laenge, f.hang);
    ASSERT_TRUE(s) << "demo catalogue";
    cad::OffscreenGl harness(800, 600);
    TKonstruktionsAnsichtNeu view(s->projekt->haus, nullptr, &s->konfigurationen,
                                  std::make_unique<HeadlessViewHost>(harness.Gl(), 800, 600), nullptr, false, f.linie);
    view.UpdateView(-1);
    for (const std::string& k : Konflikte(view)) ADD_FAILURE() << k;
  }
  LangList().Clear();
}

}  // namespace
}  // namespace planner::views
