#pragma once
// The article readers of the calculation service: one per article table,
// each taking the whole table from its source, narrowing it to what the
// request needs and handing the list back.
//
// Every reader runs the same steps: the table from the source; for the
// product database the condition and order of its statement, for the product
// files the kind's local filter; the customer filter (group 1 keeps articles
// of groups 1 and 3, group 2 those of 2 and 3, any other group all); then the
// kind's extra filter. The database conditions are applied to the rows after
// reading, so no request value ever becomes part of a statement.
//
// Arguments follow the readers of the calculation server: roof covering
// 1 pantile, 2 plain tile, 3 and 4 slate, 5 corrugated sheet; fastening base
// 2 battens; lengths in mm.

#include <cstdint>
#include <memory>

#include "productstore/DBBaseRail_.h"
#include "productstore/DBBrackets_.h"
#include "productstore/DBGummi_.h"
#include "productstore/DBHangerBolt_.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBModulClamps_.h"
#include "productstore/DBModulEndClamps_.h"
#include "productstore/DBNuts_.h"
#include "productstore/DBPavrock_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBRailCap_.h"
#include "productstore/DBRailFastener_.h"
#include "productstore/DBRailSplice_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBRoofHook_.h"
#include "productstore/DBSlippingProtection_.h"
#include "productstore/DBSogsicherung_.h"
#include "productstore/DBTelescopeRail_.h"
#include "productstore/DBWoodScrew_.h"
#include "statics/construction/ArticleSource.h"

namespace statics {

// The fastening base argument of ReadRoofhook that keeps hooks of every base.
inline constexpr int32_t kJedeBefestigungsart = -1;

class ProductTableReader {
 public:
  explicit ProductTableReader(ArticleSource& source) : source_(source) {}

  std::unique_ptr<TBrackets> ReadBrackets(int32_t Artikelzugehoerigkeit);
  // Active wood screws only.
  std::unique_ptr<TWoodScrews> ReadWoodScrew(int32_t Artikelzugehoerigkeit);
  std::unique_ptr<THangerBolts> ReadHangerbolts(int32_t Dacheindeckung, int32_t Artikelzugehoerigkeit);
  std::unique_ptr<TNuts> ReadNuts(int32_t Artikelzugehoerigkeit);
  std::unique_ptr<TRailCaps> ReadRailCap(int32_t BaseRailId, int32_t Artikelzugehoerigkeit);
  std::unique_ptr<TRailFasteners> ReadRailFastener(int32_t Artikelzugehoerigkeit);
  // Active suction guards; type 1, 2 or 3 keeps only that type.
  std::unique_ptr<TSogsicherungen> ReadSogsicherungen(int32_t SogsicherungsType, int32_t Artikelzugehoerigkeit);
  // Active rubber parts that suit the module height (MaxModuleHeight 0: no limit).
  std::unique_ptr<TGummis> ReadGummis(int32_t Artikelzugehoerigkeit, double Modulhoehe);
  // Rails of the base rail in region 1 (region argument up to 2) or 0, longest first.
  std::unique_ptr<TRails> ReadRail(int32_t BaseRailId, int32_t Region, int32_t Artikelzugehoerigkeit);
  std::unique_ptr<TModuleEndClamps> ReadModuleEndClamp(int32_t Artikelzugehoerigkeit, double Rahmenhoehe);
  std::unique_ptr<TModuleClamps> ReadModuleClamp(int32_t BefSystem, double Rahmenhoehe, int32_t Artikelzugehoerigkeit);
  std::unique_ptr<TTelescopeRails> ReadTelescopeRail(int32_t BaseRailId, int32_t Artikelzugehoerigkeit);
  std::unique_ptr<TRailSplices> ReadRailSplice(int32_t BaseRailId, int32_t Artikelzugehoerigkeit);
  // Hooks for the covering made for the fastening base Befestigungsart (0
  // rafters, 1 purlins, 2 battens; kJedeBefestigungsart: every base, for
  // listings); with VertikaleSchieneNoetig only those that hold a rail up
  // the slope.
  std::unique_ptr<TRoofHooks> ReadRoofhook(int32_t Dacheindeckung, int32_t Artikelzugehoerigkeit, int32_t Befestigungsart,
                                           bool VertikaleSchieneNoetig);
  // Selector 0 keeps adapters of type 3, 1 those of types 0 to 2.
  std::unique_ptr<TLumoraHooks> ReadAdapter(int32_t AdapterAuswahl, int32_t Artikelzugehoerigkeit);
  // Region selector 0..3 keeps sheets sold in region 3, 5, 6 or 4.
  std::unique_ptr<TQuarnBleche> ReadQuarnBleche(int32_t Artikelzugehoerigkeit, int32_t RegionAuswahl);
  std::unique_ptr<TPavrocks> ReadPavrock(int32_t Artikelzugehoerigkeit);
  std::unique_ptr<TSlippingProtections> ReadSlippingProtection(int32_t Artikelzugehoerigkeit);
  // Active base rails of the attachment kind (product line 0, 1 or 2).
  std::unique_ptr<TBaseRails> ReadBaseRail(int32_t Artikelzugehoerigkeit, int32_t AttachmentKind);

 private:
  // Every article of the kind that `keep` accepts (all without one). The
  // filters only read their article, so filtering while loading gives the
  // list that removing the others afterwards gives, without copying them.
  template <class TList>
  std::unique_ptr<TList> Load(const ArticleSource::Filter& keep = {});

  ArticleSource& source_;
};

// The customer filter alone: removes the articles that group 1 or 2 does not buy.
void FilterByArtikelzugehoerigkeit(TUniversalList& list, int32_t Artikelzugehoerigkeit);

}  // namespace statics
