/*
 * Builds a new hanger bolt by appending an item to the list and then writing its starting values,
 * grouped by value kind. The returned item is already in the list.
 */
#include "productstore/DBHangerBolt_.h"

namespace A = ArticleId;

TUniversalObject* THangerBolts::NewItem(TUniversalList& list) {
  TUniversalObject* item = article::NewItem(list, ItemKey, ItemName);
  article::WriteLongInt(item, A::RowKey, 0);
  article::WriteTexts(item,
                      {A::ItemNo, A::DescriptionDEU, A::DescriptionENG, A::DescriptionFRA, A::DescriptionESP,
                       A::DescriptionITA, A::BaseUnitOfMeasure, A::TypeOfArticle, A::BaseArticle, A::Manufacturer,
                       A::DesignationManufacturer, A::Picture, A::Material, A::Color, A::SalesArgument,
                       A::BracketItemNo},
                      "");
  // Missing booleans read as false, so the active flag and the covering flags below must be
  // written to start as true.
  article::WriteBoolean(item, A::IsActive, true);
  article::WriteLongInt(item, A::NumberOfPiecesInArticle, 1);
  article::WriteDoubles(item,
                        {A::Price, A::WeightPerPiece, A::LengthMM, A::LengthOfThreadMM,
                         A::StrainPressureSuctionParallelKN, A::StrainPressureVerticalKN, A::StrainSuctionVerticalKN},
                        0.0);
  // A covering flag left out of this list would read as false, and the new bolt would not suit
  // that covering.
  article::WriteBooleans(item,
                         {A::ForPfanne, A::ForSchiefer, A::ForBiberschwanz, A::ForBlechfalz, A::ForSandwich,
                          A::ForTrapez, A::ForWelleternit},
                         true);
  return item;
}
