/*
 * Stands in for the planning page by turning calls into data: most overrides append one text line
 * to a shared log, so a test can check the order of calls, while the undo and delete buttons
 * overwrite fields that hold just the latest state. The selection is handed out by reference, so
 * code under test and the test itself work on the same vector. Nothing here empties the log; it
 * grows until a test clears it.
 */
#pragma once
// The planning page's view as the tests see it: every call is logged, the
// buttons' states and the selection are kept.

#include <string>
#include <vector>

#include "planner/core/planning/ModulPlanung.h"

namespace planner::planning::testing {

struct RecordingView : ModulPlanungView {
  std::vector<std::string> log;
  std::vector<int32_t> auswahl;
  bool undoSichtbar = false;
  std::string undoHinweis, loeschHinweis;
  bool loeschEnabled = false;

  void ZeigeUndo(bool sichtbar, const std::string& hinweis) override {
    undoSichtbar = sichtbar;
    undoHinweis = hinweis;
  }
  void ZeigeSchienenausrichtungKnopf(bool e, bool s) override { Log("Schienenknopf", e, s); }
  void SetzeShowPanelsGedrueckt(bool an) override { Log("ShowPanels", an); }
  void SetzeLoeschKnopf(bool enabled, const std::string& hinweis) override {
    loeschEnabled = enabled;
    loeschHinweis = hinweis;
  }
  // Both numbers are written without a separator: 1 and 0 become "Bilder 10".
  void SetzeAusrichtungsBilder(int m, int s) override { log.push_back("Bilder " + std::to_string(m) + std::to_string(s)); }
  void BeginWork() override { log.push_back("Begin"); }
  void EndWork() override { log.push_back("End"); }
  void UpdateView(int32_t feld) override { log.push_back("UpdateView " + std::to_string(feld)); }
  void ZoomAlles() override { log.push_back("Zoom"); }
  void ZoomDach() override { log.push_back("ZoomDach"); }
  void ZeigeSchienen(bool an) override { Log("Schienen", an); }
  void ZeigeHaken(bool an) override { Log("Haken", an); }
  void ZeigeKlemmen(bool an) override { Log("Klemmen", an); }
  void ZeigePavrocks(bool an) override { Log("Pavrocks", an); }
  void ZeigeKreuzschienen(bool an) override { Log("Kreuzschienen", an); }
  void ZeigeDachzonen(bool an) override { Log("Dachzonen", an); }
  void ZeigeModule(bool an) override { Log("Module", an); }
  std::vector<int32_t>& Auswahl() override { return auswahl; }
  void StartePlatzierung() override { log.push_back("Platzieren"); }
  void SetzeModulausrichtungAktionen(bool hochkant, bool quer) override { Log("Ausrichtungen", hochkant, quer); }
  void ZeichneModulMassketten() override { log.push_back("Massketten"); }
  void MarkiereModule(const std::vector<int32_t>& nummern, bool inAuswahl) override {
    markiert = nummern;
    // With inAuswahl false the earlier selection stays as it was; the marked numbers are replaced
    // in both cases.
    if (inAuswahl) auswahl = nummern;
    log.push_back(inAuswahl ? "Markiert+Auswahl" : "Markiert");
  }
  void StarteToterBereich() override { log.push_back("ToterBereich"); }
  std::vector<int32_t> markiert;

  // b is an int so that -1 can mean "no second value"; a bool passed for it becomes 0 or 1.
  // Log("Module", true) writes "Module 1", Log("Schienenknopf", true, false) writes "Schienenknopf
  // 1 0".
  void Log(const std::string& name, bool a, int b = -1) {
    log.push_back(name + " " + (a ? "1" : "0") + (b < 0 ? "" : (b ? " 1" : " 0")));
  }
};

}  // namespace planner::planning::testing
