#pragma once
// TCustomArtikelList: the base of the article list of every kind but base
// rails. An article list is an object list whose items are articles, one
// object per article, every field a short property under a fixed id; so the
// object store saves, loads, copies and sends a list without code of its own.
//
// The accessors of the fields that all kinds share live here and serve every
// kind. They work on an item and never fail (see ArticleFields.h).

#include <string>

#include "objectstore/UniList.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"

// Values of TypeOfArticle.
inline constexpr const char* kEinzelartikel = "Einzelartikel";  // a single article
inline constexpr const char* kSetArticle = "Set";               // a pack of pieces of one single article

// The region text of an article that carries no region field: all seven regions.
inline constexpr const char* kAllArtikelregionen = "0,1,2,3,4,5,6";

class TCustomArtikelList : public TUniversalList {
 public:
  using TUniversalList::TUniversalList;
  using TUniversalList::GetItem;

  // The item at a 0-based index, or nil outside the list; reports nothing.
  static TUniversalObject* GetItem(const TUniversalList* list, int32_t index) { return article::ItemAt(list, index); }

  ROOFPLAN_TEXT_FIELD(ItemNo, ArticleId::ItemNo)
  ROOFPLAN_BOOLEAN_FIELD(IsActive, ArticleId::IsActive)
  ROOFPLAN_TEXT_FIELD(BaseUnitOfMeasure, ArticleId::BaseUnitOfMeasure)
  ROOFPLAN_TEXT_FIELD(TypeOfArticle, ArticleId::TypeOfArticle)
  ROOFPLAN_TEXT_FIELD(BaseArticle, ArticleId::BaseArticle)
  ROOFPLAN_LONGINT_FIELD(NumberOfPiecesInArticle, ArticleId::NumberOfPiecesInArticle)
  ROOFPLAN_TEXT_FIELD(Manufacturer, ArticleId::Manufacturer)
  ROOFPLAN_TEXT_FIELD(DesignationManufacturer, ArticleId::DesignationManufacturer)
  ROOFPLAN_DOUBLE_FIELD(Price, ArticleId::Price)
  ROOFPLAN_TEXT_FIELD(Picture, ArticleId::Picture)
  ROOFPLAN_TEXT_FIELD(Description_DEU, ArticleId::DescriptionDEU)
  ROOFPLAN_TEXT_FIELD(Description_ENG, ArticleId::DescriptionENG)
  ROOFPLAN_TEXT_FIELD(Description_FRA, ArticleId::DescriptionFRA)
  ROOFPLAN_TEXT_FIELD(Description_ESP, ArticleId::DescriptionESP)
  ROOFPLAN_TEXT_FIELD(Description_ITA, ArticleId::DescriptionITA)
  ROOFPLAN_ENUM_FIELD(ArtikelRegion, ArticleId::ArtikelRegion, uint8_t)
  ROOFPLAN_ENUM_FIELD(ArtikelZugehoerigkeit, ArticleId::ArtikelZugehoerigkeit, uint8_t)
  ROOFPLAN_TEXT_FIELD(ItemNoCustomer1, ArticleId::ItemNoCustomer1)
  ROOFPLAN_TEXT_FIELD(ItemNoCustomer2, ArticleId::ItemNoCustomer2)

  // The regions in which the article is sold, as comma text; an article
  // without the field is sold in all seven (kAllArtikelregionen), while a
  // stored empty text stays empty.
  static std::string GetArtikelregionen(const TUniversalObject* item);
  ROOFPLAN_TEXT_SETTER(Artikelregionen, ArticleId::Artikelregionen)
  // The set form: regions 0 to 6 without the field; otherwise the numbers 0
  // to 7 among the entries. An entry that is no integer raises EConvertError.
  static TArtikelregionenSet GetArtikelregionenSet(const TUniversalObject* item);
};
