/*
 * Holds the main window's state, owns the project and its pages, and turns user actions and page
 * callbacks into changes of both. Pages are built around one project, so replacing it means
 * freeing them, exchanging the project and creating them again. Edits end in SetModified, which
 * recomputes the information line, the icons and the tab visibility. Changes to loads or planning
 * also clear the configurations and refresh the pages that show them. At the start, SetLocalMode
 * has to come before ApplyHostParameters, which already uses the mode for the language and the
 * pages.
 */
#include "planner/core/shell/MainPresenter.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/house/HausExtras.h"
#include "planner/core/project/ProjectOpen.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/StartParameters.h"
#include "platform/CodePage.h"
#include "platform/Log.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LogUtils.h"

namespace planner {

using platform::RegistryHive;

namespace {

constexpr int32_t kTextUntitled = 106000;
constexpr int32_t kTextCannotOpen = 1143067;  // "Datei : <filename> ist nicht zu öffnen."

}  // namespace

// Prepares only the action states and an empty project; pages and captions come later, through
// ApplyHostParameters and StartUp.
MainPresenter::MainPresenter(MainView& view, MessageSink& messages, const PageRegistry& pages,
                             platform::Registry& registry, LanguageLoader loadLanguage)
    : view_(view),
      messages_(messages),
      registry_(pages),
      settings_(registry),
      loadLanguage_(std::move(loadLanguage)),
      project_(std::make_unique<TProjectData>()) {
  for (const ActionRow& row : Actions()) {
    ActionState& action = state_.actions[row.name];
    action.visible = row.visible;
  }
  // The beta countries only for a supervisor; the registry is read per action.
  for (const CountryRow& row : Countries()) {
    if (row.supervisorOnly) state_.actions[row.actionName].enabled = IsSupervisor(settings_);
  }
  // The first table rows serve as button defaults until the actual language and country are known.
  state_.languageButtonAction = Languages()[0].actionName;
  state_.countryButtonAction = Countries()[0].actionName;
}

MainPresenter::~MainPresenter() = default;

void MainPresenter::Destroy() {
  // A failure to store the language is only logged, so that the pages are still freed.
  try {
    settings_.WriteInteger(RegistryHive::CurrentUser, kSettingsKey, "Language", language_);
  } catch (const std::exception& error) {
    platform::LogLine(std::string("the language could not be stored: ") + error.what());
  }
  // Freed here and not left to the destructor, because FreePages tells the view about each page
  // while it still exists.
  FreePages();
  LangList().Clear();
}

// ---- start ------------------------------------------------------------------------------

void MainPresenter::SetLocalMode(bool local) {
  local_ = local;
  online_ = !local;
}

void MainPresenter::ApplyHostParameters(bool) {
  const HostParameters host = ReadHostParameters(params_);
  language_ = host.language;
  productLine_ = host.productLine;
  moduleType_ = host.moduleType;
  // Comes before CreatePages, which reads the project's country to choose the load page and its
  // load parameters for the exposed-site tab.
  WriteProjectDefaults(params_, host, *project_, settings_);
  // The pages may ask the user while they are built (the module catalogue's
  // questions): their texts and button captions need the dictionary first.
  LoadStartLanguage();
  CreatePages(online_);
  // A project started with parameters counts as modified from the beginning.
  if (params_.Count() > 0) SetModified();
}

bool MainPresenter::LoadProjectFile(const std::string& path, bool asyncPostcodes) {
  std::string cannotOpen = GetText(kTextCannotOpen);
  const std::string mark = "<filename>";
  // The path replaces the placeholder; a dictionary text without it is used as it stands.
  if (const size_t at = cannotOpen.find(mark); at != std::string::npos) cannotOpen.replace(at, mark.size(), path);
  std::unique_ptr<TProjectData> loaded = LoadProjectForOpen(path, messages_, cannotOpen);
  // On failure the current project and its pages remain untouched. The window title is not set
  // here in either case.
  if (!loaded) return false;
  ReplaceProject(std::move(loaded), asyncPostcodes);
  return true;
}

void MainPresenter::ReplaceProject(std::unique_ptr<TProjectData> project, bool asyncPostcodes) {
  // The pages work on the old project, so they go before the assignment below destroys it.
  FreePages();
  project_ = std::move(project);
  // Read from the new project before the pages are built, since it decides which house page is
  // created.
  productLine_ = GetProduktlinie(project_->GetProjectInfos());
  CreatePages(asyncPostcodes);
}

void MainPresenter::NewProject() {
  FreePages();
  static constexpr const char* kCountryCodes[] = {"D", "F", "E", "I"};
  // Carries the old project's country over, so it has to run before project_ is replaced. The code
  // is the index: 2 adds "E", while codes from 4 on add nothing.
  if (const uint8_t country = Country(); country < std::size(kCountryCodes)) {
    params_.AddParam("Land", std::string(kCountryCodes[country]));
  }
  project_ = std::make_unique<TProjectData>();
  ApplyHostParameters(true);
  UpdateCaption(GetText(kTextUntitled));
}

void MainPresenter::LoadStartLanguage() {
  if (productLine_ == 2 && (language_ == 3 || language_ == 4)) language_ = 0;
  // ApplyHostParameters and StartUp both come through here, and the second call does not load the
  // same dictionary again.
  if (loadedLanguage_ == language_) return;
  loadLanguage_(local_, language_);
  loadedLanguage_ = language_;
}

void MainPresenter::StartUp() {
  if (productLine_ == 2) {
    state_.actions["actLangEsp"].visible = false;
    state_.actions["actLangIta"].visible = false;
  }
  LoadStartLanguage();
  // A language without a table row leaves the button on its previous action.
  if (const LanguageRow* row = FindLanguage(language_)) state_.languageButtonAction = row->actionName;
  SetCaptions();
  UpdateAllCaptions();
  state_.actions["actConfiguration"].visible = local_;
  // Closing deletes this log with the same local_ value, so the mode must not change in between.
  CreateCalcLog(local_);
  Changed();
}

void MainPresenter::FormShow() {
  UpdateCaption(GetText(kTextUntitled));
  UpdateActivePage();  // as the resize of a window being shown does
}

void MainPresenter::Closing() { DeleteCalcLog(local_); }

// ---- actions ----------------------------------------------------------------------------

void MainPresenter::SetActionHandler(const std::string& action, std::function<void()> handler) {
  // A later handler replaces the earlier one, and an empty function gives the action back to the
  // built-in handling in Execute.
  handlers_[action] = std::move(handler);
}

void MainPresenter::Execute(const std::string& action) {
  try {
    // A registered handler takes precedence over the built-in action of the same name.
    if (const auto found = handlers_.find(action); found != handlers_.end() && found->second) {
      found->second();
      return;
    }
    if (action == "actExit") {
      view_.CloseWindow();
    } else if (action == "actNextTab") {
      NextTab();
    } else if (action == "actPrevTab") {
      PrevTab();
    } else if (action == "actShowCalculationLog") {
      ShowCalculationLog();
    } else {
      for (const LanguageRow& row : Languages()) {
        if (action == row.actionName) return SetLanguage(row.index);
      }
      for (const CountryRow& row : Countries()) {
        // The country's row also decides the measurement system: an imperial row switches the
        // units along with the country.
        if (action == row.actionName) return SetCountry(row.code, row.measurementSystem == kImperial);
      }
    }
  } catch (const std::exception& error) {
    // Exceptions from handlers and built-in actions end here as an error dialog and do not reach
    // the caller. An unknown action name does nothing.
    ShowMessageDialogEx(messages_, "", error.what(), platform::DialogType::Error, kButtonsOK);
  }
}

void MainPresenter::PageControlChange(int page) {
  // activePage is used as an index into the tabs without further checks, so values outside the
  // range are dropped here.
  if (page < 0 || page >= kPageCount) return;
  state_.activePage = page;
  UpdateActivePage();
}

void MainPresenter::NextTab() {
  // On the planning page the button starts the calculation instead of changing the tab. It is
  // disabled first so that it cannot be pressed again meanwhile; UpdateActivePage sets it anew.
  // actCalc has no built-in branch in Execute and needs a registered handler.
  if (state_.activePage == kPagePlanung) {
    state_.actions["actNextTab"].enabled = false;
    Changed();
    Execute("actCalc");
    return;
  }
  // Hidden tabs are skipped, and when no visible one follows, the active page stays.
  for (int page = state_.activePage + 1; page < kPageCount; ++page) {
    if (state_.tabs[page].visible) {
      state_.activePage = page;
      break;
    }
  }
  UpdateActivePage();
}

void MainPresenter::PrevTab() {
  for (int page = state_.activePage - 1; page >= 0; --page) {
    if (state_.tabs[page].visible) {
      state_.activePage = page;
      break;
    }
  }
  UpdateActivePage();
}

// Without a log file nothing happens. Errors are caught here and only logged, so they do not
// become the dialog that Execute would show.
void MainPresenter::ShowCalculationLog() {
  try {
    const std::string path = GetCalcLogFileName();
    if (!std::filesystem::exists(path)) return;
    // Opened in binary mode so that the conversion from the ANSI code page gets the bytes exactly
    // as stored.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    view_.ShowLogViewer("SuperVisor-Log", GetText(112131), platform::AnsiToUtf8(bytes.str()));
  } catch (const std::exception& error) {
    platform::LogLine(std::string("the calculation log could not be shown: ") + error.what());
  }
}

// ---- window state ----------------------------------------------------------------------

uint8_t MainPresenter::Country() const { return GetLand(project_->GetProjectInfos()); }

// The common end of edits: besides setting the flag it brings the line, the icons and the tab
// visibility up to date with the project.
void MainPresenter::SetModified() {
  modified_ = true;
  UpdateInfoPanel();
}

void MainPresenter::UpdateCaption(const std::string& name) {
  const ProductLineRow* row = FindProductLine(productLine_);
  // An unknown product line leaves the old title in place.
  if (!row) return;
  // With the title text "T", the name "House" and the extension "abc", the title reads "T -
  // House.abc". WindowTitleName takes this form apart again, so both must change together.
  state_.title = GetText(row->titleTextId) + " - " + name + "." + row->extension;
  Changed();
}

// Takes what follows the last blank and cuts it at the last dot: "T - House.abc" gives "House". A
// title without a dot loses nothing at its end.
std::string MainPresenter::WindowTitleName() const {
  const std::string& title = state_.title;
  const size_t blank = title.rfind(' ');
  std::string name = blank == std::string::npos ? title : title.substr(blank + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void MainPresenter::UpdateInfoPanel() {
  state_.info = ComputeInfoLine(*project_, state_.activePage, system_);
  // While a tool waits for a click, the line says what the click does.
  if (const PlannerPage* page = PageOfTab(state_.activePage)) {
    if (std::string prompt = page->ToolPrompt(); !prompt.empty()) state_.info.right = std::move(prompt);
  }
  const std::array<int, kPageCount> icons = ComputeTabIcons(*project_, Page(PageKind::Stueckliste));
  for (int page = 0; page < kPageCount; ++page) state_.tabs[page].icon = icons[page];
  for (const OwnedPage& owned : pages_) {
    // A page that returns no value leaves its tab's visibility as it was set elsewhere, for
    // example by ShowExponierteTab.
    if (const std::optional<bool> visible = owned.page->TabVisible()) state_.tabs[owned.tab].visible = *visible;
  }
  Changed();
}

// Has to run after each change of activePage, as it sets the captions and enabled states of the
// two tab buttons that depend on it.
void MainPresenter::UpdateActivePage() {
  UpdateInfoPanel();
  const int active = state_.activePage;
  ActionState& next = state_.actions["actNextTab"];
  next.caption = GetText(active == kPagePlanung ? 102025 : 102023);
  if (PlannerPage* page = PageOfTab(active)) {
    // Only these three pages are told that they became active; pending window events are handled
    // before the buttons are set.
    if (active == kPagePlanung || active == kPageGebaeude || active == kPageKonstruktion) {
      page->Activated();
      view_.ProcessPendingEvents();
    }
  }
  if (active == kPageStueckliste) {
    next.enabled = false;
    PlannerPage* parts = Page(PageKind::Stueckliste);
    const TUniversalList* configurations = project_->GetKonfigurationen();
    // The warning appears at most once per set of pages, since CreatePages resets the flag. It
    // needs at least one configuration, because without one there is nothing to price.
    if (parts && configurations && configurations->Count() > 0 && !parts->AllPricesKnown() && !priceWarningShown_) {
      // Set before the dialog, so a nested call while it is open cannot raise it a second time.
      priceWarningShown_ = true;
      Changed();
      ShowMessageDialogEx(messages_, GetText(112286), GetText(112287), platform::DialogType::Warning, kButtonsOK);
    }
  } else {
    next.enabled = true;
  }
  state_.actions["actPrevTab"].enabled = active != kPageProjectInfo;
  // Must follow the assignments above, which have just enabled the button: from the configurations
  // the next step is open only while the tab after them is visible.
  if (active == kPageKonfigurationen) next.enabled = state_.tabs[kPageKonfigurationen + 1].visible;
  Changed();
}

// ---- pages ----------------------------------------------------------------------------

PageContext MainPresenter::Context(bool asyncPostcodes) {
  // Put together anew for each page, so it carries the country, language and units valid at that
  // moment.
  return PageContext{*this,   *project_, productLine_, Country(), language_,
                     system_, local_,     asyncPostcodes, moduleType_};
}

void MainPresenter::CreatePage(PageKind kind, int tab, bool asyncPostcodes, int country) {
  std::unique_ptr<PlannerPage> page = registry_.Create(kind, Context(asyncPostcodes), country);
  // The registry may have no page for this kind and country. The tab then has no page, and Page
  // and PageOfTab return null, which callers must expect.
  if (!page) return;
  PlannerPage& created = *page;
  // The page is in the list before the view hears of it, so lookups made during PageCreated
  // already find it.
  pages_.push_back(OwnedPage{kind, tab, std::move(page)});
  view_.PageCreated(tab, created);
}

void MainPresenter::FreePage(PageKind kind) {
  for (auto it = pages_.begin(); it != pages_.end(); ++it) {
    if (it->kind != kind) continue;
    // Taken out of the list first, so that calls made during PageFreeing no longer find the page,
    // while the object itself lives until the return. The tab is copied because erase invalidates
    // the iterator.
    std::unique_ptr<PlannerPage> page = std::move(it->page);
    const int tab = it->tab;
    pages_.erase(it);
    view_.PageFreeing(tab, *page);
    return;
  }
}

PlannerPage* MainPresenter::Page(PageKind kind) const {
  for (const OwnedPage& owned : pages_) {
    if (owned.kind == kind) return owned.page.get();
  }
  return nullptr;
}

PlannerPage* MainPresenter::PageOfTab(int tab) const {
  for (const OwnedPage& owned : pages_) {
    if (owned.tab == tab) return owned.page.get();
  }
  return nullptr;
}

// May be null, since product lines above 2 get no house page.
PlannerPage* MainPresenter::HousePage() const {
  return productLine_ == 0 ? Page(PageKind::HausPendix) : Page(PageKind::HausLumora);
}

// Expects the old pages to be gone: CreatePage only appends, and the lookups return the first
// match.
void MainPresenter::CreatePages(bool asyncPostcodes) {
  CreatePage(PageKind::ProjectInfo, kPageProjectInfo, asyncPostcodes);
  CreatePage(PageKind::ExponierteLage, kPageExponierteLage, asyncPostcodes);
  state_.tabs[kPageExponierteLage].visible =
      statics::LastParameterList::GetExponierteLage(project_->GetLastparameter());
  CreatePage(PageKind::Planung, kPagePlanung, asyncPostcodes);
  CreatePage(PageKind::Konstruktion, kPageKonstruktion, asyncPostcodes);
  // The two house pages share one tab, and the product line picks at most one of them.
  if (productLine_ == 0) {
    CreatePage(PageKind::HausPendix, kPageGebaeude, asyncPostcodes);
  } else if (productLine_ <= 2) {
    CreatePage(PageKind::HausLumora, kPageGebaeude, asyncPostcodes);
  }
  CreateWindSchneePage(asyncPostcodes);
  CreatePage(PageKind::Konfigurationen, kPageKonfigurationen, asyncPostcodes);
  CreatePage(PageKind::Stueckliste, kPageStueckliste, asyncPostcodes);
  // A new set of pages starts on the first page and may show the price warning again.
  priceWarningShown_ = false;
  state_.activePage = kPageProjectInfo;
  UpdateInfoPanel();
}

void MainPresenter::FreePages() {
  // Both house pages are listed although at most one exists; FreePage ignores a kind that was not
  // built.
  for (PageKind kind : {PageKind::ProjectInfo, PageKind::ExponierteLage, PageKind::Planung, PageKind::Konstruktion,
                        PageKind::HausPendix, PageKind::HausLumora}) {
    FreePage(kind);
  }
  FreeWindSchneePage();
  FreePage(PageKind::Konfigurationen);
  FreePage(PageKind::Stueckliste);
}

void MainPresenter::CreateWindSchneePage(bool asyncPostcodes) {
  const uint8_t country = Country();
  if (const CountryRow* row = FindCountry(country)) state_.countryButtonAction = row->actionName;
  // Countries beyond this code have no load page; the country button has been set all the same
  // when the code is in the table.
  if (country > kLandUSA2) return;
  CreatePage(PageKind::WindSchnee, kPageWindSchnee, asyncPostcodes, country);
  // The page is given the current units explicitly; SetCountry may switch them right afterwards.
  if (PlannerPage* page = Page(PageKind::WindSchnee)) page->SetUnitSystem(system_);
  Changed();
}

void MainPresenter::FreeWindSchneePage() { FreePage(PageKind::WindSchnee); }

// ---- switches -------------------------------------------------------------------------

void MainPresenter::SetCountry(uint8_t code, bool usAction) {
  // The order matters: the page and the reset function belong to the old country, so both are
  // dealt with before SetLand stores the new code. From then on Country() returns the new one, and
  // CreateWindSchneePage builds the page for it.
  FreeWindSchneePage();
  if (const PageRegistry::LoadReset reset = registry_.LoadResetFor(Country())) reset(project_->GetLastparameter());
  SetLand(project_->GetProjectInfos(), code);
  // The results were computed with the loads just reset: they go, as when a load is entered.
  ClearConfigurations();
  RefreshPages({PageKind::Konfigurationen, PageKind::Konstruktion, PageKind::Stueckliste});
  SetModified();
  CreateWindSchneePage(false);
  if (PlannerPage* planning = Page(PageKind::Planung)) planning->SetCountry(code);
  // Comes last so that the new load page is switched along with the others.
  SetMeasurementSystem(usAction ? kImperial : kMetric);
}

void MainPresenter::SetMeasurementSystem(uint8_t system) {
  // Choosing the same system again neither marks the project as modified nor touches the pages.
  if (system == system_) return;
  system_ = system;
  ApplyEinheitenSystem();
}

void MainPresenter::SetLanguage(uint8_t language) {
  const std::string name = WindowTitleName();
  // Compared before the new dictionary is loaded, because the title still holds the old language's
  // word for untitled. An untitled project then gets the new word, while a real name is kept.
  const bool untitled = name == GetText(kTextUntitled);
  language_ = language;
  loadLanguage_(local_, language);
  // Recorded here too, so that LoadStartLanguage does not load the same language once more.
  loadedLanguage_ = language;
  if (const LanguageRow* row = FindLanguage(language)) state_.languageButtonAction = row->actionName;
  UpdateAllCaptions();
  UpdateInfoPanel();
  UpdateCaption(untitled ? GetText(kTextUntitled) : name);
}

void MainPresenter::ApplyEinheitenSystem() {
  // Recomputes the information line in the new units, and thereby counts a change of units as a
  // modification of the project.
  SetModified();
  for (PageKind kind : {PageKind::HausPendix, PageKind::WindSchnee, PageKind::Planung, PageKind::Konstruktion,
                        PageKind::Stueckliste}) {
    if (PlannerPage* page = Page(kind)) page->SetUnitSystem(system_);
  }
}

void MainPresenter::SetCaptions() {
  for (const PageRow& row : Pages()) state_.tabs[row.index].caption = GetText(row.captionTextId);
  for (const ActionRow& row : Actions()) {
    ActionState& action = state_.actions[row.name];
    // A text id of 0 means the action has no text of its own, and what it holds already is kept.
    if (row.captionTextId) action.caption = GetText(row.captionTextId);
    if (row.hintTextId) action.hint = GetText(row.hintTextId);
  }
  for (const CountryRow& row : Countries()) {
    state_.actions[row.actionName].caption = GetText(row.captionTextId) + row.betaSuffix;
  }
  state_.actions["tbnLanguage"].hint = GetText(102021);
  state_.actions["tbnLand"].hint = GetText(102022);
  Changed();
}

void MainPresenter::UpdateAllCaptions() {
  SetCaptions();
  for (const OwnedPage& owned : pages_) owned.page->UpdateCaptions();
}

// ---- page callbacks ---------------------------------------------------------------------

void MainPresenter::ProjektInfoChanged() { SetModified(); }
void MainPresenter::ExponiertChanged() { SetModified(); }

void MainPresenter::HausChanged() {
  if (PlannerPage* house = HousePage()) {
    house->Activated();
    view_.ProcessPendingEvents();
  }
  // Every country's loads depend on the house (roof form and pitch, building
  // height, in the USA the verge length): stored loads must follow it.
  if (PlannerPage* loads = Page(PageKind::WindSchnee)) loads->RecomputeLoads();
  if (PlannerPage* planning = Page(PageKind::Planung)) planning->NewPlanung();
  // Comes last, so that the line and the icons reflect the recomputed loads and the new planning.
  SetModified();
}

void MainPresenter::ShowExponierteTab() {
  const bool exposed = statics::LastParameterList::GetExponierteLage(project_->GetLastparameter());
  state_.tabs[kPageExponierteLage].visible = exposed;
  // Without an exposed site the coefficient returns to 1.0, so a value entered earlier does not
  // stay behind in the hidden page's data.
  if (!exposed) statics::SetTopographieBeiwert(project_->GetExponierteLage(), 1.0);
}

// Empties the list but keeps it in the project. The pages showing configurations are not told, so
// callers refresh them afterwards.
void MainPresenter::ClearConfigurations() {
  if (TUniversalList* configurations = project_->GetKonfigurationen()) configurations->Clear();
}

void MainPresenter::RefreshPages(std::initializer_list<PageKind> kinds) {
  for (PageKind kind : kinds) {
    if (PlannerPage* page = Page(kind)) page->Refresh();
  }
}

// The loads feed both the planning and the results: the planning page is refreshed, the old
// configurations are dropped, and only then are the pages that show them refreshed.
void MainPresenter::LastenChanged() {
  ShowExponierteTab();
  RefreshPages({PageKind::Planung});
  ClearConfigurations();
  RefreshPages({PageKind::Konfigurationen, PageKind::Konstruktion, PageKind::Stueckliste});
  SetModified();
}

void MainPresenter::PlanungChanged() {
  ClearConfigurations();
  RefreshPages({PageKind::Konfigurationen, PageKind::Stueckliste, PageKind::Konstruktion});
  SetModified();
}

void MainPresenter::StuecklisteChanged() {
  RefreshPages({PageKind::Stueckliste});
  SetModified();
}

// Only a configuration itself changed, so the list is kept and just the pages derived from it are
// refreshed. UpdateActivePage sets the Next button again and may show the price warning.
void MainPresenter::KonfigurationChanged() {
  RefreshPages({PageKind::Konstruktion, PageKind::Stueckliste});
  UpdateActivePage();
  SetModified();
}

// A plain flag and not a counter: with nested pairs the first EndBusy already ends the busy state.
void MainPresenter::BeginBusy() {
  state_.busy = true;
  Changed();
}

void MainPresenter::EndBusy() {
  state_.busy = false;
  Changed();
}

// ---- quick edits and wheel --------------------------------------------------------------

void MainPresenter::InvalidInputMessage() {
  ShowMessageDialogEx(messages_, GetText(113028), GetText(113029), platform::DialogType::Error, kButtonsOK);
}

void MainPresenter::QuickEditExit(QuickEdit which, const std::string& text) {
  if (which == QuickEdit::Module) return;  // the roof view reads the box itself
  if (which == QuickEdit::ModulAbstand) return;  // shown, not edited
  TUniversalObject* haus = project_->GetHausparameter();
  double mm = 0.0;
  try {
    // Every value comes in the length unit of the measurement system (m or feet and inches).
    const uint8_t unit = GetLaengenEinheit(kMetre, system_);
    const platform::Variant typed = NormalizeFussZollText(platform::Variant(text), unit);
    const platform::Variant metres = ConvertLaenge(typed, unit, kMetric);
    // The conversion may hand back text, which is read with the user's decimal separator. The
    // house stores millimetres, so 7.5 m become 7500 and 10 feet become 3.048 m, hence 3048.
    mm = (metres.Type() == platform::VariantType::String ? LocaleTextToFloat(metres.AsString()) : metres.AsDouble()) *
         1000.0;
  } catch (const std::exception& error) {
    // Text that cannot be read changes nothing in the house.
    ShowMessageDialogEx(messages_, GetText(113028), error.what(), platform::DialogType::Error, kButtonsOK);
    return;
  }
  PlannerPage* house = HousePage();
  auto refreshHouse = [&] {
    if (house) house->Refresh();
  };
  switch (which) {
    case QuickEdit::Breite:
      if (!IstBreiteGueltig(haus, mm)) return InvalidInputMessage();
      // Leaving the box with the same value neither writes nor refreshes; the other size boxes
      // follow the same pattern.
      if (mm != statics::GetGebaeudebreite(haus)) {
        statics::SetGebaeudebreite(haus, mm);
        refreshHouse();
      }
      return;
    case QuickEdit::Hoehe:
      if (!IstHoeheGueltig(haus, mm)) return InvalidInputMessage();
      if (mm != statics::GetGebaeudehoehe(haus)) {
        statics::SetGebaeudehoehe(haus, mm);
        refreshHouse();
      }
      return;
    case QuickEdit::Laenge:
      if (mm != statics::GetGebaeudelaenge(haus)) {
        statics::SetGebaeudelaenge(haus, mm);
        refreshHouse();
      }
      return;
    case QuickEdit::Ortganglaenge:
      // Equal within half a millimetre: the box showed the current length rounded.
      if (std::fabs(mm - GetOrtganglaenge(haus)) > 0.5) {
        SetOrtganglaenge(haus, mm);
        refreshHouse();
      }
      return;
    case QuickEdit::UeberhangOrt:
    case QuickEdit::UeberhangFirst: {
      const bool ort = which == QuickEdit::UeberhangOrt;
      const double stored = ort ? statics::GetOrtsueberhang(haus) : statics::GetFirstueberhang(haus);
      if (mm != stored) ort ? statics::SetOrtsueberhang(haus, mm) : statics::SetFirstueberhang(haus, mm);
      if (productLine_ == 0) {
        refreshHouse();
      } else {
        HausChanged();
      }
      return;
    }
    case QuickEdit::UeberhangTraufe:
      if (!IstTraufueberhangGueltig(haus, mm)) return InvalidInputMessage();
      if (mm != statics::GetTraufueberhang(haus)) {
        statics::SetTraufueberhang(haus, mm);
        refreshHouse();
      }
      return;
    case QuickEdit::Module:
    // Both have already returned at the top; they are listed so that the switch covers them.
    case QuickEdit::ModulAbstand: return;
  }
}

bool MainPresenter::MouseWheel(bool down, int x, int y) {
  PlannerPage* page = PageOfTab(state_.activePage);
  // One step scales by 2 percent around the pointer position handed on. False tells the caller
  // that the wheel was not used, also when the active tab has no page.
  return page && page->WheelZoom(down ? 0.98 : 1.02, x, y);
}

}  // namespace planner
