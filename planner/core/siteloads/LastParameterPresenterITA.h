#pragma once
// The Italian site-load page without widgets (TLastParameterFormITA): for the
// wind a wind zone, a roughness class (both chosen in pickers) and the
// distance to the coast, for the snow a snow zone, the altitude and the
// surroundings (chosen in a picker), or the loads typed directly; loads
// computed with the Italian rules and kept in the project's load section.
// The exposed-site group exists but is hidden.
//
// Each part has two input modes: 0 direct input, 1 zone. Both start in
// mode 1. A directly typed load lasts until the next update of its part.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/siteloads/PickerButtons.h"
#include "planner/core/siteloads/SiteLoadPageBase.h"

namespace planner {

class LastParameterPresenterITA : public SiteLoadPageBase {
 public:
  struct Anzeige {
    Teil schnee;
    Teil wind;
    std::string lastSuffix;
    platform::Variant hoehe;  // metres (metric) or a feet-and-inches text (imperial)
    bool hoeheAktiv = true;
    std::string windZone;     // "Zone 1" .. "Zone 9"
    std::string gelaende;     // "Klasse A" .. "Klasse D"
    std::string umgebung;     // "Offen", "Normal", "Abgeschirmt"
    double abstand = 0.0;     // coast distance in km (metric) or miles (imperial)
    std::string abstandSuffix;
    bool exponiert = false;
  };
  // A picker opened with the stored value; answers the chosen one.
  using Chooser = std::function<std::optional<int>(const PickerLayout& picker, int aktuell)>;

  LastParameterPresenterITA(MessageSink& sink, TextSource texts);

  void InitPage(TUniversalObject* lasten, TUniversalList* konfigurationen, TUniversalObject* haus);
  void UpdateLasten();
  void UpdateAnzeige() override;
  void SetSchneelastModus(int modus);
  void SetWindlastModus(int modus);
  void UpdateSchneelast();
  void UpdateWindlast();

  void SchneelastZoneGewaehlt(int index);
  // The altitude moves the snow load, the basic wind speed and the exposure category.
  void GelaendehoeheGeaendert(const platform::Variant& gezeigt);
  // The coast distance as the field shows it (km or miles).
  void AbstandZurKuesteGeaendert(double gezeigt);
  void SchneelastCustomGeaendert(double gezeigt);
  void WindlastCustomGeaendert(double gezeigt);
  void WindZoneBetreten();
  void GelaendeBetreten();
  void UmgebungBetreten();
  void SchneelastCustomGeklickt() { SetSchneelastModus(kDirekteingabe); }
  void SchneelastZoneGeklickt() { SetSchneelastModus(kZoneManuell); }
  void WindlastCustomGeklickt() { SetWindlastModus(kDirekteingabe); }
  void WindlastZoneGeklickt() { SetWindlastModus(kZoneManuell); }
  using SiteLoadPageBase::JaGeklickt;
  using SiteLoadPageBase::NeinGeklickt;
  void MausUeberSchnee() { ZeigeKarte(kKarteSchnee); }
  void MausUeberWind() { ZeigeKarte(kKarteWind); }

  NumericEditSettings AbstandSettings() const;

  static std::vector<Caption> Captions();
  static std::vector<std::string> SchneelastZonen();
  static const PickerLayout& WindZonePicker();
  static const PickerLayout& KategoriePicker();
  static const PickerLayout& UmgebungPicker();

  const Anzeige& Zeige() const { return anzeige_; }
  Chooser Choose;

  static constexpr const char* kKarteSchnee = "mapslzita";
  static constexpr const char* kKarteWind = "mapwlzita";

 private:
  std::optional<int> Waehle(const PickerLayout& picker, int aktuell);

  Anzeige anzeige_;
};

}  // namespace planner
