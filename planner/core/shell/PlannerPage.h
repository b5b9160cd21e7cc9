#pragma once
// What the main window knows of a page: one interface every page of the
// planner implements (its presenter, or the form that holds it), and the
// main window's callbacks that a page calls after its data changed.
//
// A page registers its factory once (PageRegistry.h); the main window creates
// and frees it with the project. Every hook has a neutral default, so a page
// implements only what it takes part in.

#include <cstdint>
#include <optional>
#include <string>

class TProjectData;

namespace planner {

class PlannerPage {
 public:
  virtual ~PlannerPage() = default;
  // Captions and hints anew from the dictionary.
  virtual void UpdateCaptions() {}
  // 0 metric, 1 imperial.
  virtual void SetUnitSystem(uint8_t /*system*/) {}
  // Another section changed: read it again (planning, configurations,
  // construction and parts list pages).
  virtual void Refresh() {}
  // The page became the active tab: fit its views.
  virtual void Activated() {}
  // The planning page: start the module layout anew; its country changed.
  virtual void NewPlanung() {}
  virtual void SetCountry(uint8_t /*country*/) {}
  // The German, French, Spanish and Italian load pages: recompute the loads.
  virtual void RecomputeLoads() {}
  // The parts list page: its overall flag, and whether every article has a price.
  virtual std::optional<bool> StepComplete() { return std::nullopt; }
  virtual bool AllPricesKnown() const { return true; }
  // Whether the page's tab is shown; none leaves it to the main window
  // (the result pages hide their tabs while they have nothing to show).
  virtual std::optional<bool> TabVisible() const { return std::nullopt; }
  // The wheel over the page at a point of the page: zooms its view by the
  // factor when the point lies in the view's panel; false when not handled.
  virtual bool WheelZoom(double /*factor*/, int /*x*/, int /*y*/) { return false; }
  // What a click on the page's view does while a tool waits for one, and
  // how to leave the tool; empty when none waits.
  virtual std::string ToolPrompt() const { return {}; }
};

// The main window's side, handed to every page.
class PageHost {
 public:
  virtual ~PageHost() = default;
  virtual void ProjektInfoChanged() = 0;
  virtual void ExponiertChanged() = 0;
  virtual void HausChanged() = 0;
  virtual void LastenChanged() = 0;
  virtual void PlanungChanged() = 0;
  virtual void StuecklisteChanged() = 0;
  virtual void KonfigurationChanged() = 0;
  virtual void BeginBusy() = 0;
  virtual void EndBusy() = 0;
  // A page stored a value that no other page depends on: the project only
  // becomes modified.
  virtual void SetModified() {}
  // The page's waiting tool changed: the information line shows its prompt.
  virtual void ToolChanged() {}
};

}  // namespace planner
