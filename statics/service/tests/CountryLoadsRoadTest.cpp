// Load sections of France, Spain, Italy and the UK, filled as their pages fill them
// (through their own load objects and formulas), go through the Pendix road
// and give configurations whose roof zones carry the section's loads.

#include <gtest/gtest.h>

#include <cmath>

#include "statics/model/CalcESP_LastParameter.h"
#include "statics/model/CalcFRA_LastParameter.h"
#include "statics/model/CalcITA_LastParameter.h"
#include "statics/model/CalcUK_LastParameter.h"
#include "statics/model/LastParameterListFRA.h"
#include "statics/model/LastParameterListITA.h"
#include "statics/model/LastParameterListUK.h"
#include "testing/statics/PendixRequestSupport.h"

namespace statics {
namespace {

using testing::MemoryArticles;
using testing::TestAnfrage;

// Pitch factor of the 30 degree roof in the expected snow loads, given as a literal so that those
// loads do not depend on GetNeigungsfaktor.
constexpr double kCos30 = 0.86602540378443865;

// The test house: duopitch at 30 degrees, 7 m high.
void FrankreichA2Region2(TUniversalObject* l) {
  namespace lp = LastParameterListFRA;
  namespace calc = CalcFRA_LastParameter;
  // The reset comes before every setter, so nothing it clears or presets can overwrite a value of
  // this case.
  lp::ResetLastParameter(l);
  lp::SetSchneelastzone(l, 2);
  lp::SetWindlastzone(l, 2);
  lp::SetGelaendekategorie(l, 3);
  lp::SetGelaendehoehe(l, 0.0);
  const double sk = calc::GetSchneelastBoden(2, 0);
  lp::SetSchneelastBoden(l, sk);
  // Shape factor times ground load times pitch factor; the test expects 0.8 * 0.45 * cos 30 =
  // 0.3118.
  lp::SetSchneelast(l, calc::GetSchneeformbeiwert(3, 30, 30) * sk * calc::GetNeigungsfaktor(3, 30, 30));
  lp::SetSchneelastAussergewoehnlich(l, calc::GetSchneelastAussergewoehnlich(2));
  lp::SetNorddeutschesTiefland(l, true);
  lp::SetGeschwindigkeitsdruck(l, calc::GetGeschwindigkeitsdruck(2, 3, 7.0));
  // Runs after the last setter, on the finished section; the test then expects both the snow load
  // and the wind load to read as valid.
  lp::UpdateGueltigkeit(l);
}

void SpanienZone4B(TUniversalObject* l) {
  namespace lp = LastParameterListESP;
  namespace calc = CalcESP_LastParameter;
  lp::ResetLastParameter(l);
  lp::SetSchneelastzone(l, 4);
  lp::SetWindlastzone(l, 2);
  lp::SetGelaendekategorie(l, 3);
  lp::SetGelaendehoehe(l, 350.0);
  // The test expects 0.3 * 1.0 * cos 30 = 0.2598 for this product. Only the product is stored, not
  // the ground load.
  const double s = calc::GetSchneelastBoden(4, 350) * calc::GetSchneeformbeiwert(3, 30, 30) *
                   calc::GetNeigungsfaktor(3, 30, 30);
  lp::SetSchneelast(l, s);
  // No separate exceptional load is worked out here: the ordinary one is stored in both places.
  lp::SetSchneelastAussergewoehnlich(l, s);
  lp::SetGeschwindigkeitsdruck(l, calc::GetGeschwindigkeitsdruck(2, 3, 7.0));
  lp::UpdateGueltigkeit(l);
}

void ItalienZone3KlasseC(TUniversalObject* l) {
  namespace lp = LastParameterListITA;
  namespace calc = CalcITA_LastParameter;
  lp::ResetLastParameter(l);
  lp::SetSchneelastzone(l, 4);
  lp::SetWindlastzone(l, 3);
  lp::SetGelaendekategorie(l, 3);
  // Distance and altitude are stored here and passed again as literals to the formulas below, so a
  // change has to be made in both places.
  lp::SetAbstandZurKueste(l, 15000);
  lp::SetUmgebung(l, 2);
  lp::SetGelaendehoehe(l, 300.0);
  const double qsk = calc::GetSchneelastBoden(4, 300);
  // At 300 m the ground load is 0.51 * (1 + (300 / 481)^2) = 0.7084; times 0.8 and cos 30 that is
  // 0.4908. GetSchneeCe takes the Umgebung value 2 set above and has to contribute 1.0.
  const double s = qsk * calc::GetSchneeformbeiwert(3, 30, 30) * calc::GetNeigungsfaktor(3, 30, 30) * calc::GetSchneeCe(2);
  lp::SetSchneelast(l, s);
  lp::SetSchneelastAussergewoehnlich(l, s);
  lp::SetGeschwindigkeitsdruck(l, calc::GetGeschwindigkeitsdruck(3, 3, 300, 15000, 7.0, 30.0));
  lp::UpdateGueltigkeit(l);
}

void GrossbritannienZone3Land(TUniversalObject* l) {
  namespace lp = LastParameterListUK;
  namespace calc = CalcUK_LastParameter;
  lp::ResetLastParameter(l);
  lp::SetSchneelastzone(l, 3);
  lp::SetGelaendehoehe(l, 625.0);
  lp::SetGelaendekategorie(l, 2);
  // This section sets a wind speed and no wind zone; the same 22 goes into the pressure formula
  // below.
  lp::SetWindgeschwindigkeit(l, 22);
  lp::SetAbstandZurKueste(l, 5000);
  const double sk = calc::GetSchneelastBoden(3, 625);
  lp::SetSchneelastBoden(l, sk);
  // Uses the written-out factor 1.2, giving 1.50 * 1.2 * cos 30 = 1.5588; the formulas in the next
  // statement have to reach the same load.
  lp::SetSchneelastUngeprueft(l, sk * 1.2 * kCos30);
  lp::SetSchneelast(l, calc::GetSchneeformbeiwert(3, 30, 30) * sk * calc::GetNeigungsfaktor(3, 30, 30));
  // Expected: 22 * 1.625 = 35.75, then 0.613 * 35.75^2 / 1000 * 2.75 = 2.1545.
  lp::SetGeschwindigkeitsdruck(l, calc::GetGeschwindigkeitsdruck(2, 625, 5000, 0, 7.0, 22));
  lp::UpdateGueltigkeit(l);
}

TEST(CountryLoadsRoad, EachCountrysSectionGivesConfigurations) {
  const struct {
    int32_t land;
    void (*fill)(TUniversalObject*);
    // Expected snow load and wind pressure. The snow loads are written out as numbers, as is the
    // pressure for Spain and the UK; for France and Italy the pressure comes from the formula the
    // fill function calls, so there the comparison covers storing and reading back.
    double s, q;
  } faelle[] = {
      {1, &FrankreichA2Region2, 0.8 * 0.45 * kCos30, CalcFRA_LastParameter::GetGeschwindigkeitsdruck(2, 3, 7.0)},
      {2, &SpanienZone4B, 0.3 * 1.0 * kCos30, 0.45 * 2.3},
      {3, &ItalienZone3KlasseC, 0.51 * (1 + (300.0 / 481) * (300.0 / 481)) * 0.8 * kCos30 * 1.0,
        CalcITA_LastParameter::GetGeschwindigkeitsdruck(3, 3, 300, 15000, 7.0, 30.0)},
      {4, &GrossbritannienZone3Land, 1.50 * 1.2 * kCos30, 0.613 * 22 * 1.625 * 22 * 1.625 / 1000 * 2.75},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.land);
    // A new request and article store for each country, so no roof zones or loads carry over from
    // the one before.
    TestAnfrage anfrage;
    MemoryArticles artikel;
    testing::StandardArtikel(artikel);
    f.fill(anfrage.lasten);
    EXPECT_TRUE(LastParameterList::GetSchneelastGueltig(anfrage.lasten));
    EXPECT_TRUE(LastParameterList::GetWindlastGueltig(anfrage.lasten));
    EXPECT_NEAR(LastParameterList::GetSchneelast(anfrage.lasten), f.s, 1e-9);
    EXPECT_NEAR(LastParameterList::GetGeschwindigkeitsdruck(anfrage.lasten), f.q, 1e-9);
    // Has to run before the children of the load section are counted, because this call builds the
    // roof zones there.
    const std::unique_ptr<TKonfigurationen> liste =
        ErstelleAllePendixKonfigurationen(anfrage.Abschnitte(), 0, f.land, 0, artikel, nullptr);
    EXPECT_GT(anfrage.lasten->Children()->Count(), 0) << "roof zones built from the section";
    EXPECT_GT(liste->Count(), 0);
  }
}

}  // namespace
}  // namespace statics
