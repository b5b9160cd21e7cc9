/*
 * Keeps the Italian load section in step with the page's inputs and computes snow and wind loads
 * from it. List choices, picker answers and typed numbers are stored through lasten_ first; the
 * update of the affected part then reads the section and the house geometry, writes its results
 * and refreshes anzeige_ for the view. The altitude feeds both parts, the coast distance only the
 * wind and the surroundings only the snow. InitPage must supply the section before an update or
 * refresh can run.
 */
#include "planner/core/siteloads/LastParameterPresenterITA.h"

#include <cmath>

#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/siteloads/LastParameterPresenterESP.h"
#include "platform/NumberFormat.h"
#include "statics/model/CalcITA_LastParameter.h"
#include "statics/model/LastParameterListITA.h"

namespace planner {

namespace lp = statics::LastParameterListITA;
namespace calc = statics::CalcITA_LastParameter;

namespace {
// Marks a result the calc functions could not determine; tested by exact comparison.
constexpr double kUnbestimmt = -1.0;
// Must equal the length of SchneelastZonen, since stored zones are the list positions plus one.
constexpr int kSchneezonen = 4;
// Multiplies the exceptional snow load when the section's flag is set; otherwise the factor is
// 1.0.
constexpr double kFaktorTiefland = 2.3;

// The text of a value 1..n from consecutive ids; empty for any other value.
std::string Benannt(const std::function<std::string(int32_t)>& text, int32_t ersteId, int wert, int n) {
  // With first id 112232, value 3 gives text 112234. The upper bound matters because the id ranges
  // used below adjoin: a wind zone 10 would otherwise show 112245, the first text of the
  // surroundings.
  return wert >= 1 && wert <= n ? text(ersteId + wert - 1) : std::string();
}
}  // namespace

LastParameterPresenterITA::LastParameterPresenterITA(MessageSink& sink, TextSource texts)
    : SiteLoadPageBase(sink, std::move(texts)) {}

// Sets the pointers before the modes, because each mode setter immediately runs an update on the
// section. Both parts start in zone mode, so the loads are computed anew when the page opens.
void LastParameterPresenterITA::InitPage(TUniversalObject* lasten, TUniversalList* konfigurationen,
                                         TUniversalObject* haus) {
  lasten_ = lasten;
  konfigurationen_ = konfigurationen;
  haus_ = haus;
  SetWindlastModus(kZoneManuell);
  SetSchneelastModus(kZoneManuell);
  UpdateAnzeige();
  ResetKarte();
  ZeigeKarte(kKarteWind);
}

void LastParameterPresenterITA::UpdateLasten() {
  UpdateWindlast();
  UpdateSchneelast();
  UpdateAnzeige();
}

// The suffix comes from anzeige_, so UpdateAnzeige must have run before; after a change of the
// unit system the settings have to be fetched again.
NumericEditSettings LastParameterPresenterITA::AbstandSettings() const {
  NumericEditSettings s;
  s.decimals = 1;
  s.suffix = anzeige_.abstandSuffix;
  return s;
}

void LastParameterPresenterITA::UpdateAnzeige() {
  const auto text = [this](int32_t id) { return Text(id); };
  anzeige_.lastSuffix = LastSuffix();
  anzeige_.schnee.wert = LastAnzeige(lp::GetSchneelast(lasten_));
  anzeige_.wind.wert = LastAnzeige(lp::GetGeschwindigkeitsdruck(lasten_));
  anzeige_.hoehe = HoeheAnzeige(lp::GetGelaendehoehe(lasten_));
  anzeige_.windZone = Benannt(text, 112236, lp::GetWindlastzone(lasten_), 9);
  anzeige_.gelaende = Benannt(text, 112232, lp::GetGelaendekategorie(lasten_), 4);
  anzeige_.umgebung = Benannt(text, 112245, lp::GetUmgebung(lasten_), 3);
  // The section holds the distance in metres, the field shows kilometres or miles: 12500 m is 12.5
  // km before the conversion to the display unit.
  const double km = lp::GetAbstandZurKueste(lasten_) / 1000.0;
  anzeige_.abstand = ConvertLaenge(platform::Variant(km), kKilometre, system_).AsDouble();
  anzeige_.abstandSuffix = " " + GetLaengenEinheitText(GetLaengenEinheit(kKilometre, system_));
  anzeige_.exponiert = lp::GetExponierteLage(lasten_);
  // The flags are refreshed before they are read, so they belong to the loads shown above.
  lp::UpdateGueltigkeit(lasten_);
  anzeige_.schnee.gueltig = lp::GetSchneelastGueltig(lasten_);
  anzeige_.wind.gueltig = lp::GetWindlastGueltig(lasten_);
  Display();
}

// The update runs in both modes, so switching to direct input starts from the computed load where
// one can be determined.
void LastParameterPresenterITA::SetSchneelastModus(int modus) {
  SetzeModus(anzeige_.schnee, modus);
  anzeige_.hoeheAktiv = modus != kDirekteingabe;
  const uint8_t zone = lp::GetSchneelastzone(lasten_);
  if (zone == 0) {
    anzeige_.schnee.zoneIndex = -1;
  } else if (zone <= kSchneezonen) {
    anzeige_.schnee.zoneIndex = zone - 1;
  }
  UpdateSchneelast();
}

// There is no list line to restore here: the wind zone is shown as a text that UpdateAnzeige
// fills. The picker handlers test the mode themselves.
void LastParameterPresenterITA::SetWindlastModus(int modus) {
  SetzeModus(anzeige_.wind, modus);
  UpdateWindlast();
}

void LastParameterPresenterITA::UpdateSchneelast() {
  // The altitude is cut to whole metres towards zero, so 499.9 counts as 499.
  const auto hoehe = static_cast<int32_t>(std::trunc(lp::GetGelaendehoehe(lasten_)));
  const double qsk = calc::GetSchneelastBoden(lp::GetSchneelastzone(lasten_), hoehe);
  const double mu = calc::GetSchneeformbeiwert(Dachform(), Traufwinkel(), Giebelwinkel());
  const double cosinus = calc::GetNeigungsfaktor(Dachform(), Traufwinkel(), Giebelwinkel());
  lp::SetSchneelastBoden(lasten_, qsk);
  lp::SetSchneeformbeiwert(lasten_, mu);
  lp::SetNeigungsfaktor(lasten_, cosinus);
  // Here the flag is an input read from the section; this update never sets it.
  const double f = lp::GetNorddeutschesTiefland(lasten_) ? kFaktorTiefland : 1.0;
  // The surroundings coefficient ce is left out of the exceptional load. With qsk 1.5, f 2.3, mu
  // 0.8 and cosinus 1.0 the result is 2.76.
  lp::SetSchneelastAussergewoehnlich(lasten_, qsk * f * mu * cosinus);
  const uint8_t umgebung = lp::GetUmgebung(lasten_);
  const double ce = calc::GetSchneeCe(umgebung);
  // Without surroundings there is no roof snow load to write; an undetermined
  // qsk gives a negative one, which is invalid.
  if (mu != kUnbestimmt && cosinus != kUnbestimmt && umgebung != 0) {
    lp::SetSchneelast(lasten_, qsk * mu * cosinus * ce);
  }
  UpdateAnzeige();
  Notify();
}

// Wind pressure depends on zone, class, altitude, coast distance, building height and eaves angle,
// so a change to one of these has to lead here. If it is undetermined, the stored pressure is
// kept.
void LastParameterPresenterITA::UpdateWindlast() {
  const uint8_t zone = lp::GetWindlastzone(lasten_);
  const uint8_t klasse = lp::GetGelaendekategorie(lasten_);
  const auto hoehe = static_cast<int32_t>(std::trunc(lp::GetGelaendehoehe(lasten_)));
  const double q = calc::GetGeschwindigkeitsdruck(zone, klasse, hoehe, lp::GetAbstandZurKueste(lasten_),
                                                  GebaeudehoeheMeter(), Traufwinkel());
  if (q != kUnbestimmt) {
    lp::SetGeschwindigkeitsdruck(lasten_, q);
  } else if (zone != 0 && klasse != 0) {
    // While the zone or the class is still to be chosen there is nothing to warn about.
    MeldeWindNichtErmittelbar(kTextWindOhneWert);
  }
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterITA::SchneelastZoneGewaehlt(int index) {
  anzeige_.schnee.zoneIndex = index;
  lp::SetSchneelastzone(lasten_, index >= 0 && index < kSchneezonen ? index + 1 : 0);
  UpdateSchneelast();
}

void LastParameterPresenterITA::GelaendehoeheGeaendert(const platform::Variant& gezeigt) {
  const std::optional<double> meter = HoeheAusAnzeige(gezeigt);
  // An entry that yields no altitude is replaced on screen by the stored one.
  if (!meter) {
    UpdateAnzeige();
    return;
  }
  if (!IstNeueHoehe(*meter, lp::GetGelaendehoehe(lasten_))) return;
  lp::SetGelaendehoehe(lasten_, *meter);
  // Both loads use the altitude, so both updates have to follow the store.
  UpdateSchneelast();
  UpdateWindlast();
  Notify();
}

void LastParameterPresenterITA::AbstandZurKuesteGeaendert(double gezeigt) {
  // The field shows one decimal: a value that shows as the stored distance is
  // the stored distance (km to miles and back is no exact round trip).
  const double gespeichertGezeigt =
      ConvertLaenge(platform::Variant(lp::GetAbstandZurKueste(lasten_) / 1000.0), kKilometre, system_).AsDouble();
  // Compares in tenths of the display unit. A stored 12345 m shows as 12.3 km, and an entry of
  // 12.3 gives 123 on both sides, so the exact metres survive; 12.4 gives 124 and is taken as
  // 12400 m.
  if (platform::RoundHalfEven(gezeigt * 10.0) == platform::RoundHalfEven(gespeichertGezeigt * 10.0)) return;
  const uint8_t einheit = GetLaengenEinheit(kKilometre, system_);
  // The entry is in the display unit, so it is first brought back to kilometres, whichever unit
  // system is set.
  const double km = ConvertLaenge(platform::Variant(gezeigt), einheit, kMetric).AsDouble();
  const double meter = platform::RoundHalfEven(km * 1000.0);
  // The cast below is only defined for values that fit into 32 bits; infinity and NaN are caught
  // here as well.
  if (!std::isfinite(meter) || std::fabs(meter) > 2147483647.0) {
    UpdateAnzeige();  // no distance: the stored one is shown again
    return;
  }
  const auto neu = static_cast<int32_t>(meter);
  if (neu == lp::GetAbstandZurKueste(lasten_)) return;
  lp::SetAbstandZurKueste(lasten_, neu);
  UpdateWindlast();
  Notify();
}

// Ignored outside direct input, where the load is computed. The entry is converted to the stored
// unit before the comparison, and only the final load is changed.
void LastParameterPresenterITA::SchneelastCustomGeaendert(double gezeigt) {
  if (anzeige_.schnee.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (platform::SameValue(wert, lp::GetSchneelast(lasten_))) return;
  lp::SetSchneelast(lasten_, wert);
  Notify();
  UpdateAnzeige();
}

void LastParameterPresenterITA::WindlastCustomGeaendert(double gezeigt) {
  if (anzeige_.wind.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (platform::SameValue(wert, lp::GetGeschwindigkeitsdruck(lasten_))) return;
  lp::SetGeschwindigkeitsdruck(lasten_, wert);
  Notify();
  UpdateAnzeige();
}

// Returns a value only for a real change: a missing chooser, a closed picker and the stored value
// chosen again all give nothing. Callers can therefore store the answer and update without further
// tests.
std::optional<int> LastParameterPresenterITA::Waehle(const PickerLayout& picker, int aktuell) {
  if (!Choose) return std::nullopt;
  const std::optional<int> neu = Choose(picker, aktuell);
  if (!neu || *neu == aktuell) return std::nullopt;
  return neu;
}

// The zone has no effect on a typed load, so the picker stays closed in direct input.
void LastParameterPresenterITA::WindZoneBetreten() {
  if (anzeige_.wind.modus == kDirekteingabe) return;
  if (const std::optional<int> neu = Waehle(WindZonePicker(), lp::GetWindlastzone(lasten_))) {
    lp::SetWindlastzone(lasten_, *neu);
    UpdateWindlast();
  }
}

void LastParameterPresenterITA::GelaendeBetreten() {
  if (anzeige_.wind.modus == kDirekteingabe) return;
  if (const std::optional<int> neu = Waehle(KategoriePicker(), lp::GetGelaendekategorie(lasten_))) {
    lp::SetGelaendekategorie(lasten_, *neu);
    UpdateWindlast();
  }
}

// Depends on the snow mode, not the wind mode, because the surroundings only enter the snow load.
// The first choice also lifts the block in UpdateSchneelast, which writes no roof load while the
// surroundings are 0.
void LastParameterPresenterITA::UmgebungBetreten() {
  if (anzeige_.schnee.modus == kDirekteingabe) return;
  if (const std::optional<int> neu = Waehle(UmgebungPicker(), lp::GetUmgebung(lasten_))) {
    lp::SetUmgebung(lasten_, *neu);
    UpdateSchneelast();
  }
}

std::vector<Caption> LastParameterPresenterITA::Captions() {
  return {
      {"labDEU_Windlast", 107002},      {"rbDEU_WindLastCustom", 118019},   {"rbDEU_WindLastZone", 118020},
      {"labelGelaende", 112038},        {"labelAbstandZurKueste", 112172},  {"labDEU_Schneelast", 107001},
      {"rbDEU_SchneeLastCustom", 118017}, {"rbDEU_SchneelastZone", 118018}, {"laDEU_Gelaendehoehe", 112040},
      {"labelUmgebung", 112171},        {"labDEU_Exponiert", 107003},       {"rbYes", 118021},
      {"rbNo", 118022},
  };
}

// The labels are not the stored numbers: "1b" is stored as 2, "2" as 3 and "3" as 4.
std::vector<std::string> LastParameterPresenterITA::SchneelastZonen() { return {"1a", "1b", "2", "3"}; }

// Buttons 1 to 9 match the range for which UpdateAnzeige has a zone text. The button texts are
// separate from the texts shown in the field, which start at 112236.
const PickerLayout& LastParameterPresenterITA::WindZonePicker() {
  static const PickerLayout layout = {"TWindZoneFormITA",
                                  112037,
                                  3,
                                  {{"btnWZ1ITA", 1, 112180},
                                   {"btnWZ2ITA", 2, 112181},
                                   {"btnWZ3ITA", 3, 112182},
                                   {"btnWZ4ITA", 4, 112183},
                                   {"btnWZ5ITA", 5, 112184},
                                   {"btnWZ6ITA", 6, 112185},
                                   {"btnWZ7ITA", 7, 112186},
                                   {"btnWZ8ITA", 8, 112187},
                                   {"btnWZ9ITA", 9, 112188}}};
  return layout;
}

// The four classes are stored as 1 to 4; 0 means not yet chosen, which keeps UpdateWindlast from
// warning.
const PickerLayout& LastParameterPresenterITA::KategoriePicker() {
  static const PickerLayout layout = {"TGKatFormITA",
                                  112038,
                                  2,
                                  {{"btnGK1ITA", 1, 112176},
                                   {"btnGK2ITA", 2, 112177},
                                   {"btnGK3ITA", 3, 112178},
                                   {"btnGK4ITA", 4, 112179}},
                                  true};
  return layout;
}

// The button names also occur in WindZonePicker, so a name identifies a button only together with
// its form.
const PickerLayout& LastParameterPresenterITA::UmgebungPicker() {
  static const PickerLayout layout = {"TUmgebungFormITA",
                                  112171,
                                  3,
                                  {{"btnWZ1ITA", 1, 112173}, {"btnWZ2ITA", 2, 112174}, {"btnWZ3ITA", 3, 112175}}};
  return layout;
}

}  // namespace planner
