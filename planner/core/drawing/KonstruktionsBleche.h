#pragma once
// The sheet metal of the technical drawing (product lines 0 and 1) worked
// out without a document: which entity group a sheet of each kind goes into,
// the sheet edges along the eave and down the slope, the counts the two
// sheet chains carry ("4x Wellblech", "1x obere Abdeckung 2,05m", ...), and
// the ends and values of those chains.
//
// Lengths are mm in the house frame; the chain values are metres.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cad/geom/CADUtilities.h"

namespace planner::views {

// One sheet as the drawing reads it: its corner P (the upper left, towards
// the ridge), its article's kind, length L down the slope and width w along
// the eave.
struct BlechStueck {
  cad::TPoint3D ecke;
  int typ = 0;
  double laenge = 0.0;
  double breite = 0.0;
};

// The entity group of the group "Bleche" that gathers the sheets of a kind;
// nothing for a kind the drawing leaves out.
struct BlechGruppe {
  const char* name;
  std::int32_t tag;
};
std::optional<BlechGruppe> BlechGruppeFuerTyp(int typ);

// A sheet chain: ends in mm, value in metres, and the count lines written
// beside the value.
struct BlechKette {
  cad::TPoint3D von, bis;
  double wertM = 0.0;
  std::vector<std::string> zeilen;
};

// Collects the sheets of one configuration in list order.
class BlechZaehlung {
 public:
  // Cosine and sine of the face pitch.
  BlechZaehlung(double cosNeigung, double sinNeigung) : c_(cosNeigung), s_(sinNeigung) {}

  void Add(const BlechStueck& blech);

  // The chain along the upper edge with the column, cover and top-sheet
  // counts; the chain down the left side with the row counts. Nothing when
  // no sheet of kinds 1 to 5 gave an edge (corner pieces only): a chain from
  // nowhere would measure nothing.
  std::optional<BlechKette> ObenKette() const;
  std::optional<BlechKette> LinksKette() const;

  int Spalten() const { return spalten_; }
  int Reihen1000() const { return reihen1000_; }
  int Reihen1500() const { return reihen1500_; }
  int Oben2050() const { return oben2050_; }
  int Oben970() const { return oben970_; }
  bool LinkeAbdeckung() const { return links_; }
  bool RechteAbdeckung() const { return rechts_; }
  const std::set<std::int32_t>& XKanten() const { return xKanten_; }
  const std::set<std::int32_t>& YKanten() const { return yKanten_; }
  const std::set<std::int32_t>& ZKanten() const { return zKanten_; }

 private:
  double c_, s_;
  std::set<std::int32_t> xKanten_, yKanten_, zKanten_;
  cad::TPoint3D min_{1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308};
  cad::TPoint3D max_{-1.7976931348623157e308, -1.7976931348623157e308, -1.7976931348623157e308};
  int spalten_ = 0;
  int reihen1000_ = 0;
  int reihen1500_ = 0;
  int oben2050_ = 0;
  int oben970_ = 0;
  bool links_ = false;
  bool rechts_ = false;
};

}  // namespace planner::views
