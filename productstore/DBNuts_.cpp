/*
 * Creates nuts whose basic fields are written at once, so they exist with neutral values; the row
 * key is not set here.
 */
#include "productstore/DBNuts_.h"

namespace A = ArticleId;

TUniversalObject* TNuts::NewItem(TUniversalList& list) {
  TUniversalObject* item = article::NewItem(list, ItemKey, ItemName);
  article::WriteTexts(item,
                      {A::ItemNo, A::DescriptionDEU, A::DescriptionENG, A::DescriptionFRA, A::DescriptionESP,
                       A::DescriptionITA, A::BaseUnitOfMeasure, A::TypeOfArticle, A::BaseArticle, A::Manufacturer,
                       A::DesignationManufacturer, A::Picture, A::Material},
                      "");
  article::WriteBoolean(item, A::IsActive, false);
  // Starts at 0, whereas new Quarn sheets and roof hooks start at 1.
  article::WriteLongInt(item, A::NumberOfPiecesInArticle, 0);
  article::WriteDoubles(item, {A::Price, A::WeightPerPiece, A::SizeOfThreadMM}, 0.0);
  return item;
}
