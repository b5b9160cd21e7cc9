#pragma once
// How many pieces of each field sheet make up one column of the Quarn sheet
// covering. Field sheets overlap by 200 mm down the slope, so c_i pieces of
// the sheets of lengths L_i cover sum c_i (L_i - 200) + 200 mm. Every count
// vector with counts 0..N is a candidate, numbered by reading the counts as
// the digits of a number in base N + 1 (the first sheet the lowest digit).
// The candidate whose length exceeds the field length by the least (waste
// strictly above 0) wins; on equal waste the lower number wins.
//
// A field sheet that is not longer than the overlap adds nothing to a column;
// it takes part with the count 0 only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace statics {

inline constexpr double kFeldblechUeberlappung = 200.0;  // mm, down the slope

struct TFeldblechWahl {
  bool Gefunden = false;          // some candidate has a positive waste
  std::vector<int32_t> Anzahlen;  // pieces per field sheet (all 0 when none was found)
  double Verschnitt = 0.0;        // mm beyond the field length
};

// Pieces of one sheet of length L (mm) for a column of the field length p:
// n = ceil(p / L), then n = ceil((p + (n - 1) 200) / L). 0 for a length that
// is not positive; clamped into the 32-bit range.
int32_t FeldblecheJeSpalte(double p, double laenge);

// sum c_i (L_i - 200) + 200, summed in list order.
double FeldblechGesamtlaenge(const std::vector<int32_t>& anzahlen, const std::vector<double>& laengen);

// The number of candidates, (N + 1)^k, saturating at the largest 64-bit value.
uint64_t AnzahlFeldblechKombinationen(int32_t n, size_t k);

// The winning candidate, found by a depth-first search over the counts of the
// last sheet down to the first (the candidates' own order) that leaves out
// every branch whose lengths cannot beat the best waste found so far.
TFeldblechWahl WaehleFeldbleche(const std::vector<double>& laengen, int32_t n, double p);

// The same by visiting every candidate in order: the reference of the search.
TFeldblechWahl WaehleFeldblecheVollstaendig(const std::vector<double>& laengen, int32_t n, double p);

}  // namespace statics
