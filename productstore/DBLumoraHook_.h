#pragma once
// Lumora hooks, the adapters of the Quarn line ("Adapter"): the fields of a
// roof hook, the matching end adapter, the module layings an adapter suits and
// its kind Typ, which the Quarn construction writes into each adapter
// position. The weight is in kilograms.

#include "productstore/DBCustom_.h"

class TLumoraHooks : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20015;
  static constexpr const char* ItemName = "Adapter";
  static constexpr const char* DataFileName = "clmhook.cdb";
  static constexpr const char* TableName = "Adapter";

  // The roof hook defaults (an inactive adapter that suits no covering), no
  // end adapter, no laying, Typ 0.
  static TUniversalObject* NewItem(TUniversalList& list);

  ROOFPLAN_LONGINT_FIELD(AdapterID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(LengthMM, ArticleId::LengthMM)
  ROOFPLAN_DOUBLE_FIELD(WidthMM, ArticleId::WidthMM)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceKG, ArticleId::WeightPerPiece)
  ROOFPLAN_DOUBLE_FIELD(HeightMM, ArticleId::HeightMM)
  ROOFPLAN_TEXT_FIELD(Material, ArticleId::Material)
  ROOFPLAN_TEXT_FIELD(Color, ArticleId::Color)
  ROOFPLAN_DOUBLE_FIELD(StrainPressureSuctionParallelKN, ArticleId::StrainPressureSuctionParallelKN)
  ROOFPLAN_DOUBLE_FIELD(StrainPressureVerticalKN, ArticleId::StrainPressureVerticalKN)
  ROOFPLAN_DOUBLE_FIELD(StrainSuctionVerticallKN, ArticleId::StrainSuctionVerticalKN)
  ROOFPLAN_BOOLEAN_FIELD(ForPfanne, ArticleId::ForPfanne)
  ROOFPLAN_BOOLEAN_FIELD(ForSchiefer, ArticleId::ForSchiefer)
  ROOFPLAN_BOOLEAN_FIELD(ForBiberschwanz, ArticleId::ForBiberschwanz)
  // No table column for these two coverings: setters only.
  ROOFPLAN_BOOLEAN_SETTER(ForBlechfalz, ArticleId::ForBlechfalz)
  ROOFPLAN_BOOLEAN_SETTER(ForSandwich, ArticleId::ForSandwich)
  ROOFPLAN_BOOLEAN_FIELD(ForTrapez, ArticleId::ForTrapez)
  ROOFPLAN_BOOLEAN_FIELD(ForWelleternit, ArticleId::ForWelleternit)
  ROOFPLAN_BOOLEAN_FIELD(ForHolzUnterkonstruktion, ArticleId::ForHolzUnterkonstruktion)
  ROOFPLAN_BOOLEAN_FIELD(ForBetonUnterkonstruktion, ArticleId::ForBetonUnterkonstruktion)
  ROOFPLAN_BOOLEAN_FIELD(ForPignatteUnterkonstruktion, ArticleId::ForPignatteUnterkonstruktion)
  ROOFPLAN_LONGINT_FIELD(NoOfScrewsForRafterRoofbeamFastening, ArticleId::NoOfScrews)
  ROOFPLAN_DOUBLE_FIELD(SizeOfScrews, ArticleId::SizeOfScrews)
  ROOFPLAN_TEXT_FIELD(ScrewItemNo, ArticleId::ScrewItemNo)
  ROOFPLAN_TEXT_FIELD(EndAdapterItemNo, ArticleId::BracketItemNo)
  ROOFPLAN_BOOLEAN_FIELD(Endadapter, ArticleId::Endadapter)
  // For modules laid in landscape (across) and in portrait (upright).
  ROOFPLAN_BOOLEAN_FIELD(Quermontage, ArticleId::Quermontage)
  ROOFPLAN_BOOLEAN_FIELD(Hochkantmontage, ArticleId::Hochkantmontage)
  ROOFPLAN_ENUM_FIELD(Typ, ArticleId::Typ, uint8_t)
};
