#pragma once
// Brackets: the holders that roof hooks and hanger bolts name in
// BracketItemNo. The weight is in grams.

#include "productstore/DBCustom_.h"

class TBrackets : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20004;
  static constexpr const char* ItemName = "Bracket";
  static constexpr const char* DataFileName = "cbracket.cdb";
  static constexpr const char* TableName = "Brackets";

  // A new bracket is numbered "new Bracket": inactive, one piece, empty texts,
  // zero price and measures.
  static TUniversalObject* NewItem(TUniversalList& list);

  ROOFPLAN_LONGINT_FIELD(BracketID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_DOUBLE_FIELD(LengthOfScrewMM, ArticleId::LengthOfScrewMM)
  ROOFPLAN_DOUBLE_FIELD(SizeOfThreadMM, ArticleId::SizeOfThreadMM)
  ROOFPLAN_LONGINT_FIELD(TypeOfApplication, ArticleId::TypeOfApplication)
};
