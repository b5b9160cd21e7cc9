// The field-sheet combination of a Quarn sheet column: the worked examples,
// and the pruned search against the plain enumeration of every candidate.

#include "statics/construction/quarn/QuarnBlechKombination.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace statics {
namespace {

using V = std::vector<int32_t>;

int32_t N(const std::vector<double>& laengen, double p) {
  int32_t n = 0;
  for (double l : laengen) n = std::max(n, FeldblecheJeSpalte(p, l));
  return n;
}

TEST(Feldbleche, PiecesPerColumn) {
  struct Fall {
    double P, L;
    int32_t N;
  };
  // n = ceil(p / L), then ceil((p + (n - 1) 200) / L).
  for (const Fall& f : std::vector<Fall>{{4500, 3000, 2},   // 2, then ceil(4700 / 3000)
                                          {4500, 2000, 3},   // 3, then ceil(4900 / 2000)
                                          {5000, 2500, 3},   // 2, then ceil(5200 / 2500)
                                          {3000, 3000, 1},   // 1, then ceil(3000 / 3000)
                                          {0, 2000, 0},      // 0, then ceil(-200 / 2000)
                                          {4500, 0, 0},      // no length
                                          {4500, -100, 0}}) {
    EXPECT_EQ(FeldblecheJeSpalte(f.P, f.L), f.N) << f.P << " " << f.L;
  }
  EXPECT_EQ(AnzahlFeldblechKombinationen(3, 2), 16u);
  EXPECT_EQ(AnzahlFeldblechKombinationen(0, 5), 1u);
  EXPECT_EQ(AnzahlFeldblechKombinationen(4, 0), 1u);
  EXPECT_EQ(AnzahlFeldblechKombinationen(10, 10), 25937424601u);
  EXPECT_EQ(AnzahlFeldblechKombinationen(1000000, 10), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(FeldblechGesamtlaenge({1, 1}, {3000, 2000}), 4800.0);
}

struct WahlFall {
  const char* Name;
  std::vector<double> Laengen;
  double P;
  bool Gefunden;
  V Anzahlen;
  double Verschnitt;
};

// Hand-worked: totals are sum c_i (L_i - 200) + 200.
const std::vector<WahlFall>& Beispiele() {
  static const std::vector<WahlFall> faelle = {
      // N = 3, 16 candidates; 1 + 1 gives 4800.
      {"3000 and 2000 for 4500", {3000, 2000}, 4500, true, {1, 1}, 300},
      // 2 x 2200 fits 4200 exactly (waste 0 does not count); so do 1 x 2200 +
      // 2 x 1200 and 4 x 1200. Waste 1000 first at candidate 2 + 5 * 1 = 7
      // (2 x 2200 + 1 x 1200), before 1 + 5 * 3 = 16.
      {"exact fits skipped", {2200, 1200}, 4200, true, {2, 1}, 1000},
      // Waste 100 by 4 x 1200 (candidate 4), 2 x 1200 + 1 x 2200 (7) and 2 x 2200 (10).
      {"equal waste: lowest candidate", {1200, 2200}, 4100, true, {4, 0}, 100},
      // One sheet, N = 2: totals 200, 2200, 4200 never pass 4200.
      {"nothing longer than the field", {2200}, 4200, false, {0}, 0},
      // An empty field: the empty column (200) already is longer.
      {"empty field", {3000, 2000}, 0, true, {0, 0}, 200},
      // A sheet no longer than the overlap only takes part with count 0.
      {"sheet within the overlap", {200, 2200}, 4100, true, {0, 2}, 100},
  };
  return faelle;
}

TEST(Feldbleche, WorkedExamples) {
  for (const WahlFall& f : Beispiele()) {
    const int32_t n = N(f.Laengen, f.P);
    for (const TFeldblechWahl& w :
         {WaehleFeldbleche(f.Laengen, n, f.P), WaehleFeldblecheVollstaendig(f.Laengen, n, f.P)}) {
      EXPECT_EQ(w.Gefunden, f.Gefunden) << f.Name;
      EXPECT_EQ(w.Anzahlen, f.Anzahlen) << f.Name;
      EXPECT_EQ(w.Verschnitt, f.Verschnitt) << f.Name;
    }
  }
}

TEST(Feldbleche, FieldLengthThatIsNoNumberFindsNothing) {
  for (double p : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    const TFeldblechWahl w = WaehleFeldbleche({3000, 2000}, 3, p);
    EXPECT_FALSE(w.Gefunden);
    EXPECT_EQ(w.Anzahlen, (V{0, 0}));
  }
}

void ExpectSameCombination(const std::vector<double>& laengen, double p, const std::string& name) {
  const int32_t n = N(laengen, p);
  const TFeldblechWahl schnell = WaehleFeldbleche(laengen, n, p);
  const TFeldblechWahl alle = WaehleFeldblecheVollstaendig(laengen, n, p);
  EXPECT_EQ(schnell.Gefunden, alle.Gefunden) << name;
  EXPECT_EQ(schnell.Anzahlen, alle.Anzahlen) << name;
  EXPECT_EQ(schnell.Verschnitt, alle.Verschnitt) << name;
}

// Catalogue-like sheets, equal and fractional lengths, sheets within the
// overlap, field lengths that some candidates fit exactly.
TEST(Feldbleche, PrunedSearchChoosesAsTheEnumeration) {
  struct Fall {
    std::vector<double> Laengen;
    double P;
  };
  const std::vector<Fall> faelle = {
      {{3000, 2000}, 4500},
      {{2000, 3000}, 4500},
      {{2000, 2000, 3000}, 4600},              // equal sheets: the first one wins ties
      {{1500, 2500, 3500, 4500}, 7000},
      {{1500, 2500, 3500, 4500}, 6600},        // 3 x 2300 - exact fits at 6600 and beyond
      {{4500, 3500, 2500, 1500}, 6600},
      {{1234.5, 2345.25, 3456.125}, 5432.1},
      {{1000.1, 1000.2, 1000.3, 1000.4, 1000.5}, 3999.9},
      {{6000, 5000}, 300},
      {{6000}, 12000},
      {{150, 2200, 0, 3100}, 2000},
      {{-50, 1800}, 3000},
      {{1700, 1900, 2100, 2300, 2500, 2700, 2900}, 8888},
      {{1600, 1800, 2000, 2200, 2400, 2600, 2800, 3000}, 6100},
  };
  for (size_t i = 0; i < faelle.size(); ++i) ExpectSameCombination(faelle[i].Laengen, faelle[i].P, "case " + std::to_string(i));
}

TEST(Feldbleche, PrunedSearchChoosesAsTheEnumerationOnASweep) {
  std::mt19937 zufall(20261216);
  std::uniform_int_distribution<int> anzahl(1, 4);
  std::uniform_int_distribution<int> laenge(20, 80);   // x 50 mm: 1000 .. 4000
  std::uniform_int_distribution<int> feld(0, 200);     // x 50 mm: 0 .. 10000
  std::uniform_int_distribution<int> bruch(0, 3);
  for (int fall = 0; fall < 400; ++fall) {
    std::vector<double> laengen(static_cast<size_t>(anzahl(zufall)));
    for (double& l : laengen) l = 50.0 * laenge(zufall) + (bruch(zufall) == 0 ? 0.3 : 0.0);
    const double p = 50.0 * feld(zufall) + (bruch(zufall) == 0 ? 0.7 : 0.0);
    ExpectSameCombination(laengen, p, "sweep " + std::to_string(fall));
  }
}

}  // namespace
}  // namespace statics
