/*
 * Builds a new adapter from the shared roof hook defaults, then writes the starting values of the
 * adapter's own fields.
 */
#include "productstore/DBLumoraHook_.h"

#include "productstore/DBRoofHook_.h"

namespace A = ArticleId;

TUniversalObject* TLumoraHooks::NewItem(TUniversalList& list) {
  TUniversalObject* item = article::NewItem(list, ItemKey, ItemName);
  article::WriteRoofHookDefaults(item);
  article::WriteBooleans(item, {A::Endadapter, A::Quermontage, A::Hochkantmontage}, false);
  article::WriteLongInt(item, A::Typ, 0);
  return item;
}
