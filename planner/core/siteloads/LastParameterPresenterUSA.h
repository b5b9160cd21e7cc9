#pragma once
// The US site-load page without widgets (TLastParameterFormUSA), for both US
// country variants: the ground snow load and the basic wind speed typed in
// the units of the measurement system (normally imperial), the hurricane-prone
// flag, and the terrain category, exposure, importance level and roof surface
// chosen in pickers. The snow update of the US rules turns them into the
// design roof snow load and the ice load. The thermal condition, ventilation
// and R-value are fixed by the page (normal, ventilated, R 1.0) and their
// inputs hidden. Values are stored in SI units and converted for display.
//
// The map beside the inputs is the US wind map, or the snow map while the
// mouse is over the snow part; the mouse wheel zooms into it once and back.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/siteloads/PickerButtons.h"
#include "planner/core/siteloads/SiteLoadPageBase.h"

namespace planner {

class LastParameterPresenterUSA : public SiteLoadPageBase {
 public:
  struct Anzeige {
    std::string importanceLevel;
    std::string gelaende;
    std::string umgebung;
    std::string surface;
    std::string thermalCondition;
    platform::Variant hoehe;   // metres (metric) or a feet-and-inches text (imperial)
    double grundschneelast = 0.0;  // in the area-load unit
    std::string grundschneelastSuffix;
    double windgeschwindigkeit = 0.0;  // in the speed unit
    std::string windgeschwindigkeitSuffix;
    double rValue = 0.0;
    bool hurricaneProne = false;
    bool ventilated = false;
    bool schneeGueltig = false;
    bool windGueltig = false;
  };

  // A picker opened with the stored value; answers the chosen one.
  using Chooser = std::function<std::optional<int>(const PickerLayout& picker, int aktuell)>;

  // Where the zoom copies from the full-size map: a rectangle of the view's
  // size around the point under the mouse.
  struct Ausschnitt {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  LastParameterPresenterUSA(MessageSink& sink, TextSource texts);

  // Fixes the hidden inputs, runs the snow update and shows the wind map.
  void InitPage(TUniversalObject* lasten, TUniversalObject* haus, TUniversalList* konfigurationen);
  void PrepareInputs();
  // After a house change: the snow load again (pitch and verge length count).
  void UpdateLasten() { UpdateSchneelast(); }
  void UpdateAnzeige() override;
  void UpdateSchneelast();

  // The typed values in the shown units.
  void GrundschneelastGeaendert(double gezeigt);
  void WindgeschwindigkeitGeaendert(double gezeigt);
  void GelaendehoeheGeaendert(const platform::Variant& gezeigt);
  void RValueGeaendert(double wert);
  void HurricaneProneGeklickt(bool ja);
  void VentilatedGeklickt(bool ja);
  void GelaendeGeklickt();
  void UmgebungGeklickt();
  void ImportanceLevelGeklickt();
  void SurfaceGeklickt();
  void ThermalConditionGeklickt();

  void MausUeberSchnee() { KartenZustand(1); }
  void MausUeberWind() { KartenZustand(0); }
  // Wheel down: true when the form is to zoom now (over the picture and not
  // zoomed yet); the map then counts as zoomed.
  bool RadRunter(bool ueberBild);
  // Wheel up over the picture, and every resize: the fitted map again.
  void RadHoch(bool ueberBild);
  void GroesseGeaendert();
  bool Gezoomt() const { return gezoomt_; }
  const char* AktuelleKarte() const { return kartenZustand_ == 1 ? kKarteSchnee : kKarteWind; }
  static Ausschnitt ZoomAusschnitt(int kartenBreite, int kartenHoehe, int bildBreite, int bildHoehe, int x, int y);

  NumericEditSettings GrundschneelastSettings() const;
  NumericEditSettings WindgeschwindigkeitSettings() const;

  const Anzeige& Zeige() const { return anzeige_; }

  static std::vector<Caption> Captions();
  static const PickerLayout& GelaendePicker();
  static const PickerLayout& UmgebungPicker();
  static const PickerLayout& ImportanceLevelPicker();
  static const PickerLayout& ThermalConditionPicker();
  static const PickerLayout& SurfacePicker();
  // The factor a button or field shows for a value (importance, thermal condition).
  static double ImportanceFaktor(int level);
  static double ThermalFaktor(int condition);
  // The text of an id as the pickers show it: the thermal conditions' texts
  // with their Ct filled in (two decimals), every other text as it stands.
  std::string PickerText(int32_t textId) const;

  Chooser Choose;

  static constexpr const char* kKarteWind = "mapwlzusa";
  static constexpr const char* kKarteSchnee = "mapslzusa";

 private:
  void Waehle(const PickerLayout& picker, uint8_t aktuell, void (*speichern)(TUniversalObject*, int32_t));
  void KartenZustand(int zustand);
  void KarteNeu();

  Anzeige anzeige_;
  int kartenZustand_ = 0;
  bool gezoomt_ = false;
};

}  // namespace planner
