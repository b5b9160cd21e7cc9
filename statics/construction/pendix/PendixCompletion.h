#pragma once
// The completion of a Pendix configuration: its construction, the zone
// cantilevers of its strands, its parts list (fasteners, clamps, connectors,
// slip protections, rails cut to stock lengths with splices and caps) and the
// totals of the parts list.
//
// The article lists are read once into TPendixArtikel and serve any number of
// configurations of one request; reading them is the only step that raises
// for want of data (a missing or unreadable table or file, named).

#include <cstdint>
#include <memory>

#include "productstore/DBBaseRail_.h"
#include "productstore/DBBrackets_.h"
#include "productstore/DBHangerBolt_.h"
#include "productstore/DBModulClamps_.h"
#include "productstore/DBModulEndClamps_.h"
#include "productstore/DBPavrock_.h"
#include "productstore/DBRailFastener_.h"
#include "productstore/DBRoofHook_.h"
#include "productstore/DBSlippingProtection_.h"
#include "productstore/DBWoodScrew_.h"
#include "statics/construction/ArticleSource.h"
#include "statics/construction/pendix/ArticlesByBaseRail.h"

class TUniversalObject;

namespace statics {

// Modules thicker than this (frame height, mm) get slip protections.
inline constexpr double kRutschsicherungAbRahmenhoehe = 10.0;

struct TPendixArtikel {
  std::unique_ptr<TBaseRails> Basisschienen;
  std::unique_ptr<TRoofHooks> Dachhaken;
  std::unique_ptr<THangerBolts> Stockschrauben;
  std::unique_ptr<TWoodScrews> Holzschrauben;
  std::unique_ptr<TBrackets> Winkel;
  std::unique_ptr<TPavrocks> Pavrocks;
  std::unique_ptr<TSlippingProtections> Rutschsicherungen;
  std::unique_ptr<TRailFasteners> Schienenbefestiger;
  std::unique_ptr<TModuleClamps> Klemmen;
  std::unique_ptr<TModuleEndClamps> Endklemmen;
  TRailsByBaseRail Schienen;
  TRailSplicesByBaseRail Verbinder;
  TTelescopeRailsByBaseRail Teleskope;
  TRailCapsByBaseRail Endkappen;
};

// The lists for the configurations of a request: customer group, product
// line of the clamps, the house (covering, fastening base) and the module
// frame height (mm).
std::unique_ptr<TPendixArtikel> LiesPendixArtikel(ArticleSource& quelle, int32_t Artikelzugehoerigkeit,
                                                 int32_t befestigungssystem, const TUniversalObject* haus,
                                                 double rahmenhoehe);

// The roof pitch the material steps work with: the eave pitch for roof forms 1
// to 4, the gable pitch for 5, 90 degrees otherwise.
double PendixMaterialNeigung(const TUniversalObject* haus);

// Completes one configuration with the language of the descriptions (0 to 4).
void CalcConfigurationSystem0(int32_t Language, TUniversalObject* konfiguration, TUniversalObject* haus,
                              const TPendixArtikel& artikel);

}  // namespace statics
