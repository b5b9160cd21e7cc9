/*
 * Converts the product lines of a suction protection between a set and its stored text; writing
 * replaces the whole text.
 */
#include "productstore/DBSogsicherung_.h"

namespace A = ArticleId;

void TSogsicherungen::SetAttachmentSystem(TUniversalObject* item, TAttachmentSystemSet systems) {
  article::WriteText(item, A::AttachmentSystem, article::AttachmentSystemText(systems));
}

TAttachmentSystemSet TSogsicherungen::GetAttachmentSystemSet(const TUniversalObject* item) {
  return article::ParseAttachmentSystemSet(GetAttachmentSystem(item));
}
