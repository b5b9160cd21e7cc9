/*
 * Reads section values of an article through the shared article field reader, and measures one
 * edge of the roof face as the straight distance between two corner points that the roof form
 * selects.
 */
#include "planner/core/planning/PlanerExtras.h"

#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"

namespace planner::planning {

double GetStaticIy(const TUniversalObject* a) { return article::ReadDouble(a, ArticleId::StaticIy); }
double GetStaticWz(const TUniversalObject* a) { return article::ReadDouble(a, ArticleId::StaticWz); }
double GetStaticWy(const TUniversalObject* a) { return article::ReadDouble(a, ArticleId::StaticWy); }

double GetDachflaechenSeite(const TUniversalObject* haus) {
  const statics::TDachpunkte p = statics::DachEckpunkte(haus);
  // Each case names the two corners that bound the edge. The order within a pair does not matter,
  // since a distance is the same both ways.
  switch (statics::GetDachform(haus)) {
    case statics::kDachformPultdach:
    case statics::kDachformSatteldach:
    case statics::kDachformWalmdach:
      return cad::Distance3D(p[0], p[1]);
    case statics::kDachformTrogdach:
      return cad::Distance3D(p[3], p[2]);
    case statics::kDachformWalmflaeche:
      return cad::Distance3D(p[4], p[0]);
    default:
      return 0.0;
  }
}

}  // namespace planner::planning
