/*
 * Keeps the planner's one text list, built on first use.
 */
#include "planner/core/common/Dictionary.h"

namespace planner {

languages::TLangList& LangList() {
  static languages::TLangList list;
  return list;
}

}  // namespace planner
