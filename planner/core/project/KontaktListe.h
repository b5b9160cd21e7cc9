#pragma once
// TKontaktList: the user's contact list, the customers. File: "Kontakte.db"
// in the Trelmar folder of the application data.

#include "planner/core/project/AddressBook.h"

namespace planner {

class TKontaktList : public TAddressBook {
 public:
  static constexpr const char* ItemName = "Kontakt";
  static constexpr const char* NewEntryName = "neuer Kontakt";
  static constexpr const char* FileName = "Kontakte.db";

  TKontaktList();
  // A list kept in another file (tests, tools).
  explicit TKontaktList(std::string path);
};

}  // namespace planner
