/*
 * Keeps the inputs and loads of the Spanish page in step with the load section. The wind pressure
 * comes finished from the calculation, whereas the snow load is put together here from ground
 * load, shape factor and slope factor. A chosen snow zone first lives only in anzeige_ and reaches
 * the section through UpdateSchneelast, which may ask the user; the other inputs are stored
 * directly by their handlers. InitPage has to supply the load section before the other methods
 * run.
 */
#include "planner/core/siteloads/LastParameterPresenterESP.h"

#include <cmath>

#include "platform/NumberFormat.h"
#include "statics/model/CalcESP_LastParameter.h"
#include "statics/model/LastParameterListESP.h"

namespace planner {

namespace lp = statics::LastParameterListESP;
namespace calc = statics::CalcESP_LastParameter;

namespace {
constexpr double kUnbestimmt = -1.0;
constexpr int kSchneezonen = 7;
constexpr int kWindzonen = 3;
constexpr int32_t kTextKategorieI = 112248;
constexpr double kFaktorTiefland = 2.3;

// With 7 zones, zone 3 gives row 2, zone 0 gives -1 for no selection, and an out-of-range zone 8
// keeps the row passed in as bisher.
int ZeileDerZone(uint8_t zone, int zonen, int bisher) {
  if (zone == 0) return -1;
  return zone <= zonen ? zone - 1 : bisher;
}
}  // namespace

LastParameterPresenterESP::LastParameterPresenterESP(MessageSink& sink, TextSource texts)
    : SiteLoadPageBase(sink, std::move(texts)) {}

void LastParameterPresenterESP::InitPage(TUniversalObject* lasten, TUniversalList* konfigurationen,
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

void LastParameterPresenterESP::UpdateLasten() {
  UpdateWindlast();
  UpdateSchneelast();
  UpdateAnzeige();
}

void LastParameterPresenterESP::UpdateAnzeige() {
  anzeige_.lastSuffix = LastSuffix();
  anzeige_.schnee.wert = LastAnzeige(lp::GetSchneelast(lasten_));
  anzeige_.wind.wert = LastAnzeige(lp::GetGeschwindigkeitsdruck(lasten_));
  anzeige_.hoehe = HoeheAnzeige(lp::GetGelaendehoehe(lasten_));
  const int kategorie = lp::GetGelaendekategorie(lasten_);
  // Category 5 gives 112248 + 5 - 1 = 112252; outside 1 to 5 the text is empty.
  anzeige_.gelaende = kategorie >= 1 && kategorie <= 5 ? Text(kTextKategorieI + kategorie - 1) : std::string();
  anzeige_.exponiert = lp::GetExponierteLage(lasten_);
  lp::UpdateGueltigkeit(lasten_);
  anzeige_.schnee.gueltig = lp::GetSchneelastGueltig(lasten_);
  anzeige_.wind.gueltig = lp::GetWindlastGueltig(lasten_);
  Display();
}

void LastParameterPresenterESP::SetSchneelastModus(int modus) {
  SetzeModus(anzeige_.schnee, modus);
  anzeige_.hoeheAktiv = modus != kDirekteingabe;
  // The row is taken from the stored zone before UpdateSchneelast compares the two: stored zone 4
  // gives row 3, which reads back as 4, so a mere change of mode asks no question.
  anzeige_.schnee.zoneIndex = ZeileDerZone(lp::GetSchneelastzone(lasten_), kSchneezonen, anzeige_.schnee.zoneIndex);
  UpdateSchneelast();
}

void LastParameterPresenterESP::SetWindlastModus(int modus) {
  SetzeModus(anzeige_.wind, modus);
  anzeige_.gelaendeAktiv = modus != kDirekteingabe;
  anzeige_.wind.zoneIndex = ZeileDerZone(lp::GetWindlastzone(lasten_), kWindzonen, anzeige_.wind.zoneIndex);
  UpdateWindlast();
}

void LastParameterPresenterESP::RecomputeSchnee() {
  // The altitude goes in as whole metres, cut toward zero: 650.9 becomes 650.
  const auto hoehe = static_cast<int32_t>(std::trunc(lp::GetGelaendehoehe(lasten_)));
  const double sk = calc::GetSchneelastBoden(lp::GetSchneelastzone(lasten_), hoehe);
  const double mu = calc::GetSchneeformbeiwert(Dachform(), Traufwinkel(), Giebelwinkel());
  const double cosinus = calc::GetNeigungsfaktor(Dachform(), Traufwinkel(), Giebelwinkel());
  lp::SetSchneelastBoden(lasten_, sk);
  lp::SetSchneeformbeiwert(lasten_, mu);
  lp::SetNeigungsfaktor(lasten_, cosinus);
  const double f = lp::GetNorddeutschesTiefland(lasten_) ? kFaktorTiefland : 1.0;
  // The lowland factor enters this load only: with sk 0.6, mu 0.8 and cosinus 1.0 it is 0.6 * 2.3
  // * 0.8 = 1.104 when the flag is set, while the roof load below is 0.48.
  lp::SetSchneelastAussergewoehnlich(lasten_, sk * f * mu * cosinus);
  // Undetermined factors store nothing: the roof snow load keeps its value.
  if (sk != kUnbestimmt && mu != kUnbestimmt && cosinus != kUnbestimmt) lp::SetSchneelast(lasten_, sk * mu * cosinus);
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterESP::UpdateSchneelast() {
  Teil& teil = anzeige_.schnee;
  // Direct input returns before the zone list and the factors are touched, so the typed load
  // stays.
  if (teil.modus == kDirekteingabe) {
    UpdateAnzeige();
    Notify();
    return;
  }
  const uint8_t neu = teil.zoneIndex >= 0 && teil.zoneIndex < kSchneezonen ? teil.zoneIndex + 1 : 0;
  const uint8_t alt = lp::GetSchneelastzone(lasten_);
  if (neu != alt) {
    if (KonfigurationenVorhanden() && !FrageFortfahren()) {
      // A refusal puts the list back to the stored zone; the fallback is -1 because zoneIndex
      // already holds the refused row. Nothing was stored, so Notify is not called.
      teil.zoneIndex = ZeileDerZone(alt, kSchneezonen, -1);
      Display();
      return;
    }
    lp::SetSchneelastzone(lasten_, neu);
  }
  RecomputeSchnee();
}

void LastParameterPresenterESP::UpdateWindlast() {
  const uint8_t zone = lp::GetWindlastzone(lasten_);
  const double q = calc::GetGeschwindigkeitsdruck(zone, lp::GetGelaendekategorie(lasten_), GebaeudehoeheMeter());
  if (q != kUnbestimmt) {
    lp::SetGeschwindigkeitsdruck(lasten_, q);
  } else if (zone != 0) {
    // While no zone is chosen there is nothing to warn about.
    MeldeWindNichtErmittelbar(kTextWindOhneWert);
  }
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterESP::SchneelastZoneGewaehlt(int index) {
  // Not stored here: UpdateSchneelast has to see the difference from the stored zone to decide
  // whether to ask.
  anzeige_.schnee.zoneIndex = index;
  UpdateSchneelast();
}

void LastParameterPresenterESP::WindlastZoneGewaehlt(int index) {
  anzeige_.wind.zoneIndex = index;
  // Row 2, shown as C, is stored as zone 3 and a row outside the list as 0. Unlike the snow zone,
  // this asks nothing.
  lp::SetWindlastzone(lasten_, index >= 0 && index < kWindzonen ? index + 1 : 0);
  UpdateWindlast();
}

void LastParameterPresenterESP::GelaendehoeheGeaendert(const platform::Variant& gezeigt) {
  const std::optional<double> meter = HoeheAusAnzeige(gezeigt);
  if (!meter) {
    UpdateAnzeige();
    return;
  }
  if (!IstNeueHoehe(*meter, lp::GetGelaendehoehe(lasten_))) return;
  lp::SetGelaendehoehe(lasten_, *meter);
  UpdateSchneelast();
}

void LastParameterPresenterESP::SchneelastCustomGeaendert(double gezeigt) {
  if (anzeige_.schnee.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (platform::SameValue(wert, lp::GetSchneelast(lasten_))) return;
  lp::SetSchneelast(lasten_, wert);
  // In direct mode this only refreshes the display and notifies, so the value just stored is kept.
  UpdateSchneelast();
}

// Does not go through UpdateWindlast, which computes in either mode and could replace the typed
// pressure.
void LastParameterPresenterESP::WindlastCustomGeaendert(double gezeigt) {
  if (anzeige_.wind.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (platform::SameValue(wert, lp::GetGeschwindigkeitsdruck(lasten_))) return;
  lp::SetGeschwindigkeitsdruck(lasten_, wert);
  // The validity icon follows the stored value.
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterESP::GelaendeBetreten() {
  if (!ChooseCategory || !anzeige_.gelaendeAktiv) return;
  const int alt = lp::GetGelaendekategorie(lasten_);
  const std::optional<int> neu = ChooseCategory(alt);
  if (!neu || *neu == alt) return;
  lp::SetGelaendekategorie(lasten_, *neu);
  UpdateWindlast();
}

std::vector<Caption> LastParameterPresenterESP::Captions() {
  return {
      {"labDEU_Windlast", 107002},     {"rbDEU_WindLastCustom", 118019}, {"rbDEU_WindLastZone", 118020},
      {"labelGelaende", 112038},       {"labDEU_Schneelast", 107001},    {"rbDEU_SchneeLastCustom", 118017},
      {"rbDEU_SchneelastZone", 118018}, {"laDEU_Gelaendehoehe", 112040}, {"labDEU_Exponiert", 107003},
      {"rbYes", 118021},               {"rbNo", 118022},
  };
}

std::vector<std::string> LastParameterPresenterESP::SchneelastZonen() { return {"1", "2", "3", "4", "5", "6", "7"}; }

std::vector<std::string> LastParameterPresenterESP::WindlastZonen() { return {"A", "B", "C"}; }

const PickerLayout& LastParameterPresenterESP::KategoriePicker() {
  static const PickerLayout layout = {"TGKatFormESP",
                                  112038,
                                  2,
                                  {{"btnGKESPI", 1, 112220},
                                   {"btnGKESPII", 2, 112221},
                                   {"btnGKESPIII", 3, 112222},
                                   {"btnGKESPIV", 4, 112223},
                                   {"btnGKESPV", 5, 112224}}};
  return layout;
}

}  // namespace planner
