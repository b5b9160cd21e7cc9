/*
 * Creates Quarn sheets with starting values and converts their product lines between a set and the
 * text stored in the AttachmentSystem field.
 */
#include "productstore/DBQuarnBlech_.h"

namespace A = ArticleId;

TUniversalObject* TQuarnBleche::NewItem(TUniversalList& list) {
  TUniversalObject* item = article::NewItem(list, ItemKey, ItemName);
  // Written apart from the empty texts below, which therefore leave out ItemNo.
  article::WriteText(item, A::ItemNo, "new Blech");
  article::WriteTexts(item,
                      {A::DescriptionDEU, A::DescriptionENG, A::DescriptionFRA, A::DescriptionESP, A::DescriptionITA,
                       A::BaseUnitOfMeasure, A::TypeOfArticle, A::BaseArticle, A::Manufacturer,
                       A::DesignationManufacturer, A::Picture},
                      "");
  article::WriteBoolean(item, A::IsActive, false);
  article::WriteLongInt(item, A::NumberOfPiecesInArticle, 1);
  // Weight, screw count and substructure flags get no starting value here.
  article::WriteDoubles(item, {A::Price, A::LengthMM, A::WidthMM, A::HeightMM}, 0.0);
  article::WriteLongInt(item, A::BlechTyp, btNone);
  return item;
}

void TQuarnBleche::SetAttachmentSystem(TUniversalObject* item, TAttachmentSystemSet systems) {
  article::WriteText(item, A::AttachmentSystem, article::AttachmentSystemText(systems));
}

// Reads back the text that SetAttachmentSystem writes; both must keep to the same format.
TAttachmentSystemSet TQuarnBleche::GetAttachmentSystemSet(const TUniversalObject* item) {
  return article::ParseAttachmentSystemSet(GetAttachmentSystem(item));
}
