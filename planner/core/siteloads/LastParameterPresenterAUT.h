#pragma once
// The Austrian site-load page without widgets (TLastParameterFormAUT): the
// municipality chosen from the Austrian town list supplies the snow zone and
// the basic wind velocity vb,0; or the zone, vb,0 or the loads are entered
// by hand. The loads follow the Austrian rules and are kept in the project's
// load section. The exposed-site group exists but is hidden.
//
// Input variants: the town list (both parts in mode 2) or manual input (both
// parts in mode 0, direct input). Within manual input each part switches
// between 0 direct input and 1 zone (snow zone and altitude) or velocity
// (vb,0 and terrain category). A directly typed load lasts until the next
// update of its part. The page owns the town list; it is loaded once when the
// page is made, from the local file in both modes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/siteloads/PickerButtons.h"
#include "planner/core/siteloads/SiteLoadPageBase.h"

class TPLZListAUT;

namespace planner {

class LastParameterPresenterAUT : public SiteLoadPageBase {
 public:
  enum : int { kStadtliste = 2 };

  struct Anzeige {
    Teil schnee;
    Teil wind;
    bool ortslisteGewaehlt = true;  // rbAUT_Liste (else rbAUT_Manuell)
    bool stadtAktiv = true;         // edtAUT_Stadtname
    std::string stadt;
    platform::Variant hoehe;        // metres (metric) or a feet-and-inches text (imperial)
    bool hoeheAktiv = false;
    double vb0 = 0.0;               // m/s in every measurement system
    bool gelaendeAktiv = false;
    std::string gelaende;           // the terrain category's text
    bool exponiert = false;
  };

  // A picker opened with the stored value; answers the chosen one.
  using Chooser = std::function<std::optional<int>(const PickerLayout& picker, int aktuell)>;
  // The town search window over the list: the chosen town when it closed with
  // OK (possibly empty), nothing when it was cancelled.
  using TownSearch = std::function<std::optional<std::string>(const TPLZListAUT& orte)>;
  // Fills the town list; the list's own Load unless replaced.
  using TownLoader = std::function<void(TPLZListAUT& orte, bool local)>;

  LastParameterPresenterAUT(MessageSink& sink, TextSource texts);
  ~LastParameterPresenterAUT() override;

  // Creates and loads the town list (a list that cannot be read is reported
  // and stays empty), then opens both parts in the town-list variant, which
  // recomputes both loads, and shows the snow-zone map.
  void InitPage(TUniversalObject* lasten, TUniversalObject* haus, bool local, TUniversalList* konfigurationen);
  // After a house change: both loads again.
  void UpdateLasten();
  void UpdateAnzeige() override;
  void SetSchneelastModus(int modus);
  void SetWindlastModus(int modus);
  void UpdateSchneelast();
  void UpdateWindlast();

  void OrtslisteGeklickt();
  void ManuellGeklickt();
  void SchneelastCustomGeklickt() { SetSchneelastModus(kDirekteingabe); }
  void SchneelastZoneGeklickt() { SetSchneelastModus(kZoneManuell); }
  void WindlastCustomGeklickt() { SetWindlastModus(kDirekteingabe); }
  void WindlastZoneGeklickt() { SetWindlastModus(kZoneManuell); }
  using SiteLoadPageBase::JaGeklickt;
  using SiteLoadPageBase::NeinGeklickt;
  // The town search (a click into the town field): the chosen town gives the
  // snow zone and vb,0, then both loads are recomputed.
  void StadtSuchen();
  void SchneelastZoneGewaehlt(int index);
  // A change of 1 (m or ft) or less is no change.
  void GelaendehoeheGeaendert(const platform::Variant& gezeigt);
  void SchneelastCustomGeaendert(double gezeigt);
  void WindlastCustomGeaendert(double gezeigt);
  void Vb0Geaendert(double meterProSekunde);
  void GelaendeBetreten();
  // Both parts show the same snow-zone map; it is loaded again when the
  // mouse moves from one part to the other.
  void MausUeberSchnee() { KartenZustand(1); }
  void MausUeberWind() { KartenZustand(0); }

  NumericEditSettings Vb0Settings() const;

  const TPLZListAUT* Orte() const { return orte_.get(); }
  const Anzeige& Zeige() const { return anzeige_; }

  static std::vector<Caption> Captions();
  static std::vector<std::string> SchneelastZonen();
  static const PickerLayout& KategoriePicker();

  Chooser Choose;
  TownSearch SearchTown;
  TownLoader LoadTowns;

  static constexpr const char* kKarte = "mapslzaut";

 private:
  void KartenZustand(int zustand);
  void ZeigeZone();

  Anzeige anzeige_;
  std::unique_ptr<TPLZListAUT> orte_;
  int kartenZustand_ = 0;
};

}  // namespace planner
