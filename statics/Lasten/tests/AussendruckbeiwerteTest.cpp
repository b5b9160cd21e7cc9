#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "statics/Lasten/AussendruckbeiwertePultdach.h"
#include "statics/Lasten/AussendruckbeiwerteSatteldach.h"
#include "statics/Lasten/AussendruckbeiwerteTrogdach.h"
#include "statics/Lasten/AussendruckbeiwerteWalmdach.h"
#include "statics/Lasten/ZoneErrors.h"
#include "statics/Lasten/tests/PrintedCoefficientTables.h"

namespace statics {
namespace {

// ---- The printed tables, parsed ------------------------------------------------

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(' ');
    out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

double Number(std::string text) {
  const std::string minus = "\u2212";
  if (text.rfind(minus, 0) == 0) text = "-" + text.substr(minus.size());
  return std::stod(text);
}

std::vector<std::string> Lines(const char* text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

struct PrintedTable {
  std::vector<std::string> zones;                           // in column order
  std::map<double, std::array<std::vector<double>, 2>> rows;  // pitch -> suction, pressure
  int Column(const std::string& zone) const {
    for (std::size_t i = 0; i < zones.size(); ++i) {
      if (zones[i] == zone) return static_cast<int>(i);
    }
    return -1;
  }
};

PrintedTable ParseTable(const char* text) {
  PrintedTable t;
  const auto lines = Lines(text);
  const auto header = Cells(lines[0]);
  for (std::size_t c = 2; c < header.size(); c += 2) t.zones.push_back(header[c].substr(0, header[c].find(' ')));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto cells = Cells(lines[i]);
    std::vector<double> values;
    for (std::size_t c = 2; c < cells.size(); ++c) values.push_back(Number(cells[c]));
    t.rows[Number(cells[0])][cells[1] == "suction" ? 0 : 1] = values;
  }
  return t;
}

struct PrintedCell {
  int cell;
  int zoneCode;  // 38 + n for "Vn"
  std::array<std::string, 4> tableZone;
};

std::vector<PrintedCell> ParseCells(const char* text) {
  std::vector<PrintedCell> out;
  const auto lines = Lines(text);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto c = Cells(lines[i]);
    out.push_back({std::stoi(c[0]), 38 + std::stoi(c[1].substr(1)), {c[2], c[3], c[4], c[5]}});
  }
  return out;
}

TDachGeometrie Geometrie(double traufwinkel, double giebelwinkel = 0) {
  TDachGeometrie g;
  g.Gebaeudehoehe = 6000;
  g.Gebaeudebreite = 8000;
  g.Gebaeudelaenge = 10000;
  g.Traufwinkel = traufwinkel;
  g.Giebelwinkel = giebelwinkel;
  return g;
}

using Factory = std::function<std::unique_ptr<TAussendruckbeiwerteAllgemein>(const TDachGeometrie&)>;

template <typename T>
Factory Make() {
  return [](const TDachGeometrie& g) { return std::make_unique<T>(g); };
}

struct PrintedClass {
  const char* name;
  Factory make;
  std::array<PrintedTable, 4> tables;  // per direction
  std::vector<PrintedCell> cells;
  std::set<int> validCells;
  std::set<int> zones;
};

std::set<int> Codes(std::initializer_list<int> single, int from, int to) {
  std::set<int> s(single);
  for (int c = from; c <= to; ++c) s.insert(c);
  return s;
}

// The troughed roof's table A: the duopitch table with zone J at 10 degrees
// carrying cpe,10 = -0.8 and cpe,1 = +0.2 in both sets.
PrintedTable TroughTableA() {
  PrintedTable t = ParseTable(printed::kSatteldachA);
  const int j = t.Column("J");
  for (auto& set : t.rows.at(10.0)) {
    set[2 * j] = -0.8;
    set[2 * j + 1] = 0.2;
  }
  return t;
}

std::vector<PrintedClass> AllClasses() {
  using namespace printed;
  const PrintedTable a = ParseTable(kSatteldachA), b = ParseTable(kSatteldachB), ta = TroughTableA();
  const PrintedTable p0 = ParseTable(kPultdachP0), p90 = ParseTable(kPultdachP90), p180 = ParseTable(kPultdachP180);
  const PrintedTable w = ParseTable(kWalmdach);
  return {
      {"duopitch", Make<TADBWSatteldach>(), {a, b, a, b}, ParseCells(kSatteldachFelder), Codes({0, 3, 30}, 6, 27),
       Codes({}, 39, 42)},
      {"troughed", Make<TADBWTrogdach>(), {ta, b, ta, b}, ParseCells(kSatteldachFelder), Codes({0, 3, 30}, 6, 27),
       Codes({}, 39, 42)},
      {"mono-pitch", Make<TADBWPultdach>(), {p0, p90, p180, p90}, ParseCells(kPultdachFelder), Codes({0, 3}, 6, 38),
       Codes({}, 39, 44)},
      {"hipped", Make<TADBWWalmdach>(), {w, w, w, w}, ParseCells(kWalmdachFelder), Codes({0, 21, 24}, 3, 18),
       Codes({}, 39, 44)},
  };
}

// ---- Tables and codes ------------------------------------------------------------

TEST(Aussendruckbeiwerte, EveryPrintedValueIsReadAtItsGridPitch) {
  for (const PrintedClass& k : AllClasses()) {
    for (const auto& [pitch, sets] : k.tables[0].rows) {
      const auto obj = k.make(Geometrie(pitch, pitch));
      EXPECT_EQ(obj->GetZeile(pitch), 2 * std::distance(k.tables[0].rows.begin(), k.tables[0].rows.find(pitch)));
      for (const PrintedCell& cell : k.cells) {
        for (int part = cell.cell; part <= cell.cell + 2; ++part) {
          if (part != cell.cell && !k.validCells.count(part)) continue;
          const auto code = static_cast<std::uint8_t>(part);
          for (std::uint8_t d = 0; d < 4; ++d) {
            const PrintedTable& t = k.tables[d];
            const int col = t.Column(cell.tableZone[d]);
            ASSERT_GE(col, 0) << k.name << " cell " << part;
            const auto& row = t.rows.at(pitch);
            SCOPED_TRACE(std::string(k.name) + " pitch " + std::to_string(pitch) + " cell " + std::to_string(part) +
                         " direction " + std::to_string(d));
            EXPECT_EQ(obj->GetSpalte(d, code), 2 * col);
            EXPECT_EQ(obj->GetCpe10Sog(code, d), row[0][2 * col]);
            EXPECT_EQ(obj->GetCpe1Sog(code, d), row[0][2 * col + 1]);
            EXPECT_EQ(obj->GetCpe10Druck(code, d), row[1][2 * col]);
            EXPECT_EQ(obj->GetCpe1Druck(code, d), row[1][2 * col + 1]);
          }
        }
      }
    }
  }
}

TEST(Aussendruckbeiwerte, ValidCellAndZoneCodes) {
  for (const PrintedClass& k : AllClasses()) {
    const auto obj = k.make(Geometrie(20, 20));
    for (int code = 0; code < 64; ++code) {
      const auto c = static_cast<std::uint8_t>(code);
      EXPECT_EQ(obj->IstFeld(c), k.validCells.count(code) == 1) << k.name << " " << code;
      EXPECT_EQ(obj->IstZone(c), k.zones.count(code) == 1) << k.name << " " << code;
      if (!obj->IstFeld(c) && !obj->IstZone(c)) {
        try {
          obj->GetCpeMax(c);
          ADD_FAILURE() << k.name << " accepted code " << code;
        } catch (const EAssertionFailed& e) {
          EXPECT_EQ(e.Meldung(), "unerlaubter Bereich");
        }
      }
    }
  }
}

// A zone's extremes are the extremes of its cells, and a cell's those of its
// four directions; checked between grid pitches, where every value is interpolated.
TEST(Aussendruckbeiwerte, ZonesTakeTheExtremesOfTheirCells) {
  for (const PrintedClass& k : AllClasses()) {
    const auto obj = k.make(Geometrie(22, 37));
    std::map<int, std::pair<double, double>> expected;
    for (const PrintedCell& cell : k.cells) {
      const auto c = static_cast<std::uint8_t>(cell.cell);
      double lo = 1e9, hi = -1e9;
      for (std::uint8_t d = 0; d < 4; ++d) {
        lo = std::min(lo, obj->GetCpeSog(c, d));
        hi = std::max(hi, obj->GetCpeDruck(c, d));
      }
      EXPECT_EQ(obj->GetCpeMin(c), lo);
      EXPECT_EQ(obj->GetCpeMax(c), hi);
      auto [it, fresh] = expected.try_emplace(cell.zoneCode, lo, hi);
      if (!fresh) it->second = {std::min(it->second.first, lo), std::max(it->second.second, hi)};
    }
    for (const auto& [zone, extremes] : expected) {
      EXPECT_EQ(obj->GetCpeMin(static_cast<std::uint8_t>(zone)), extremes.first) << k.name << " " << zone;
      EXPECT_EQ(obj->GetCpeMax(static_cast<std::uint8_t>(zone)), extremes.second) << k.name << " " << zone;
    }
  }
}

// ---- Zone results by pitch, worked out by hand ------------------------------------

struct ZoneCase {
  const char* roof;
  double trauf, giebel;
  int zone;  // 38 + n for "Vn"
  double cpeMin, cpeMax;
};

std::unique_ptr<TAussendruckbeiwerteAllgemein> Make(const std::string& roof, double trauf, double giebel) {
  const TDachGeometrie g = Geometrie(trauf, giebel);
  if (roof == "duopitch") return std::make_unique<TADBWSatteldach>(g);
  if (roof == "troughed") return std::make_unique<TADBWTrogdach>(g);
  if (roof == "mono-pitch") return std::make_unique<TADBWPultdach>(g);
  return std::make_unique<TADBWWalmdach>(g);
}

const ZoneCase kZoneCases[] = {
    // Duopitch at 20 deg: between the 15 and 30 deg rows, one third of the way;
    // G pressure 0.2 + (0.7 - 0.2) * 5 / 15 = 0.3667.
    {"duopitch", 20, 0, 39, -1.2, 0.26666667},
    {"duopitch", 20, 0, 40, -1.5, 0.36666667},
    {"duopitch", 20, 0, 41, -1.83333333, 0.36666667},
    {"duopitch", 20, 0, 42, -2.0, 0.26666667},
    {"duopitch", 30, 0, 40, -1.5, 0.7},  // a grid pitch: its row, no interpolation
    {"duopitch", 7.5, 0, 40, -1.85, 0.2},
    // At -10 deg zone I's pressure set turns from -0.5 (-15) to +0.2 (-5): the
    // negative neighbour counts as 0, so 0 + 0.2 * 5 / 10 = 0.1 in every zone.
    // Minima: V1 -1.2 (A H, B I, B H all -1.2); V2 and V4 -2.0 (A G, B G);
    // V3 A F halfway from -2.8 to -2.5 = -2.65.
    {"duopitch", -10, 0, 39, -1.2, 0.1},
    {"duopitch", -10, 0, 40, -2.0, 0.1},
    {"duopitch", -10, 0, 41, -2.65, 0.1},
    {"duopitch", -10, 0, 42, -2.0, 0.1},
    // The ends of the grid are read directly. V1 at 75: B H cpe,1 -1.0, A H +0.8;
    // at -45: A J cpe,1 -1.5, A I -0.7.
    {"duopitch", 75, 0, 39, -1.0, 0.8},
    {"duopitch", -45, 0, 39, -1.5, -0.7},
    {"troughed", 20, 0, 39, -1.2, 0.26666667},
    {"troughed", 20, 0, 40, -1.5, 0.36666667},
    {"troughed", 20, 0, 41, -1.83333333, 0.36666667},
    {"troughed", 20, 0, 42, -2.0, 0.26666667},
    // Between about 12.9 and 15 deg the troughed roof's own zone J gives V1 a
    // different minimum: duopitch J -0.8 + (-1.5 + 0.8) * 4 / 5 = -1.36; trough J
    // runs from +0.2 (counted as 0 in the suction set) to -1.5: -1.5 * 4 / 5 = -1.2.
    {"duopitch", 14, 0, 39, -1.36, 0.16},
    {"troughed", 14, 0, 39, -1.2, 0.16},
    // Mono-pitch at 20 deg.
    {"mono-pitch", 20, 0, 39, -1.23333333, 0.26666667},
    {"mono-pitch", 20, 0, 40, -1.5, 0.36666667},
    {"mono-pitch", 20, 0, 41, -2.26666667, 0.36666667},
    {"mono-pitch", 20, 0, 42, -2.33333333, 0.26666667},
    {"mono-pitch", 20, 0, 43, -2.9, 0.26666667},
    {"mono-pitch", 20, 0, 44, -1.83333333, 0.26666667},
    {"mono-pitch", 5, 0, 43, -2.6, 0.2},
    {"mono-pitch", 10, 0, 43, -2.7, 0.2},
    // At 5 deg zone H of P0 has cpe,1 = -1.2 in the pressure set; V1's maximum
    // is zone I of P90 (+0.2).
    {"mono-pitch", 5, 0, 39, -1.2, 0.2},
    {"mono-pitch", 75, 0, 43, -2.0, 0.8},
    // Hipped roof: directions 0 and 2 at the eaves pitch, 1 and 3 at the end pitch.
    {"hipped", 20, 20, 39, -0.46666667, 0.26666667},
    {"hipped", 20, 20, 40, -1.5, 0.36666667},
    {"hipped", 20, 20, 41, -2.0, 0.36666667},
    {"hipped", 20, 20, 42, -1.5, 0.36666667},
    {"hipped", 20, 20, 43, -2.0, 0.26666667},
    {"hipped", 20, 20, 44, -1.5, 0.26666667},
    {"hipped", 10, 10, 39, -0.75, 0.1},  // halfway between the 5 and 15 deg rows
    {"hipped", 10, 10, 41, -2.25, 0.1},
    {"hipped", 10, 10, 43, -2.0, 0.1},
    // V4 (cell 15): M at 12 deg (-1.2), G at 40 deg (suction -1.5 -> +0.7 read
    // as -1.5 -> 0: -0.5; pressure +0.7), I at 40 deg. V5 (cells 18, 21): the
    // largest is H at 40 deg for direction 1 of cell 21: 0.4 + 0.2 * 10 / 15.
    {"hipped", 12, 40, 42, -1.2, 0.7},
    {"hipped", 12, 40, 43, -2.0, 0.53333333},
    // At 5/5 deg no zone of the hipped roof has a pressure value.
    {"hipped", 5, 5, 39, -1.2, -0.3},
    {"hipped", 5, 5, 44, -1.2, -0.4},
};

TEST(Aussendruckbeiwerte, ZoneExtremesByPitch) {
  for (const ZoneCase& c : kZoneCases) {
    const auto obj = Make(c.roof, c.trauf, c.giebel);
    const auto z = static_cast<std::uint8_t>(c.zone);
    EXPECT_NEAR(obj->GetCpeMin(z), c.cpeMin, 1e-8) << c.roof << " " << c.trauf << "/" << c.giebel << " V" << c.zone - 38;
    EXPECT_NEAR(obj->GetCpeMax(z), c.cpeMax, 1e-8) << c.roof << " " << c.trauf << "/" << c.giebel << " V" << c.zone - 38;
  }
}

TEST(Aussendruckbeiwerte, TroughedZoneJReadsItsOwnTable) {
  // Cell 24 lies in zone J for direction 2.
  EXPECT_DOUBLE_EQ(TADBWTrogdach(Geometrie(10)).GetCpe1Sog(24, 2), 0.2);
  EXPECT_DOUBLE_EQ(TADBWSatteldach(Geometrie(10)).GetCpe1Sog(24, 2), -0.8);
  // 7.5 deg: -0.6 towards +0.2, which counts as 0 in the suction set: -0.3;
  // the duopitch runs from -0.6 to -0.8: -0.7.
  EXPECT_DOUBLE_EQ(TADBWTrogdach(Geometrie(7.5)).GetCpe1Sog(24, 2), -0.3);
  EXPECT_DOUBLE_EQ(TADBWSatteldach(Geometrie(7.5)).GetCpe1Sog(24, 2), -0.7);
}

TEST(Aussendruckbeiwerte, SignChangeIsInterpolatedTowardsZero) {
  // Duopitch A, zone H (cell 0, direction 0), pressure cpe,1: -0.4 at 10 deg and
  // +0.2 at 15 deg. Pressure runs from the positive neighbour: 0.2 * 2 / 5 = 0.08
  // at 12 deg. Suction (-0.4 -> -0.3) has no change of sign: -0.36.
  const TADBWSatteldach s(Geometrie(12));
  EXPECT_NEAR(s.GetCpe1Druck(0, 0), 0.08, 1e-12);
  EXPECT_NEAR(s.GetCpe1Sog(0, 0), -0.36, 1e-12);
  // Zone I (cell 0, direction 2) pressure: +0.2 at 10 deg, -0.4 at 15 deg; the
  // negative end counts as 0: 0.2 - 0.2 * 2 / 5 = 0.12.
  EXPECT_NEAR(s.GetCpe1Druck(0, 2), 0.12, 1e-12);
  // Mono-pitch P0 zone H at 5 deg: cpe,10 +0.2 but cpe,1 -1.2 in the pressure set.
  const TADBWPultdach p(Geometrie(5));
  EXPECT_EQ(p.GetCpe10Druck(0, 0), 0.2);
  EXPECT_EQ(p.GetCpe1Druck(0, 0), -1.2);
}

TEST(Aussendruckbeiwerte, PitchGrid) {
  const TADBWSatteldach s(Geometrie(20));
  EXPECT_EQ(s.GetNeigungUnten(20), 15);
  EXPECT_EQ(s.GetNeigungOben(20), 30);
  EXPECT_EQ(s.GetNeigungUnten(30), 30);
  EXPECT_EQ(s.GetNeigungOben(30), 30);
  EXPECT_EQ(s.GetNeigungUnten(-45), -45);
  EXPECT_EQ(s.GetNeigungOben(75), 75);
  EXPECT_EQ(s.GetZeile(-45), 0);
  EXPECT_EQ(s.GetZeile(10), 10);
  EXPECT_EQ(s.GetZeile(75), 20);
  EXPECT_EQ(s.GetZeile(20), -1);
  const TADBWWalmdach w(Geometrie(10, 10));
  EXPECT_EQ(w.GetNeigungUnten(10), 5);  // the hipped grid has no 10 deg row
  EXPECT_EQ(w.GetNeigungOben(10), 15);
  EXPECT_EQ(w.GetZeile(15), 2);
}

// ---- Refusals --------------------------------------------------------------------

std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const EAssertionFailed& e) {
    return e.Meldung();
  }
  return "(nothing raised)";
}

