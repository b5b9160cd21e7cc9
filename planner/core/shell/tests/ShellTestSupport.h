#pragma once
// Fakes of the shell presenters' seams: a view that records what it is told,
// pages that record their calls, a message sink that answers from a script,
// a registry in a temporary folder and a dictionary filled from the compiled
// tables without a server.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/shell/ControlPresenter.h"
#include "planner/core/shell/MainPresenter.h"
#include "planner/core/shell/PageRegistry.h"
#include "platform/Registry.h"
#include "platform/tests/TestSupport.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::test {

using ScriptedSink = testing_support::ScriptedMessageSink;

class RecordingView final : public MainView {
 public:
  void StateChanged() override { ++changes; }
  void PageCreated(int tab, PlannerPage&) override { created.push_back(tab); }
  void PageFreeing(int tab, PlannerPage&) override { freed.push_back(tab); }
  void ProcessPendingEvents() override { ++pendingRuns; }
  void CloseWindow() override { closed = true; }
  void ShowLogViewer(const std::string& caption, const std::string& closeCaption, const std::string& text) override {
    logCaption = caption;
    logClose = closeCaption;
    logText = text;
  }
  int changes = 0;
  int pendingRuns = 0;
  bool closed = false;
  std::vector<int> created, freed;
  std::string logCaption, logClose, logText;
};

// A page that writes its calls into a shared journal ("Planung:Refresh").
class JournalPage final : public PlannerPage {
 public:
  JournalPage(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  ~JournalPage() override { journal_.push_back(name_ + ":freed"); }
  void UpdateCaptions() override { journal_.push_back(name_ + ":UpdateCaptions"); }
  void SetUnitSystem(uint8_t system) override { journal_.push_back(name_ + ":SetUnitSystem " + std::to_string(system)); }
  void Refresh() override { journal_.push_back(name_ + ":Refresh"); }
  void Activated() override { journal_.push_back(name_ + ":Activated"); }
  void NewPlanung() override { journal_.push_back(name_ + ":NewPlanung"); }
  void SetCountry(uint8_t c) override { journal_.push_back(name_ + ":SetCountry " + std::to_string(c)); }
  void RecomputeLoads() override { journal_.push_back(name_ + ":RecomputeLoads"); }
  std::optional<bool> StepComplete() override { return complete; }
  bool AllPricesKnown() const override { return pricesKnown; }
  std::string ToolPrompt() const override { return toolPrompt; }
  bool complete = false;
  bool pricesKnown = true;
  std::string toolPrompt;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

inline std::string KindName(PageKind kind) {
  switch (kind) {
    case PageKind::ProjectInfo: return "ProjectInfo";
    case PageKind::ExponierteLage: return "Exponiert";
    case PageKind::Planung: return "Planung";
    case PageKind::Konstruktion: return "Konstruktion";
    case PageKind::HausPendix: return "HausPendix";
    case PageKind::HausLumora: return "HausLumora";
    case PageKind::WindSchnee: return "Lasten";
    case PageKind::Konfigurationen: return "Konfigurationen";
    case PageKind::Stueckliste: return "Stueckliste";
  }
  return "?";
}

// Every kind registered with a journal page; load pages for Germany to Italy
// and the USA only, so other countries get an empty tab.
inline void RegisterJournalPages(PageRegistry& registry, std::vector<std::string>& journal) {
  for (PageKind kind : {PageKind::ProjectInfo, PageKind::ExponierteLage, PageKind::Planung, PageKind::Konstruktion,
                        PageKind::HausPendix, PageKind::HausLumora, PageKind::Konfigurationen,
                        PageKind::Stueckliste}) {
    registry.Register(kind, [&journal, kind](const PageContext&) {
      return std::make_unique<JournalPage>(KindName(kind), journal);
    });
  }
  for (int country : {0, 1, 2, 3, 7}) {
    registry.Register(
        PageKind::WindSchnee,
        [&journal, country](const PageContext&) {
          return std::make_unique<JournalPage>("Lasten" + std::to_string(country), journal);
        },
        country);
  }
}

// Fills the process dictionary from the compiled tables, as the language
// server would.
inline void FillDictionary(bool, uint8_t language) {
  languages::TLangList& list = LangList();
  list.Language = language;
  using Fill = void (*)(languages::TLangList&);
  static constexpr Fill kFills[] = {languages::FillLangList_DEU, languages::FillLangList_ENG,
                                    languages::FillLangList_FRA, languages::FillLangList_ESP,
                                    languages::FillLangList_ITA};
  if (language >= std::size(kFills)) return;
  list.Clear();
  kFills[language](list);
}

// A registry of its own in a temporary folder; the process's hermetic root
// points there as well.
class TempRegistry {
 public:
  TempRegistry() : registry(platform::Registry::InFolder(temp.Path() / "registry")) {}
  platform::test::TempFolder temp;
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  platform::Registry registry;
};

}  // namespace planner::test
