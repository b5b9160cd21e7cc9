// The calculation log of one Pendix fixture: the rail strands and the clamps
// write their trace lines exactly so, in the Windows code page.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tests/TestSupport.h"
#include "statics/construction/Klemmen.h"
#include "statics/construction/Schienenstraenge.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

TEST(KonstruktionsLog, PortraitFixtureWritesStrandAndClampLines) {
  platform::test::TempFolder temp;
  // The root has to point at the temporary folder before the log is created. Being declared after
  // the folder, this guard is destroyed before it.
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  CreateCalcLog(true);

  // Portrait modules 1000 x 1700 on rafters of a 30° gabled roof: two rows,
  // the second with a removed module at its end.
  TestPlan plan;
  plan.Modul(1700, 1000);
  HausMasse m;
  m.T = 30;
  TestHaus haus(m);
  const double c = std::cos(M_PI / 6);
  plan.Reihe({{0, 2000, 3000}, {1019, 2000, 3000}}, 1000, 1700, c, 0.5);
  TUniversalList* zweite =
      plan.Reihe({{-500, 0, 1000}, {519, 0, 1000}, {1538, 0, 1000}, {2557, 0, 1000}}, 1000, 1700, c, 0.5);
  // The fourth module doesn't count, so the row ends at 1538 + 1000 + 25 = 2563. With the start at
  // -500 - 25 = -525 its strands are 3088 long.
  SetProperty5066(zweite->At(3), true);

  // The clamps are placed on the strands, so the strands come first; the log keeps the same order.
  ErstelleSchienenstraenge(plan, haus, kLiniePendix);
  ErstelleKlemmen(plan, haus);

  // Each row has two strands, hence every pair of lines and every clamp line appears twice. The
  // quotient is truncated before 1 is taken off: 2069 / 1000 gives 2 - 1 = 1, and 3088 / 1000
  // gives 3 - 1 = 2. The escapes are single bytes, so the comparison also fails if the log is
  // written as UTF-8.
  const std::string erwartet =
      "Anlegen von 2 Schienenstraengen pro Modulstrang an den 1/4-Punkten (vertikale Modulausrichtung)\r\n"
      "Beginn (Strang 1) = Beginn Modulstrang - EndClampAbstand (25) = -25\r\n"
      "Ende   (Strang 1) = Ende Modulstrang + EndClampAbstand (25) = 2044\r\n"
      "Beginn (Strang 1) = Beginn Modulstrang - EndClampAbstand (25) = -25\r\n"
      "Ende   (Strang 1) = Ende Modulstrang + EndClampAbstand (25) = 2044\r\n"
      "Beginn (Strang 2) = Beginn Modulstrang - EndClampAbstand (25) = -525\r\n"
      "Ende   (Strang 2) = Ende Modulstrang + EndClampAbstand (25) = 2563\r\n"
      "Beginn (Strang 2) = Beginn Modulstrang - EndClampAbstand (25) = -525\r\n"
      "Ende   (Strang 2) = Ende Modulstrang + EndClampAbstand (25) = 2563\r\n"
      "\r\n"
      "Anlegen von Klemmen und Endklemmen f\xFCr jeden Schienenstrang im Abstand (Modulbreite+ClampAbstand=1019) \r\n"
      "Anzahl der Modulklemmen = Schienenl\xE4nge / Modulbreite - 1 = 2069 / 1000 - 1 = 1\r\n"
      "Anzahl der Modulklemmen = Schienenl\xE4nge / Modulbreite - 1 = 2069 / 1000 - 1 = 1\r\n"
      "Anzahl der Modulklemmen = Schienenl\xE4nge / Modulbreite - 1 = 3088 / 1000 - 1 = 2\r\n"
      "Anzahl der Modulklemmen = Schienenl\xE4nge / Modulbreite - 1 = 3088 / 1000 - 1 = 2\r\n"
      "\r\n";
  // A mismatch here doesn't end the test, so the log is still deleted afterwards.
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()), erwartet);
  DeleteCalcLog(true);
}

}  // namespace
}  // namespace statics
