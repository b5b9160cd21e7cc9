/*
 * Lets KonstruktionsPage drive two differently built views through the one interface
 * KonstruktionsSchalter. The first adapter turns a group name into a call of the matching member
 * function, the second hands the name on unchanged. A redraw reaches only the drawing and a marker
 * zoom only the older view; the operation an adapter does not override falls back to the empty
 * body in the base class. Both adapters keep just a reference, so the view has to outlive its
 * adapter.
 */
#pragma once
// The two construction views as the construction page switches them: the
// technical drawing and the older view.

#include <map>
#include <string>

#include "planner/core/drawing/KonstruktionsAnsicht.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/results/KonstruktionsPage.h"

namespace planner {

class KonstruktionsAnsichtSchalter final : public KonstruktionsSchalter {
 public:
  explicit KonstruktionsAnsichtSchalter(views::TKonstruktionsAnsichtNeu& view) : view_(view) {}

  // The unit system is stored in the view before the update, so the redraw already runs with the
  // new units.
  void Neuzeichnen(uint8_t unitSystem) override {
    view_.FEinheitensystem = unitSystem;
    view_.UpdateView(-1);
  }
  void Show(const std::string& group, bool visible) override {
    using Switch = void (views::TKonstruktionsAnsichtNeu::*)(bool);
    // Built once, on the first call, and shared by all instances: it holds member function
    // pointers and no view, so the object is supplied at the call. The keys must match the page's
    // group names letter for letter, including case.
    static const std::map<std::string, Switch> kSwitches = {
        {"AdapterList", &views::TKonstruktionsAnsichtNeu::ShowAdapterList},
        {"AdapterMassketten", &views::TKonstruktionsAnsichtNeu::ShowAdapterMassketten},
        {"Befestigerbeschriftungen", &views::TKonstruktionsAnsichtNeu::ShowBefestigerbeschriftungen},
        {"Beschriftungen", &views::TKonstruktionsAnsichtNeu::ShowBeschriftungen},
        {"BlechMasskettenFeld", &views::TKonstruktionsAnsichtNeu::ShowBlechMasskettenFeld},
        {"BlechMasskettenOben", &views::TKonstruktionsAnsichtNeu::ShowBlechMasskettenOben},
        {"BlechMasskettenLinks", &views::TKonstruktionsAnsichtNeu::ShowBlechMasskettenLinks},
        {"BlechMasskettenUnten", &views::TKonstruktionsAnsichtNeu::ShowBlechMasskettenUnten},
        {"Dachbereiche", &views::TKonstruktionsAnsichtNeu::ShowDachbereiche},
        {"Dachkonstruktion", &views::TKonstruktionsAnsichtNeu::ShowDachkonstruktion},
        {"HakenList", &views::TKonstruktionsAnsichtNeu::ShowHakenList},
        {"SchienenverbinderMarkierungen", &views::TKonstruktionsAnsichtNeu::ShowSchienenverbinderMarkierungen},
        {"HakenMarkierungen", &views::TKonstruktionsAnsichtNeu::ShowHakenMarkierungen},
        {"HalterMarkierungen", &views::TKonstruktionsAnsichtNeu::ShowHalterMarkierungen},
        {"Legende", &views::TKonstruktionsAnsichtNeu::ShowLegende},
        {"RutschsicherungMarkierungen", &views::TKonstruktionsAnsichtNeu::ShowRutschsicherungMarkierungen},
        {"PavrockMarkierungen", &views::TKonstruktionsAnsichtNeu::ShowPavrockMarkierungen},
        {"PavrockList", &views::TKonstruktionsAnsichtNeu::ShowPavrockList},
        {"ZusaetzlicheDachlatten", &views::TKonstruktionsAnsichtNeu::ShowZusaetzlicheDachlatten},
        {"HalterList", &views::TKonstruktionsAnsichtNeu::ShowHalterList},
        {"Panels", &views::TKonstruktionsAnsichtNeu::ShowPanels},
        {"Rails", &views::TKonstruktionsAnsichtNeu::ShowRails},
        {"Schienenverbinder", &views::TKonstruktionsAnsichtNeu::ShowSchienenverbinder},
        {"XRails", &views::TKonstruktionsAnsichtNeu::ShowXRails}};
    auto it = kSwitches.find(group);
    // A name without an entry is ignored, so the page may send a group the drawing does not have.
    // A misspelt name therefore goes unnoticed as well.
    if (it != kSwitches.end()) (view_.*(it->second))(visible);
  }

 private:
  views::TKonstruktionsAnsichtNeu& view_;
};

// The older view: nothing draws into it, so the page only switches its groups
// and zooms it to a marker group.
class KonstruktionsAnsichtAltSchalter final : public KonstruktionsSchalter {
 public:
  explicit KonstruktionsAnsichtAltSchalter(views::TKonstruktionsAnsicht& view) : view_(view) {}

  // No table is needed here because this view takes the group name itself.
  void Show(const std::string& group, bool visible) override { view_.Show(group, visible); }
  void ZoomToMarker(const std::string& group) override { view_.ZoomToMarker(group); }

 private:
  views::TKonstruktionsAnsicht& view_;
};

}  // namespace planner
