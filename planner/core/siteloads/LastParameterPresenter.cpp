/*
 * Keeps the load section and the shown values in step for the three input modes. Setting a mode
 * first derives the selected list line from the stored zone, then runs that part's update; the
 * update turns the line back into a zone, stores it if it differs, recomputes the load, refreshes
 * the display and notifies. In direct input the update skips zone and formula, so the typed load
 * stands. A postcode search writes the zones into the section itself and then goes through the
 * same mode calls. The section pointers come from InitPage, which therefore precedes every other
 * action.
 */
#include "planner/core/siteloads/LastParameterPresenter.h"

#include <cmath>

#include "objectstore/UniList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/common/MessageSink.h"
#include "platform/NumberFormat.h"
#include "statics/model/CalcDEU_LastParameter.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"

namespace planner {

namespace lp = statics::LastParameterList;
namespace calc = statics::CalcDEU_LastParameter;

namespace {

// The calculations return this when no value can be determined. It is tested before a load is
// stored, so the previous load stays instead of becoming -1.
constexpr double kUnbestimmt = -1.0;

enum : int32_t {
  kTextWindNichtErmittelbar = 113021,
  kTextZurBeachtung = 113024,
  kTextSchneezone3 = 113025,
  kTextTieflandTitel = 108006,
  kTextTieflandHinweis = 108007,
};

constexpr uint8_t kSchneezone3 = 5;

}  // namespace

LastParameterPresenter::LastParameterPresenter(MessageSink& sink, TextSource texts)
    : SiteLoadPageBase(sink, std::move(texts)), plzListe_(std::make_unique<TPLZList>()) {
  anzeigeBeiGleicherAntwort_ = true;
}

// ---- set-up -----------------------------------------------------------------------------

void LastParameterPresenter::InitPage(TUniversalObject* lasten, bool background, TUniversalList* konfigurationen,
                                      bool local, TUniversalObject* haus, const PLZListQuellen& quellen) {
  try {
    LoadPLZList(*plzListe_, local, background, quellen, sink_);
  } catch (const EPLZListError& e) {
    // An exception with an empty text is passed over without a message. Either way set-up goes on,
    // with whatever the table holds.
    if (*e.what()) ShowMessageDialogEx(sink_, "", e.what(), platform::DialogType::Error, kButtonsOK);
  }
  // The sections are set before the mode calls below, which read the stored zones from them and
  // run a complete update.
  lasten_ = lasten;
  konfigurationen_ = konfigurationen;
  haus_ = haus;
  SetWindlastModus(kZoneNachPLZ);
  SetSchneelastModus(kZoneNachPLZ);
  UpdateAnzeige();
  ResetKarte();
  ZeigeKarte(kKarteWind);
}

// Recomputes both loads from the stored zones and the current house; a part in direct input keeps
// its typed load.
void LastParameterPresenter::UpdateLasten() {
  UpdateWindlast();
  UpdateSchneelast();
  UpdateAnzeige();
}

// ---- showing ----------------------------------------------------------------------------

void LastParameterPresenter::UpdateAnzeige() {
  anzeige_.plz = lp::GetPLZ(lasten_);
  anzeige_.lastSuffix = LastSuffix();
  anzeige_.schnee.wert = LastAnzeige(lp::GetSchneelast(lasten_));
  anzeige_.wind.wert = LastAnzeige(lp::GetGeschwindigkeitsdruck(lasten_));
  anzeige_.hoehe = HoeheAnzeige(lp::GetGelaendehoehe(lasten_));
  anzeige_.tiefland = lp::GetNorddeutschesTiefland(lasten_);
  anzeige_.exponiert = lp::GetExponierteLage(lasten_);
  // The validity is brought up to date before the two flags are read, so that they match the loads
  // shown beside them.
  lp::UpdateGueltigkeit(lasten_);
  anzeige_.schnee.gueltig = lp::GetSchneelastGueltig(lasten_);
  anzeige_.wind.gueltig = lp::GetWindlastGueltig(lasten_);
  Display();
}

NumericEditSettings LastParameterPresenter::HoeheSettings() const {
  NumericEditSettings s = SiteLoadPageBase::HoeheSettings();
  // The marking after a postcode search: an altitude still at 0 m stands out.
  if (anzeige_.hoeheMarkierung) s.criticalBelow = 0.001;
  return s;
}

// ---- modes ------------------------------------------------------------------------------

void LastParameterPresenter::SetModus(Teil& teil, int modus, bool schnee) {
  teil.modus = modus;
  teil.direkteingabeGewaehlt = modus == kDirekteingabe;
  teil.radiosAktiv = modus != kZoneNachPLZ;
  teil.eingabeAktiv = modus == kDirekteingabe;
  teil.listeAktiv = modus == kZoneManuell;
  if (schnee) {
    // Altitude and lowlands belong to the snow part, so the wind mode leaves them alone. The
    // altitude is open in both zone modes because it enters the ground snow load; the lowlands box
    // is locked while the postcode decides it.
    anzeige_.hoeheAktiv = modus != kDirekteingabe;
    anzeige_.tieflandAktiv = modus != kZoneNachPLZ;
  }
  const int zone = schnee ? lp::GetSchneelastzone(lasten_) : lp::GetWindlastzone(lasten_);
  const int zonen = schnee ? 5 : 8;
  if (zone == 0) {
    teil.zoneIndex = -1;
  } else if (zone <= zonen) {
    teil.zoneIndex = zone - 1;
  }
}

void LastParameterPresenter::SetSchneelastModus(int modus) {
  // The mode comes first because the update reads both mode and line. As the line has just been
  // taken from the stored zone, a listed zone counts as unchanged and brings up no question.
  SetModus(anzeige_.schnee, modus, true);
  UpdateSchneelast();
}

void LastParameterPresenter::SetWindlastModus(int modus) {
  SetModus(anzeige_.wind, modus, false);
  UpdateWindlast();
}

void LastParameterPresenter::PLZGeklickt() {
  anzeige_.plzEingabe = true;
  SetSchneelastModus(kZoneNachPLZ);
  SetWindlastModus(kZoneNachPLZ);
}

void LastParameterPresenter::ManuellGeklickt() {
  anzeige_.plzEingabe = false;
  // Manual entry starts with direct input in both parts; their radios become active, so the user
  // can move on to a zone chosen by hand.
  SetSchneelastModus(kDirekteingabe);
  SetWindlastModus(kDirekteingabe);
}

// ---- updates ----------------------------------------------------------------------------

void LastParameterPresenter::RecomputeSchnee() {
  const uint8_t dachform = Dachform();
  const double traufwinkel = Traufwinkel();
  const double giebelwinkel = Giebelwinkel();
  // The altitude is cut to whole metres before it enters the formula: 399.9 m counts as 399 m.
  const auto hoehe = static_cast<int32_t>(std::trunc(lp::GetGelaendehoehe(lasten_)));
  const double sk = calc::GetSchneelastBoden(lp::GetSchneelastzone(lasten_), hoehe);
  const double mu = calc::GetSchneeformbeiwert(dachform, traufwinkel, giebelwinkel);
  const double cosinus = calc::GetNeigungsfaktor(dachform, traufwinkel, giebelwinkel);
  // The intermediate values are stored whatever they are. The final snow load alone is held back
  // when undetermined, so the section can hold new factors beside the previous load.
  lp::SetSchneelastBoden(lasten_, sk);
  lp::SetSchneeformbeiwert(lasten_, mu);
  lp::SetNeigungsfaktor(lasten_, cosinus);
  lp::SetSchneelastAussergewoehnlich(
      lasten_, calc::GetSchneelastAussergewoehnlich(sk, mu, cosinus, lp::GetNorddeutschesTiefland(lasten_)));
  const double s = calc::GetSchneelast(sk, mu, cosinus);
  if (s != kUnbestimmt) lp::SetSchneelast(lasten_, s);
}

double LastParameterPresenter::Geschwindigkeitsdruck() const {
  return calc::GetGeschwindigkeitsdruck(lp::GetWindlastzone(lasten_), GebaeudehoeheMeter());
}

void LastParameterPresenter::UpdateSchneelast() {
  Teil& teil = anzeige_.schnee;
  // The typed load is already in the section, so it is just shown and reported; recomputing here
  // would overwrite it.
  if (teil.modus == kDirekteingabe) {
    UpdateAnzeige();
    Notify();
    return;
  }
  const uint8_t neu = teil.zoneIndex >= 0 && teil.zoneIndex < 5 ? static_cast<uint8_t>(teil.zoneIndex + 1) : 0;
  const uint8_t alt = lp::GetSchneelastzone(lasten_);
  if (neu != alt) {
    // Shown before the question about existing configurations, so it appears even if the user then
    // declines the change.
    if (neu == kSchneezone3) {
      ShowMessageDialogEx(sink_, Text(kTextZurBeachtung), Text(kTextSchneezone3), platform::DialogType::Warning,
                          kButtonsOK);
    }
    if (KonfigurationenVorhanden() && !FrageFortfahren()) {
      teil.zoneIndex = alt >= 1 && alt <= 5 ? alt - 1 : -1;
      Display();
      return;
    }
    lp::SetSchneelastzone(lasten_, neu);
  }
  // Runs for an unchanged zone too, since altitude, lowlands or the roof may have changed since
  // the last computation.
  RecomputeSchnee();
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenter::UpdateWindlast() {
  Teil& teil = anzeige_.wind;
  if (teil.modus == kDirekteingabe) {
    UpdateAnzeige();
    Notify();
    return;
  }
  const uint8_t neu = teil.zoneIndex >= 0 && teil.zoneIndex < 8 ? static_cast<uint8_t>(teil.zoneIndex + 1) : 0;
  const uint8_t alt = lp::GetWindlastzone(lasten_);
  const bool gewechselt = neu != alt;
  if (gewechselt) {
    if (KonfigurationenVorhanden() && !FrageFortfahren()) {
      teil.zoneIndex = alt >= 1 && alt <= 8 ? alt - 1 : -1;
      Display();
      return;
    }
    lp::SetWindlastzone(lasten_, neu);
  }
  const double q = Geschwindigkeitsdruck();
  // An undetermined pressure leaves the stored one in place. The message is tied to a change of
  // zone, so repeated updates with the same zone, as during set-up, stay quiet.
  if (q != kUnbestimmt) {
    lp::SetGeschwindigkeitsdruck(lasten_, q);
  } else if (gewechselt) {
    MeldeWindNichtErmittelbar(kTextWindNichtErmittelbar);
  }
  UpdateAnzeige();
  Notify();
}

// ---- inputs -----------------------------------------------------------------------------

void LastParameterPresenter::SearchPLZ() {
  // Without a chooser the search behaves like Cancel.
  const std::optional<std::string> plz = ChoosePostcode ? ChoosePostcode(*plzListe_) : std::nullopt;
  if (plz) {
    lp::SetPLZ(lasten_, *plz);
    bool tiefland = false;
    // FindSchneelastzone also fills `tiefland`, so the flag can be stored only after this call.
    lp::SetSchneelastzone(lasten_, calc::FindSchneelastzone(*plz, *plzListe_, tiefland));
    lp::SetNorddeutschesTiefland(lasten_, tiefland);
    lp::SetWindlastzone(lasten_, calc::FindWindlastzone(*plz, *plzListe_));
    // The zones are already in the section, so the mode calls take their lines from them and find
    // listed zones unchanged. That is why a search raises neither the zone 3 warning nor the
    // question about configurations.
    SetSchneelastModus(kZoneNachPLZ);
    SetWindlastModus(kZoneNachPLZ);
    RecomputeSchnee();
    UpdateAnzeige();
    Notify();
    // UpdateWindlast saw no change of zone above and so kept quiet about an undetermined pressure;
    // computing it once more here lets the search report it.
    const double q = Geschwindigkeitsdruck();
    if (q != kUnbestimmt) {
      lp::SetGeschwindigkeitsdruck(lasten_, q);
    } else {
      MeldeWindNichtErmittelbar(kTextWindNichtErmittelbar);
    }
    UpdateAnzeige();
    Notify();
  } else {
    // Cancel keeps the stored postcode and zones, but still puts both parts into the postcode
    // mode.
    SetSchneelastModus(kZoneNachPLZ);
    SetWindlastModus(kZoneNachPLZ);
  }
  // Set after Cancel as well. HoeheSettings then marks altitudes below 0.001, so 0 m stands out
  // and 0.5 m does not, until the field is entered.
  anzeige_.hoeheMarkierung = true;
  Display();
}

void LastParameterPresenter::GelaendehoeheBetreten() {
  if (!anzeige_.hoeheMarkierung) return;
  anzeige_.hoeheMarkierung = false;
  Display();
}

void LastParameterPresenter::NordDeutschesTLGeklickt(bool gesetzt) {
  const bool gespeichert = lp::GetNorddeutschesTiefland(lasten_);
  if (KonfigurationenVorhanden() && !FrageFortfahren()) {
    // Declined: the box goes back to the stored answer, as the control itself has already changed.
    anzeige_.tiefland = gespeichert;
    Display();
    return;
  }
  anzeige_.tiefland = gesetzt;
  if (gesetzt == gespeichert) return;
  // Stored before the update, because RecomputeSchnee reads the flag from the section for the
  // exceptional snow load.
  lp::SetNorddeutschesTiefland(lasten_, gesetzt);
  UpdateSchneelast();
  Notify();
}

void LastParameterPresenter::GelaendehoeheGeaendert(const platform::Variant& gezeigt) {
  const std::optional<double> meter = HoeheAusAnzeige(gezeigt);
  if (!meter) {
    UpdateAnzeige();  // no altitude: the stored one is shown again
    return;
  }
  if (!IstNeueHoehe(*meter, lp::GetGelaendehoehe(lasten_))) return;
  lp::SetGelaendehoehe(lasten_, *meter);
  UpdateSchneelast();
}

void LastParameterPresenter::SchneelastCustomGeaendert(double gezeigt) {
  // Outside direct input the edit shows a computed load, which an event from the edit must not
  // replace.
  if (anzeige_.schnee.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (platform::SameValue(wert, lp::GetSchneelast(lasten_))) return;
  lp::SetSchneelast(lasten_, wert);
  UpdateSchneelast();
}

void LastParameterPresenter::WindlastCustomGeaendert(double gezeigt) {
  if (anzeige_.wind.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (platform::SameValue(wert, lp::GetGeschwindigkeitsdruck(lasten_))) return;
  lp::SetGeschwindigkeitsdruck(lasten_, wert);
  UpdateWindlast();
}

void LastParameterPresenter::SchneelastZoneGewaehlt(int index) {
  // The line is set before the user has agreed; UpdateSchneelast reads it from here and puts the
  // old one back if the change is declined.
  anzeige_.schnee.zoneIndex = index;
  UpdateSchneelast();
}

void LastParameterPresenter::WindlastZoneGewaehlt(int index) {
  anzeige_.wind.zoneIndex = index;
  UpdateWindlast();
}

// ---- maps ---------------------------------------------------------------------------------

void LastParameterPresenter::MausUeberSchnee() { ZeigeKarte(kKarteSchnee); }
void LastParameterPresenter::MausUeberWind() { ZeigeKarte(kKarteWind); }

// ---- texts ------------------------------------------------------------------------------

std::vector<Caption> LastParameterPresenter::Captions() {
  return {
      {"labDEU_Eingabetyp", 112166},   {"rbDEU_PLZ", 112146},           {"rbDEU_Manuell", 118030},
      {"labDEU_Windlast", 107002},     {"rbDEU_WindLastCustom", 118019}, {"rbDEU_WindLastZone", 118020},
      {"labDEU_Schneelast", 107001},   {"rbDEU_SchneeLastCustom", 118017}, {"rbDEU_SchneelastZone", 118018},
      {"laDEU_Gelaendehoehe", 112040}, {"checkNorddeutschesTL", 112112}, {"labDEU_Exponiert", 107003},
      {"rbYes", 118021},               {"rbNo", 118022},
  };
}

std::vector<std::string> LastParameterPresenter::SchneelastZonen() { return {"1", "1a", "2", "2a", "3"}; }

// The order is the stored numbering: the third entry is stored as 3. Moving an entry would give
// saved zones another meaning, and another count would also need the limit of 8 changed in
// SetModus and UpdateWindlast.
std::vector<std::string> LastParameterPresenter::WindlastZonen() {
  return {"1 - Binnenland",
          "2 - Binnenland",
          "2 - Küste und Inseln der Ostsee",
          "3 - Binnenland",
          "3 - Küste und Inseln der Ostsee",
          "4 - Binnenland",
          "4 - Küste der Nord- und Ostsee und Ostseeinseln",
          "4 - Inseln der Nordsee"};
}

LastParameterPresenter::Hinweis LastParameterPresenter::HinweisTiefland() const {
  return {Text(kTextTieflandTitel), WrapHintText(Text(kTextTieflandHinweis))};
}

}  // namespace planner
