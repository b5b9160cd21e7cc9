#pragma once
// The two modal address-book editors without widgets: the creator editor
// (with the default mark) and the contact editor (with the vCard import).
// Each works directly on the list it is given, so the page that opened it
// sees every edit at once; only OK writes the list to its file.
//
// The presenter holds what the controls show; the form copies it into them
// whenever OnDisplay fires and forwards the user's actions.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "planner/core/project/AddressBook.h"
#include "planner/core/project/Captions.h"
#include "planner/core/project/VCard.h"

namespace planner {

class TErstellerList;
class TKontaktList;

enum class AddressField : uint8_t { Adresse, Telefon, Fax, Email };

struct AddressFieldInfo {
  AddressField field;
  const char* control;  // objectName of the edit or memo
  const char* label;    // objectName of its label
};

inline constexpr std::array<AddressFieldInfo, 4> kAddressFields{{
    {AddressField::Adresse, "editAufstellerAdresse", "labelAdresse"},
    {AddressField::Telefon, "editAufstellerTelefon", "labelTelefon"},
    {AddressField::Fax, "editAufstellerFax", "labelFax"},
    {AddressField::Email, "editAufstellerEmail", "labelEmail"},
}};

class AddressEditorPresenter {
 public:
  // The creator editor: starts on the default creator and edits the mark.
  explicit AddressEditorPresenter(TErstellerList& creators);
  // The contact editor: starts on the first contact and imports vCards.
  explicit AddressEditorPresenter(TKontaktList& contacts);

  bool IsCreatorEditor() const { return creators_ != nullptr; }
  // The form's objectName and its captions.
  const char* FormName() const { return IsCreatorEditor() ? "TErstellerListForm" : "TKontaktListForm"; }
  std::vector<Caption> Captions() const;

  // Fills the names and shows the starting entry (none for an empty list).
  void Initialize();

  const std::vector<std::string>& Names() const { return names_; }
  int Current() const { return current_; }
  const std::string& FieldText(AddressField field) const { return fields_[static_cast<size_t>(field)]; }
  bool DefaultChecked() const { return defaultChecked_; }

  // A name chosen in the name box: that entry becomes current and is shown.
  void SelectName(int index);
  // Leaving the name box: a changed text renames the current entry and its
  // item in the name list; the entry stays selected.
  void LeaveName(const std::string& text);
  // Leaving one of the four fields: a changed text is stored on the current entry.
  void LeaveField(AddressField field, const std::string& text);
  // The default box (creator editor): a changed state marks the current entry;
  // the others keep their marks.
  void SetDefault(bool on);
  // A new entry with the placeholder texts, appended and shown.
  void New();
  // Removes the current entry; then shows the default (creators) or first
  // (contacts) entry, or empty fields when the list is now empty.
  void Delete();
  // The contacts chosen in the import dialog become new entries, in their
  // order; nothing chosen adds nothing. Afterwards, whatever was chosen, the
  // first entry is shown. Returns the number added.
  int ImportContacts(const std::vector<VCardContact>& chosen);

  // The dialog closes: with OK the list is written to its file. False when
  // that failed (the store has said why): the dialog stays open, the edits
  // stay in the list.
  bool Close(bool ok);

  std::function<void()> OnDisplay;

 private:
  AddressEditorPresenter(TAddressBook& list, TErstellerList* creators);
  void FillNames();
  void Show(int index);
  int StartIndex() const;
  TUniversalObject* CurrentEntry() const { return list_.GetItem(current_); }
  void Display();

  TAddressBook& list_;
  TErstellerList* creators_;  // the same list when this is the creator editor
  std::vector<std::string> names_;
  int current_ = -1;
  std::array<std::string, 4> fields_;
  bool defaultChecked_ = false;
};

}  // namespace planner
