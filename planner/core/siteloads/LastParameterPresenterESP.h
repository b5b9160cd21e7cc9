#pragma once
// The Spanish site-load page without widgets (TLastParameterFormESP): snow
// zone and altitude, or wind zone and terrain category (chosen in a picker),
// or the loads typed directly; loads computed with the Spanish rules and kept
// in the project's load section. The exposed-site group exists but is hidden.
//
// Each part has two input modes: 0 direct input, 1 zone. Both start in mode 1.
// A snow-zone change while configurations exist asks first.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/siteloads/PickerButtons.h"
#include "planner/core/siteloads/SiteLoadPageBase.h"

namespace planner {

class LastParameterPresenterESP : public SiteLoadPageBase {
 public:
  struct Anzeige {
    Teil schnee;
    Teil wind;
    std::string lastSuffix;
    platform::Variant hoehe;  // metres (metric) or a feet-and-inches text (imperial)
    bool hoeheAktiv = true;
    std::string gelaende;     // "Kategorie I" .. "Kategorie V", empty for none
    bool gelaendeAktiv = true;
    bool exponiert = false;
  };
  using CategoryChooser = std::function<std::optional<int>(int aktuell)>;

  LastParameterPresenterESP(MessageSink& sink, TextSource texts);

  void InitPage(TUniversalObject* lasten, TUniversalList* konfigurationen, TUniversalObject* haus);
  void UpdateLasten();
  void UpdateAnzeige() override;
  void SetSchneelastModus(int modus);
  void SetWindlastModus(int modus);
  // Reads the zone list: a new zone is stored (after the question when
  // configurations exist) and the snow loads are computed again.
  void UpdateSchneelast();
  void UpdateWindlast();

  void SchneelastZoneGewaehlt(int index);
  void WindlastZoneGewaehlt(int index);
  void GelaendehoeheGeaendert(const platform::Variant& gezeigt);
  void SchneelastCustomGeaendert(double gezeigt);
  void WindlastCustomGeaendert(double gezeigt);
  void GelaendeBetreten();
  void SchneelastCustomGeklickt() { SetSchneelastModus(kDirekteingabe); }
  void SchneelastZoneGeklickt() { SetSchneelastModus(kZoneManuell); }
  void WindlastCustomGeklickt() { SetWindlastModus(kDirekteingabe); }
  void WindlastZoneGeklickt() { SetWindlastModus(kZoneManuell); }
  using SiteLoadPageBase::JaGeklickt;
  using SiteLoadPageBase::NeinGeklickt;
  void MausUeberSchnee() { ZeigeKarte(kKarteSchnee); }
  void MausUeberWind() { ZeigeKarte(kKarteWind); }

  static std::vector<Caption> Captions();
  static std::vector<std::string> SchneelastZonen();
  static std::vector<std::string> WindlastZonen();
  static const PickerLayout& KategoriePicker();

  const Anzeige& Zeige() const { return anzeige_; }
  CategoryChooser ChooseCategory;

  static constexpr const char* kKarteSchnee = "mapslzesp";
  static constexpr const char* kKarteWind = "mapwlzesp";

 private:
  void RecomputeSchnee();

  Anzeige anzeige_;
};

// Text of the warning when the wind pressure has no value for the inputs
// (country-neutral, unlike the German height rule of 113021).
inline constexpr int32_t kTextWindOhneWert = 113030;

}  // namespace planner
