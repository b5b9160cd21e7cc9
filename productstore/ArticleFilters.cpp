/*
 * Narrows article lists by substructure, finds an article by number and reads single article
 * fields for callers. The three filter overloads share one removal loop and differ only in the
 * test that picks which items are checked at all. The lists are changed in place, so pointers to
 * removed items must not be used afterwards.
 */
#include "productstore/ArticleFilters.h"

#include "productstore/DBLumoraHook_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBRoofHook_.h"

namespace {

// The substructure flags are common to hooks, adapters and sheets.
bool SuitsSubstructure(const TUniversalObject* item, int substructure) {
  // A missing flag reads as false, so an article without the field counts as unsuited and is
  // removed.
  switch (substructure) {
    case kSubstructureConcrete:
      return article::ReadBoolean(item, ArticleId::ForBetonUnterkonstruktion);
    case kSubstructureTimber:
      return article::ReadBoolean(item, ArticleId::ForHolzUnterkonstruktion);
    case kSubstructureHollowBlocks:
      return article::ReadBoolean(item, ArticleId::ForPignatteUnterkonstruktion);
    default:
      return true;
  }
}

template <class Tested>
void RemoveUnsuited(TUniversalList& list, int substructure, Tested tested) {
  // Deleting at i shifts only the items behind it, which are already tested, so walking backwards
  // skips none.
  for (int32_t i = list.Count() - 1; i >= 0; --i) {
    const TUniversalObject* item = list.At(i);
    if (tested(item) && !SuitsSubstructure(item, substructure)) list.Delete(i, true);
  }
}

}  // namespace

void FilterBySubstructure(TRoofHooks& list, int substructure) {
  RemoveUnsuited(list, substructure, [](const TUniversalObject*) { return true; });
}

void FilterBySubstructure(TLumoraHooks& list, int substructure) {
  RemoveUnsuited(list, substructure, [](const TUniversalObject*) { return true; });
}

void FilterBySubstructure(TQuarnBleche& list, int substructure) {
  RemoveUnsuited(list, substructure,
                 [](const TUniversalObject* item) { return TQuarnBleche::GetBlechTyp(item) == btFeld; });
}

TUniversalObject* FindByItemNo(const TUniversalList* list, const std::string& itemNo) {
  if (list == nullptr) return nullptr;
  for (int32_t i = 0; i < list->Count(); ++i) {
    TUniversalObject* item = list->At(i);
    // A missing ItemNo reads as empty, so an empty search text finds the first article without a
    // number.
    if (article::ReadText(item, ArticleId::ItemNo) == itemNo) return item;
  }
  return nullptr;
}

void GetDescriptionByLanguage(const TUniversalObject* item, int language, std::string& text) {
  if (language < 0 || language > 4) return;
  // Relies on the five description ids being consecutive in language order: language 2 reads
  // DescriptionDEU + 2, the French text.
  text = article::ReadText(item, ArticleId::DescriptionDEU + language);
}

TAttachmentSystemSet GetAttachmentSystemSet(const TUniversalObject* item) {
  return article::ParseAttachmentSystemSet(article::ReadText(item, ArticleId::AttachmentSystem));
}
