#pragma once
// Rubber parts (Gummis) of the Vorn line, by type, each serving modules up to
// a highest module height (0: no limit). Only the calculation engine uses them.

#include "productstore/DBCustom_.h"

class TGummis : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20032;
  static constexpr const char* ItemName = "Gummi";
  static constexpr const char* DataFileName = "cgummi.db";
  static constexpr const char* TableName = "Gummis";

  static TUniversalObject* NewItem(TUniversalList& list) { return article::NewItem(list, ItemKey, ItemName); }

  ROOFPLAN_LONGINT_FIELD(GummiID, ArticleId::RowKey)
  // The highest module (mm, the module catalogue's height) the part serves.
  ROOFPLAN_DOUBLE_FIELD(MaxModuleHeight, ArticleId::MaxModuleHeight)
  ROOFPLAN_ENUM_FIELD(GummiType, ArticleId::GummiType, uint8_t)
};

// The rubber part of a type that serves the smallest highest module: the first
// part of the type in list order, replaced by every later one whose highest
// module is strictly smaller (a limit of 0 counts as none, so as the largest).
// Nil for a nil or empty list or when no part has the type.
TUniversalObject* SelectGummi(const TUniversalList* list, int32_t gummiType);
