#pragma once
// The section values of a rail profile as the checks take them: moments of
// inertia Iz, Iy (cm⁴) and section moduli Wz, Wy (cm³); missing ones read 0.

#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"

class TUniversalObject;

namespace statics {

struct TQuerschnitt {
  double Iz = 0, Iy = 0, Wz = 0, Wy = 0;
};

inline TQuerschnitt QuerschnittVon(const TUniversalObject* schiene) {
  return {article::ReadDouble(schiene, ArticleId::StaticIz), article::ReadDouble(schiene, ArticleId::StaticIy),
          article::ReadDouble(schiene, ArticleId::StaticWz), article::ReadDouble(schiene, ArticleId::StaticWy)};
}

}  // namespace statics
