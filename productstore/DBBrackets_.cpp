/*
 * Builds a new bracket: the item is appended to the list first and its starting fields are written
 * afterwards, so the list already holds the item that is returned.
 */
#include "productstore/DBBrackets_.h"

namespace A = ArticleId;

TUniversalObject* TBrackets::NewItem(TUniversalList& list) {
  TUniversalObject* item = article::NewItem(list, ItemKey, ItemName);
  article::WriteText(item, A::ItemNo, "new Bracket");
  article::WriteTexts(item,
                      {A::DescriptionDEU, A::DescriptionENG, A::DescriptionFRA, A::DescriptionESP, A::DescriptionITA,
                       A::BaseUnitOfMeasure, A::TypeOfArticle, A::BaseArticle, A::Manufacturer,
                       A::DesignationManufacturer, A::Picture, A::Material},
                      "");
  article::WriteBoolean(item, A::IsActive, false);
  // A missing count would read as 0, so the single piece has to be written.
  article::WriteLongInt(item, A::NumberOfPiecesInArticle, 1);
  article::WriteDoubles(item, {A::Price, A::WeightPerPiece, A::LengthOfScrewMM, A::SizeOfThreadMM}, 0.0);
  article::WriteLongInt(item, A::TypeOfApplication, 0);
  return item;
}
