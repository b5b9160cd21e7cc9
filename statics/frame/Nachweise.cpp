#include "statics/frame/Nachweise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

#include "objectstore/UniList.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "statics/model/Stueckliste.h"

namespace statics {

namespace {

constexpr double kEModul = 7000.0;  // kN/cm², rail
constexpr double kHakenSchub = 2.04;
constexpr double kHakenZug = 2.62;
constexpr double kDurchbiegungsbeiwert = 0.0099;

struct TBeiwerte {
  double Feld;
  double Stuetz;
  double Auflager;
};

// Support moments M_0 .. M_n (in q L², sagging positive) of n equal spans
// under a unit load on span j alone, from the three-moment equation
// M_{k-1} + 4 M_k + M_{k+1} = -(q_k + q_{k+1}) / 4, solved as a tridiagonal system.
std::vector<double> Stuetzmomente(int32_t n, int32_t j) {
  std::vector<double> m(static_cast<size_t>(n) + 1, 0.0);
  const int32_t inner = n - 1;
  if (inner <= 0) return m;
  std::vector<double> c(static_cast<size_t>(inner)), d(static_cast<size_t>(inner));
  for (int32_t r = 0; r < inner; ++r) {
    // Row r belongs to support k = r + 1, between spans k - 1 and k.
    const double rhs = -((j == r ? 1.0 : 0.0) + (j == r + 1 ? 1.0 : 0.0)) / 4.0;
    const double pivot = 4.0 - (r > 0 ? c[static_cast<size_t>(r - 1)] : 0.0);
    c[static_cast<size_t>(r)] = 1.0 / pivot;
    d[static_cast<size_t>(r)] = (rhs - (r > 0 ? d[static_cast<size_t>(r - 1)] : 0.0)) / pivot;
  }
  for (int32_t r = inner - 1; r >= 0; --r) {
    const double next = r + 1 < inner ? m[static_cast<size_t>(r + 2)] : 0.0;
    m[static_cast<size_t>(r + 1)] = d[static_cast<size_t>(r)] - c[static_cast<size_t>(r)] * next;
  }
  return m;
}

// The coefficients of n equal spans under a uniform load placed span by span
// where it does most harm (pattern loading): the largest field moment, the
// most negative support moment and the largest support force, each the sum
// of the unit-span contributions of its own sign. Rounded to three decimals,
// as the beam tables print them.
TBeiwerte BerechneBeiwerte(int32_t n) {
  std::vector<std::vector<double>> u;
  for (int32_t j = 0; j < n; ++j) u.push_back(Stuetzmomente(n, j));
  const auto at = [&u](int32_t j, int32_t k) { return u[static_cast<size_t>(j)][static_cast<size_t>(k)]; };

  double stuetz = 0.0;
  for (int32_t k = 1; k < n; ++k) {
    double summe = 0.0;
    for (int32_t j = 0; j < n; ++j) summe += std::min(0.0, at(j, k));
    stuetz = std::min(stuetz, summe);
  }

  // Force of support k from a unit load on span j: the end shears of the spans beside it.
  const auto kraft = [&](int32_t j, int32_t k) {
    double r = 0.0;
    if (k > 0) r += (j == k - 1 ? 0.5 : 0.0) + at(j, k - 1) - at(j, k);
    if (k < n) r += (j == k ? 0.5 : 0.0) + at(j, k + 1) - at(j, k);
    return r;
  };
  double auflager = 0.0;
  for (int32_t k = 0; k <= n; ++k) {
    double summe = 0.0;
    for (int32_t j = 0; j < n; ++j) summe += std::max(0.0, kraft(j, k));
    auflager = std::max(auflager, summe);
  }

  // Field moment at x (0..1) of span i: its own load x(1 - x)/2 always, each
  // other span's contribution, linear in x, only where it adds. Between the
  // zeros of those lines the loaded set is fixed and the moment a parabola
  // whose peak lies where the shear vanishes.
  double feld = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    std::vector<double> grenzen{0.0, 1.0};
    for (int32_t j = 0; j < n; ++j) {
      const double a = at(j, i), b = at(j, i + 1);
      if (j != i && a != b) {
        const double x = a / (a - b);
        if (x > 0.0 && x < 1.0) grenzen.push_back(x);
      }
    }
    std::sort(grenzen.begin(), grenzen.end());
    for (size_t g = 0; g + 1 < grenzen.size(); ++g) {
      const double von = grenzen[g], bis = grenzen[g + 1];
      const double mitte = (von + bis) / 2.0;
      double links = at(i, i), rechts = at(i, i + 1);
      for (int32_t j = 0; j < n; ++j) {
        if (j != i && (1.0 - mitte) * at(j, i) + mitte * at(j, i + 1) > 0.0) {
          links += at(j, i);
          rechts += at(j, i + 1);
        }
      }
      const double x = std::clamp(0.5 + rechts - links, von, bis);
      feld = std::max(feld, x * (1.0 - x) / 2.0 + (1.0 - x) * links + x * rechts);
    }
  }

