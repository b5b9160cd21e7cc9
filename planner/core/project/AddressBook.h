#pragma once
// What the creator list and the contact list share: an object-store list of
// address entries (key 22000) with name, address, phone, fax and e-mail as
// short text properties, kept in one file of the user's application-data
// folder. The accessors take the entry; a nil entry reads as empty and
// ignores writes.

#include <cstdint>
#include <string>

#include "objectstore/UniList.h"
#include "planner/core/common/UserListFile.h"
#include "planner/core/project/ErstellerListe_Const.h"

namespace planner {

class TAddressBook : public TUniversalList {
 public:
  // `itemName` names every entry ("Ersteller", "Kontakt"); `newName` is the
  // name a new entry gets; `path` is the list's file.
  TAddressBook(std::string itemName, std::string newName, std::string path);

  const std::string& FilePath() const { return path_; }

  // Appends an entry with the next free id and the placeholder texts (the
  // same German words in every language); owned by the list.
  TUniversalObject* NewItem();
  // The entry at the index; nil outside the list (no message).
  TUniversalObject* GetItem(int32_t index) const;

  // Reads the file when it exists; otherwise writes the list as it is, which
  // creates the folder and an empty file on first use. A damaged file is set
  // aside and reported, and the list starts empty (UserListFile.h).
  UserListLoad Load();
  // Writes the list to its file atomically; false when that failed (reported).
  bool Save();

  static std::string GetName(const TUniversalObject* entry) { return Text(entry, kAdressName); }
  static std::string GetAdresse(const TUniversalObject* entry) { return Text(entry, kAdressAdresse); }
  static std::string GetTelefon(const TUniversalObject* entry) { return Text(entry, kAdressTelefon); }
  static std::string GetFax(const TUniversalObject* entry) { return Text(entry, kAdressFax); }
  static std::string GetEmail(const TUniversalObject* entry) { return Text(entry, kAdressEmail); }
  static void SetName(TUniversalObject* entry, const std::string& text) { SetText(entry, kAdressName, text); }
  static void SetAdresse(TUniversalObject* entry, const std::string& text) { SetText(entry, kAdressAdresse, text); }
  static void SetTelefon(TUniversalObject* entry, const std::string& text) { SetText(entry, kAdressTelefon, text); }
  static void SetFax(TUniversalObject* entry, const std::string& text) { SetText(entry, kAdressFax, text); }
  static void SetEmail(TUniversalObject* entry, const std::string& text) { SetText(entry, kAdressEmail, text); }

 private:
  static std::string Text(const TUniversalObject* entry, int32_t id);
  static void SetText(TUniversalObject* entry, int32_t id, const std::string& text);

  std::string itemName_;
  std::string newName_;
  std::string path_;
};

}  // namespace planner
