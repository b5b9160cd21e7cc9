#pragma once
// Rail fasteners: the parts that fasten a rail to the roof hook or hanger
// bolt named in RoofhookItemNo. The weight is in grams.

#include "productstore/DBCustom_.h"

class TRailFasteners : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20003;
  static constexpr const char* ItemName = "RailFastener";
  static constexpr const char* DataFileName = "crailfastener.cdb";
  static constexpr const char* TableName = "RailFastener";

  static TUniversalObject* NewItem(TUniversalList& list) { return article::NewItem(list, ItemKey, ItemName); }

  ROOFPLAN_LONGINT_FIELD(RailFastenerID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_LONGINT_FIELD(BaseRail, ArticleId::BaseRail)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_DOUBLE_FIELD(LengthOfScrewMM, ArticleId::LengthOfScrewMM)
  ROOFPLAN_DOUBLE_FIELD(SizeOfThreadMM, ArticleId::SizeOfThreadMM)
  ROOFPLAN_TEXT_FIELD(SalesArgument, ArticleId::SalesArgument)
  ROOFPLAN_BOOLEAN_FIELD(HammerkopfFastening, ArticleId::HammerkopfFastening)
  ROOFPLAN_BOOLEAN_FIELD(TillbraceFastening, ArticleId::TillbraceFastening)
  ROOFPLAN_TEXT_FIELD(RoofhookItemNo, ArticleId::RoofhookItemNo)
};
