/*
 * Describes telescope rails as one kind of article list, tying each property name to a shared
 * ArticleId and giving the constants by which generic code finds the file and checks the items.
 */
#pragma once
// Telescope rails: rails of a base rail profile whose length can be set
// between MinLengthMM and MaxLengthMM. The weight is in kilograms.

#include "productstore/DBCustom_.h"

class TTelescopeRails : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  // LoadFromDataFolder passes this key on, and one item with a different key makes the whole load
  // fail.
  static constexpr int32_t ItemKey = 20010;
  static constexpr const char* ItemName = "TelescopeRail";
  static constexpr const char* DataFileName = "ctelescoperail.cdb";
  static constexpr const char* TableName = "TelescopeRail";

  static TUniversalObject* NewItem(TUniversalList& list) { return article::NewItem(list, ItemKey, ItemName); }

  // The ids are shared between article kinds, so the unit depends on the list: WeightPerPiece is
  // kilograms here but grams in TWoodScrews.
  ROOFPLAN_LONGINT_FIELD(TelescopeRailID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(WidthMM, ArticleId::WidthMM)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceKG, ArticleId::WeightPerPiece)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceKGPerM, ArticleId::WeightPerMetre)
  ROOFPLAN_LONGINT_FIELD(BaseRail, ArticleId::BaseRail)
  ROOFPLAN_DOUBLE_FIELD(HeightMM, ArticleId::HeightMM)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_TEXT_FIELD(Color, ArticleId::Color)
  ROOFPLAN_DOUBLE_FIELD(CrossSectionSurfaceMM, ArticleId::CrossSectionSurfaceMM)
  ROOFPLAN_DOUBLE_FIELD(MaxLengthMM, ArticleId::MaxLengthMM)
  ROOFPLAN_DOUBLE_FIELD(MinLengthMM, ArticleId::MinLengthMM)
  ROOFPLAN_TEXT_FIELD(SalesArgument, ArticleId::SalesArgument)
  ROOFPLAN_DOUBLE_FIELD(TotalLengthMM, ArticleId::TotalLengthMM)
};