TEST(Aussendruckbeiwerte, PitchOutsideTheTableIsRefused) {
  struct Case {
    const char* roof;
    double trauf, giebel;
  };
  const Case outside[] = {
      {"duopitch", 75.01, 0}, {"duopitch", -45.01, 0}, {"troughed", 75.01, 0},  //
      {"mono-pitch", 4.99, 0}, {"mono-pitch", 75.01, 0}, {"mono-pitch", 0, 0},  //
      {"hipped", 4, 20},       {"hipped", 76, 20},       {"hipped", 20, 4},      //
      {"hipped", 20, 76},      {"hipped", 20, 0},
  };
  for (const Case& c : outside) {
    const auto obj = Make(c.roof, c.trauf, c.giebel);
    EXPECT_EQ(Meldung([&] { obj->GetCpeMin(kZoneV1); }), "Assertion fehlgeschlagen")
        << c.roof << " " << c.trauf << "/" << c.giebel;
    EXPECT_EQ(Meldung([&] { obj->GetCpeMax(kZoneV1); }), "Assertion fehlgeschlagen")
        << c.roof << " " << c.trauf << "/" << c.giebel;
  }
  EXPECT_EQ(Meldung([] { TADBWSatteldach(Geometrie(0)).GetNeigungOben(75.01); }), "Assertion fehlgeschlagen");
  // The last grid pitch itself is inside.
  EXPECT_NO_THROW(TADBWPultdach(Geometrie(75)).GetCpeMin(kZoneV1));
  EXPECT_NO_THROW(TADBWWalmdach(Geometrie(75, 75)).GetCpeMax(kZoneV6));
}

