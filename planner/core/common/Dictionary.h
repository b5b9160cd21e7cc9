#pragma once
// The planner's text dictionary: one TLangList for the process, holding the
// texts of the current language. The main window fills it at start-up and at
// every language switch and empties it when it closes; every page, dialog and
// report reads it. User-interface thread only.

#include <cstdint>
#include <string>

#include "languages/LangList.h"

namespace planner {

languages::TLangList& LangList();
// The text of the id in the current language; empty when missing.
inline std::string GetText(int32_t id) { return LangList().GetText(id); }

}  // namespace planner
