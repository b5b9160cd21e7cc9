#pragma once
// Roof hooks: the fasteners of the Pendix line that hold a rail above the roof
// covering, with their admissible loads in kN (suction negative), the roof
// coverings and substructures they suit, and the screws and brackets that go
// with them. The weight is in kilograms.

#include "productstore/DBCustom_.h"

class TRoofHooks : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20008;
  static constexpr const char* ItemName = "RoofHook";
  static constexpr const char* DataFileName = "croofhook.cdb";
  static constexpr const char* TableName = "Roofhook";

  // A new roof hook is inactive and suits no covering: empty texts, one piece,
  // no screws, zero measures, price and loads.
  static TUniversalObject* NewItem(TUniversalList& list);

  ROOFPLAN_LONGINT_FIELD(RoofhookID, ArticleId::RowKey)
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
  // Roof hooks have no table column for these three coverings: setters only.
  ROOFPLAN_BOOLEAN_SETTER(ForBlechfalz, ArticleId::ForBlechfalz)
  ROOFPLAN_BOOLEAN_SETTER(ForSandwich, ArticleId::ForSandwich)
  ROOFPLAN_BOOLEAN_SETTER(ForTrapez, ArticleId::ForTrapez)
  ROOFPLAN_BOOLEAN_FIELD(ForWelleternit, ArticleId::ForWelleternit)
  ROOFPLAN_BOOLEAN_FIELD(ForHolzUnterkonstruktion, ArticleId::ForHolzUnterkonstruktion)
  ROOFPLAN_BOOLEAN_FIELD(ForBetonUnterkonstruktion, ArticleId::ForBetonUnterkonstruktion)
  ROOFPLAN_BOOLEAN_FIELD(ForPignatteUnterkonstruktion, ArticleId::ForPignatteUnterkonstruktion)
  ROOFPLAN_LONGINT_FIELD(NoOfScrewsForRafterRoofbeamFastening, ArticleId::NoOfScrews)
  ROOFPLAN_DOUBLE_FIELD(SizeOfScrews, ArticleId::SizeOfScrews)
  ROOFPLAN_TEXT_FIELD(ScrewItemNo, ArticleId::ScrewItemNo)
  ROOFPLAN_TEXT_FIELD(BracketItemNo, ArticleId::BracketItemNo)
  // The fastening base the hook is made for.
  ROOFPLAN_ENUM_FIELD(BefestigungsArt, ArticleId::BefestigungsArt, uint8_t)
  ROOFPLAN_TEXT_FIELD(Bracket2ItemNo, ArticleId::Bracket2ItemNo)
  // The hook is fastened on a vertical rail.
  ROOFPLAN_BOOLEAN_FIELD(AnVertSchiene, ArticleId::AnVertSchiene)
};

namespace article {
// The values every new roof hook and Lumora hook starts with.
void WriteRoofHookDefaults(TUniversalObject* item);
}  // namespace article
