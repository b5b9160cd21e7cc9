#pragma once
// The Quarn road of calcAllPosibilities (product line 1): roof zones of the
// request (US sites with the US builder and a deflection limit of span/360),
// the adapters, sheets and small parts of the line, the one configuration of
// the line formed from the planning section, its construction, the hook and
// adapter checks of every zone that holds an adapter of that construction,
// material and price, answered as a configurations list in an object-store
// Variant.
//
// The article source (and with it a product database connection) and the
// progress window of local mode are released on every way out of the call.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Variant.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBModulClamps_.h"
#include "productstore/DBModulEndClamps_.h"
#include "productstore/DBNuts_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBWoodScrew_.h"
#include "statics/construction/ProductTableReader.h"
#include "statics/service/RoadSupport.h"

class TUniversalObject;

namespace statics {

struct TQuarnArtikel {
  std::unique_ptr<TLumoraHooks> Adapter;
  std::unique_ptr<TQuarnBleche> Bleche;
  std::unique_ptr<TWoodScrews> WoodScrews;
  std::unique_ptr<TNuts> Nuts;
  std::unique_ptr<TModuleClamps> Klemmen;
  std::unique_ptr<TModuleEndClamps> Endklemmen;
};

// Reads the lists in the order the line needs them; adapters and field
// sheets are narrowed to the house's substructure.
TQuarnArtikel ReadQuarnArtikel(ProductTableReader& reader, const TUniversalObject* planung,
                               const TUniversalObject* haus, int32_t BefSystem, int32_t Land, int32_t Costumer);

// The zone property that holds the utilisation of an adapter type (0 to 3):
// 5070, 5068, 5069, 5067; 0 for any other type.
int32_t AdapterAuslastungId(int32_t typ);

// The fastener span of the adapter check (mm): the module's extent up the
// slope in landscape without short-side clamping, or in portrait with it;
// its extent along the eave otherwise.
double AdapterSpannweite(const TUniversalObject* konfiguration);

// Marks the zones that hold an adapter (10119) and runs the hook check (for
// substructure kind 2) and the adapter check on them; writes the
// configuration's 10058 and proof state. The state is 0 when a placed adapter
// has no chosen article of its kind, or when the substructure is not timber
// (nothing checks the fastening into it).
void PruefeQuarnAdapter(TUniversalObject* konfiguration, const TUniversalObject* haus);

// The construction services that close the road.
struct TQuarnSchritte {
  std::function<void(TUniversalObject*, TUniversalObject*, int32_t)> Konstruktion;  // configuration, house, mode
  // configuration, articles, pitch, language, country
  std::function<void(TUniversalObject*, const TQuarnArtikel&, double, int32_t, int32_t)> Material;
  std::function<void(TUniversalObject*)> Gesamtpreis;
};

// The road on a request list, which it leaves as it is (it works on a copy).
// Raises when the zones or the article lists cannot be read.
std::unique_ptr<TUniversalList> CalcAllSystem1(const TUniversalList& request, int32_t IsLocal, int32_t Language,
                                               int32_t BefSystem, int32_t Land, int32_t Costumer,
                                               const TQuarnSchritte& schritte,
                                               const TArticleSourceOpener& oeffne = OpenArticleSource);
// The same between object-store Variants; raises also when the request cannot be read.
platform::Variant CalcAllSystem1(const platform::Variant& ParamList, int32_t IsLocal, int32_t Language,
                                 int32_t BefSystem, int32_t Land, int32_t Costumer, const TQuarnSchritte& schritte,
                                 const TArticleSourceOpener& oeffne = OpenArticleSource);

}  // namespace statics
