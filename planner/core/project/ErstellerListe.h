#pragma once
// TErstellerList: the user's creator list, the installers who make plans and
// mount the systems, one of them marked as the default. File: "Ersteller.db"
// in the Trelmar folder of the application data.

#include "planner/core/project/AddressBook.h"

namespace planner {

class TErstellerList : public TAddressBook {
 public:
  static constexpr const char* ItemName = "Ersteller";
  static constexpr const char* NewEntryName = "neuer Aufsteller";
  static constexpr const char* FileName = "Ersteller.db";

  TErstellerList();
  // A list kept in another file (tests, tools).
  explicit TErstellerList(std::string path);

  // The first entry marked as default; the first entry when none is marked;
  // nil for an empty list.
  TUniversalObject* FindDefault() const;

  static bool GetIsDefault(const TUniversalObject* entry);
  static void SetIsDefault(TUniversalObject* entry, bool on);
};

}  // namespace planner
