/*
 * Creates wood screw items with start values, written in groups by type: texts, the active flag,
 * whole numbers and measures.
 */
#include "productstore/DBWoodScrew_.h"

namespace A = ArticleId;

TUniversalObject* TWoodScrews::NewItem(TUniversalList& list) {
  TUniversalObject* item = article::NewItem(list, ItemKey, ItemName);
  // The ids listed here and below are the ones given a start value; NutItemNo and NutNumber are
  // not among them.
  article::WriteTexts(item,
                      {A::ItemNo, A::DescriptionDEU, A::DescriptionENG, A::DescriptionFRA, A::DescriptionESP,
                       A::DescriptionITA, A::BaseUnitOfMeasure, A::TypeOfArticle, A::BaseArticle, A::Manufacturer,
                       A::DesignationManufacturer, A::Material, A::QualityCharacteristics},
                      "");
  article::WriteBoolean(item, A::IsActive, false);
  article::WriteLongInts(item, {A::NumberOfPiecesInArticle, A::TypeOfApplication}, 0);
  article::WriteDoubles(item,
                        {A::WeightPerPiece, A::LengthOfScrewMM, A::SizeOfThreadMM,
                         A::MaximumSuctionVerticalToRoofKNperM2},
                        0.0);
  return item;
}
