#include "statics/construction/quarn/QuarnBlechKombination.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "statics/model/KonstruktionsGeometrie.h"

namespace statics {

namespace {

bool Zulaessig(double laenge) { return std::isfinite(laenge) && laenge > kFeldblechUeberlappung; }

// Branch and bound over the counts. Levels run from the last sheet to the
// first and counts upwards, so the leaves come in the candidates' order and a
// strictly smaller waste is the only reason to replace the best one.
class TSuche {
 public:
  TSuche(const std::vector<double>& laengen, int32_t n, double p)
      : laengen_(laengen), n_(std::max(n, 0)), p_(p), anzahlen_(laengen.size(), 0) {
    // What the sheets 0..i can still add at most, for the bound of a branch.
    double summe = 0.0;
    double skala = kFeldblechUeberlappung + std::fabs(p);
    for (double l : laengen) {
      if (Zulaessig(l)) {
        summe += n_ * (l - kFeldblechUeberlappung);
        skala += n_ * (l - kFeldblechUeberlappung);
      }
      hoechstensBis_.push_back(summe);
    }
    // Rounding of the bounds against the exact leaf sums stays far below this.
    toleranz_ = 1e-9 * skala;
  }

  TFeldblechWahl Ergebnis() {
    if (std::isfinite(p_)) Ebene(static_cast<int64_t>(laengen_.size()) - 1, 0.0);
    if (!wahl_.Gefunden) wahl_.Anzahlen.assign(laengen_.size(), 0);
    return wahl_;
  }

 private:
  void Blatt() {
    const double verschnitt = FeldblechGesamtlaenge(anzahlen_, laengen_) - p_;
    if (verschnitt > 0.0 && (!wahl_.Gefunden || verschnitt < wahl_.Verschnitt)) {
      wahl_.Gefunden = true;
      wahl_.Verschnitt = verschnitt;
      wahl_.Anzahlen = anzahlen_;
    }
  }

  // Sheets i+1.. are set and add `teil` mm; sheet i is chosen here.
  void Ebene(int64_t i, double teil) {
    if (i < 0) {
      Blatt();
      return;
    }
    const size_t k = static_cast<size_t>(i);
    const double l = laengen_[k];
    if (!Zulaessig(l)) {
      anzahlen_[k] = 0;
      Ebene(i - 1, teil);
      return;
    }
    const double d = l - kFeldblechUeberlappung;
    const double rest = i > 0 ? hoechstensBis_[k - 1] : 0.0;
    // Counts below this one leave every total of the branch at least a whole
    // sheet short of the field (two counts of margin against rounding).
    const double kurz = std::floor((p_ - kFeldblechUeberlappung - teil - rest) / d) - 2.0;
    int32_t c = kurz > 0.0 ? static_cast<int32_t>(std::min<double>(kurz, n_)) : 0;
    for (; c <= n_; ++c) {
      const double hier = teil + c * d;
      const double mindestens = kFeldblechUeberlappung + hier;  // the rest at count 0
      const double hoechstens = mindestens + rest;
      // Longer counts only lengthen the branch: once its shortest total
      // wastes more than the best, no later count can win.
      if (wahl_.Gefunden && mindestens - p_ > wahl_.Verschnitt + toleranz_) break;
      if (hoechstens - p_ < -toleranz_) continue;  // never longer than the field
      anzahlen_[k] = c;
      Ebene(i - 1, hier);
    }
    anzahlen_[k] = 0;
  }

  const std::vector<double>& laengen_;
  const int32_t n_;
  const double p_;
  std::vector<int32_t> anzahlen_;
  std::vector<double> hoechstensBis_;
  double toleranz_ = 0.0;
  TFeldblechWahl wahl_;
};

}  // namespace

int32_t FeldblecheJeSpalte(double p, double laenge) {
  if (!(laenge > 0.0)) return 0;
  const int32_t n = CeilToWhole(p / laenge);
  return CeilToWhole((p + (static_cast<double>(n) - 1.0) * kFeldblechUeberlappung) / laenge);
}

double FeldblechGesamtlaenge(const std::vector<int32_t>& anzahlen, const std::vector<double>& laengen) {
  double summe = 0.0;
  for (size_t i = 0; i < anzahlen.size() && i < laengen.size(); ++i) {
    summe += anzahlen[i] * (laengen[i] - kFeldblechUeberlappung);
  }
  return summe + kFeldblechUeberlappung;
}

uint64_t AnzahlFeldblechKombinationen(int32_t n, size_t k) {
  const uint64_t basis = static_cast<uint64_t>(std::max(n, 0)) + 1;
  uint64_t anzahl = 1;
  for (size_t i = 0; i < k; ++i) {
    if (anzahl > std::numeric_limits<uint64_t>::max() / basis) return std::numeric_limits<uint64_t>::max();
    anzahl *= basis;
  }
  return anzahl;
}

TFeldblechWahl WaehleFeldbleche(const std::vector<double>& laengen, int32_t n, double p) {
  return TSuche(laengen, n, p).Ergebnis();
}

TFeldblechWahl WaehleFeldblecheVollstaendig(const std::vector<double>& laengen, int32_t n, double p) {
  TFeldblechWahl wahl;
  const int32_t hoechste = std::max(n, 0);
  std::vector<int32_t> c(laengen.size(), 0);
  for (;;) {
    bool zulaessig = true;
    for (size_t i = 0; i < c.size(); ++i) zulaessig = zulaessig && (c[i] == 0 || Zulaessig(laengen[i]));
    const double verschnitt = FeldblechGesamtlaenge(c, laengen) - p;
    if (zulaessig && verschnitt > 0.0 && (!wahl.Gefunden || verschnitt < wahl.Verschnitt)) {
      wahl.Gefunden = true;
      wahl.Verschnitt = verschnitt;
      wahl.Anzahlen = c;
    }
    // Next candidate: count up with the first sheet as the lowest digit.
    size_t i = 0;
    while (i < c.size() && c[i] == hoechste) c[i++] = 0;
    if (i == c.size()) break;
    ++c[i];
  }
  if (!wahl.Gefunden) wahl.Anzahlen.assign(laengen.size(), 0);
  return wahl;
}

}  // namespace statics
