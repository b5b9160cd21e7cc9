/*
 * Turns what the user picks or types on the page into entries of the load section and computes the
 * snow and wind loads from them. An input handler stores its value through lasten_, then runs the
 * update of the part concerned, which writes the results back and ends in UpdateAnzeige and
 * Notify. The view reads anzeige_, whose values are refilled from the section on each refresh.
 * InitPage has to come first, because the updates work on lasten_.
 */
#include "planner/core/siteloads/LastParameterPresenterFRA.h"

#include <cmath>

#include "platform/NumberFormat.h"
#include "statics/model/CalcFRA_LastParameter.h"
#include "statics/model/LastParameterListFRA.h"

namespace planner {

namespace lp = statics::LastParameterListFRA;
namespace calc = statics::CalcFRA_LastParameter;

namespace {
// The calc functions return this when no value can be determined. It is compared exactly, so it
// must match what they return.
constexpr double kUnbestimmt = -1.0;
// Length of both region lists. Stored regions run from 1 to 8, with 0 for none.
constexpr int kRegionen = 8;
// First of five consecutive ids: category 1 gives 112253, category 5 gives 112257.
constexpr int32_t kTextKategorieI = 112253;
}  // namespace

LastParameterPresenterFRA::LastParameterPresenterFRA(MessageSink& sink, TextSource texts)
    : SiteLoadPageBase(sink, std::move(texts)) {
  anzeigeBeiGleicherAntwort_ = true;
}

// The pointers are set first because the mode setters run updates at once. Opening the page
// therefore already recomputes both loads.
void LastParameterPresenterFRA::InitPage(TUniversalObject* lasten, TUniversalList* konfigurationen,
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

void LastParameterPresenterFRA::UpdateLasten() {
  UpdateWindlast();
  UpdateSchneelast();
}

std::string LastParameterPresenterFRA::KategorieText(int kategorie) const {
  return kategorie >= 1 && kategorie <= 5 ? Text(kTextKategorieI + kategorie - 1) : std::string();
}

void LastParameterPresenterFRA::UpdateAnzeige() {
  anzeige_.lastSuffix = LastSuffix();
  anzeige_.schnee.wert = LastAnzeige(lp::GetSchneelast(lasten_));
  anzeige_.wind.wert = LastAnzeige(lp::GetGeschwindigkeitsdruck(lasten_));
  anzeige_.hoehe = HoeheAnzeige(lp::GetGelaendehoehe(lasten_));
  anzeige_.gelaende = KategorieText(lp::GetGelaendekategorie(lasten_));
  anzeige_.exponiert = lp::GetExponierteLage(lasten_);
  // Must precede the two reads below, otherwise the flags would still describe the previous loads.
  lp::UpdateGueltigkeit(lasten_);
  anzeige_.schnee.gueltig = lp::GetSchneelastGueltig(lasten_);
  anzeige_.wind.gueltig = lp::GetWindlastGueltig(lasten_);
  Display();
}

namespace {
// Stored region to list line: 0 gives -1 (no selection), 1 gives 0, 8 gives 7. A larger value has
// no line, so the present one is kept.
int ZeileDerRegion(uint8_t region, int bisher) {
  if (region == 0) return -1;
  return region <= kRegionen ? region - 1 : bisher;
}
}  // namespace

void LastParameterPresenterFRA::SetSchneelastModus(int modus) {
  SetzeModus(anzeige_.schnee, modus);
  // The altitude only feeds the computed load, so its field is inactive in direct input.
  anzeige_.hoeheAktiv = modus != kDirekteingabe;
  anzeige_.schnee.zoneIndex = ZeileDerRegion(lp::GetSchneelastzone(lasten_), anzeige_.schnee.zoneIndex);
  UpdateSchneelast();
}

void LastParameterPresenterFRA::SetWindlastModus(int modus) {
  SetzeModus(anzeige_.wind, modus);
  // This flag also decides whether GelaendeBetreten opens the picker.
  anzeige_.gelaendeAktiv = modus != kDirekteingabe;
  anzeige_.wind.zoneIndex = ZeileDerRegion(lp::GetWindlastzone(lasten_), anzeige_.wind.zoneIndex);
  UpdateWindlast();
}

void LastParameterPresenterFRA::UpdateSchneelast() {
  const uint8_t region = lp::GetSchneelastzone(lasten_);
  // Cuts off fractions of a metre instead of rounding: 499.9 counts as 499.
  const auto hoehe = static_cast<int32_t>(std::trunc(lp::GetGelaendehoehe(lasten_)));
  const double sk = calc::GetSchneelastBoden(region, hoehe);
  const double mu = calc::GetSchneeformbeiwert(Dachform(), Traufwinkel(), Giebelwinkel());
  const double cosinus = calc::GetNeigungsfaktor(Dachform(), Traufwinkel(), Giebelwinkel());
  lp::SetSchneelastBoden(lasten_, sk);
  lp::SetSchneeformbeiwert(lasten_, mu);
  lp::SetNeigungsfaktor(lasten_, cosinus);
  const double sAd = calc::GetSchneelastAussergewoehnlich(region);
  lp::SetSchneelastAussergewoehnlich(lasten_, sAd);
  // Derived from the region on each update, so a value set elsewhere does not last.
  lp::SetNorddeutschesTiefland(lasten_, sAd != 0.0);
  // An undetermined sk is not tested: no region gives a negative, invalid load.
  if (mu != kUnbestimmt && cosinus != kUnbestimmt) lp::SetSchneelast(lasten_, mu * sk * cosinus);
  UpdateAnzeige();
  Notify();
}

// An undetermined pressure is not written; the stored one stays.
void LastParameterPresenterFRA::UpdateWindlast() {
  const double qp = calc::GetGeschwindigkeitsdruck(lp::GetWindlastzone(lasten_), lp::GetGelaendekategorie(lasten_),
                                                   GebaeudehoeheMeter());
  if (qp != kUnbestimmt) lp::SetGeschwindigkeitsdruck(lasten_, qp);
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterFRA::SchneelastZoneGewaehlt(int index) {
  anzeige_.schnee.zoneIndex = index;
  lp::SetSchneelastzone(lasten_, index >= 0 && index < kRegionen ? index + 1 : 0);
  UpdateSchneelast();
}

void LastParameterPresenterFRA::WindlastZoneGewaehlt(int index) {
  anzeige_.wind.zoneIndex = index;
  lp::SetWindlastzone(lasten_, index >= 0 && index < kRegionen ? index + 1 : 0);
  UpdateWindlast();
}

void LastParameterPresenterFRA::GelaendehoeheGeaendert(const platform::Variant& gezeigt) {
  const std::optional<double> meter = HoeheAusAnzeige(gezeigt);
  if (!meter) {
    UpdateAnzeige();  // no altitude: the stored one is shown again
    return;
  }
  if (!IstNeueHoehe(*meter, lp::GetGelaendehoehe(lasten_))) return;
  lp::SetGelaendehoehe(lasten_, *meter);
  // The French wind pressure takes no altitude, so only the snow is recomputed.
  UpdateSchneelast();
}

// Changes the final load only; the ground load and the factors keep their computed values.
void LastParameterPresenterFRA::SchneelastCustomGeaendert(double gezeigt) {
  if (anzeige_.schnee.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (platform::SameValue(wert, lp::GetSchneelast(lasten_))) return;
  lp::SetSchneelast(lasten_, wert);
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterFRA::WindlastCustomGeaendert(double gezeigt) {
  if (anzeige_.wind.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (platform::SameValue(wert, lp::GetGeschwindigkeitsdruck(lasten_))) return;
  lp::SetGeschwindigkeitsdruck(lasten_, wert);
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterFRA::GelaendeBetreten() {
  if (!ChooseCategory || !anzeige_.gelaendeAktiv) return;
  const int alt = lp::GetGelaendekategorie(lasten_);
  const std::optional<int> neu = ChooseCategory(alt);
  // Closing the picker or choosing the stored category again causes no update.
  if (!neu || *neu == alt) return;
  lp::SetGelaendekategorie(lasten_, *neu);
  UpdateWindlast();
}

std::vector<Caption> LastParameterPresenterFRA::Captions() {
  return {
      {"labDEU_Windlast", 107002},     {"rbDEU_WindLastCustom", 118019}, {"rbDEU_WindLastZone", 118020},
      {"labDEU_Schneelast", 107001},   {"rbDEU_SchneeLastCustom", 118017}, {"rbDEU_SchneelastZone", 118018},
      {"laDEU_Gelaendehoehe", 112040}, {"labelGelaende", 112038},         {"labDEU_Exponiert", 107003},
      {"rbYes", 118021},               {"rbNo", 118022},
  };
}

// The position is the stored code minus one: "C1" at index 4 is region 5. Reordering would change
// the meaning of stored regions.
std::vector<std::string> LastParameterPresenterFRA::SchneelastZonen() {
  return {"A1", "A2", "B1", "B2", "C1", "C2", "D", "E"};
}

std::vector<std::string> LastParameterPresenterFRA::WindlastZonen() {
  return {"1", "2", "3", "4", "Guadeluope", "Guyane", "Martinique", "Reunion"};
}

// The buttons are numbered 1 to 5, the range KategorieText accepts. The layout is built once and
// the reference stays valid.
const PickerLayout& LastParameterPresenterFRA::KategoriePicker() {
  static const PickerLayout layout = {"TGKatFormFRA",
                                  112038,
                                  2,
                                  {{"btnGKFRAI", 1, 112225},
                                   {"btnGKFRAII", 2, 112226},
                                   {"btnGKFRAIIIa", 3, 112227},
                                   {"btnGKFRAIIIb", 4, 112228},
                                   {"btnGKFRAIV", 5, 112229}}};
  return layout;
}

}  // namespace planner
