#pragma once
// Rail caps: the end caps of a base rail profile. Grundschiene names the
// profile, Position (an enumeration) where the cap sits: the Vorn line counts
// position 1 per eave piece and position 0 per ridge piece.

#include "productstore/DBCustom_.h"

class TRailCaps : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20025;
  static constexpr const char* ItemName = "RailCap";
  static constexpr const char* DataFileName = "crailcap.cdb";
  static constexpr const char* TableName = "RailCap";

  static TUniversalObject* NewItem(TUniversalList& list) { return article::NewItem(list, ItemKey, ItemName); }

  ROOFPLAN_LONGINT_FIELD(CapID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(GewichtG, ArticleId::WeightPerPiece)
  ROOFPLAN_LONGINT_FIELD(Grundschiene, ArticleId::BaseRail)
  ROOFPLAN_LONGINT_FIELD(NoOfScrews, ArticleId::NoOfScrews)
  ROOFPLAN_TEXT_FIELD(ScrewItemNo, ArticleId::ScrewItemNo)
  ROOFPLAN_ENUM_FIELD(Position, ArticleId::Position, uint8_t)
};
