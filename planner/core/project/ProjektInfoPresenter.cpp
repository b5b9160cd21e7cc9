/*
 * Moves texts between the project info section, the user's address lists and the texts the form
 * displays. A user action ends in Store, which writes the section, and then in ShowValues, which
 * reads everything back into texts_ and fires OnDisplay before OnChange. Initialize has to run
 * first, since without a section nothing is stored and every field reads as empty.
 */
#include "planner/core/project/ProjektInfoPresenter.h"

#include <utility>

#include "objectstore/UniObject.h"
#include "platform/LoginName.h"

namespace planner {

ProjektInfoPresenter::ProjektInfoPresenter()
    : ProjektInfoPresenter(std::make_unique<TErstellerList>(), std::make_unique<TKontaktList>(), platform::LoginName) {}

ProjektInfoPresenter::ProjektInfoPresenter(std::unique_ptr<TErstellerList> creators,
                                           std::unique_ptr<TKontaktList> contacts, LoginNameSource loginName)
    : creators_(std::move(creators)), contacts_(std::move(contacts)), loginName_(std::move(loginName)) {}

std::vector<Caption> ProjektInfoPresenter::Captions() {
  std::vector<Caption> captions{{"gbProjektdaten", 112010}, {"gbAuftraggeber", 112015}, {"gbAufsteller", 112021}};
  // The three group box captions stand apart because they belong to no field; the rest come from
  // the field table, so a new row there brings its caption along.
  for (const ProjektInfoFieldInfo& info : kProjektInfoFields) captions.push_back({info.label, info.textId});
  return captions;
}

void ProjektInfoPresenter::Initialize(TUniversalObject* info) {
  info_ = info;
  creators_->Load();
  contacts_->Load();
  FillNames();
  // Comes before ShowValues so that the filled-in author is already part of the first display of
  // the values.
  if (Stored(ProjektInfoField::Ersteller).empty()) {
    Store(ProjektInfoField::Ersteller, loginName_ ? loginName_() : std::string());
  }
  ShowValues();
  if (Text(ProjektInfoField::Aufsteller).empty()) {
    if (creators_->Count() > 0) {
      // The default entry takes the same way as a user's choice, so its address, phone, fax and
      // e-mail are stored along with the name.
      SelectInstaller(creators_->IndexOf(creators_->FindDefault()));
    } else {
      // Shown only: stored when the user leaves the box.
      texts_[static_cast<size_t>(ProjektInfoField::Aufsteller)] = loginName_ ? loginName_() : std::string();
      Display();
    }
  }
}

void ProjektInfoPresenter::ShowValues() {
  for (const ProjektInfoFieldInfo& info : kProjektInfoFields) {
    texts_[static_cast<size_t>(info.field)] = Stored(info.field);
  }
  Display();
  if (OnChange) OnChange();
}

bool ProjektInfoPresenter::LeaveField(ProjektInfoField field, const std::string& text) {
  // Compares with the section, not with the displayed text. A login name that Initialize merely
  // displayed as installer therefore differs from the stored empty text and is stored when the box
  // is left.
  if (!info_ || text == Stored(field)) return false;
  Store(field, text);
  ShowValues();
  return true;
}

void ProjektInfoPresenter::SelectInstaller(int index) {
  const TUniversalObject* entry = creators_->GetItem(index);
  // Choosing the name that is already stored does nothing, so an address edited by hand for this
  // project is not overwritten from the list.
  if (!entry || TAddressBook::GetName(entry) == Stored(ProjektInfoField::Aufsteller)) return;
  TakeEntry(entry, ProjektInfoField::Aufsteller);
}

void ProjektInfoPresenter::SelectCustomer(int index) {
  const TUniversalObject* entry = contacts_->GetItem(index);
  if (!entry || TAddressBook::GetName(entry) == Stored(ProjektInfoField::Auftraggeber)) return;
  TakeEntry(entry, ProjektInfoField::Auftraggeber);
}

// Only the name lists are rebuilt; the customer and installer data stored in the project keep
// their values even if their entry was edited.
void ProjektInfoPresenter::CreatorsEdited() {
  FillNames();
  ShowValues();
}

void ProjektInfoPresenter::ContactsEdited() {
  FillNames();
  ShowValues();
}

// The five fields of an entry go into the five consecutive fields from `first`
// (name, address, phone, fax, e-mail).
void ProjektInfoPresenter::TakeEntry(const TUniversalObject* entry, ProjektInfoField first) {
  if (!info_) return;
  const std::string values[] = {TAddressBook::GetName(entry), TAddressBook::GetAdresse(entry),
                                TAddressBook::GetTelefon(entry), TAddressBook::GetFax(entry),
                                TAddressBook::GetEmail(entry)};
  for (size_t i = 0; i < std::size(values); ++i) {
    // Counts up through the enum: from Auftraggeber (4), the fax at index 3 goes to field 7,
    // AuftraggeberFax. All five are overwritten, so an empty entry field clears the old value.
    Store(static_cast<ProjektInfoField>(static_cast<size_t>(first) + i), values[i]);
  }
  ShowValues();
}

std::string ProjektInfoPresenter::Stored(ProjektInfoField field) const {
  std::string text;
  if (info_) info_->GetShortText(FieldInfo(field).propertyId, text);
  return text;
}

void ProjektInfoPresenter::Store(ProjektInfoField field, const std::string& text) {
  if (info_) info_->SetShortText(text, FieldInfo(field).propertyId);
}

// Builds both name lists by position, so a row in a box has the same index as its entry and can be
// passed to SelectInstaller or SelectCustomer.
void ProjektInfoPresenter::FillNames() {
  installerNames_.clear();
  for (int32_t i = 0; i < creators_->Count(); ++i) installerNames_.push_back(TAddressBook::GetName(creators_->At(i)));
  customerNames_.clear();
  for (int32_t i = 0; i < contacts_->Count(); ++i) customerNames_.push_back(TAddressBook::GetName(contacts_->At(i)));
  Display();
}

void ProjektInfoPresenter::Display() {
  if (OnDisplay) OnDisplay();
}

}  // namespace planner
