#pragma once
// Suction protections (Sogsicherungen): the safeguards of the Vorn line
// against wind suction, by type, with the fastener they need, the length range
// they bridge and the product lines they belong to.

#include "productstore/DBCustom_.h"

class TSogsicherungen : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20033;
  static constexpr const char* ItemName = "Sogsicherung";
  static constexpr const char* DataFileName = "csogsicherung.db";
  static constexpr const char* TableName = "Sogsicherungen";

  static TUniversalObject* NewItem(TUniversalList& list) { return article::NewItem(list, ItemKey, ItemName); }

  ROOFPLAN_LONGINT_FIELD(SogsicherungID, ArticleId::RowKey)
  // The product lines as comma text of their numbers in ascending order.
  static void SetAttachmentSystem(TUniversalObject* item, TAttachmentSystemSet systems);
  ROOFPLAN_TEXT_GETTER(AttachmentSystem, ArticleId::AttachmentSystem)
  static TAttachmentSystemSet GetAttachmentSystemSet(const TUniversalObject* item);
  ROOFPLAN_ENUM_FIELD(SogsicherungsType, ArticleId::SogsicherungsType, uint8_t)
  ROOFPLAN_LONGINT_FIELD(BefestigerAnzahl, ArticleId::BefestigerAnzahl)
  ROOFPLAN_TEXT_FIELD(BefestigerNummer, ArticleId::BefestigerNummer)
  ROOFPLAN_DOUBLE_FIELD(LaengeMaxInMM, ArticleId::LaengeMaxInMM)
  ROOFPLAN_DOUBLE_FIELD(LaengeMinInMM, ArticleId::LaengeMinInMM)
  ROOFPLAN_BOOLEAN_FIELD(IsSchwarzEloxiert, ArticleId::IsSchwarzEloxiert)
};
