/*
 * Creates, looks up and persists address entries, whose texts are read and written through two
 * helpers that tolerate a null entry. Loading and saving use the shared user-list functions with
 * this list's own path.
 */
#include "planner/core/project/AddressBook.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace planner {

TAddressBook::TAddressBook(std::string itemName, std::string newName, std::string path)
    : itemName_(std::move(itemName)), newName_(std::move(newName)), path_(std::move(path)) {}

TUniversalObject* TAddressBook::NewItem() {
  TUniversalObject* entry = Add(nullptr, kAdressEintragKey, itemName_);
  if (!entry) return nullptr;
  SetName(entry, newName_);
  SetAdresse(entry, "Adresse");
  SetTelefon(entry, "Telefon");
  SetFax(entry, "Fax");
  SetEmail(entry, "Email");
  return entry;
}

TUniversalObject* TAddressBook::GetItem(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return At(index);
}

UserListLoad TAddressBook::Load() {
  const UserListLoad result = LoadUserList(*this, path_);
  // A damaged file that could not be set aside stays as it is.
  std::error_code ec;
  // Checked after loading, because a damaged file may have been moved away by then. A free path
  // means first use or a file set aside, and the current list is written there; an existing file
  // is not overwritten.
  if (result != UserListLoad::Loaded && !std::filesystem::exists(path_, ec)) Save();
  return result;
}

bool TAddressBook::Save() { return SaveUserList(*this, path_); }

std::string TAddressBook::Text(const TUniversalObject* entry, int32_t id) {
  std::string text;
  if (entry) entry->GetShortText(id, text);
  return text;
}

void TAddressBook::SetText(TUniversalObject* entry, int32_t id, const std::string& text) {
  if (entry) entry->SetShortText(text, id);
}

}  // namespace planner
