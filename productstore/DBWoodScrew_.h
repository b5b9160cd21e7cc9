#pragma once
// Wood screws: the screws of hooks, adapters, rails, caps and sheets, with the
// nut or calotte that goes with them. The weight is in grams.

#include "productstore/DBCustom_.h"

class TWoodScrews : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20005;
  static constexpr const char* ItemName = "WoodScrew";
  static constexpr const char* DataFileName = "cwoodscrew.cdb";
  static constexpr const char* TableName = "WoodScrew";

  // A new wood screw: inactive, no pieces, empty texts and zero measures (no
  // price and no picture written).
  static TUniversalObject* NewItem(TUniversalList& list);

  ROOFPLAN_LONGINT_FIELD(WoodScrewID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_DOUBLE_FIELD(LengthOfScrewMM, ArticleId::LengthOfScrewMM)
  ROOFPLAN_DOUBLE_FIELD(SizeOfThreadMM, ArticleId::SizeOfThreadMM)
  ROOFPLAN_DOUBLE_FIELD(MaximumSuctionVerticalToRoofKNperM2, ArticleId::MaximumSuctionVerticalToRoofKNperM2)
  ROOFPLAN_TEXT_FIELD(QualityCharacteristics, ArticleId::QualityCharacteristics)
  ROOFPLAN_LONGINT_FIELD(TypeOfApplication, ArticleId::TypeOfApplication)
  // The nut by article number, as the calculation engine reads it.
  ROOFPLAN_TEXT_FIELD(NutItemNo, ArticleId::NutItemNo)
  // The nut as a number, as the product database's table carries it.
  ROOFPLAN_LONGINT_FIELD(NutNumber, ArticleId::NutNumber)
};
