#include "siteloads/BereichsCreateWalmdach2.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "statics/Lasten/AussendruckbeiwerteWalmdach.h"
#include "statics/Lasten/BereichsCreate.h"
#include "statics/Lasten/ZoneLayout.h"

namespace siteloads {

using namespace statics;

namespace {

// The patches of the -X end that get names of their own, by their place in
// the hipped main face's layout.
struct Rename {
  std::size_t index;
  const char* layoutName;
  const char* name;
};
constexpr Rename kRenames[] = {{6, "V5", "V10"}, {7, "V3", "V11"}, {8, "V4", "V13"}};

}  // namespace

void CreateBereicheWalmdach2(const TDachGeometrie& Geometrie, TBereichList& Bereiche, double Gelaendehoehe,
                             double BoeengeschwDruck, double TopoBeiwert, double Modullaenge, double G,
                             double Schneelast, double aussergewoehlicheLast) {
  const SiteLoads site{Gelaendehoehe, BoeengeschwDruck, TopoBeiwert,          Modullaenge,
                       G,             Schneelast,       aussergewoehlicheLast};
  const TADBWWalmdach k(Geometrie);
  const ZoneDimensions m{k.GetDachlaenge(), k.GetDachbreite(), k.GetE0(), k.GetE90()};
  const HipDimensions w = ComputeHipDimensions(Geometrie, m);
  std::vector<PatchOutline> outlines = HippedMainOutlines(m, w);

  // Coefficients and loads of every patch before any record is appended, by
  // the zone code of the layout name, so that a refused pitch leaves the list
  // as it was. Every patch takes the pitch of the main face.
  std::vector<ZoneValues> values;
  values.reserve(outlines.size());
  for (const PatchOutline& o : outlines) {
    const std::uint8_t code = ZoneCode(o.Name);
    values.push_back(CombinedZoneValues(k.GetCpeMin(code), k.GetCpeMax(code), 1.0, Geometrie.Traufwinkel, site));
  }
  for (const Rename& r : kRenames) {
    if (r.index >= outlines.size() || outlines[r.index].Name != r.layoutName) {
      throw std::logic_error("Walmdach2: unerwartete Anordnung der Bereiche");
    }
    outlines[r.index].Name = r.name;
  }
  AppendZoneRecords(Bereiche, outlines, values, Geometrie, CornerHeight::Plan);
}

}  // namespace siteloads
