/*
 * Creator address book: supplies its names and default path to TAddressBook and adds a default
 * mark per entry.
 */
#include "planner/core/project/ErstellerListe.h"

#include <utility>

namespace planner {

TErstellerList::TErstellerList() : TErstellerList(UserListPath(FileName)) {}

TErstellerList::TErstellerList(std::string path) : TAddressBook(ItemName, NewEntryName, std::move(path)) {}

// If several entries are marked, the one with the lowest index wins.
TUniversalObject* TErstellerList::FindDefault() const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (GetIsDefault(At(i))) return At(i);
  }
  return GetItem(0);
}

bool TErstellerList::GetIsDefault(const TUniversalObject* entry) {
  bool on = false;
  if (entry) entry->GetShortBoolean(kErstellerIsDefault, on);
  return on;
}

// Changes this entry only; marks on other entries stay.
void TErstellerList::SetIsDefault(TUniversalObject* entry, bool on) {
  if (entry) entry->SetShortBoolean(on, kErstellerIsDefault);
}

}  // namespace planner
