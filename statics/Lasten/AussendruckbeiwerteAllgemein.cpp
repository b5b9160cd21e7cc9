/*
 * Looks up pressure coefficients for the cells and zones of a roof face. The zone queries pass
 * through Extremwert, which calls a per-cell getter for each cell and direction; that getter ends
 * in Tabellenwert, where row, column and pitch come together. Derived classes steer the result
 * through the class data and the two virtual methods for pitch and roof depth. Nothing changes
 * after construction, so the queries can come in any order, and codes or pitches outside the data
 * raise EAssertionFailed.
 */
#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"

#include <algorithm>
#include <limits>

#include "statics/Lasten/ZoneErrors.h"

namespace statics {

namespace {

int Sign(double x) { return (x > 0.0) - (x < 0.0); }

// Guards the four-element arrays that are indexed by direction.
void PruefeRichtung(std::uint8_t richtung) {
  if (richtung > 3) throw EAssertionFailed(kAssertionFehlgeschlagen);
}

// The cell whose columns a cell code reads: a part c + 1 or c + 2 reads those of c.
std::uint8_t Hauptfeld(std::uint8_t feld) { return static_cast<std::uint8_t>(feld - feld % 3); }

}  // namespace

// The geometry is copied, but the class data is kept by reference and must outlive the object.
TAussendruckbeiwerteAllgemein::TAussendruckbeiwerteAllgemein(const TDachGeometrie& geometrie,
                                                             const TBeiwertKlasse& klasse)
    : geometrie_(geometrie),
      klasse_(klasse),
      zusatzbeiwert1_(klasse.Zusatzbeiwert1),
      zusatzbeiwert2_(klasse.Zusatzbeiwert2) {}

bool TAussendruckbeiwerteAllgemein::IstFeld(std::uint8_t code) const {
  // The size test comes first because bitset::test throws std::out_of_range for a larger code.
  return code < klasse_.GueltigeFelder.size() && klasse_.GueltigeFelder.test(code);
}

bool TAussendruckbeiwerteAllgemein::IstZone(std::uint8_t code) const {
  return code < klasse_.GueltigeZonen.size() && klasse_.GueltigeZonen.test(code);
}

// The base reads every direction at the eaves pitch; a derived class can answer per direction.
double TAussendruckbeiwerteAllgemein::NeigungFuerRichtung(std::uint8_t) const {
  return geometrie_.Traufwinkel;
}

int TAussendruckbeiwerteAllgemein::GetSpalte(std::uint8_t richtung, std::uint8_t feld) const {
  if (!IstFeld(feld)) throw EAssertionFailed(kUnerlaubterBereich);
  PruefeRichtung(richtung);
  // Cells are listed by the first of three codes, so 13 and 14 are both looked up as 12.
  const std::uint8_t haupt = Hauptfeld(feld);
  for (const TFeldZonen& f : klasse_.Felder) {
    // Two columns per table zone: zone position 4 gives column 8, and a negative position stays
    // -1.
    if (f.Feld == haupt) return f.Zone[richtung] < 0 ? -1 : 2 * f.Zone[richtung];
  }
  return -1;
}

int TAussendruckbeiwerteAllgemein::GetZeile(double neigung) const {
  for (std::size_t k = 0; k < klasse_.Raster.size(); ++k) {
    // Exact comparison is enough here, since Tabellenwert passes a value taken from the grid
    // itself.
    if (klasse_.Raster[k] == neigung) return static_cast<int>(2 * k);
  }
  return -1;
}

double TAussendruckbeiwerteAllgemein::GetNeigungUnten(double neigung) const {
  const auto& r = klasse_.Raster;
  // Written as a negated range test so that NaN is refused too.
  if (!(neigung >= r.front() && neigung <= r.back())) throw EAssertionFailed(kAssertionFehlgeschlagen);
  double unten = r.front();
  for (double p : r) {
    // The grid ascends, so the last match is the largest pitch not above the given one.
    if (p <= neigung) unten = p;
  }
  return unten;
}

double TAussendruckbeiwerteAllgemein::GetNeigungOben(double neigung) const {
  const auto& r = klasse_.Raster;
  if (!(neigung >= r.front() && neigung <= r.back())) throw EAssertionFailed(kAssertionFehlgeschlagen);
  for (double p : r) {
    if (p >= neigung) return p;
  }
  return r.back();
}

double TAussendruckbeiwerteAllgemein::Tabellenwert(std::uint8_t feld, std::uint8_t richtung, Satz satz,
                                                   bool cpe1) const {
  if (!IstFeld(feld)) throw EAssertionFailed(kUnerlaubterBereich);
  PruefeRichtung(richtung);
  const double x = NeigungFuerRichtung(richtung);
  const double lo = GetNeigungUnten(x);
  const double hi = GetNeigungOben(x);
  const int spalte = GetSpalte(richtung, feld);
  // Without this check a column of -1 would read from the row before.
  if (spalte < 0) throw EAssertionFailed(kUnerlaubterBereich);
  const TBeiwertTabelle& tabelle = klasse_.Tabellen[richtung];
  // For the mono-pitch roof at 20 degrees, cell 12, direction 0, suction: the lower pitch 15 is
  // third in the grid, so its row is 4, and cpe,1 of zone F is column 1. That gives -2.0, and row
  // 6 gives -1.5 for 30 degrees.
  const int zeile = GetZeile(lo) + (satz == Satz::Druck ? 1 : 0);
  const int s = spalte + (cpe1 ? 1 : 0);
  const auto wert = [&](int z) { return tabelle.Werte[static_cast<std::size_t>(z * tabelle.Spalten + s)]; };

  double y1 = wert(zeile);
  // On a grid pitch both neighbours are the same; going on would divide by zero, and at the last
  // pitch it would also read beyond the table.
  if (lo == hi) return y1;
  double y2 = wert(zeile + 2);
  // Never interpolate across a change of sign: suction runs from the negative
  // neighbour towards 0, pressure from the positive neighbour towards 0.
  if (Sign(y1) != Sign(y2)) {
    // Mono-pitch, cell 12, direction 0, at 40 degrees: -1.5 at 30 and +0.7 at 45. The positive end
    // becomes 0, and the result is -1.5 + 1.5 / 15 * 10 = -0.5.
    if (satz == Satz::Sog) {
      if (y2 > 0.0) {
        y2 = 0.0;
      } else {
        y1 = 0.0;
      }
    } else {
      // The same cell at 12 degrees: -2.2 at 10 and +0.2 at 15. The negative end becomes 0, and
      // the result is 0.2 / 5 * 2 = 0.08.
      if (y1 >= 0.0) {
        y2 = 0.0;
      } else {
        y1 = 0.0;
      }
    }
  }
  return y1 + (y2 - y1) / (hi - lo) * (x - lo);
}

double TAussendruckbeiwerteAllgemein::GetCpe1Sog(std::uint8_t feld, std::uint8_t richtung) const {
  return Tabellenwert(feld, richtung, Satz::Sog, true);
}

double TAussendruckbeiwerteAllgemein::GetCpe1Druck(std::uint8_t feld, std::uint8_t richtung) const {
  return Tabellenwert(feld, richtung, Satz::Druck, true);
}

double TAussendruckbeiwerteAllgemein::GetCpe10Sog(std::uint8_t feld, std::uint8_t richtung) const {
  return Tabellenwert(feld, richtung, Satz::Sog, false);
}

double TAussendruckbeiwerteAllgemein::GetCpe10Druck(std::uint8_t feld, std::uint8_t richtung) const {
  return Tabellenwert(feld, richtung, Satz::Druck, false);
}

double TAussendruckbeiwerteAllgemein::GetCpeDruck(std::uint8_t feld, std::uint8_t richtung) const {
  // Checked here as well so that a pressure query fails with its own message instead of the
  // general one from Tabellenwert.
  if (!IstFeld(feld)) throw EAssertionFailed(kUnerlaubterBereichDruck);
  return GetCpe1Druck(feld, richtung);
}

double TAussendruckbeiwerteAllgemein::GetCpeSog(std::uint8_t feld, std::uint8_t richtung) const {
  if (!IstFeld(feld)) throw EAssertionFailed(kUnerlaubterBereich);
  return GetCpe1Sog(feld, richtung);
}

double TAussendruckbeiwerteAllgemein::GetNettoSog(std::uint8_t feld, std::uint8_t richtung) const {
  // With additional coefficients of 0.2 and -0.3, a suction of -2.0 becomes -2.3; the pressure
  // side would take the 0.2.
  return GetCpeSog(feld, richtung) + std::min(zusatzbeiwert1_, zusatzbeiwert2_);
}

double TAussendruckbeiwerteAllgemein::GetNettoDruck(std::uint8_t feld, std::uint8_t richtung) const {
  return GetCpeDruck(feld, richtung) + std::max(zusatzbeiwert1_, zusatzbeiwert2_);
}

const TZonenFelder* TAussendruckbeiwerteAllgemein::FindeZone(std::uint8_t code) const {
  for (const TZonenFelder& z : klasse_.Zonen) {
    if (z.Zone == code) return &z;
  }
  return nullptr;
}

double TAussendruckbeiwerteAllgemein::Extremwert(std::uint8_t code, bool groesster, WertJeRichtung wert) const {
  if (!IstFeld(code) && !IstZone(code)) throw EAssertionFailed(kUnerlaubterBereich);
  const double start =
      groesster ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  std::array<double, 4> werte;
  // A zone may have fewer than four cells. The unused places keep the infinite start value, which
  // can never win the comparison below.
  werte.fill(start);
  if (IstZone(code)) {
    const TZonenFelder* zone = FindeZone(code);
    for (std::uint8_t k = 0; zone != nullptr && k < zone->Anzahl; ++k) {
      // Goes one level deep: the entries of a zone are cells, which take the other branch and run
      // over the directions.
      werte[k] = Extremwert(zone->Felder[k], groesster, wert);
    }
  } else {
    for (std::uint8_t d = 0; d < 4; ++d) werte[d] = (this->*wert)(code, d);
  }
  double ergebnis = start;
  for (double w : werte) {
    if (groesster ? w > ergebnis : w < ergebnis) ergebnis = w;
  }
  // The start value survives if a valid zone code has no entry in the zone list, so this raises an
  // error instead of returning infinity.
  if (ergebnis == start) throw EAssertionFailed(kAssertionFehlgeschlagen);
  return ergebnis;
}

double TAussendruckbeiwerteAllgemein::GetCpeMin(std::uint8_t code) const {
  return Extremwert(code, false, &TAussendruckbeiwerteAllgemein::GetCpeSog);
}

double TAussendruckbeiwerteAllgemein::GetCpeMax(std::uint8_t code) const {
  return Extremwert(code, true, &TAussendruckbeiwerteAllgemein::GetCpeDruck);
}

double TAussendruckbeiwerteAllgemein::GetNettoMin(std::uint8_t code) const {
  return Extremwert(code, false, &TAussendruckbeiwerteAllgemein::GetNettoSog);
}

double TAussendruckbeiwerteAllgemein::GetNettoMax(std::uint8_t code) const {
  return Extremwert(code, true, &TAussendruckbeiwerteAllgemein::GetNettoDruck);
}

double TAussendruckbeiwerteAllgemein::GetDachlaenge() const {
  return geometrie_.Gebaeudelaenge + 2.0 * geometrie_.UeberhangOrt;
}

double TAussendruckbeiwerteAllgemein::GetDachbreite() const {
  return geometrie_.Gebaeudebreite + 2.0 * geometrie_.UeberhangTraufe;
}

double TAussendruckbeiwerteAllgemein::GetE0() const {
  // With a roof length of 13000 mm and a building height of 5000 mm, twice the height is smaller
  // and e is 10000 mm.
  return std::min(GetDachlaenge(), 2.0 * geometrie_.Gebaeudehoehe);
}

double TAussendruckbeiwerteAllgemein::GetE90() const {
  // GetDachbreite is virtual, so a roof form with its own depth, such as the mono-pitch roof, also
  // changes this length.
  return std::min(GetDachbreite(), 2.0 * geometrie_.Gebaeudehoehe);
}

}  // namespace statics
