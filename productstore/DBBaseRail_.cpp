/*
 * Creates base rail profiles and converts their product lines between the set form and the stored
 * comma text, so that {0, 2} is written as "0,2" and read back as {0, 2}.
 */
#include "productstore/DBBaseRail_.h"

namespace A = ArticleId;

TUniversalObject* TBaseRails::NewItem(TUniversalList& list) {
  TUniversalObject* item = article::NewItem(list, ItemKey, ItemName);
  article::WriteDoubles(item, {A::StaticIz, A::StaticIy, A::StaticWz, A::StaticWy}, 0.0);
  return item;
}

void TBaseRails::SetAttachmentSystem(TUniversalObject* item, TAttachmentSystemSet systems) {
  article::WriteText(item, A::AttachmentSystem, article::AttachmentSystemText(systems));
}

TAttachmentSystemSet TBaseRails::GetAttachmentSystemSet(const TUniversalObject* item) {
  return article::ParseAttachmentSystemSet(GetAttachmentSystem(item));
}
