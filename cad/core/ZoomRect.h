#pragma once
// The rubber-band rectangle that zoom window, selection and window picking
// draw over the scene: two corners in view pixels while it is active.

#include "cad/geom/CADUtilities.h"

namespace cad {

struct TZoomrect {
  bool Active = false;
  TScreenPoint First;
  TScreenPoint Second;

  void Start(const TScreenPoint& p) {
    Active = true;
    First = Second = p;
  }
  void Stop() { Active = false; }
};

}  // namespace cad
