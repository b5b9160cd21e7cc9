/*
 * Describes the rail splice catalogue: its item key, file and table names, and the static
 * accessors that read and write a splice's fields by ArticleId.
 */
#pragma once
// Rail splices: the connectors that join two rails of a base rail profile
// end to end. The weight is in grams.

#include "productstore/DBCustom_.h"

class TRailSplices : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20007;
  static constexpr const char* ItemName = "RailSplice";
  static constexpr const char* DataFileName = "crailsplice.cdb";
  static constexpr const char* TableName = "RailSplice";

  // Writes no starting values of its own, unlike the nut and roof hook versions.
  static TUniversalObject* NewItem(TUniversalList& list) { return article::NewItem(list, ItemKey, ItemName); }

  // Field ids are shared between article classes, but units are not: WeightPerPiece holds grams
  // here and kilograms in TRails, and RowKey is also the NutID of TNuts.
  ROOFPLAN_LONGINT_FIELD(RailSpliceID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(LengthMM, ArticleId::LengthMM)
  ROOFPLAN_DOUBLE_FIELD(WidthMM, ArticleId::WidthMM)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceGPerM, ArticleId::WeightPerMetre)
  ROOFPLAN_LONGINT_FIELD(BaseRail, ArticleId::BaseRail)
  ROOFPLAN_DOUBLE_FIELD(HeightMM, ArticleId::HeightMM)
  ROOFPLAN_BOOLEAN_FIELD(TillbraceAvailable, ArticleId::TillbraceAvailable)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_TEXT_FIELD(Color, ArticleId::Color)
  ROOFPLAN_DOUBLE_FIELD(SurfaceAreaSQMM, ArticleId::CrossSectionSurfaceMM)
  ROOFPLAN_TEXT_FIELD(SalesArgument, ArticleId::SalesArgument)
};