  const auto drei = [](double v) { return std::nearbyint(v * 1000.0) / 1000.0; };
  return {drei(feld), drei(stuetz) + 0.0, drei(auflager)};
}

TBeiwerte Beiwerte(int32_t n) {
  const int32_t felder = std::clamp(n, 1, kMaxFelder);
  static std::array<std::once_flag, kMaxFelder + 1> berechnet;
  static std::array<TBeiwerte, kMaxFelder + 1> beiwerte;
  const size_t i = static_cast<size_t>(felder);
  std::call_once(berechnet[i], [&] { beiwerte[i] = BerechneBeiwerte(felder); });
  return beiwerte[i];
}

// a / b; a missing capacity or section value (0) gives an unbounded ratio
// unless there is nothing to carry.
double Verhaeltnis(double a, double b) {
  if (b != 0.0) return a / b;
  return a == 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
}

struct TErgebnis {
  bool Haelt;
  double Auslastung;
};

template <class Pruefung>
int32_t Felderzahl(int32_t anzahl, double& auslastung, Pruefung pruefe) {
  if (anzahl > 0) {
    const TErgebnis e = pruefe(anzahl);
    auslastung = e.Auslastung;
    return e.Haelt ? anzahl : 0;
  }
  int32_t k = 0;
  while (k < kMaxFelder && pruefe(k + 1).Haelt) ++k;
  if (k == kMaxFelder) k = 0;
  auslastung = pruefe(std::max(k, 1)).Auslastung;
  return k;
}

double Durchbiegung(double last, double spannweiteMM, double traegheit) {
  const double l = spannweiteMM / 10.0;
  return Verhaeltnis(last * kDurchbiegungsbeiwert / 100.0 * l * l * l * l, kEModul * traegheit);
}

double Grenzlaenge(double sigmaZul, double w, double last) {
  if (!(last > 0.0)) return std::numeric_limits<double>::infinity();
  const double v = 2.0 * sigmaZul * w / 100.0 / last;
  return v > 0.0 ? std::sqrt(v) : 0.0;
}

// Whole tenths of a metre, as the cantilever search steps by them.
int64_t Zehntel(double meter) { return static_cast<int64_t>(std::trunc(10.0 * meter)); }

}  // namespace

double FeldmomentBeiwert(int32_t n) { return Beiwerte(n).Feld; }
double StuetzmomentBeiwert(int32_t n) { return Beiwerte(n).Stuetz; }
double AuflagerkraftBeiwert(int32_t n) { return Beiwerte(n).Auflager; }

double Feldmoment(int32_t n, double l, double q) { return FeldmomentBeiwert(n) * l * l * q; }
double Stuetzmoment(int32_t n, double l, double q) { return StuetzmomentBeiwert(n) * l * l * q; }
double Auflagerkraft(int32_t n, double l, double q) { return AuflagerkraftBeiwert(n) * l * q; }

double MaxMoment(int32_t n, double l, double q1, double q2) {
  // By magnitude: under pressure the (negative) support moment governs, under
  // suction the negative field moment; the sign only tells the side in tension.
  return std::max({std::fabs(Feldmoment(n, l, q1)), std::fabs(Feldmoment(n, l, q2)),
                   std::fabs(Stuetzmoment(n, l, q1)), std::fabs(Stuetzmoment(n, l, q2))});
}

TBefestigerKraefte BefestigerKraefte(const TUniversalObject* zone, int32_t n, double spannweiteMM, double faktor) {
  const double r = AuflagerkraftBeiwert(n);
  const double l = spannweiteMM / 1000.0;
  TBefestigerKraefte f;
  f.Beiwert = r;
  f.Parallel = std::max(r * (GetBereichSchubD(zone) * faktor) * l, r * (GetBereichSogSchubD(zone) * faktor) * l);
  f.Druck = r * (GetBereichDruckD(zone) * faktor) * l;
  f.Sog = r * (GetBereichSogD(zone) * faktor) * l;
  return f;
}

