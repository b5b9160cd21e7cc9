#pragma once
// The planner's own steps on the article lists of the Quarn and Vorn
// parameter forms: loading the Lumora hooks ("clmhook.cdb") and the Quarn
// sheets ("cquarnblech.cdb") from the shared data folder in local mode, with
// a missing or unreadable file reported to the user, and the Quarn form's
// order of loading and filtering by the house's substructure.
//
// The descriptions by language, the product-line sets and the substructure
// filters themselves are the article lists' own (productstore/ArticleFilters.h).

#include "planner/core/common/MessageSink.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/ProductDataFolder.h"

namespace planner {

// Loads the list from its file of the shared data folder. A missing or
// unreadable file (or an unresolvable folder) is shown as an error naming the
// file and leaves the list empty; returns whether the list was loaded.
template <class TList>
bool LoadFromDataFolderReported(TList& list, MessageSink& sink) {
  try {
    LoadFromDataFolder(list);
    return true;
  } catch (const EProductDataError& e) {
    list.Clear();
    sink.ShowMessage({platform::DialogType::Error, kButtonsOK, "", e.what()});
    return false;
  }
}

// The Quarn form in local mode: both lists from the data folder, then each
// filtered by the substructure kind (house field 1027).
void LoadQuarnFormLists(TLumoraHooks& hooks, TQuarnBleche& sheets, int substructure, MessageSink& sink);

}  // namespace planner
