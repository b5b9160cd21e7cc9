/*
 * Drives the creator and contact editors over one address list, keeping a copy of what the
 * controls show. Edits go straight into the list and then into that copy. Whatever changes the
 * selection or the number of entries ends in `Show`, which settles the current index, reloads the
 * fields and notifies the form. After entries are added or removed, the names must be refilled
 * before `Show`, since the form reads them when notified. Only closing with OK saves the list.
 */
#include "planner/core/project/AddressEditorPresenter.h"

#include "planner/core/project/ErstellerListe.h"
#include "planner/core/project/KontaktListe.h"

namespace planner {

namespace {

std::string Get(const TUniversalObject* entry, AddressField field) {
  switch (field) {
    case AddressField::Adresse: return TAddressBook::GetAdresse(entry);
    case AddressField::Telefon: return TAddressBook::GetTelefon(entry);
    case AddressField::Fax: return TAddressBook::GetFax(entry);
    case AddressField::Email: return TAddressBook::GetEmail(entry);
  }
  // Reached only for a value outside the enum. A new field needs a case here and in `Set`, a row
  // in `kAddressFields` and a larger `fields_` array.
  return {};
}

void Set(TUniversalObject* entry, AddressField field, const std::string& text) {
  switch (field) {
    case AddressField::Adresse: TAddressBook::SetAdresse(entry, text); break;
    case AddressField::Telefon: TAddressBook::SetTelefon(entry, text); break;
    case AddressField::Fax: TAddressBook::SetFax(entry, text); break;
    case AddressField::Email: TAddressBook::SetEmail(entry, text); break;
  }
}

}  // namespace

AddressEditorPresenter::AddressEditorPresenter(TErstellerList& creators) : AddressEditorPresenter(creators, &creators) {}

AddressEditorPresenter::AddressEditorPresenter(TKontaktList& contacts) : AddressEditorPresenter(contacts, nullptr) {}

// Both parameters refer to the same list; the typed pointer gives access to the default mark, and
// its being null is what makes this the contact editor.
AddressEditorPresenter::AddressEditorPresenter(TAddressBook& list, TErstellerList* creators)
    : list_(list), creators_(creators) {}

std::vector<Caption> AddressEditorPresenter::Captions() const {
  std::vector<Caption> captions{
      {"btnOk", 1100006},
      {"btnCancel", 1100007},
      {"btnDelete", 108005, nullptr, CaptionRole::Hint},
      {"btnNew", 108018, nullptr, CaptionRole::Hint},
  };
  if (IsCreatorEditor()) {
    captions.insert(captions.end(), {{"TErstellerListForm", 112167},
                                     {"labelName", 112022},
                                     {"labelTelefon", 112024},
                                     {"labelAdresse", 112023},
                                     {"labelFax", 112025},
                                     {"labelEmail", 112026},
                                     {"cbDefault", 112169}});
  } else {
    captions.insert(captions.end(), {{"TKontaktListForm", 112168},
                                     {"labelName", 112016},
                                     {"labelTelefon", 112018},
                                     {"labelAdresse", 112017},
                                     {"labelFax", 112019},
                                     {"labelEmail", 112020},
                                     {"btnVCardImport", 0, "vCard-Import", CaptionRole::Hint}});
  }
  return captions;
}

void AddressEditorPresenter::Initialize() {
  FillNames();
  Show(StartIndex());
}

int AddressEditorPresenter::StartIndex() const {
  if (list_.Count() == 0) return -1;
  // The result needs no check here: `Show` turns an index outside the list into "nothing
  // selected".
  return creators_ ? creators_->IndexOf(creators_->FindDefault()) : 0;
}

void AddressEditorPresenter::SelectName(int index) {
  if (index < 0 || index >= list_.Count()) return;
  Show(index);
}

void AddressEditorPresenter::LeaveName(const std::string& text) {
  TUniversalObject* entry = CurrentEntry();
  // Unchanged text returns early, so merely leaving the box does not trigger a redraw.
  if (!entry || text == TAddressBook::GetName(entry)) return;
  TAddressBook::SetName(entry, text);
  // `names_` runs parallel to the list, so the current index is valid for both.
  names_[static_cast<size_t>(current_)] = text;
  Display();
}

void AddressEditorPresenter::LeaveField(AddressField field, const std::string& text) {
  TUniversalObject* entry = CurrentEntry();
  if (!entry || text == Get(entry, field)) return;
  Set(entry, field, text);
  // Updates the copy without notifying the form, unlike a rename, which also changes an item in
  // the name list.
  fields_[static_cast<size_t>(field)] = text;
}

void AddressEditorPresenter::SetDefault(bool on) {
  TUniversalObject* entry = CurrentEntry();
  if (!creators_ || !entry || on == TErstellerList::GetIsDefault(entry)) return;
  TErstellerList::SetIsDefault(entry, on);
  defaultChecked_ = on;
}

void AddressEditorPresenter::New() {
  if (!list_.NewItem()) return;
  FillNames();
  // `NewItem` appends, so the new entry is the last one.
  Show(list_.Count() - 1);
}

void AddressEditorPresenter::Delete() {
  if (!CurrentEntry()) return;
  // After this `current_` may point to the next entry or past the end, and it is not reliable
  // until `Show` sets it again.
  list_.Delete(current_, /*freeIt=*/true);
  FillNames();
  Show(StartIndex());
}

int AddressEditorPresenter::ImportContacts(const std::vector<VCardContact>& chosen) {
  int added = 0;
  for (const VCardContact& contact : chosen) {
    TUniversalObject* entry = list_.NewItem();
    // Entries added before the failure stay in the list and are counted in the result.
    if (!entry) break;
    TAddressBook::SetName(entry, contact.name);
    TAddressBook::SetAdresse(entry, contact.address);
    TAddressBook::SetTelefon(entry, contact.phone);
    TAddressBook::SetFax(entry, contact.fax);
    TAddressBook::SetEmail(entry, contact.email);
    ++added;
  }
  FillNames();
  Show(list_.Count() > 0 ? 0 : -1);
  return added;
}

// Cancel skips the save and always lets the dialog close, but it does not undo edits already made
// in the list.
bool AddressEditorPresenter::Close(bool ok) { return !ok || list_.Save(); }

void AddressEditorPresenter::FillNames() {
  names_.clear();
  for (int32_t i = 0; i < list_.Count(); ++i) names_.push_back(TAddressBook::GetName(list_.At(i)));
}

void AddressEditorPresenter::Show(int index) {
  // Keeps `current_` either valid or -1: with three entries, index 3 becomes -1, `CurrentEntry`
  // then yields null and the editing methods do nothing.
  current_ = index >= 0 && index < list_.Count() ? index : -1;
  const TUniversalObject* entry = CurrentEntry();
  // A null entry reads as empty texts, so this loop also clears the fields when nothing is
  // selected.
  for (const AddressFieldInfo& info : kAddressFields) fields_[static_cast<size_t>(info.field)] = Get(entry, info.field);
  defaultChecked_ = creators_ && TErstellerList::GetIsDefault(entry);
  Display();
}

void AddressEditorPresenter::Display() {
  if (OnDisplay) OnDisplay();
}

}  // namespace planner
