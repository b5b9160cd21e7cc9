#pragma once
// Slipping protections: the stops under the lowest modules of a Pendix field
// that keep them from sliding. The weight is in grams.

#include "productstore/DBCustom_.h"

class TSlippingProtections : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20009;
  static constexpr const char* ItemName = "SlippingProtection";
  static constexpr const char* DataFileName = "cslippingprotection.cdb";
  static constexpr const char* TableName = "SlippingProtection";

  static TUniversalObject* NewItem(TUniversalList& list) { return article::NewItem(list, ItemKey, ItemName); }

  ROOFPLAN_LONGINT_FIELD(SlippingProtectionID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_DOUBLE_FIELD(LengthOfScrewMM, ArticleId::LengthOfScrewMM)
  ROOFPLAN_DOUBLE_FIELD(SizeOfThreadMM, ArticleId::SizeOfThreadMM)
  ROOFPLAN_LONGINT_FIELD(AreaOfApplication, ArticleId::AreaOfApplication)
};
