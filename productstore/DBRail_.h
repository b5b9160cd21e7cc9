#pragma once
// Rails: the stock rails of a base rail profile, each of one length. The
// weight of a rail is in kilograms.

#include "productstore/DBCustom_.h"

class TRails : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20002;
  static constexpr const char* ItemName = "Rail";
  static constexpr const char* DataFileName = "crail.cdb";
  static constexpr const char* TableName = "Rail";

  // A new rail carries its key and name and no field.
  static TUniversalObject* NewItem(TUniversalList& list) { return article::NewItem(list, ItemKey, ItemName); }

  ROOFPLAN_LONGINT_FIELD(RailID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(LengthMM, ArticleId::LengthMM)
  ROOFPLAN_DOUBLE_FIELD(WidthMM, ArticleId::WidthMM)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceKG, ArticleId::WeightPerPiece)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceKGPerM, ArticleId::WeightPerMetre)
  ROOFPLAN_LONGINT_FIELD(BaseRail, ArticleId::BaseRail)
  ROOFPLAN_DOUBLE_FIELD(HeightMM, ArticleId::HeightMM)
  ROOFPLAN_BOOLEAN_FIELD(HasTillbraceForRoofHook, ArticleId::HasTillbraceForRoofHook)
  ROOFPLAN_BOOLEAN_FIELD(TillbraceConnectorUsable, ArticleId::TillbraceAvailable)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_TEXT_FIELD(Color, ArticleId::Color)
  ROOFPLAN_LONGINT_FIELD(NoOfScrews, ArticleId::NoOfScrews)
  ROOFPLAN_DOUBLE_FIELD(CrossSectionSurfaceMM, ArticleId::CrossSectionSurfaceMM)
  ROOFPLAN_TEXT_FIELD(SalesArgument, ArticleId::SalesArgument)
  ROOFPLAN_TEXT_FIELD(ScrewItemNo, ArticleId::ScrewItemNo)
  // Hook dimension; the Vorn line chooses its rail by it.
  ROOFPLAN_DOUBLE_FIELD(HookMM, ArticleId::HookMM)
};
