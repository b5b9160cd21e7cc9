#pragma once
// The French site-load page without widgets (TLastParameterFormFRA): snow
// region and wind region chosen from lists or the loads typed directly, the
// altitude, the terrain category (chosen in a picker) and the exposed-site
// answer; snow and peak velocity pressure computed with the French rules and
// kept in the project's load section.
//
// Each part has two input modes: 0 direct input, 1 region chosen from the
// list. Both start in mode 1. A directly typed load stays until the next
// update of its part, which replaces it with the value of the stored region.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/siteloads/PickerButtons.h"
#include "planner/core/siteloads/SiteLoadPageBase.h"

namespace planner {

class LastParameterPresenterFRA : public SiteLoadPageBase {
 public:
  struct Anzeige {
    Teil schnee;
    Teil wind;
    std::string lastSuffix;            // " kN/m²" or " lb/ft²"
    platform::Variant hoehe;           // metres (metric) or a feet-and-inches text (imperial)
    bool hoeheAktiv = true;
    std::string gelaende;              // "Kategorie I" .. "Kategorie V", empty for none
    bool gelaendeAktiv = true;
    bool exponiert = false;
  };

  // The terrain-category picker: opened with the stored category, answers the
  // chosen one (nothing when it was closed without a choice).
  using CategoryChooser = std::function<std::optional<int>(int aktuell)>;

  LastParameterPresenterFRA(MessageSink& sink, TextSource texts);

  // Keeps the sections, puts both parts into the region mode (each running
  // its update) and shows the values with the wind map.
  void InitPage(TUniversalObject* lasten, TUniversalList* konfigurationen, TUniversalObject* haus);
  // The house changed: wind update, snow update.
  void UpdateLasten();
  void UpdateAnzeige() override;
  void SetSchneelastModus(int modus);
  void SetWindlastModus(int modus);
  void UpdateSchneelast();
  void UpdateWindlast();

  // A line of a region list was chosen (-1 none).
  void SchneelastZoneGewaehlt(int index);
  void WindlastZoneGewaehlt(int index);
  // The altitude as the edit shows it (metres or a feet-and-inches text).
  void GelaendehoeheGeaendert(const platform::Variant& gezeigt);
  // The loads as the direct-input edits show them (display unit).
  void SchneelastCustomGeaendert(double gezeigt);
  void WindlastCustomGeaendert(double gezeigt);
  // The category field got the focus: the picker, then the wind update when
  // the category changed.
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
  // The terrain-category picker (TGKatFormFRA).
  static const PickerLayout& KategoriePicker();

  const Anzeige& Zeige() const { return anzeige_; }
  CategoryChooser ChooseCategory;

  static constexpr const char* kKarteSchnee = "mapslzfra";
  static constexpr const char* kKarteWind = "mapwlzfra";

 private:
  std::string KategorieText(int kategorie) const;

  Anzeige anzeige_;
};

}  // namespace planner
