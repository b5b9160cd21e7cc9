/*
 * Loads both lists of the Quarn form before filtering them; a list that fails to load is left
 * empty, and the other still proceeds.
 */
#include "planner/core/project/ArtikelListenExtras.h"

#include "productstore/ArticleFilters.h"

namespace planner {

void LoadQuarnFormLists(TLumoraHooks& hooks, TQuarnBleche& sheets, int substructure, MessageSink& sink) {
  LoadFromDataFolderReported(hooks, sink);
  LoadFromDataFolderReported(sheets, sink);
  FilterBySubstructure(hooks, substructure);
  FilterBySubstructure(sheets, substructure);
}

}  // namespace planner
