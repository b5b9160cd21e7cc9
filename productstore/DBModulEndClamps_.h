#pragma once
// Module end clamps: the clamps at the ends of a module row, each made for one
// module frame height. Their items carry the name of module clamps
// ("ModuleClamp") and are told apart by their key. The weight is in grams.

#include "productstore/DBCustom_.h"

class TModuleEndClamps : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20001;
  static constexpr const char* ItemName = "ModuleClamp";
  static constexpr const char* DataFileName = "cmoduleendclamp.cdb";
  static constexpr const char* TableName = "ModuleEndClamp";

  static TUniversalObject* NewItem(TUniversalList& list) { return article::NewItem(list, ItemKey, ItemName); }

  ROOFPLAN_LONGINT_FIELD(ModuleEndClampID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(LengthMM, ArticleId::LengthMM)
  ROOFPLAN_DOUBLE_FIELD(WidthMM, ArticleId::WidthMM)
  ROOFPLAN_DOUBLE_FIELD(HeightOfModuleFrameMM, ArticleId::HeightOfModuleFrameMM)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_BOOLEAN_FIELD(TillbraceAvailable, ArticleId::TillbraceAvailable)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_DOUBLE_FIELD(LengthOfScrewMM, ArticleId::LengthOfScrewMM)
  ROOFPLAN_DOUBLE_FIELD(SizeOfThreadMM, ArticleId::SizeOfThreadMM)
  ROOFPLAN_TEXT_FIELD(Color, ArticleId::Color)
  ROOFPLAN_BOOLEAN_FIELD(THeadedScrewAvailable, ArticleId::THeadedScrewAvailable)
};
