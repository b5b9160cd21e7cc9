#pragma once
// Pavrocks: the connectors that join a module rail to a cross rail where they
// cross, with their admissible loads in kN (suction negative).

#include "productstore/DBCustom_.h"

class TPavrocks : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20014;
  static constexpr const char* ItemName = "Pavrock";
  static constexpr const char* DataFileName = "cpavrock.cdb";
  static constexpr const char* TableName = "Pavrock";

  // A new Pavrock: inactive, no pieces, empty texts and zero price and loads.
  static TUniversalObject* NewItem(TUniversalList& list);

  ROOFPLAN_LONGINT_FIELD(PavrockID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(StrainPressureSuctionParallelKN, ArticleId::StrainPressureSuctionParallelKN)
  ROOFPLAN_DOUBLE_FIELD(StrainPressureVerticalKN, ArticleId::StrainPressureVerticalKN)
  ROOFPLAN_DOUBLE_FIELD(StrainSuctionVerticallKN, ArticleId::StrainSuctionVerticalKN)
};
