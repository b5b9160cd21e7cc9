#pragma once
// Module clamps: the clamps between two modules, each for a range of module
// frame heights (one range for the Pendix line, one for the Quarn line). The
// weight is in grams.

#include "productstore/DBCustom_.h"

class TModuleClamps : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20000;
  static constexpr const char* ItemName = "ModuleClamp";
  static constexpr const char* DataFileName = "cmoduleclamp.cdb";
  static constexpr const char* TableName = "ModuleClamp";

  static TUniversalObject* NewItem(TUniversalList& list) { return article::NewItem(list, ItemKey, ItemName); }

  ROOFPLAN_LONGINT_FIELD(ModuleClampID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(LengthMM, ArticleId::LengthMM)
  ROOFPLAN_DOUBLE_FIELD(MaxHeightOfModuleFrameMM, ArticleId::MaxHeightOfModuleFrameMM)
  ROOFPLAN_DOUBLE_FIELD(MinHeightOfModuleFrameMM, ArticleId::MinHeightOfModuleFrameMM)
  ROOFPLAN_DOUBLE_FIELD(WidthMM, ArticleId::WidthMM)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_BOOLEAN_FIELD(TillbraceAvailable, ArticleId::TillbraceAvailable)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_DOUBLE_FIELD(LengthOfScrewMM, ArticleId::LengthOfScrewMM)
  ROOFPLAN_DOUBLE_FIELD(SizeOfThreadMM, ArticleId::SizeOfThreadMM)
  ROOFPLAN_TEXT_FIELD(Color, ArticleId::Color)
  ROOFPLAN_BOOLEAN_FIELD(THeadedScrewAvailable, ArticleId::THeadedScrewAvailable)
  ROOFPLAN_DOUBLE_FIELD(MaxHeightOfModuleFrameQuarnMM, ArticleId::MaxHeightOfModuleFrameQuarnMM)
  ROOFPLAN_DOUBLE_FIELD(MinHeightOfModuleFrameQuarnMM, ArticleId::MinHeightOfModuleFrameQuarnMM)
};
