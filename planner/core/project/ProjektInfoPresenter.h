#pragma once
// The project info page without widgets: the project's name, planned start,
// address and notes, the customer and the installer with their addresses and
// the author. It edits the project info section in place and picks customer
// and installer from the user's contact and creator lists, which it owns.
//
// The presenter holds what each control shows (Text); the form copies that
// into its controls whenever OnDisplay fires and forwards the user's actions.
// OnChange tells the main window that the page stored or showed its values.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "planner/core/project/Captions.h"
#include "planner/core/project/ErstellerListe.h"
#include "planner/core/project/KontaktListe.h"
#include "planner/core/project/ProjektInfoFields.h"

class TUniversalObject;

namespace planner {

class ProjektInfoPresenter {
 public:
  using LoginNameSource = std::function<std::string()>;

  // The user's lists in their files; the login name of the platform.
  ProjektInfoPresenter();
  // Lists and login name from elsewhere (tests).
  ProjektInfoPresenter(std::unique_ptr<TErstellerList> creators, std::unique_ptr<TKontaktList> contacts,
                       LoginNameSource loginName);

  // Keeps the section (owned by the project), loads both lists, fills the
  // author with the login name when empty, shows the values, and, when no
  // installer is stored, takes the default creator as the installer or shows
  // the login name in the installer box without storing it.
  void Initialize(TUniversalObject* info);

  // The captions of the page's labels and group boxes.
  static std::vector<Caption> Captions();

  // Copies the stored values into the controls, then OnChange.
  void ShowValues();

  // The user left a field (edit, memo, or either name box): a text that
  // differs from the stored one is stored and the values shown again; the
  // same text stores nothing and raises no change. True when stored.
  bool LeaveField(ProjektInfoField field, const std::string& text);

  // An entry was chosen in the installer box (creator list) or the customer
  // box (contact list): unless its name is the one stored, its name,
  // address, phone, fax and e-mail become the project's.
  void SelectInstaller(int index);
  void SelectCustomer(int index);

  // The creator or contact editor closed (whatever its result): its edits are
  // in the page's lists already; the names and values are shown anew.
  void CreatorsEdited();
  void ContactsEdited();

  const std::string& Text(ProjektInfoField field) const { return texts_[static_cast<size_t>(field)]; }
  const std::vector<std::string>& InstallerNames() const { return installerNames_; }
  const std::vector<std::string>& CustomerNames() const { return customerNames_; }
  TErstellerList& Creators() { return *creators_; }
  TKontaktList& Contacts() { return *contacts_; }
  TUniversalObject* Info() const { return info_; }

  // Set by the main window: the page changed its section or showed it anew.
  std::function<void()> OnChange;
  // Set by the form: the controls must show Text() and the name lists again.
  std::function<void()> OnDisplay;

 private:
  std::string Stored(ProjektInfoField field) const;
  void Store(ProjektInfoField field, const std::string& text);
  void FillNames();
  void TakeEntry(const TUniversalObject* entry, ProjektInfoField first);
  void Display();

  std::unique_ptr<TErstellerList> creators_;
  std::unique_ptr<TKontaktList> contacts_;
  LoginNameSource loginName_;
  TUniversalObject* info_ = nullptr;
  std::array<std::string, kProjektInfoFieldCount> texts_;
  std::vector<std::string> installerNames_;
  std::vector<std::string> customerNames_;
};

}  // namespace planner
