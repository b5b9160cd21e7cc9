// The construction drawing's chain values stand clear: no value text touches
// a line of the drawing or another text, also where a value is longer than
// the chain it measures (narrow sheets, short rail ends, a small gap at the
// roof edge). Checked geometrically in the roof plane, on roofs the engine's
// construction steps planned on the demo catalogue for each product line.

#include <gtest/gtest.h>

#include <string>

#include "cad/scene/OffscreenGl.h"
#include "languages/ResLang.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/drawing/tests/KettenwertProbe.h"
#include "planner/core/drawing/tests/KonstruktionsRoads.h"
#include "planner/core/views/HeadlessViewHost.h"

namespace planner::views {
namespace {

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
    for (const std::string& k : testing::KettenwertKonflikte(view)) ADD_FAILURE() << k;
  }
  LangList().Clear();
}

}  // namespace
}  // namespace planner::views
