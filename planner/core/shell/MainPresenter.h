#pragma once
// The main window's logic (TMainAppForm): the open project, the start
// parameters, the window state (language, measurement system, local or
// online, modified), the eight pages and their callbacks, the actions, the
// country, language and measurement switches, the title, the tab icons and
// the information line, the quick edits over the views and the calculation
// log's start and close handling.
//
// The form shows MainViewState and forwards every user action here; tests
// drive the presenter with a view that records what it is told.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/common/QuickEdit.h"
#include "planner/core/shell/InfoLine.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/core/shell/ParameterList.h"
#include "planner/core/shell/ShellTables.h"
#include "platform/Registry.h"

namespace planner {

struct ActionState {
  std::string caption;
  std::string hint;
  bool enabled = true;
  bool visible = true;
};

struct TabState {
  std::string caption;
  bool visible = true;
  int icon = kIconIncomplete;
};

struct MainViewState {
  std::string title;
  std::array<TabState, kPageCount> tabs;
  int activePage = kPageProjectInfo;
  std::map<std::string, ActionState> actions;  // by action name
  InfoLine info;
  std::string languageButtonAction;  // the action whose image the language button shows
  std::string countryButtonAction;   // the same for the country button
  bool busy = false;
};

// The form's side.
class MainView {
 public:
  virtual ~MainView() = default;
  // The state changed: show it.
  virtual void StateChanged() = 0;
  // A page was created for a tab (embed it) or is about to be freed.
  virtual void PageCreated(int tab, PlannerPage& page) = 0;
  virtual void PageFreeing(int tab, PlannerPage& page) = 0;
  // Lets pending window events run (between two fits of a view).
  virtual void ProcessPendingEvents() = 0;
  // Closes the window (the modal loop ends).
  virtual void CloseWindow() = 0;
  // Shows the calculation log's viewer modally.
  virtual void ShowLogViewer(const std::string& caption, const std::string& closeCaption, const std::string& text) = 0;
};

class MainPresenter final : public PageHost {
 public:
  // Fills the dictionary: local or online, language number.
  using LanguageLoader = std::function<void(bool local, uint8_t language)>;

  MainPresenter(MainView& view, MessageSink& messages, const PageRegistry& pages, platform::Registry& registry,
                LanguageLoader loadLanguage);
  ~MainPresenter() override;

  // FormDestroy: writes "Language" to the registry and frees the pages.
  void Destroy();

  // ---- start (called by the planner control) -----------------------------------------
  void SetLocalMode(bool local);
  TParameterList& Params() { return params_; }
  void ApplyHostParameters(bool asNewProject = false);
  // Loads the file into a fresh project; only when the store accepts it and
  // it holds every section of a project the pages are freed, the loaded
  // project replaces the open one and the pages of its product line are
  // built. False when it was refused (with a message): the open project and
  // its pages stay.
  bool LoadProjectFile(const std::string& path, bool asyncPostcodes = false);
  // Frees the pages, makes `project` the open one, takes its product line and
  // builds its pages.
  void ReplaceProject(std::unique_ptr<TProjectData> project, bool asyncPostcodes);
  // The new-project step: pages freed, the country kept as a "Land" start
  // parameter, a fresh project built from the start parameters.
  void NewProject();
  void StartUp();
  void FormShow();
  // The window may close: deletes the calculation log in local mode.
  void Closing();

  // ---- actions ------------------------------------------------------------------------
  void Execute(const std::string& action);
  // Installs the handler of an action (project files, calculation, print,
  // about, settings); replaces the built-in one where there is one.
  void SetActionHandler(const std::string& action, std::function<void()> handler);
  // The user selected a tab.
  void PageControlChange(int page);

  // ---- operations the other parts use -------------------------------------------------
  void SetModified() override;
  void UpdateCaption(const std::string& name);
  void UpdateActivePage();
  void UpdateInfoPanel();
  void CreatePages(bool asyncPostcodes);
  void FreePages();
  void CreateWindSchneePage(bool asyncPostcodes);
  void FreeWindSchneePage();
  void SetCountry(uint8_t code, bool usAction);
  void SetLanguage(uint8_t language);
  void ApplyEinheitenSystem();
  void SetMeasurementSystem(uint8_t system);
  void SetCaptions();
  void UpdateAllCaptions();

  // Quick edits: the box's text on exit, in the display unit.
  void QuickEditExit(QuickEdit which, const std::string& text);
  // The wheel over the active page at a point of it: wheel down zooms by 0.98, up by 1.02.
  bool MouseWheel(bool down, int x, int y);

  // ---- PageHost -----------------------------------------------------------------------
  void ProjektInfoChanged() override;
  void ExponiertChanged() override;
  void HausChanged() override;
  void LastenChanged() override;
  void PlanungChanged() override;
  void StuecklisteChanged() override;
  void KonfigurationChanged() override;
  void BeginBusy() override;
  void EndBusy() override;
  void ToolChanged() override { UpdateInfoPanel(); }

  // ---- state --------------------------------------------------------------------------
  const MainViewState& State() const { return state_; }
  TProjectData& Project() { return *project_; }
  uint8_t Language() const { return language_; }
  uint8_t MeasurementSystem() const { return system_; }
  uint8_t ProductLine() const { return productLine_; }
  uint8_t Country() const;
  bool IsLocal() const { return local_; }
  bool IsOnline() const { return online_; }
  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified) { modified_ = modified; }
  const std::string& ModuleType() const { return moduleType_; }
  int32_t CustomerCode() const { return 1; }
  PlannerPage* Page(PageKind kind) const;
  PlannerPage* PageOfTab(int tab) const;

 private:
  struct OwnedPage {
    PageKind kind;
    int tab;
    std::unique_ptr<PlannerPage> page;
  };

  PageContext Context(bool asyncPostcodes);
  void CreatePage(PageKind kind, int tab, bool asyncPostcodes, int country = -1);
  void FreePage(PageKind kind);
  void Changed() { view_.StateChanged(); }
  void ShowExponierteTab();
  void ClearConfigurations();
  void RefreshPages(std::initializer_list<PageKind> kinds);
  void NextTab();
  void PrevTab();
  void ShowCalculationLog();
  std::string WindowTitleName() const;
  PlannerPage* HousePage() const;
  void InvalidInputMessage();
  // Fills the dictionary for the start language unless it holds it already.
  void LoadStartLanguage();

  MainView& view_;
  MessageSink& messages_;
  const PageRegistry& registry_;
  platform::Registry& settings_;
  LanguageLoader loadLanguage_;
  std::map<std::string, std::function<void()>> handlers_;

  std::unique_ptr<TProjectData> project_;
  TParameterList params_;
  MainViewState state_;
  std::vector<OwnedPage> pages_;
  uint8_t language_ = 0;
  std::optional<uint8_t> loadedLanguage_;
  uint8_t system_ = kMetric;
  uint8_t productLine_ = 0;
  bool local_ = false;
  bool online_ = false;
  bool modified_ = false;
  bool priceWarningShown_ = false;
  std::string moduleType_;
};

}  // namespace planner
