#pragma once
// Nuts: nuts and calottes (the caps under sheet screws). The weight is in grams.

#include "productstore/DBCustom_.h"

class TNuts : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20021;
  static constexpr const char* ItemName = "Nut";
  static constexpr const char* DataFileName = "cnut.cdb";
  static constexpr const char* TableName = "Nuts";

  // A new nut: inactive, no pieces, empty texts, zero price and measures.
  static TUniversalObject* NewItem(TUniversalList& list);

  ROOFPLAN_LONGINT_FIELD(NutID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_DOUBLE_FIELD(SizeOfThreadMM, ArticleId::SizeOfThreadMM)
};
