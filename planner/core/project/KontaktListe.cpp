/*
 * Sets up the contact address book with its item names and default file path.
 */
#include "planner/core/project/KontaktListe.h"

#include <utility>

namespace planner {

TKontaktList::TKontaktList() : TKontaktList(UserListPath(FileName)) {}

TKontaktList::TKontaktList(std::string path) : TAddressBook(ItemName, NewEntryName, std::move(path)) {}

}  // namespace planner
