#pragma once
// The exposed-site page without widgets (TExponiertForm): the terrain shape
// (hills and ridges, or cliffs and escarpments) and the building's place on
// it; the orography coefficient computed from them and kept, with the
// exposed flag, in the project's exposed-site section. The same page serves
// every country.
//
// The form shows Zeige() whenever OnDisplay fires, loads the terrain sketch
// named by OnSkizze, and forwards the inputs (whole metres).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "planner/core/common/NumericEditRules.h"
#include "planner/core/project/Captions.h"

class TUniversalObject;

namespace planner {

class ExponiertPresenter {
 public:
  struct Anzeige {
    int32_t hoehe = 0;    // H
    int32_t luv = 0;      // Lu
    int32_t lee = 0;      // Ld
    int32_t abstand = 0;  // x
    bool klippen = false;  // cliffs and escarpments (else hills and ridges)
    double beiwert = 1.0;
  };

  static constexpr const char* kSkizzeKuppe = "ExLageKuppe";
  static constexpr const char* kSkizzeKlippe = "ExLageKlippe";

  // Keeps the sections, shows the stored values, computes the coefficient
  // and shows the sketch of the stored kind.
  void InitPage(TUniversalObject* exponiert, TUniversalObject* haus);

  // An edit's whole number: stored and the coefficient computed when it
  // differs from the stored one.
  void HoeheGeaendert(int32_t meter);
  void LuvGeaendert(int32_t meter);
  void LeeGeaendert(int32_t meter);
  void AbstandGeaendert(int32_t meter);
  // The kind radios: nothing when the stored kind matches; otherwise the
  // sketch of the new kind (unless showing), the kind stored, the
  // coefficient computed.
  void KuppenGeklickt();
  void KlippenGeklickt();
  // Computes co for the site, stores it and the exposed flag, notifies.
  void BerechneTopographieBeiwert();

  static std::vector<Caption> Captions();
  static NumericEditSettings LaengenSettings();
  static NumericEditSettings AbstandSettings();

  const Anzeige& Zeige() const { return anzeige_; }
  const std::string& GezeigteSkizze() const { return skizze_; }

  // Set by the main window after InitPage.
  std::function<void()> OnChange;
  std::function<void()> OnDisplay;
  // Set by the form: load and show the terrain sketch of that resource name.
  std::function<void(const std::string& name)> OnSkizze;

 private:
  void ArtGeklickt(int32_t art);
  void ZeigeSkizze(int32_t art);
  void UpdateAnzeige();

  TUniversalObject* exponiert_ = nullptr;
  TUniversalObject* haus_ = nullptr;
  std::string skizze_;
  Anzeige anzeige_;
};

}  // namespace planner