TEST(Aussendruckbeiwerte, UnknownCodesAreRefused) {
  const TADBWSatteldach s(Geometrie(20));
  EXPECT_EQ(Meldung([&] { s.GetCpeMin(43); }), "unerlaubter Bereich");  // V5 is no duopitch zone
  EXPECT_EQ(Meldung([&] { s.GetCpeMax(28); }), "unerlaubter Bereich");
  EXPECT_EQ(Meldung([&] { s.GetCpeDruck(1, 0); }), " unerlaubter Bereich");
  EXPECT_EQ(Meldung([&] { s.GetCpeSog(1, 0); }), "unerlaubter Bereich");
  EXPECT_EQ(Meldung([&] { s.GetSpalte(0, 2); }), "unerlaubter Bereich");
  EXPECT_EQ(Meldung([&] { s.GetCpe10Sog(29, 0); }), "unerlaubter Bereich");
  EXPECT_EQ(Meldung([&] { s.GetCpe1Druck(0, 4); }), "Assertion fehlgeschlagen");  // no direction 4
  // The mono-pitch class checks its cells as well (the parts 1, 2, 4, 5 do not exist).
  const TADBWPultdach p(Geometrie(20));
  EXPECT_EQ(Meldung([&] { p.GetCpe1Sog(1, 0); }), "unerlaubter Bereich");
  EXPECT_EQ(Meldung([&] { p.GetCpeMin(5); }), "unerlaubter Bereich");
  const TADBWWalmdach w(Geometrie(20, 20));
  EXPECT_EQ(Meldung([&] { w.GetCpeMax(19); }), "unerlaubter Bereich");
  // what() is the message alone: a user of the service never reads a source position.
  try {
    s.GetCpeMin(43);
    ADD_FAILURE() << "nothing raised";
  } catch (const EAssertionFailed& e) {
    EXPECT_STREQ(e.what(), "unerlaubter Bereich");
  }
}

