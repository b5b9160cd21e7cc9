/*
 * Keeps the state behind the module choice dialog: a catalogue list, the maker and type texts on
 * show, their two indices, and the chosen record with its GUID. FillCB reloads the list and picks
 * a maker, SelectHersteller fills that maker's types, and SelectTyp turns a type into the chosen
 * record. The GUID carries the choice from one fill to the next, where the record is looked up
 * again. FormCreate must run before the lists have content. Close stores the chosen GUID, which a
 * later dialog without a module of its own reads back as favourite.
 */
#include "planner/core/project/ModulAuswahlPresenter.h"

#include <algorithm>

#include "planner/core/common/SettingsNames.h"

namespace planner {

namespace {

constexpr int32_t kTextMindestAbstandWarnung = 1000176;

// Exact, case-sensitive match; the first of equal texts wins, and -1 means absent.
int IndexOf(const std::vector<std::string>& texts, const std::string& text) {
  const auto it = std::find(texts.begin(), texts.end(), text);
  return it == texts.end() ? -1 : static_cast<int>(it - texts.begin());
}

}  // namespace

ModulAuswahlPresenter::ModulAuswahlPresenter(bool local, uint8_t productLine, TUniversalObject* current,
                                             platform::Registry registry, ModulKatalogEnv env)
    : local_(local), productLine_(productLine), registry_(std::move(registry)), env_(std::move(env)) {
  modul_ = current;
  // The GUID is taken at once, since FillCB needs it to swap the caller's record for the one in
  // the dialog's own list.
  modulGuid_ = GuidOf(current);
}

ModulAuswahlPresenter::~ModulAuswahlPresenter() {
  // Online the user's file then also holds the server's modules. Only a
  // catalogue that loaded to its end is written, so a failed connection never
  // empties the user's file.
  if (!local_ && loadComplete_) SaveUserFile(list_);
}

std::vector<Caption> ModulAuswahlPresenter::Captions() const {
  return {
      {"TModulAuswahlForm", 112065},
      {"gbTyp", 112003},
      {"labelHersteller", 112072},
      {"labelTyp", 112071},
      {"gbSize", 107006},
      {"rbCustom", 118025},
      {"rbColsRows", 112159},
      {"rbFullSize", 118026},
      {"btnOK", 1100006},
      {"btnCancel", 1100007},
      {"chkMindestAbstandBeachten", 1000175},
      {"chkKragarmeVerlaengern", 1000225},
      {"grpSchienen", 1000153},
      {"chkTeleskopstueckeVerwenden", 1000227},
      {"chkKlemmungKurzeSeite", 1000228},
  };
}

std::string ModulAuswahlPresenter::SpaltenSuffix() const { return " " + env_.Text(112160); }
std::string ModulAuswahlPresenter::ZeilenSuffix() const { return " " + env_.Text(112161); }

// Null or a text that does not parse yields no GUID. Such a module never matches the choice or the
// favourite, and Close does not store it.
std::optional<platform::com::Guid> ModulAuswahlPresenter::GuidOf(const TUniversalObject* module) {
  if (module == nullptr) return std::nullopt;
  return platform::com::TryParseGuid(article::ReadText(module, TModulListe::IdGUID));
}

std::optional<platform::com::Guid> ModulAuswahlPresenter::Favorit() const {
  try {
    const std::optional<std::string> text =
        registry_.ReadString(platform::RegistryHive::CurrentUser, kSettingsKey, kModulFavoritValue);
    if (!text) return std::nullopt;
    return platform::com::TryParseGuid(*text);
  } catch (const std::exception&) {
    // A failed registry read counts as no favourite, so the dialog can still be filled.
    return std::nullopt;
  }
}

void ModulAuswahlPresenter::FormCreate() { FillCB(); }

void ModulAuswahlPresenter::FillCB() {
  const std::optional<platform::com::Guid> favorit = Favorit();
  loadComplete_ = LoadModulKatalog(list_, local_, env_);

  hersteller_.clear();
  // Either the pointer or the GUID counts as a choice, because OpenModuleTable leaves only the
  // GUID. With a choice set, the favourite is ignored.
  const bool modulSet = modul_ != nullptr || modulGuid_.has_value();
  std::string preselected;
  bool found = false;
  for (int32_t i = 0; i < list_.Count(); ++i) {
    TUniversalObject* module = list_.At(i);
    const std::string maker = TModulListe::GetHersteller(module);
    // Under the Vorn filter a maker enters the list at its first frameless module, so one with
    // framed modules only is left out. Makers keep the order of the catalogue.
    if (IndexOf(hersteller_, maker) < 0 && (!VornFilter() || !TModulListe::GetIsFramed(module))) {
      hersteller_.push_back(maker);
    }
    // The first hit settles the preselection, but the loop runs on to collect the remaining
    // makers.
    if (found) continue;
    const std::optional<platform::com::Guid> guid = GuidOf(module);
    if (!modulSet) {
      if (favorit && guid == favorit) {
        preselected = maker;
        found = true;
        if (!TModulListe::GetShortSide(module)) klemmungEnabled_ = false;
      }
    } else if (modulGuid_ && guid == modulGuid_) {
      modul_ = module;
      preselected = maker;
      found = true;
    }
  }
  // With makers A, B, C and C preselected the index is 2. A maker dropped by the Vorn filter gives
  // -1, which is raised to 0, so the first maker shows.
  const int index = found ? std::max(0, IndexOf(hersteller_, preselected)) : 0;
  SelectHersteller(hersteller_.empty() ? -1 : index);
}

void ModulAuswahlPresenter::SelectHersteller(int index) {
  const std::optional<platform::com::Guid> favorit = Favorit();
  typen_.clear();
  herstellerIndex_ = index;
  // Reset before the range check: ChooseHersteller relies on -1 here to tell that the index was
  // rejected.
  typIndex_ = -1;
  if (index < 0 || index >= static_cast<int>(hersteller_.size())) {
    UpdateKlemmung();
    return;
  }
  const std::string& maker = hersteller_[static_cast<size_t>(index)];
  std::string preselected;
  for (int32_t i = 0; i < list_.Count(); ++i) {
    TUniversalObject* module = list_.At(i);
    if (TModulListe::GetHersteller(module) == maker) typen_.push_back(TModulListe::GetModell(module));
    const std::optional<platform::com::Guid> guid = GuidOf(module);
    // Worked out anew for each record, because the branches below set modul_. Once the first
    // record or the favourite is taken, later records cannot replace it.
    const bool modulSet = modul_ != nullptr || modulGuid_.has_value();
    if (!modulSet && !favorit) {
      modul_ = module;
      modulGuid_ = guid;
    } else if (!modulSet && guid == favorit) {
      modul_ = module;
      modulGuid_ = guid;
      preselected = TModulListe::GetModell(module);
    } else if (modulSet && modulGuid_ && guid == modulGuid_) {
      preselected = TModulListe::GetModell(module);
    }
  }
  // If the preselected model is not among these types, -1 is raised to 0: the first type shows
  // while modul_ stays as it was.
  typIndex_ = typen_.empty() ? -1 : std::max(0, IndexOf(typen_, preselected));
  UpdateKlemmung();
}

void ModulAuswahlPresenter::ChooseHersteller(int index) {
  SelectHersteller(index);
  // typIndex_ is 0 or more only when `index` was in range, so it must be tested before hersteller_
  // is indexed. A module already chosen from this maker is kept.
  if (typIndex_ >= 0 && (modul_ == nullptr || TModulListe::GetHersteller(modul_) != hersteller_[static_cast<size_t>(index)])) {
    SelectTyp(typIndex_);
  }
}

void ModulAuswahlPresenter::SelectTyp(int index) {
  if (herstellerIndex_ < 0 || index < 0 || index >= static_cast<int>(typen_.size())) return;
  typIndex_ = index;
  TUniversalObject* module = TModulListe::FindByHerstellerModell(
      &list_, hersteller_[static_cast<size_t>(herstellerIndex_)], typen_[static_cast<size_t>(index)]);
  if (module == nullptr) return;
  modul_ = module;
  modulGuid_ = GuidOf(module);
  klemmungEnabled_ = TModulListe::GetShortSide(module);
}

void ModulAuswahlPresenter::UpdateKlemmung() { klemmungEnabled_ = modul_ != nullptr && TModulListe::GetShortSide(modul_); }

void ModulAuswahlPresenter::OpenModuleTable(const std::function<ModulTableOutcome(bool local)>& runTable) {
  const ModulTableOutcome outcome = runTable(local_);
  // Other results leave the lists and the choice untouched; Close refills even when nothing was
  // ticked.
  if (outcome.result != ModulTableResult::Close) return;
  if (outcome.checked) {
    // The table's record is gone with the table; the fill finds the
    // reloaded record by its GUID.
    modul_ = nullptr;
    modulGuid_ = outcome.checked;
  }
  FillCB();
}

void ModulAuswahlPresenter::MindestAbstandChanged(bool checked, bool formVisible) {
  // The visibility test keeps the warning quiet when the box changes before the form is shown.
  if (checked || !formVisible) return;
  env_.Sink().ShowMessage({platform::DialogType::Warning, kButtonsOK, "", env_.Text(kTextMindestAbstandWarnung)});
}

ModulSizeChoice ModulAuswahlPresenter::ChoiceOf(ModulSizeEditor editor) {
  switch (editor) {
    case ModulSizeEditor::Laenge:
    case ModulSizeEditor::Breite: return ModulSizeChoice::Custom;
    case ModulSizeEditor::Rand: return ModulSizeChoice::FullSize;
    case ModulSizeEditor::Spalten:
    case ModulSizeEditor::Zeilen: return ModulSizeChoice::ColsRows;
  }
  return ModulSizeChoice::FullSize;
}

// Enter walks through pairs: Laenge leads to the width and Spalten to the rows; the second of each
// pair, like Rand, leads to the OK button.
const char* ModulAuswahlPresenter::EnterTarget(ModulSizeEditor editor) {
  switch (editor) {
    case ModulSizeEditor::Laenge: return "editBreite";
    case ModulSizeEditor::Spalten: return "editZeilenanzahl";
    default: return "btnOK";
  }
}

const char* ModulAuswahlPresenter::InitialFocus() const {
  if (!hersteller_.empty()) return "cbHersteller";
  if (!typen_.empty()) return "cbTyp";
  return "btnOK";
}

void ModulAuswahlPresenter::Close(bool ok) {
  // Cancel, no module, or a module without a readable GUID leaves the stored favourite unchanged.
  if (!ok || modul_ == nullptr) return;
  const std::optional<platform::com::Guid> guid = GuidOf(modul_);
  if (!guid) return;
  registry_.WriteString(platform::RegistryHive::CurrentUser, kSettingsKey, kModulFavoritValue,
                        platform::com::GuidToString(*guid));
}

}  // namespace planner