int32_t PruefeBefestigerabstand(const TUniversalObject* zone, int32_t n, double& auslastung, double abstandMM,
                                double kapazitaetParallel, double kapazitaetDruck, double kapazitaetSog,
                                double faktor, int32_t anzahl) {
  return Felderzahl(anzahl, auslastung, [&](int32_t k) {
    const TBefestigerKraefte f = BefestigerKraefte(zone, n, k * abstandMM, faktor);
    const bool haelt = f.Parallel <= kapazitaetParallel && f.Druck <= kapazitaetDruck && f.Sog >= kapazitaetSog;
    return TErgebnis{haelt, std::max({Verhaeltnis(f.Parallel, kapazitaetParallel), Verhaeltnis(f.Druck, kapazitaetDruck),
                                      Verhaeltnis(f.Sog, kapazitaetSog)})};
  });
}

TSchienenMomente SchienenMomente(const TUniversalObject* zone, bool nurNormal, double spannweiteMM, double wNormal,
                                 double wParallel, int32_t n, double faktor) {
  const double l = spannweiteMM / 1000.0;
  // Both moments are linear in the load: the load of the larger magnitude
  // gives the largest magnitude, the same as MaxMoment over both loads.
  const auto massgebend = [](double a, double b) { return std::fabs(b) > std::fabs(a) ? b : a; };
  TSchienenMomente m;
  const double qNormal = massgebend(GetBereichDruckD(zone) * faktor, GetBereichSogD(zone) * faktor);
  m.FeldNormal = Feldmoment(n, l, qNormal);
  m.StuetzNormal = Stuetzmoment(n, l, qNormal);
  m.MaxNormal = MaxMoment(n, l, GetBereichDruckD(zone) * faktor, GetBereichSogD(zone) * faktor);
  m.Spannung = Verhaeltnis(m.MaxNormal * 100.0, wNormal);
  if (!nurNormal) {
    const double qParallel = massgebend(GetBereichSchubD(zone) * faktor, GetBereichSogSchubD(zone) * faktor);
    m.FeldParallel = Feldmoment(n, l, qParallel);
    m.StuetzParallel = Stuetzmoment(n, l, qParallel);
    m.MaxParallel = MaxMoment(n, l, GetBereichSchubD(zone) * faktor, GetBereichSogSchubD(zone) * faktor);
    m.Spannung += Verhaeltnis(m.MaxParallel * 100.0, wParallel);
  }
  return m;
}

int32_t PruefeSchieneSpannung(const TUniversalObject* zone, bool nurNormal, double& auslastung, double abstandMM,
                              double sigmaZul, double wNormal, double wParallel, int32_t n, double faktor,
                              int32_t anzahl) {
  return Felderzahl(anzahl, auslastung, [&](int32_t k) {
    const double sigma = SchienenMomente(zone, nurNormal, k * abstandMM, wNormal, wParallel, n, faktor).Spannung;
    return TErgebnis{sigma <= sigmaZul, Verhaeltnis(sigma, sigmaZul)};
  });
}

double DurchbiegungNormal(const TUniversalObject* zone, double spannweiteMM, double traegheit, double faktor) {
  const double last = std::max(GetBereichDruckK(zone) * faktor, std::fabs(GetBereichSogK(zone) * faktor));
  return Durchbiegung(last, spannweiteMM, traegheit);
}

double DurchbiegungParallel(const TUniversalObject* zone, double spannweiteMM, double traegheit, double faktor) {
  const double last = std::max(GetBereichSchubK(zone) * faktor, std::fabs(GetBereichSogSchubK(zone) * faktor));
  return Durchbiegung(last, spannweiteMM, traegheit);
}

TSchienenDurchbiegung SchienenDurchbiegung(const TUniversalObject* zone, bool nurNormal, double spannweiteMM,
                                           double traegheitParallel, double traegheitNormal, double grenzteiler,
                                           double faktor) {
  TSchienenDurchbiegung d;
  // Without a limit divisor nothing limits the deflection.
  d.Zulaessig = grenzteiler != 0.0 ? spannweiteMM / 1000.0 / grenzteiler * 100.0
                                   : std::numeric_limits<double>::infinity();
  d.Normal = DurchbiegungNormal(zone, spannweiteMM, traegheitNormal, faktor);
  d.Vorhanden = d.Normal;
  if (!nurNormal) {
    d.Parallel = DurchbiegungParallel(zone, spannweiteMM, traegheitParallel, faktor);
    d.Vorhanden = std::sqrt(d.Normal * d.Normal + d.Parallel * d.Parallel);
  }
  return d;
}