// ---- Sizes and additional coefficients ---------------------------------------------

TEST(Aussendruckbeiwerte, RoofSizesAndZoneLengths) {
  TDachGeometrie g = Geometrie(20);
  g.Gebaeudelaenge = 11000;
  g.UeberhangOrt = 500;  // roof length 12000
  g.Gebaeudebreite = 8000;
  g.UeberhangTraufe = 300;
  g.UeberhangFirst = 200;
  g.Gebaeudehoehe = 5000;
  const TADBWSatteldach s(g);
  EXPECT_EQ(s.GetDachlaenge(), 12000);
  EXPECT_EQ(s.GetDachbreite(), 8600);
  EXPECT_EQ(s.GetE0(), 10000);  // 2h below the roof length
  EXPECT_EQ(s.GetE90(), 8600);
  const TADBWPultdach p(g);
  EXPECT_EQ(p.GetDachbreite(), 8500);  // one eaves, one high edge
  EXPECT_EQ(p.GetE90(), 8500);
  g.Gebaeudehoehe = 7000;
  EXPECT_EQ(TADBWWalmdach(g).GetE0(), 12000);
  EXPECT_EQ(TADBWTrogdach(g).GetE90(), 8600);
}

TEST(Aussendruckbeiwerte, NetCoefficientsAddThePairOfAdditionalCoefficients) {
  const TADBWSatteldach s(Geometrie(20));
  EXPECT_EQ(s.Zusatzbeiwert1(), 0.5);
  EXPECT_EQ(s.Zusatzbeiwert2(), -0.8);
  EXPECT_DOUBLE_EQ(s.GetNettoDruck(6, 0), s.GetCpeDruck(6, 0) + 0.5);
  EXPECT_DOUBLE_EQ(s.GetNettoSog(6, 0), s.GetCpeSog(6, 0) - 0.8);
  EXPECT_NEAR(s.GetNettoMax(40), 0.36666667 + 0.5, 1e-8);
  EXPECT_NEAR(s.GetNettoMin(40), -1.5 - 0.8, 1e-8);
  const TADBWPultdach p(Geometrie(20));
  EXPECT_NEAR(p.GetNettoMin(43), -2.9, 1e-8);  // the mono-pitch pair is 0 and 0
}

}  // namespace
}  // namespace statics
