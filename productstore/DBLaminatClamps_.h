#pragma once
// Laminate clamps: the clamps between two laminates (frameless modules). The
// kind is only read: it has no item factory, and its items come from its
// database table. The weight is in grams.

#include "productstore/DBCustom_.h"

class TLaminateClamps : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr const char* DataFileName = "claminateclamp.cdb";
  static constexpr const char* TableName = "LaminateClamp";

  ROOFPLAN_LONGINT_GETTER(LaminateClampID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_GETTER(LengthMM, ArticleId::LengthMM)
  ROOFPLAN_DOUBLE_GETTER(MaxHeightOfModuleFrameMM, ArticleId::MaxHeightOfModuleFrameMM)
  ROOFPLAN_DOUBLE_GETTER(MinHeightOfModuleFrameMM, ArticleId::MinHeightOfModuleFrameMM)
  ROOFPLAN_DOUBLE_GETTER(WidthMM, ArticleId::WidthMM)
  ROOFPLAN_DOUBLE_GETTER(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_BOOLEAN_GETTER(TillbraceAvailable, ArticleId::TillbraceAvailable)
  ROOFPLAN_TEXT_GETTER(Material, ArticleId::Material)
  ROOFPLAN_DOUBLE_GETTER(LengthOfScrewMM, ArticleId::LengthOfScrewMM)
  ROOFPLAN_DOUBLE_GETTER(SizeOfThreadMM, ArticleId::SizeOfThreadMM)
  ROOFPLAN_TEXT_GETTER(Color, ArticleId::Color)
  ROOFPLAN_BOOLEAN_GETTER(THeadedScrewAvailable, ArticleId::THeadedScrewAvailable)
};
