#pragma once
// The technical construction drawing as the construction page switches it.

#include <map>
#include <string>

#include "planner/core/results/KonstruktionsPage.h"
#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"

namespace planner {

class KonstruktionsAnsichtSchalter final : public KonstruktionsSchalter {
 public:
  explicit KonstruktionsAnsichtSchalter(views::TKonstruktionsAnsichtNeu& view) : view_(view) {}

  void Neuzeichnen(uint8_t unitSystem) override {
    view_.FEinheitensystem = unitSystem;
    view_.UpdateView(-1);
  }
  void Show(const std::string& group, bool visible) override {
    using Switch = void (views::TKonstruktionsAnsichtNeu::*)(bool);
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
    if (it != kSwitches.end()) (view_.*(it->second))(visible);
  }

 private:
  views::TKonstruktionsAnsichtNeu& view_;
};

}  // namespace planner
