#pragma once
// Article lists grouped by base rail: one grouping object per base rail, its
// key the base rail's id, its child list the articles of that base rail. The
// Pendix completion keeps the rails, splices, telescope rails and caps of
// every base rail it plans with in such lists.

#include <cstdint>

#include "objectstore/UniList.h"

namespace statics {

class TArticlesByBaseRail : public TUniversalList {
 public:
  // Appends a grouping object (next free id, key = base rail id, the
  // grouping's name) and moves the articles into its child list; `articles`
  // is left empty.
  TUniversalObject* LoadForBaseRail(TUniversalList& articles, int32_t baseRailId);
  // The child list of the first grouping of the base rail (top level only);
  // nil when there is none.
  TUniversalList* GetForBaseRail(int32_t baseRailId) const;

 protected:
  explicit TArticlesByBaseRail(const char* groupName) : groupName_(groupName) {}

 private:
  const char* groupName_;
};

class TRailsByBaseRail final : public TArticlesByBaseRail {
 public:
  TRailsByBaseRail() : TArticlesByBaseRail("RailsForBaseRail") {}
};
class TRailSplicesByBaseRail final : public TArticlesByBaseRail {
 public:
  TRailSplicesByBaseRail() : TArticlesByBaseRail("RailSplicesForBaseRail") {}
};
class TTelescopeRailsByBaseRail final : public TArticlesByBaseRail {
 public:
  TTelescopeRailsByBaseRail() : TArticlesByBaseRail("RailsForBaseRail") {}
};
class TRailCapsByBaseRail final : public TArticlesByBaseRail {
 public:
  TRailCapsByBaseRail() : TArticlesByBaseRail("CapsForBaseRail") {}
};

}  // namespace statics
