#pragma once
// The zones that the modules over a stretch of a strand reach into. A module
// lying partly in a zone of higher loads brings that zone's loads onto the
// rails, fasteners and cross rails under it, wherever their supports stand:
// the proof of what is built checks such a stretch in every zone its modules
// reach, and so in the most severe one.
//
// A module reaches into a zone when some of its area, 1 mm inside its edges,
// lies within the zone's outline (plan x and y, mm). Modules are looked up
// through a grid of 1 m cells, so large fields stay quick.

#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "cad/geom/CADUtilities.h"
#include "statics/frame/BereichsPruefung.h"

class TUniversalObject;

namespace statics {

class TModulZonen {
 public:
  explicit TModulZonen(const TUniversalObject* konfiguration);

  // The zone look-up it answers points with, read once.
  const TBereichsSuche& Bereiche() const { return bereiche_; }

  // The zones of a stretch a–b of a strand: those that hold the given points
  // (FindeBereich) and those its modules reach into.
  std::vector<int32_t> Strecke(std::initializer_list<cad::TPoint3D> punkte, const cad::TPoint3D& a,
                               const cad::TPoint3D& b) const;

  // Adds to `zonen` (indices in "Bereiche", each once) the zones reached by
  // the modules that the stretch a–b passes under.
  void Unter(const cad::TPoint3D& a, const cad::TPoint3D& b, std::vector<int32_t>& zonen) const;

 private:
  TBereichsSuche bereiche_;
  struct TModul {
    double X0, Y0, X1, Y1;  // 1 mm inside the module's edges
    std::vector<int32_t> Zonen;
  };
  std::vector<TModul> module_;
  std::unordered_map<int64_t, std::vector<size_t>> raster_;
};

}  // namespace statics
