#pragma once
// Base rail profiles: the cross-section data shared by all rails cut from one
// profile (moments of inertia in cm^4, section moduli in cm^3). Rails,
// telescope rails, splices, fasteners and caps name their profile by its row
// key BaseRailID. The list is an object list of its own, not an article list:
// a profile carries only the fields below.

#include "objectstore/UniList.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"

class TBaseRails : public TUniversalList {
 public:
  using TUniversalList::TUniversalList;
  using TUniversalList::GetItem;
  static constexpr int32_t ItemKey = 20011;
  static constexpr const char* ItemName = "BaseRail";
  static constexpr const char* DataFileName = "cbaserail.cdb";
  static constexpr const char* TableName = "BaseRail";

  // A new profile has zero cross-section values and no other field.
  static TUniversalObject* NewItem(TUniversalList& list);
  static TUniversalObject* GetItem(const TUniversalList* list, int32_t index) { return article::ItemAt(list, index); }

  ROOFPLAN_BOOLEAN_FIELD(IsActive, ArticleId::IsActive)
  ROOFPLAN_LONGINT_FIELD(BaseRailID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(StaticIz, ArticleId::StaticIz)
  ROOFPLAN_DOUBLE_FIELD(StaticIy, ArticleId::StaticIy)
  ROOFPLAN_DOUBLE_FIELD(StaticWz, ArticleId::StaticWz)
  ROOFPLAN_DOUBLE_FIELD(StaticWy, ArticleId::StaticWy)
  ROOFPLAN_TEXT_FIELD(RailName, ArticleId::RailName)
  ROOFPLAN_TEXT_FIELD(Picture, ArticleId::Picture)
  ROOFPLAN_ENUM_FIELD(ArtikelZugehoerigkeit, ArticleId::ArtikelZugehoerigkeit, uint8_t)
  // The product lines as comma text of their numbers in ascending order.
  static void SetAttachmentSystem(TUniversalObject* item, TAttachmentSystemSet systems);
  ROOFPLAN_TEXT_GETTER(AttachmentSystem, ArticleId::AttachmentSystem)
  static TAttachmentSystemSet GetAttachmentSystemSet(const TUniversalObject* item);
};
