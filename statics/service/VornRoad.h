#pragma once
// The Vorn road of calcAllPosibilities (product line 2): roof zones of the
// request, the article lists of the line, the one configuration of the line
// formed from the planning section, its rail design, material and weight,
// answered as a configurations list in an object-store Variant.
//
// The article source (and with it a product database connection) and the
// progress window of local mode belong to the call: both are released on
// every way out of it, also when a step raises.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Variant.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBGummi_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBRailCap_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBSogsicherung_.h"
#include "productstore/DBWoodScrew_.h"
#include "statics/construction/ArticleSource.h"
#include "statics/construction/ProductTableReader.h"
#include "statics/service/RoadSupport.h"

class TUniversalObject;

namespace statics {

// The article lists of the Vorn line. Rails and rail caps exist only when
// a base rail of the line was found.
struct TVornArtikel {
  std::unique_ptr<TQuarnBleche> Bleche;
  std::unique_ptr<TWoodScrews> WoodScrews;
  std::unique_ptr<TGummis> Gummis;
  std::unique_ptr<TSogsicherungen> Sogsicherungen;
  std::unique_ptr<TBaseRails> BaseRails;
  std::unique_ptr<TRails> Rails;
  std::unique_ptr<TRailCaps> RailCaps;
};

// Reads the lists in the order the line needs them; inactive rails are dropped.
TVornArtikel ReadVornArtikel(ProductTableReader& reader, const TUniversalObject* planung, int32_t Land,
                             int32_t Costumer);

// The construction services that close the road: the parts list of the line
// (configuration, articles, pitch, language, country, house) and the total weight.
struct TVornSchritte {
  std::function<void(TUniversalObject*, const TVornArtikel&, double, int32_t, int32_t, TUniversalObject*)> Material;
  std::function<void(TUniversalObject*)> Gesamtgewicht;
};

// The per-configuration design step: product line 2 proves the rails; the
// other lines have no frame design here. The rail design takes the velocity
// pressure and roof snow load of the European load section; a US load section
// (countries 7 and 8) carries neither, so a US configuration is left not
// proved (message key kUsLastenOhneBemessung) instead of being proved without
// wind and snow.
inline constexpr const char* kUsLastenOhneBemessung = "irsUSLastenOhneSchienenbemessung";
void DesignConfigurationFEM(int32_t BefSystem, TUniversalObject* konfiguration, TUniversalObject* exponiert,
                            TUniversalObject* haus, TUniversalObject* lasten, int32_t Land);

// The road on a request list, which it leaves as it is (it works on a copy).
// Raises when the zones or the article lists cannot be read.
std::unique_ptr<TUniversalList> CalcAllSystem2(const TUniversalList& request, int32_t IsLocal, int32_t Language,
                                               int32_t BefSystem, int32_t Land, int32_t Costumer,
                                               const TVornSchritte& schritte,
                                               const TArticleSourceOpener& oeffne = OpenArticleSource);
// The same between object-store Variants; raises also when the request cannot be read.
platform::Variant CalcAllSystem2(const platform::Variant& ParamList, int32_t IsLocal, int32_t Language,
                                 int32_t BefSystem, int32_t Land, int32_t Costumer, const TVornSchritte& schritte,
                                 const TArticleSourceOpener& oeffne = OpenArticleSource);

}  // namespace statics
