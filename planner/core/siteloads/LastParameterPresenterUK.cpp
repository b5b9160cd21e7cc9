/*
 * Computes the British snow and wind loads from the inputs stored in the load section and prepares
 * them for display. Handlers check an entry, store it through lasten_ and run the update of the
 * affected part, which writes the result, refreshes anzeige_ and notifies. A refused number leads
 * to a refresh that shows the stored value again. The altitude drives both loads, while the
 * distances, terrain category and wind speed only drive the wind. The section must be set by
 * InitPage before the other steps can work.
 */
#include "planner/core/siteloads/LastParameterPresenterUK.h"

#include <cmath>

#include "planner/core/common/EinheitenUtils.h"
#include "platform/NumberFormat.h"
#include "statics/model/CalcUK_LastParameter.h"
#include "statics/model/LastParameterListUK.h"

namespace planner {

namespace lp = statics::LastParameterListUK;
namespace calc = statics::CalcUK_LastParameter;

namespace {
// Returned by the calc functions when a value cannot be determined; tested by exact comparison.
constexpr double kUnbestimmt = -1.0;
// Has to equal the length of SchneelastZonen; stored zones are 1 to 6, with 0 for none.
constexpr int kSchneezonen = 6;
// The highest terrain category and the only one for which the distance inside the town can be
// entered.
constexpr uint8_t kStadt = 3;
constexpr int32_t kTextSee = 1000164;  // 1000165 "Land", 1000166 "Stadt"

// Whole metres towards zero, within the range the formulas take.
int32_t GanzeMeter(double meter) {
  // 84.9 becomes 84 and -3.7 becomes -3.
  const double t = std::trunc(meter);
  // Written as a negation so that NaN, which fails every ordered comparison, also ends up as 0.
  // Without it NaN would pass on to the next line and come out as the largest integer.
  if (!(t > -2147483648.0)) return 0;
  // Larger values are capped, because casting a double outside the integer's range is undefined.
  return t < 2147483647.0 ? static_cast<int32_t>(t) : 2147483647;
}
}  // namespace

LastParameterPresenterUK::LastParameterPresenterUK(MessageSink& sink, TextSource texts)
    : SiteLoadPageBase(sink, std::move(texts)) {}

// The section is set before the modes, since their setters already compute and store both loads.
// ZeigeKarte comes last, after the map state has been reset.
void LastParameterPresenterUK::InitPage(TUniversalObject* lasten, TUniversalList* konfigurationen,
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

// The limits repeat the range tested in WindgeschwindigkeitGeaendert; change both together, or the
// field will accept values that the handler refuses.
NumericEditSettings LastParameterPresenterUK::WindgeschwindigkeitSettings() const {
  NumericEditSettings s;
  s.decimals = 0;
  s.hasMinimum = s.hasMaximum = true;
  s.minimum = 0.0;
  s.maximum = 30.0;
  s.suffix = " m/s";
  return s;
}

NumericEditSettings LastParameterPresenterUK::AbstandKuesteSettings() const {
  NumericEditSettings s;
  s.decimals = 1;
  // Filled by UpdateAnzeige, so it follows the unit system only after a refresh.
  s.suffix = anzeige_.abstandKuesteSuffix;
  return s;
}

NumericEditSettings LastParameterPresenterUK::AbstandStadtSettings() const {
  NumericEditSettings s;
  s.decimals = 1;
  // Fixed, because the distance inside the town is shown and entered in kilometres in both unit
  // systems.
  s.suffix = " km";
  return s;
}

void LastParameterPresenterUK::UpdateAnzeige() {
  anzeige_.schnee.wert = LastAnzeige(lp::GetSchneelast(lasten_));
  anzeige_.wind.wert = LastAnzeige(lp::GetGeschwindigkeitsdruck(lasten_));
  const uint8_t kategorie = lp::GetGelaendekategorie(lasten_);
  // Category 0 shows no text; 1 to 3 give the ids 1000164 to 1000166.
  if (kategorie == 0) {
    anzeige_.gelaende.clear();
  } else if (kategorie <= kStadt) {
    anzeige_.gelaende = Text(kTextSee + kategorie - 1);
  }  // any other value leaves the text as it is
  anzeige_.hoehe = HoeheAnzeige(lp::GetGelaendehoehe(lasten_));
  // Stored in metres: 2500 m becomes 2.5 km and is then converted to the display unit. The
  // distance inside the town below is only divided.
  const double km = lp::GetAbstandZurKueste(lasten_) / 1000.0;
  anzeige_.abstandKueste = ConvertLaenge(platform::Variant(km), kKilometre, system_).AsDouble();
  anzeige_.abstandKuesteSuffix = " " + GetLaengenEinheitText(GetLaengenEinheit(kKilometre, system_));
  anzeige_.windgeschwindigkeit = lp::GetWindgeschwindigkeit(lasten_);
  anzeige_.abstandStadt = lp::GetAbstandInDerStadt(lasten_) / 1000.0;
  anzeige_.exponiert = lp::GetExponierteLage(lasten_);
  // Has to run before the validity flags are read, or they would belong to the previous loads.
  lp::UpdateGueltigkeit(lasten_);
  anzeige_.schnee.gueltig = lp::GetSchneelastGueltig(lasten_);
  anzeige_.wind.gueltig = lp::GetWindlastGueltig(lasten_);
  Display();
}

// Also recomputes when switching to direct input, so typing starts from the zone's load if the
// shape and slope factors can be determined.
void LastParameterPresenterUK::SetSchneelastModus(int modus) {
  SetzeModus(anzeige_.schnee, modus);
  anzeige_.hoeheAktiv = modus != kDirekteingabe;
  const uint8_t zone = lp::GetSchneelastzone(lasten_);
  if (zone == 0) {
    anzeige_.schnee.zoneIndex = -1;
  } else if (zone <= kSchneezonen) {
    anzeige_.schnee.zoneIndex = zone - 1;
  }  // a larger zone leaves the selection as it is
  UpdateSchneelast();
}

void LastParameterPresenterUK::SetWindlastModus(int modus) {
  SetzeModus(anzeige_.wind, modus);
  anzeige_.windEingabenAktiv = modus != kDirekteingabe;
  // Needs both zone mode and the town category, so it is set here and again in GelaendeBetreten
  // when the category changes.
  anzeige_.abstandStadtAktiv = modus != kDirekteingabe && lp::GetGelaendekategorie(lasten_) == kStadt;
  UpdateWindlast();
}

void LastParameterPresenterUK::UpdateLasten() {
  UpdateWindlast();
  UpdateSchneelast();
}

// Stores the ground load and factors first, then the roof load as their product, for example 0.8 *
// 0.5 * 1.0 = 0.4. If mu or the slope factor is undetermined, the previous roof load stays.
void LastParameterPresenterUK::UpdateSchneelast() {
  const double sk = calc::GetSchneelastBoden(lp::GetSchneelastzone(lasten_), GanzeMeter(lp::GetGelaendehoehe(lasten_)));
  const double mu = calc::GetSchneeformbeiwert(Dachform(), Traufwinkel(), Giebelwinkel());
  const double cosinus = calc::GetNeigungsfaktor(Dachform(), Traufwinkel(), Giebelwinkel());
  lp::SetSchneelastBoden(lasten_, sk);
  lp::SetSchneeformbeiwert(lasten_, mu);
  lp::SetNeigungsfaktor(lasten_, cosinus);
  // Written without the test that guards the roof load below.
  lp::SetSchneelastUngeprueft(lasten_, sk * 1.0 * mu * cosinus);
  // sk is not tested: without a zone (sk = -1) the roof snow load turns
  // negative, which the validity update marks as not valid.
  if (mu != kUnbestimmt && cosinus != kUnbestimmt) lp::SetSchneelast(lasten_, mu * sk * cosinus);
  UpdateAnzeige();
  Notify();
}

// The mode is not tested, so a typed pressure lasts only until the next update. Lengths go in as
// whole metres, limited by GanzeMeter.
void LastParameterPresenterUK::UpdateWindlast() {
  const double q = calc::GetGeschwindigkeitsdruck(
      lp::GetGelaendekategorie(lasten_), GanzeMeter(lp::GetGelaendehoehe(lasten_)),
      GanzeMeter(lp::GetAbstandZurKueste(lasten_)), GanzeMeter(lp::GetAbstandInDerStadt(lasten_)),
      GebaeudehoeheMeter(), lp::GetWindgeschwindigkeit(lasten_));
  // Undetermined is stored as 0, which makes the wind load invalid.
  lp::SetGeschwindigkeitsdruck(lasten_, q == kUnbestimmt ? 0.0 : q);
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterUK::SchneelastZoneGewaehlt(int index) {
  if (index < 0 || index >= kSchneezonen) return;
  anzeige_.schnee.zoneIndex = index;
  lp::SetSchneelastzone(lasten_, static_cast<uint8_t>(index + 1));
  UpdateSchneelast();
}

void LastParameterPresenterUK::GelaendehoeheGeaendert(const platform::Variant& gezeigt) {
  const std::optional<double> meter = HoeheAusAnzeige(gezeigt);
  // A missing altitude and one not accepted as new end the same way, with nothing stored or
  // recomputed.
  if (!meter || !IstNeueHoeheUmMehrAlsEins(*meter, lp::GetGelaendehoehe(lasten_))) {
    UpdateAnzeige();  // not taken: the edit shows the stored altitude again
    return;
  }
  lp::SetGelaendehoehe(lasten_, *meter);
  UpdateSchneelast();
  UpdateWindlast();  // the altitude factor of the wind depends on it
  Notify();
}

void LastParameterPresenterUK::AbstandZurKuesteGeaendert(double gezeigt) {
  // Any change the field can show (one decimal) is taken: a smaller change
  // is display rounding, while a larger one may move the site into another
  // row of the exposure table.
  const double gespeichertGezeigt =
      ConvertLaenge(platform::Variant(lp::GetAbstandZurKueste(lasten_) / 1000.0), kKilometre, system_).AsDouble();
  // Both sides are rounded to tenths of the display unit. A stored 8040 m shows as 8.0 km, so an
  // entry of 8.0 changes nothing, while 8.1 is stored as 8100 m.
  if (platform::RoundHalfEven(gezeigt * 10.0) == platform::RoundHalfEven(gespeichertGezeigt * 10.0)) return;
  const uint8_t einheit = GetLaengenEinheit(kKilometre, system_);
  const double km = ConvertLaenge(platform::Variant(gezeigt), einheit, kMetric).AsDouble();
  // The upper bound is in kilometres: 2147483 km is 2147483000 m, which still fits the integer
  // that GanzeMeter produces. NaN, infinite and negative entries are refused too.
  if (!std::isfinite(km) || km < 0.0 || km > 2147483.0) {
    UpdateAnzeige();  // no distance: the stored one is shown again
    return;
  }
  lp::SetAbstandZurKueste(lasten_, km * 1000.0);
  UpdateWindlast();
  Notify();
}

// The argument is in kilometres whatever the unit system, so no conversion back from miles is
// needed.
void LastParameterPresenterUK::AbstandInDerStadtGeaendert(double km) {
  const double meter = km * 1000.0;
  if (!std::isfinite(meter) || meter < 0.0 || meter > 2147483647.0) {
    UpdateAnzeige();
    return;
  }
  if (meter == lp::GetAbstandInDerStadt(lasten_)) return;
  lp::SetAbstandInDerStadt(lasten_, meter);
  UpdateWindlast();
}

void LastParameterPresenterUK::WindgeschwindigkeitGeaendert(double meterProSekunde) {
  // The finite test is needed because NaN would pass both range comparisons.
  if (!std::isfinite(meterProSekunde) || meterProSekunde < 0.0 || meterProSekunde > 30.0) {
    UpdateAnzeige();
    return;
  }
  if (meterProSekunde == lp::GetWindgeschwindigkeit(lasten_)) return;
  lp::SetWindgeschwindigkeit(lasten_, meterProSekunde);
  UpdateWindlast();
}

// Typed loads count only in direct input. The entry is converted to the stored unit, and only the
// roof load is replaced, not the factors it was computed from.
void LastParameterPresenterUK::SchneelastCustomGeaendert(double gezeigt) {
  if (anzeige_.schnee.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (wert == lp::GetSchneelast(lasten_)) return;
  lp::SetSchneelast(lasten_, wert);
  Notify();
  UpdateAnzeige();
}

void LastParameterPresenterUK::WindlastCustomGeaendert(double gezeigt) {
  if (anzeige_.wind.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (wert == lp::GetGeschwindigkeitsdruck(lasten_)) return;
  lp::SetGeschwindigkeitsdruck(lasten_, wert);
  Notify();
  UpdateAnzeige();
}

void LastParameterPresenterUK::GelaendeBetreten() {
  if (anzeige_.wind.modus == kDirekteingabe || !ChooseCategory) return;
  const uint8_t alt = lp::GetGelaendekategorie(lasten_);
  const std::optional<int> neu = ChooseCategory(alt);
  // Answers outside 1 to 3 are dropped along with an unchanged or missing one, which also keeps
  // the narrowing cast below lossless.
  if (!neu || *neu == alt || *neu < 1 || *neu > kStadt) return;
  lp::SetGelaendekategorie(lasten_, static_cast<uint8_t>(*neu));
  // Set before the update, whose refresh calls Display, so the field's new state is already in
  // place by then.
  anzeige_.abstandStadtAktiv = *neu == kStadt;
  UpdateWindlast();
}

// The control names are shared with the French and Italian pages, but several texts differ:
// labDEU_Windlast uses 112048 here and 107002 there.
std::vector<Caption> LastParameterPresenterUK::Captions() {
  return {
      {"labDEU_Windlast", 112048},        {"rbDEU_WindLastCustom", 118019},   {"rbDEU_WindLastZone", 1000167},
      {"labelGelaende", 112038},          {"labelAbstandZurKueste", 1000168}, {"lblAbstandInDerStadt", 1000266},
      {"labDEU_Schneelast", 112047},      {"rbDEU_SchneeLastCustom", 118017}, {"rbDEU_SchneelastZone", 112039},
      {"laDEU_Gelaendehoehe", 112040},    {"labDEU_Exponiert", 112056},       {"rbYes", 118021},
      {"rbNo", 118022},
  };
}

// Label and stored zone agree here, as the line index plus one is stored.
std::vector<std::string> LastParameterPresenterUK::SchneelastZonen() { return {"1", "2", "3", "4", "5", "6"}; }

// The button numbers are the stored categories and must stay within the 1 to kStadt range that
// GelaendeBetreten accepts. A new category also needs a text following 1000166.
const PickerLayout& LastParameterPresenterUK::KategoriePicker() {
  static const PickerLayout layout = {
      "TGKatFormUK", 112038, 2, {{"btnGK1UK", 1, 1000161}, {"btnGK2UK", 2, 1000162}, {"btnGK3UK", 3, 1000163}}, true};
  return layout;
}

}  // namespace planner
