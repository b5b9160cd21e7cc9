#pragma once
// External pressure coefficients of a roof face: the roof geometry record and
// the common base of the coefficient classes of the four roof forms.
//
// A coefficient class holds, per wind direction, a table of cpe,10 and cpe,1
// values by roof pitch (rows) and table zone (columns). A roof face is cut into
// cells; each cell lies in one table zone per wind direction, and each builder
// zone "V1" to "V6" is made of one to four cells. The builders ask for a zone's
// smallest and largest cpe,1 over its cells and all four wind directions, with
// the table values interpolated linearly in the pitch.
//
// The classes differ only in data (grid, tables, cells, zones) and in two
// details (the pitch per direction, the roof depth); the base carries all the
// algorithms.

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

namespace statics {

// pi / 180, the factor of every degree-to-radian conversion of the zone units.
inline constexpr double kGradZuRad = 0.017453292519943295;

// The roof geometry handed to the builders and copied by the coefficient
// classes. Lengths in mm, angles in degrees.
struct TDachGeometrie {
  std::int32_t Dachtyp = 0;  // 0 mono-pitch, 1 troughed, 2 duopitch, 3 hipped main face, 4 hip end face
  double Gebaeudehoehe = 0.0;
  double Gebaeudebreite = 0.0;  // eaves to eaves
  double Gebaeudelaenge = 0.0;  // along the eaves
  double Traufwinkel = 0.0;     // pitch of the face at the eaves
  double Giebelwinkel = 0.0;    // pitch of the hip end faces
  double UeberhangTraufe = 0.0;
  double UeberhangOrt = 0.0;
  double UeberhangFirst = 0.0;  // mono-pitch: overhang at the high edge
};

// Zone codes: 38 + n for the builder zone "Vn".
inline constexpr std::uint8_t kZoneV1 = 39;
inline constexpr std::uint8_t kZoneV6 = 44;

// One coefficient table. Per grid pitch two rows of Spalten values: the suction
// set (row 2k), then the pressure set (row 2k + 1); per table zone two columns,
// cpe,10 then cpe,1.
struct TBeiwertTabelle {
  std::span<const double> Werte;
  int Spalten = 0;
};

// A cell that starts a zone piece, with the position of its table zone in the
// table of each wind direction. Its parts c + 1 and c + 2, where valid, read
// the same columns.
struct TFeldZonen {
  std::uint8_t Feld = 0;
  std::array<std::int8_t, 4> Zone{};
};

// The cells of one builder zone.
struct TZonenFelder {
  std::uint8_t Zone = 0;
  std::uint8_t Anzahl = 0;
  std::array<std::uint8_t, 4> Felder{};
};

// Everything that makes one coefficient class.
struct TBeiwertKlasse {
  std::span<const double> Raster;           // grid pitches, ascending, degrees
  std::array<TBeiwertTabelle, 4> Tabellen;  // table of each wind direction 0 to 3
  std::span<const TFeldZonen> Felder;
  std::span<const TZonenFelder> Zonen;
  std::bitset<64> GueltigeFelder;
  std::bitset<64> GueltigeZonen;
  double Zusatzbeiwert1 = 0.0;
  double Zusatzbeiwert2 = 0.0;
};

class TAussendruckbeiwerteAllgemein {
 public:
  virtual ~TAussendruckbeiwerteAllgemein() = default;
  TAussendruckbeiwerteAllgemein(const TAussendruckbeiwerteAllgemein&) = delete;
  TAussendruckbeiwerteAllgemein& operator=(const TAussendruckbeiwerteAllgemein&) = delete;

  const TDachGeometrie& Geometrie() const { return geometrie_; }
  bool IstFeld(std::uint8_t code) const;
  bool IstZone(std::uint8_t code) const;

  // cpe,10 column of the cell's table zone for the direction; -1 for a cell
  // without a zone. Raises "unerlaubter Bereich" for a code that is no cell.
  int GetSpalte(std::uint8_t richtung, std::uint8_t feld) const;
  // Suction row of a grid pitch (2 x its position), -1 for any other value.
  int GetZeile(double neigung) const;
  // Largest grid pitch <= neigung and smallest grid pitch >= neigung; a pitch
  // outside the grid raises "Assertion fehlgeschlagen".
  double GetNeigungUnten(double neigung) const;
  double GetNeigungOben(double neigung) const;

  // Table values of a cell for a direction, interpolated in the pitch.
  double GetCpe1Sog(std::uint8_t feld, std::uint8_t richtung) const;
  double GetCpe1Druck(std::uint8_t feld, std::uint8_t richtung) const;
  double GetCpe10Sog(std::uint8_t feld, std::uint8_t richtung) const;
  double GetCpe10Druck(std::uint8_t feld, std::uint8_t richtung) const;
  // The cpe,1 values the builders work with.
  double GetCpeDruck(std::uint8_t feld, std::uint8_t richtung) const;
  double GetCpeSog(std::uint8_t feld, std::uint8_t richtung) const;
  // Smallest suction-set / largest pressure-set cpe,1 of a cell over the four
  // directions, or of a zone over its cells.
  double GetCpeMin(std::uint8_t code) const;
  double GetCpeMax(std::uint8_t code) const;
  // The same with the pair of additional coefficients added (the smaller one to
  // suction, the larger one to pressure).
  double GetNettoSog(std::uint8_t feld, std::uint8_t richtung) const;
  double GetNettoDruck(std::uint8_t feld, std::uint8_t richtung) const;
  double GetNettoMin(std::uint8_t code) const;
  double GetNettoMax(std::uint8_t code) const;
  double Zusatzbeiwert1() const { return zusatzbeiwert1_; }
  double Zusatzbeiwert2() const { return zusatzbeiwert2_; }

  // Roof length along the eaves and roof depth across them, overhangs included,
  // and the zone length e for wind across (E0) and along (E90) the eaves.
  double GetDachlaenge() const;
  virtual double GetDachbreite() const;
  double GetE0() const;
  double GetE90() const;

 protected:
  TAussendruckbeiwerteAllgemein(const TDachGeometrie& geometrie, const TBeiwertKlasse& klasse);
  // The pitch at which the tables of a direction are read.
  virtual double NeigungFuerRichtung(std::uint8_t richtung) const;

 private:
  enum class Satz { Sog, Druck };
  using WertJeRichtung = double (TAussendruckbeiwerteAllgemein::*)(std::uint8_t, std::uint8_t) const;

  double Tabellenwert(std::uint8_t feld, std::uint8_t richtung, Satz satz, bool cpe1) const;
  const TZonenFelder* FindeZone(std::uint8_t code) const;
  // Extreme of `wert` over the four directions (cell) or over the cells (zone).
  double Extremwert(std::uint8_t code, bool groesster, WertJeRichtung wert) const;

  TDachGeometrie geometrie_;
  const TBeiwertKlasse& klasse_;
  double zusatzbeiwert1_;
  double zusatzbeiwert2_;
};

}  // namespace statics
