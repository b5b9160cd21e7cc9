#pragma once
// Laminate end clamps: the end clamps of a laminate row, each for one laminate
// height. Like the laminate clamps the kind is only read and has no item
// factory. The weight is in grams.

#include "productstore/DBCustom_.h"

class TLaminateEndClamps : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr const char* DataFileName = "claminateendclamp.cdb";
  static constexpr const char* TableName = "LaminateEndClamp";

  ROOFPLAN_LONGINT_GETTER(LaminateEndClampID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_GETTER(LengthMM, ArticleId::LengthMM)
  ROOFPLAN_DOUBLE_GETTER(WidthMM, ArticleId::WidthMM)
  ROOFPLAN_DOUBLE_GETTER(HeightOfModuleFrameMM, ArticleId::HeightOfModuleFrameMM)
  ROOFPLAN_DOUBLE_GETTER(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_BOOLEAN_GETTER(TillbraceAvailable, ArticleId::TillbraceAvailable)
  ROOFPLAN_TEXT_GETTER(Material, ArticleId::Material)
  ROOFPLAN_DOUBLE_GETTER(LengthOfScrewMM, ArticleId::LengthOfScrewMM)
  ROOFPLAN_DOUBLE_GETTER(SizeOfThreadMM, ArticleId::SizeOfThreadMM)
  ROOFPLAN_TEXT_GETTER(Color, ArticleId::Color)
  ROOFPLAN_BOOLEAN_GETTER(THeadedScrewAvailable, ArticleId::THeadedScrewAvailable)
};