int32_t PruefeSchieneDurchbiegung(bool nurNormal, const TUniversalObject* zone, double& auslastung, double abstandMM,
                                  double traegheitParallel, double traegheitNormal, double grenzteiler,
                                  double faktor, int32_t anzahl) {
  return Felderzahl(anzahl, auslastung, [&](int32_t k) {
    const TSchienenDurchbiegung d =
        SchienenDurchbiegung(zone, nurNormal, k * abstandMM, traegheitParallel, traegheitNormal, grenzteiler, faktor);
    return TErgebnis{d.Vorhanden <= d.Zulaessig, d.Zulaessig == 0.0 ? 0.0 : d.Vorhanden / d.Zulaessig};
  });
}

TKragarmGrenzen KragarmGrenzlaengen(const TUniversalObject* zone, double sigmaZul, double wParallel, double wNormal) {
  return {Grenzlaenge(sigmaZul, wNormal, std::max(std::fabs(GetBereichSogD(zone)), GetBereichDruckD(zone))),
          Grenzlaenge(sigmaZul, wParallel, std::max(std::fabs(GetBereichSogSchubD(zone)), GetBereichSchubD(zone)))};
}

double KragarmZulSpannung(const TUniversalObject* zone, double sigmaZul, double wParallel, double wNormal) {
  const TKragarmGrenzen g = KragarmGrenzlaengen(zone, sigmaZul, wParallel, wNormal);
  const double l = std::min(g.Normal, g.Parallel);
  if (!(l < kKragarmOhneGrenze)) return kKragarmOhneGrenze;
  return static_cast<double>(Zehntel(l)) / 10.0;
}

double KragarmDurchbiegung(const TUniversalObject* zone, double kragarm, double abstandMM, double traegheit) {
  const double a = abstandMM / 10.0;
  const double last = std::max(std::fabs(GetBereichSogK(zone)), GetBereichDruckK(zone));
  const double X = 100.0 * kragarm;
  return Verhaeltnis(last / 100.0 * X * (X * X * X / 8.0 + X * X * a / 6.0 - a * a * a / 24.0), kEModul * traegheit);
}

double KragarmDurchbiegungZul(double kragarm) { return 100.0 * kragarm / 150.0; }

double PruefeKragarm(const TUniversalObject* zone, double& auslastung, double abstandMM, double sigmaZul,
                     double wParallel, double wNormal, double traegheit, double kragarm) {
  const double ls = KragarmZulSpannung(zone, sigmaZul, wParallel, wNormal);
  const auto u = [&](double x) { return KragarmDurchbiegung(zone, x, abstandMM, traegheit); };
  const auto w = KragarmDurchbiegungZul;
  if (kragarm <= 0.0) {
    // Down from the stress limit in whole tenths, so that no rounding drift
    // leaves a remainder just below 0.1 m instead of 0.
    int64_t t = Zehntel(ls + 1e-9);
    while (t >= 1 && std::fabs(u(t / 10.0)) > w(t / 10.0)) --t;
    auslastung = 0.0;
    return static_cast<double>(t) / 10.0;
  }
  auslastung = (ls == 0.0 || kragarm <= 0.1 || ls <= 0.1) ? 0.0 : std::fabs(u(kragarm)) / w(kragarm);
  return ls;
}

double AuslastungHakenSchub(const TUniversalObject* zone, double flaeche) {
  const double s = std::max(GetBereichSchubD(zone) * flaeche, std::fabs(GetBereichSogSchubD(zone) * flaeche)) / 2.0;
  return s / kHakenSchub;
}

double AuslastungHakenZug(const TUniversalObject* zone, double flaeche) {
  return std::fabs(GetBereichSogD(zone) * flaeche) / 2.0 / kHakenZug;
}

double AuslastungHakenInteraktion(const TUniversalObject* zone, double flaeche) {
  const double schub = AuslastungHakenSchub(zone, flaeche);
  const double zug = AuslastungHakenZug(zone, flaeche);
  return schub * schub + zug * zug;
}

void BerechneGesamtpreis(TUniversalObject* konfiguration) {
  const TUniversalObject* stueckliste = FindKind(konfiguration, plan::kKindStueckliste);
  const TUniversalList* zeilen = stueckliste ? stueckliste->Children() : nullptr;
  double summe = 0.0;
  for (int32_t i = 0; zeilen && i < zeilen->Count(); ++i) {
    TUniversalObject* zeile = zeilen->At(i);
    const double betrag = GetStuecklistenAnzahl(zeile) * GetStuecklistenPreis(zeile);
    WriteShortDouble(zeile, plan::kZeilenbetrag, betrag);
    summe += betrag;
  }
  SetProperty5019(konfiguration, summe);
}

}  // namespace statics
