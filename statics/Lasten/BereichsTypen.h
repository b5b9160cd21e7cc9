#pragma once
// The zone records that a roof zone builder hands to its caller: one record per
// rectangular or polygonal patch of a roof face, with its corner polygon, its
// extreme external pressure coefficients, its two wind line loads and the eight
// combined line loads for one mounting rail.
//
// Lengths in mm, line loads in kN per metre of rail; negative loads are suction.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/geom/CADUtilities.h"

namespace statics {

// One corner of a zone polygon: X, Y, Z in mm, all 0 when created.
using TPunktListItem = cad::TPoint3D;

// The corner polygon of one patch, corners in the order added; the first corner
// is not repeated at the end.
class TPunktList {
 public:
  void AddXYZ(double x, double y, double z);
  // Z stays 0 (patches laid out in plan).
  void AddXY(double x, double y);
  // The corner at a zero-based index; std::out_of_range outside the list.
  const TPunktListItem& GetItem(std::int32_t index) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }

 private:
  std::vector<TPunktListItem> items_;
};

// One zone patch. The fields follow the order in which the builders fill them
// and the readers take them.
//
// The builder creates the polygon when it adds the record; the record only
// carries it to the reader, which takes it out (TakePunktList) and frees it
// after reading. A polygon nobody took is freed with the record, so a call that
// fails halfway leaks nothing. A polygon is never shared between records.
struct TBereich {
  std::unique_ptr<TPunktList> PunktList;
  double CpeMin = 0.0;     // smallest external pressure coefficient (suction)
  double CpeMax = 0.0;     // largest external pressure coefficient
  double WindDruck = 0.0;  // kN/m, from CpeMax
  double WindSog = 0.0;    // kN/m, from CpeMin
  double DruckD = 0.0;     // design, normal to the roof, pressure case
  double SchubD = 0.0;     // design, parallel to the roof, pressure case
  double SogD = 0.0;       // design, normal to the roof, suction case
  double SogSchubD = 0.0;  // design, parallel to the roof, suction case
  double DruckK = 0.0;     // the same four, characteristic
  double SchubK = 0.0;
  double SogK = 0.0;
  double SogSchubK = 0.0;
  std::string Name;  // "V1" to "V6"

  // Hands the polygon to the reader; the record keeps none afterwards.
  std::unique_ptr<TPunktList> TakePunktList() { return std::move(PunktList); }
};

// The zone list of one roof face: owns its records, keeps them in the order
// added. A record's address stays valid while the list lives.
class TBereichList {
 public:
  TBereichList() = default;
  TBereichList(const TBereichList&) = delete;
  TBereichList& operator=(const TBereichList&) = delete;

  // Appends a zero-initialised record (no polygon, empty name) and returns it.
  TBereich& Add();
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  // The record at a zero-based index; std::out_of_range outside the list.
  TBereich& GetItem(std::int32_t index);
  const TBereich& GetItem(std::int32_t index) const;
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TBereich>> items_;
};

}  // namespace statics
