#pragma once
// The German site-load page without widgets (TLastParameterForm): the site
// entered by postcode, by zones chosen by hand or by typing the loads
// directly; snow and wind loads computed with the German rules and kept in
// the project's load section; the altitude, the North German lowlands, the
// exposed-site answer, the validity of both loads and the zone map shown.
//
// The presenter holds what each control shows (Zeige); the form copies that
// into its controls whenever OnDisplay fires and forwards the user's actions
// to the methods named after them. OnChange tells the main window that the
// loads changed; it is set after InitPage, so setting the page up never
// reports a change.
//
// Each of the two parts (snow, wind) has three input modes: 0 direct input,
// 1 zone chosen by hand, 2 zone from the postcode.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/siteloads/PLZListLoad.h"
#include "planner/core/siteloads/SiteLoadPageBase.h"
#include "platform/Variant.h"
#include "productstore/DBWlzSlz_.h"

class TUniversalObject;
class TUniversalList;

namespace planner {

class LastParameterPresenter : public SiteLoadPageBase {
 public:
  enum Modus : int { kDirekteingabe = 0, kZoneManuell = 1, kZoneNachPLZ = 2 };

  struct Anzeige {
    std::string plz;
    bool plzEingabe = true;  // "Postleitzahl" checked and the postcode field enabled (else "Manuell")
    Teil schnee;
    Teil wind;
    std::string lastSuffix;            // " kN/m²" or " lb/ft²"
    platform::Variant hoehe;           // metres (metric) or a feet-and-inches text (imperial)
    bool hoeheAktiv = true;
    bool hoeheMarkierung = false;      // an altitude at 0 stands out
    bool tiefland = false;
    bool tieflandAktiv = false;
    bool exponiert = false;
  };

  // Chooses a postcode from the table (the search window); nothing on Cancel.
  using PostcodeChooser = std::function<std::optional<std::string>(const TPLZList& table)>;

  LastParameterPresenter(MessageSink& sink, TextSource texts);

  // Sets the page up: starts loading the postcode table (local or online, in
  // the background when asked), keeps the sections, puts both parts into the
  // postcode mode (each running its update) and shows the values with the
  // wind map. A failing synchronous online load is shown as a message; the
  // page stays usable with an empty table.
  void InitPage(TUniversalObject* lasten, bool background, TUniversalList* konfigurationen, bool local,
                TUniversalObject* haus, const PLZListQuellen& quellen);

  // The house changed: wind update, snow update, values shown again.
  void UpdateLasten();
  void UpdateAnzeige() override;
  void SetSchneelastModus(int modus);
  void SetWindlastModus(int modus);
  void UpdateSchneelast();
  void UpdateWindlast();

  // A click on the postcode field: the search window, then the zones of the
  // chosen postcode.
  void SearchPLZ();
  void NordDeutschesTLGeklickt(bool gesetzt);
  // The altitude as the edit shows it: metres (metric) or a feet-and-inches
  // text (imperial). Stored when it differs from the stored one by more than
  // 1 cm.
  void GelaendehoeheGeaendert(const platform::Variant& gezeigt);
  void GelaendehoeheBetreten();
  // The loads as the direct-input edits show them (display unit).
  void SchneelastCustomGeaendert(double gezeigt);
  void WindlastCustomGeaendert(double gezeigt);
  // A line of a zone list was chosen (-1 none).
  void SchneelastZoneGewaehlt(int index);
  void WindlastZoneGewaehlt(int index);
  void SchneelastCustomGeklickt() { SetSchneelastModus(kDirekteingabe); }
  void SchneelastZoneGeklickt() { SetSchneelastModus(kZoneManuell); }
  void WindlastCustomGeklickt() { SetWindlastModus(kDirekteingabe); }
  void WindlastZoneGeklickt() { SetWindlastModus(kZoneManuell); }
  using SiteLoadPageBase::JaGeklickt;
  using SiteLoadPageBase::NeinGeklickt;
  void PLZGeklickt();
  void ManuellGeklickt();
  // The mouse is over the snow or the wind panel: the other map is loaded
  // through OnKarte when it is not the one showing.
  void MausUeberSchnee();
  void MausUeberWind();

  static std::vector<Caption> Captions();
  static std::vector<std::string> SchneelastZonen();
  static std::vector<std::string> WindlastZonen();
  Hinweis HinweisTiefland() const;
  // The altitude edit's settings; an altitude still at 0 m after a postcode
  // search stands out.
  NumericEditSettings HoeheSettings() const;

  const Anzeige& Zeige() const { return anzeige_; }
  TPLZList& PLZListe() { return *plzListe_; }

  // Set by the form: the postcode search window.
  PostcodeChooser ChoosePostcode;

  static constexpr const char* kKarteSchnee = "mapslz";
  static constexpr const char* kKarteWind = "mapwlz";

 private:
  void SetModus(Teil& teil, int modus, bool schnee);
  void RecomputeSchnee();
  double Geschwindigkeitsdruck() const;

  std::unique_ptr<TPLZList> plzListe_;
  Anzeige anzeige_;
};

}  // namespace planner
