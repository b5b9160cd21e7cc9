/*
 * Moves a list of articles under a new grouping object keyed by a base rail id, and finds that
 * child list again by the same key.
 */
#include "statics/construction/pendix/ArticlesByBaseRail.h"

namespace statics {

TUniversalObject* TArticlesByBaseRail::LoadForBaseRail(TUniversalList& articles, int32_t baseRailId) {
  TUniversalObject* group = Add(nullptr, baseRailId, groupName_);
  TUniversalList* children = group->ProvideChildren();
  while (articles.Count() > 0) {
    std::unique_ptr<TUniversalObject> article;
    // Taking the front entry each round ends the loop once the list is drained.
    articles.Delete(0, false, &article);
    children->InsertItem(std::move(article));
  }
  return group;
}

TUniversalList* TArticlesByBaseRail::GetForBaseRail(int32_t baseRailId) const {
  const TUniversalObject* group = FindByKey(baseRailId, true);
  return group ? group->Children() : nullptr;
}

}  // namespace statics
