#pragma once
// Quarn sheets: the sheet-metal parts, sealings and fillers of the Quarn and
// Vorn lines, told apart by their sheet type. Length runs along the slope and
// Width along the eave, both in mm; the weight is in grams.

#include "productstore/DBCustom_.h"

// The sheet type (field BlechTyp).
enum TBlechTyp : uint8_t {
  btNone = 0,
  btFeld = 1,  // field sheet: the only type the substructure filter tests
  btOben = 2,
  btUnten = 3,
  btLinks = 4,
  btRechts = 5,
  btFueller = 6,
  btHilfe = 7,
  btEckeLinks = 8,
  btEckeRechts = 9,
  btSteps = 10,
  btKompriBand = 11,
  btAbdichtungSeitlich = 12,
  btBraskoHammer = 13,
  btAbdichtungOben = 14,
  btObenKurz = 15,
  btMitte = 16,
  btFillerTree = 17,
  btFillerTriangle = 18,
};

class TQuarnBleche : public TCustomArtikelList {
 public:
  using TCustomArtikelList::TCustomArtikelList;
  static constexpr int32_t ItemKey = 20018;
  static constexpr const char* ItemName = "QuarnBlech";
  static constexpr const char* DataFileName = "cquarnblech.cdb";
  static constexpr const char* TableName = "QuarnBleche";

  // A new sheet is numbered "new Blech": inactive, one piece, empty texts,
  // zero price and measures, type btNone.
  static TUniversalObject* NewItem(TUniversalList& list);

  ROOFPLAN_LONGINT_FIELD(BlechID, ArticleId::RowKey)
  ROOFPLAN_DOUBLE_FIELD(Length, ArticleId::LengthMM)
  ROOFPLAN_DOUBLE_FIELD(Width, ArticleId::WidthMM)
  ROOFPLAN_DOUBLE_FIELD(WeightPerPieceG, ArticleId::WeightPerPiece)
  ROOFPLAN_DOUBLE_FIELD(Height, ArticleId::HeightMM)
  ROOFPLAN_LONGINT_FIELD(NoOfScrews, ArticleId::NoOfScrews)
  ROOFPLAN_TEXT_FIELD(ScrewItemNo, ArticleId::ScrewItemNo)
  ROOFPLAN_ENUM_FIELD(BlechTyp, ArticleId::BlechTyp, TBlechTyp)
  // The sheet carries an anti-condensation fleece (drip edge).
  ROOFPLAN_BOOLEAN_FIELD(DripStop, ArticleId::DripStop)
  ROOFPLAN_DOUBLE_FIELD(StrainPressureSuctionParallelKN, ArticleId::StrainPressureSuctionParallelKN)
  ROOFPLAN_DOUBLE_FIELD(StrainPressureVerticalKN, ArticleId::StrainPressureVerticalKN)
  ROOFPLAN_DOUBLE_FIELD(StrainSuctionVerticalKN, ArticleId::StrainSuctionVerticalKN)
  ROOFPLAN_BOOLEAN_FIELD(ForHolzUnterkonstruktion, ArticleId::ForHolzUnterkonstruktion)
  ROOFPLAN_BOOLEAN_FIELD(ForBetonUnterkonstruktion, ArticleId::ForBetonUnterkonstruktion)
  ROOFPLAN_BOOLEAN_FIELD(ForPignatteUnterkonstruktion, ArticleId::ForPignatteUnterkonstruktion)
  // The product lines as comma text of their numbers in ascending order.
  static void SetAttachmentSystem(TUniversalObject* item, TAttachmentSystemSet systems);
  ROOFPLAN_TEXT_GETTER(AttachmentSystem, ArticleId::AttachmentSystem)
  static TAttachmentSystemSet GetAttachmentSystemSet(const TUniversalObject* item);
  // The wood screw that goes with the sheet; no database column carries it,
  // so it has a value only where a product data file holds one.
  ROOFPLAN_TEXT_GETTER(WoodScrewItemNo, ArticleId::WoodScrewItemNo)
};
