#pragma once
// The UK site-load page without widgets (TLastParameterFormUK): for the wind
// the basic wind speed read off the map, the terrain category (chosen in the
// picker TGKatFormUK), the distance to the sea and, in town, the distance
// from the town edge; for the snow the snow zone and the altitude; or the
// loads typed directly. Loads computed with the UK rules and kept in the
// project's load section. The exposed-site group exists but is hidden.
//
// Each part has two input modes: 0 direct input, 1 zone (snow) or wind speed
// (wind). Both start in mode 1, so opening the page recomputes both loads
// from the stored inputs; a directly typed load lasts until the next update
// of its part.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/siteloads/PickerButtons.h"
#include "planner/core/siteloads/SiteLoadPageBase.h"

namespace planner {

class LastParameterPresenterUK : public SiteLoadPageBase {
 public:
  struct Anzeige {
    Teil schnee;
    Teil wind;
    platform::Variant hoehe;  // metres (metric) or a feet-and-inches text (imperial)
    bool hoeheAktiv = true;
    std::string gelaende;     // "See", "Land", "Stadt" or empty
    bool windEingabenAktiv = true;  // wind speed, category and sea distance
    double windgeschwindigkeit = 0.0;  // m/s
    double abstandKueste = 0.0;        // km (metric) or miles (imperial)
    std::string abstandKuesteSuffix;
    double abstandStadt = 0.0;         // km in both systems
    bool abstandStadtAktiv = false;
    bool exponiert = false;
  };
  // The category picker opened with the stored category; answers the chosen one.
  using Chooser = std::function<std::optional<int>(int aktuell)>;

  LastParameterPresenterUK(MessageSink& sink, TextSource texts);

  void InitPage(TUniversalObject* lasten, TUniversalList* konfigurationen, TUniversalObject* haus);
  void UpdateAnzeige() override;
  void SetSchneelastModus(int modus);
  void SetWindlastModus(int modus);
  // The snow chain and the wind chain, each followed by the display and the
  // change notification.
  void UpdateSchneelast();
  void UpdateWindlast();
  // Both chains again, after a house change.
  void UpdateLasten();

  void SchneelastZoneGewaehlt(int index);
  void GelaendehoeheGeaendert(const platform::Variant& gezeigt);
  // The sea distance as the field shows it (km or miles).
  void AbstandZurKuesteGeaendert(double gezeigt);
  void AbstandInDerStadtGeaendert(double km);
  void WindgeschwindigkeitGeaendert(double meterProSekunde);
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

  NumericEditSettings WindgeschwindigkeitSettings() const;
  NumericEditSettings AbstandKuesteSettings() const;
  NumericEditSettings AbstandStadtSettings() const;

  static std::vector<Caption> Captions();
  static std::vector<std::string> SchneelastZonen();
  static const PickerLayout& KategoriePicker();

  const Anzeige& Zeige() const { return anzeige_; }
  Chooser ChooseCategory;

  static constexpr const char* kKarteSchnee = "mapslzuk";
  static constexpr const char* kKarteWind = "mapwlzuk";

 private:
  Anzeige anzeige_;
};

}  // namespace planner
