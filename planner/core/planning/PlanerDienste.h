#pragma once
// What the planning chain uses of the planner shell: the message sink through
// which it informs the user and the text dictionary of the current language.

#include <cstdint>

#include "languages/LangList.h"
#include "planner/core/common/MessageSink.h"

namespace planner::planning {

struct TPlanerDienste {
  MessageSink& Meldungen;
  const languages::TLangList& Texte;

  // A message whose instruction and text are dictionary ids, with the OK button.
  void Melde(platform::DialogType art, int32_t anweisung, int32_t text) const {
    ShowMessageDialogEx(Meldungen, Texte.GetText(anweisung), Texte.GetText(text), art, platform::ButtonOK);
  }
};

}  // namespace planner::planning
