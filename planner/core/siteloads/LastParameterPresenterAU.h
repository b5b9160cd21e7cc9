#pragma once
// The Australian site-load page without widgets (TLastParameterFormAU): the
// importance level (picker TILFormAU), for the wind the wind region and the
// terrain category (picker TGKatFormAU), for the snow the snow region, the
// surroundings (picker TUmgebungFormAU) and the altitude; or the loads typed
// directly. Loads computed with the Australian rules and kept in the
// project's load section. The exposed-site group exists but is hidden.
//
// Each part has two input modes: 0 direct input, 1 region. Both start in
// mode 1, so opening the page recomputes both loads from the stored inputs.
// The importance level and the terrain category enter both loads: choosing
// either recomputes both and so replaces a directly typed load.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/siteloads/PickerButtons.h"
#include "planner/core/siteloads/SiteLoadPageBase.h"

namespace planner {

class LastParameterPresenterAU : public SiteLoadPageBase {
 public:
  struct Anzeige {
    Teil schnee;
    Teil wind;
    platform::Variant hoehe;    // metres (metric) or a feet-and-inches text (imperial)
    bool hoeheAktiv = true;     // the altitude edit and the surroundings
    std::string importanceLevel;  // "Ebene 1" .. "Ebene 4" or empty
    std::string gelaende;         // "Kategorie 1" .. "Kategorie 4" or empty
    bool gelaendeAktiv = true;
    std::string umgebung;         // "Windgeschützt", "Halbgeschützt", "Windexponiert" or empty
    bool exponiert = false;
  };
  // A picker opened with the stored value; answers the chosen one.
  using Chooser = std::function<std::optional<int>(const PickerLayout& picker, int aktuell)>;

  LastParameterPresenterAU(MessageSink& sink, TextSource texts);

  void InitPage(TUniversalObject* lasten, TUniversalList* konfigurationen, TUniversalObject* haus);
  void UpdateAnzeige() override;
  void SetSchneelastModus(int modus);
  void SetWindlastModus(int modus);
  void UpdateSchneelast();
  void UpdateWindlast();
  // Both chains again, after a house change.
  void UpdateLasten();

  void WindlastZoneGewaehlt(int index);
  void SchneelastZoneGewaehlt(int index);
  void GelaendehoeheGeaendert(const platform::Variant& gezeigt);
  void SchneelastCustomGeaendert(double gezeigt);
  void WindlastCustomGeaendert(double gezeigt);
  void GelaendeGeklickt();
  void UmgebungGeklickt();
  void ImportanceLevelGeklickt();
  void SchneelastCustomGeklickt() { SetSchneelastModus(kDirekteingabe); }
  void SchneelastZoneGeklickt() { SetSchneelastModus(kZoneManuell); }
  void WindlastCustomGeklickt() { SetWindlastModus(kDirekteingabe); }
  void WindlastZoneGeklickt() { SetWindlastModus(kZoneManuell); }
  using SiteLoadPageBase::JaGeklickt;
  using SiteLoadPageBase::NeinGeklickt;
  void MausUeberSchnee() { ZeigeKarte(kKarteSchnee); }
  void MausUeberWind() { ZeigeKarte(kKarteWind); }

  // The altitude edit: whole metres (or feet and inches), from 0 without an
  // upper bound.
  NumericEditSettings HoeheSettings() const;

  static std::vector<Caption> Captions();
  static std::vector<std::string> WindlastZonen();
  static std::vector<std::string> SchneelastZonen();
  static const PickerLayout& KategoriePicker();
  static const PickerLayout& UmgebungPicker();
  static const PickerLayout& ImportanceLevelPicker();

  const Anzeige& Zeige() const { return anzeige_; }
  Chooser Choose;

  static constexpr const char* kKarteSchnee = "mapslzau";
  static constexpr const char* kKarteWind = "mapwlzau";

 private:
  std::optional<int> Waehle(const PickerLayout& picker, int aktuell, int hoechster);

  Anzeige anzeige_;
};

}  // namespace planner
