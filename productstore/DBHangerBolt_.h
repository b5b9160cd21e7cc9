#pragma once
// Hanger bolts: the fasteners of the Pendix line that are screwed through the
// covering into the roof member, with their admissible loads in kN (suction
// negative) and the coverings they suit. The weight is in grams.

#include "productstore/DBCustom_.h"

class THangerBolts : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20006;
  static constexpr const char* ItemName = "HangerBolt";
  static constexpr const char* DataFileName = "changerbolt.cdb";
  static constexpr const char* TableName = "Hangerbolts";

  // Unlike every other kind, a new hanger bolt is active and suits all seven
  // coverings; its texts are empty, one piece, row key and numbers zero.
  static TUniversalObject* NewItem(TUniversalList& list);

  ROOFPLAN_LONGINT_FIELD(HangerboltID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(LengthMM, ArticleId::LengthMM)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_TEXT_FIELD(Color, ArticleId::Color)
  ROOFPLAN_TEXT_FIELD(SalesArguments, ArticleId::SalesArgument)
  ROOFPLAN_DOUBLE_FIELD(LengthOfThreadMM, ArticleId::LengthOfThreadMM)
  ROOFPLAN_TEXT_FIELD(BracketItemNo, ArticleId::BracketItemNo)
  ROOFPLAN_DOUBLE_FIELD(StrainPressureSuctionParallelKN, ArticleId::StrainPressureSuctionParallelKN)
  ROOFPLAN_DOUBLE_FIELD(StrainPressureVerticalKN, ArticleId::StrainPressureVerticalKN)
  ROOFPLAN_DOUBLE_FIELD(StrainSuctionVerticalKN, ArticleId::StrainSuctionVerticalKN)
  ROOFPLAN_BOOLEAN_FIELD(ForPfanne, ArticleId::ForPfanne)
  ROOFPLAN_BOOLEAN_FIELD(ForSchiefer, ArticleId::ForSchiefer)
  ROOFPLAN_BOOLEAN_FIELD(ForBiberschwanz, ArticleId::ForBiberschwanz)
  ROOFPLAN_BOOLEAN_FIELD(ForBlechfalz, ArticleId::ForBlechfalz)
  ROOFPLAN_BOOLEAN_FIELD(ForSandwich, ArticleId::ForSandwich)
  ROOFPLAN_BOOLEAN_FIELD(ForTrapez, ArticleId::ForTrapez)
  ROOFPLAN_BOOLEAN_FIELD(ForWelleternit, ArticleId::ForWelleternit)
};
