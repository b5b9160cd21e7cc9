#pragma once
// The module choice dialog without widgets: picks the PV module of a module
// field by manufacturer and type from the dialog's own catalogue list, with
// the favourite (the last module chosen with OK) kept in the registry value
// "ModulFavorit" of "Software\Trelmar Calc". For the Vorn line only makers
// with at least one frameless module are offered.
//
// `Modul` points into the dialog's catalogue list after every fill; it must
// not be used after the presenter is gone.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/project/Captions.h"
#include "planner/core/project/ModulKatalog.h"
#include "planner/core/project/ModulTablePresenter.h"
#include "platform/Registry.h"
#include "platform/com/Guid.h"
#include "productstore/DBModulList.h"

namespace planner {

inline constexpr const char* kModulFavoritValue = "ModulFavorit";

// What the module table answered: how it closed and the GUID of its first
// ticked module.
struct ModulTableOutcome {
  ModulTableResult result = ModulTableResult::Cancel;
  std::optional<platform::com::Guid> checked;
};

// The size editors of the dialog and the radio button each belongs to.
enum class ModulSizeEditor : uint8_t { Laenge, Breite, Rand, Spalten, Zeilen };
enum class ModulSizeChoice : uint8_t { Custom, ColsRows, FullSize };

class ModulAuswahlPresenter {
 public:
  // productLine: 0 Pendix, 1 Quarn, 2 Vorn. `current` (may be nil) becomes
  // Modul until the fill finds its record in the catalogue.
  ModulAuswahlPresenter(bool local, uint8_t productLine, TUniversalObject* current, platform::Registry registry,
                        ModulKatalogEnv env = {});
  ~ModulAuswahlPresenter();
  ModulAuswahlPresenter(const ModulAuswahlPresenter&) = delete;
  ModulAuswahlPresenter& operator=(const ModulAuswahlPresenter&) = delete;

  // The form's create handler: loads the catalogue and fills both lists.
  void FormCreate();

  const char* FormName() const { return "TModulAuswahlForm"; }
  std::vector<Caption> Captions() const;
  // " " + text: the unit suffixes of the column and row editors.
  std::string SpaltenSuffix() const;
  std::string ZeilenSuffix() const;

  // The rails group (Pendix only): visible, and its two boxes start ticked.
  bool SchienenVisible() const { return productLine_ == 0; }
  bool VornFilter() const { return productLine_ == 2; }

  const std::vector<std::string>& Hersteller() const { return hersteller_; }
  const std::vector<std::string>& Typen() const { return typen_; }
  int HerstellerIndex() const { return herstellerIndex_; }
  int TypIndex() const { return typIndex_; }
  bool KlemmungKurzeSeiteEnabled() const { return klemmungEnabled_; }
  TUniversalObject* Modul() const { return modul_; }
  TModulListe& List() { return list_; }

  // Fills the manufacturer list (FillCB) and selects the preselected maker.
  void FillCB();
  // The maker chosen by index (cbHerstellerSelect): fills the types.
  void SelectHersteller(int index);
  // The user picks a maker: as SelectHersteller, and the type it shows first
  // becomes the chosen module.
  void ChooseHersteller(int index);
  // The type chosen by index (cbTypSelect).
  void SelectTyp(int index);

  // The "..." button: runs the module table (the caller shows it modally)
  // and takes its first ticked module when it closed with Close.
  void OpenModuleTable(const std::function<ModulTableOutcome(bool local)>& runTable);

  // Unticking the minimum-distance box while the form is visible warns.
  void MindestAbstandChanged(bool checked, bool formVisible);

  // Size editors: which radio button a click, a key or Enter selects, and
  // where Enter moves the focus ("editBreite", "editZeilenanzahl" or "btnOK").
  static ModulSizeChoice ChoiceOf(ModulSizeEditor editor);
  static const char* EnterTarget(ModulSizeEditor editor);
  // The control that gets the focus when the form shows.
  const char* InitialFocus() const;

  // The dialog closes: with OK and a module the favourite is written.
  void Close(bool ok);

 private:
  std::optional<platform::com::Guid> Favorit() const;
  static std::optional<platform::com::Guid> GuidOf(const TUniversalObject* module);
  void UpdateKlemmung();

  bool local_;
  uint8_t productLine_;
  platform::Registry registry_;
  ModulKatalogEnv env_;
  TModulListe list_;
  bool loadComplete_ = false;
  TUniversalObject* modul_ = nullptr;
  std::optional<platform::com::Guid> modulGuid_;
  std::vector<std::string> hersteller_;
  std::vector<std::string> typen_;
  int herstellerIndex_ = -1;
  int typIndex_ = -1;
  bool klemmungEnabled_ = true;
};

}  // namespace planner
