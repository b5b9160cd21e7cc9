/*
 * Computes a site's snow and wind loads from the region, terrain category, importance level,
 * altitude and, for snow, the surroundings. Inputs are written to the load section first, then the
 * updates read everything back from there, store the results, refresh the display and notify. The
 * region lists mirror the section and are not read by the updates. Directly typed loads bypass the
 * updates, which compute in every mode. InitPage sets the section pointers and so comes first.
 */
#include "planner/core/siteloads/LastParameterPresenterAU.h"

#include <cmath>

#include "statics/model/CalcAU_LastParameter.h"
#include "statics/model/LastParameterListAU.h"

namespace planner {

namespace lp = statics::LastParameterListAU;
namespace calc = statics::CalcAU_LastParameter;

namespace {
constexpr double kUnbestimmt = -1.0;
// These counts are the highest stored values, which start at 1. They have to agree with the region
// lists and picker buttons below, or an entry could be shown that is then refused.
constexpr int kWindregionen = 5;
constexpr int kSchneeregionen = 4;
constexpr int kKategorien = 4;
constexpr int kUmgebungen = 3;
constexpr int kLevels = 4;
// First id of a run of consecutive texts; the stored value less one is added, so terrain category
// 3 shows text 1000134.
constexpr int32_t kTextEbene1 = 1000141;
constexpr int32_t kTextKategorie1 = 1000132;
constexpr int32_t kTextWindgeschuetzt = 1000148;
}  // namespace

LastParameterPresenterAU::LastParameterPresenterAU(MessageSink& sink, TextSource texts)
    : SiteLoadPageBase(sink, std::move(texts)) {}

void LastParameterPresenterAU::InitPage(TUniversalObject* lasten, TUniversalList* konfigurationen,
                                        TUniversalObject* haus) {
  lasten_ = lasten;
  konfigurationen_ = konfigurationen;
  haus_ = haus;
  // The page opens with both parts on a region chosen by hand. Each call already reads and updates
  // the section, so the pointers above have to be set by now.
  SetWindlastModus(kZoneManuell);
  SetSchneelastModus(kZoneManuell);
  UpdateAnzeige();
  ResetKarte();
  ZeigeKarte(kKarteWind);
}

NumericEditSettings LastParameterPresenterAU::HoeheSettings() const {
  NumericEditSettings s = SiteLoadPageBase::HoeheSettings();
  // Lifts the upper limit of the shared altitude settings; their other rules stay.
  s.hasMaximum = false;
  return s;
}

void LastParameterPresenterAU::UpdateAnzeige() {
  anzeige_.schnee.wert = LastAnzeige(lp::GetSchneelast(lasten_));
  anzeige_.wind.wert = LastAnzeige(lp::GetGeschwindigkeitsdruck(lasten_));
  // Nothing chosen shows empty; a stored value outside the table leaves the text as it is.
  const auto zeige = [this](std::string& text, uint8_t wert, int n, int32_t ersteId) {
    if (wert == 0) {
      text.clear();
    } else if (wert <= n) {
      text = Text(ersteId + wert - 1);
    }
  };
  zeige(anzeige_.importanceLevel, lp::GetImportanceLevel(lasten_), kLevels, kTextEbene1);
  zeige(anzeige_.gelaende, lp::GetGelaendekategorie(lasten_), kKategorien, kTextKategorie1);
  zeige(anzeige_.umgebung, lp::GetUmgebung(lasten_), kUmgebungen, kTextWindgeschuetzt);
  anzeige_.hoehe = HoeheAnzeige(lp::GetGelaendehoehe(lasten_));
  anzeige_.exponiert = lp::GetExponierteLage(lasten_);
  // Runs after the loads are stored and before the flags are read, so that the flags describe the
  // loads shown above.
  lp::UpdateGueltigkeit(lasten_);
  anzeige_.schnee.gueltig = lp::GetSchneelastGueltig(lasten_);
  anzeige_.wind.gueltig = lp::GetWindlastGueltig(lasten_);
  Display();
}

void LastParameterPresenterAU::SetWindlastModus(int modus) {
  SetzeModus(anzeige_.wind, modus);
  // GelaendeGeklickt tests this flag, so the terrain category cannot be picked while the wind load
  // is typed directly.
  anzeige_.gelaendeAktiv = modus != kDirekteingabe;
  const uint8_t region = lp::GetWindlastzone(lasten_);
  anzeige_.wind.zoneIndex = region >= 1 && region <= kWindregionen ? region - 1 : -1;
  UpdateWindlast();
}

void LastParameterPresenterAU::SetSchneelastModus(int modus) {
  SetzeModus(anzeige_.schnee, modus);
  // Also gates the surroundings: UmgebungGeklickt tests this flag, as both inputs serve the snow
  // load.
  anzeige_.hoeheAktiv = modus != kDirekteingabe;
  const uint8_t region = lp::GetSchneelastzone(lasten_);
  if (region == 0) {
    anzeige_.schnee.zoneIndex = -1;
  } else if (region <= kSchneeregionen) {
    anzeige_.schnee.zoneIndex = region - 1;
  }  // a larger value leaves the selection as it is
  UpdateSchneelast();
}

// Called when the house has changed: roof form and angles enter the snow load, the building height
// the wind pressure.
void LastParameterPresenterAU::UpdateLasten() {
  UpdateWindlast();
  UpdateSchneelast();
}

void LastParameterPresenterAU::UpdateSchneelast() {
  const double sg = calc::GetSchneelastBoden(lp::GetSchneelastzone(lasten_), lp::GetGelaendekategorie(lasten_),
                                             lp::GetImportanceLevel(lasten_), lp::GetGelaendehoehe(lasten_));
  // Stored even when undetermined, so the section shows the ground load that belongs to the
  // current inputs.
  lp::SetSchneelastBoden(lasten_, sg);
  const double mu = calc::GetSchneeformbeiwert(Dachform(), Traufwinkel(), Giebelwinkel());
  const double cosinus = calc::GetNeigungsfaktor(Dachform(), Traufwinkel(), Giebelwinkel());
  lp::SetSchneeformbeiwert(lasten_, mu);
  lp::SetNeigungsfaktor(lasten_, cosinus);
  lp::SetSchneelastUngeprueft(lasten_, 0.0);
  // The last of four plain factors: with mu 0.7, sg 2.0, cosinus 0.9 and kU 1.0 the roof snow load
  // becomes 1.26.
  const double kU = calc::GetUmgebungsfaktor(lp::GetUmgebung(lasten_));
  // sg is not tested: an undetermined one (-1) gives a negative roof snow
  // load, which the validity update marks as not valid.
  if (mu != kUnbestimmt && cosinus != kUnbestimmt) lp::SetSchneelast(lasten_, mu * sg * cosinus * kU);
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterAU::UpdateWindlast() {
  // The wind pressure takes the altitude cut to whole metres, 250.8 as 250, whereas
  // UpdateSchneelast passes it on uncut.
  const double hoehe = std::trunc(lp::GetGelaendehoehe(lasten_));
  const double q = calc::GetGeschwindigkeitsdruck(lp::GetWindlastzone(lasten_), lp::GetGelaendekategorie(lasten_),
                                                  lp::GetImportanceLevel(lasten_), hoehe, GebaeudehoeheMeter());
  // Until region, category and level are chosen there is no pressure: the
  // stored one stays.
  if (q != kUnbestimmt) lp::SetGeschwindigkeitsdruck(lasten_, q);
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterAU::WindlastZoneGewaehlt(int index) {
  // An index of -1 or past the list is ignored, so a region once chosen can be replaced from the
  // list but not cleared.
  if (index < 0 || index >= kWindregionen) return;
  anzeige_.wind.zoneIndex = index;
  // The region has to be stored before the update, which reads it from the section and not from
  // zoneIndex.
  lp::SetWindlastzone(lasten_, static_cast<uint8_t>(index + 1));
  UpdateWindlast();
}

void LastParameterPresenterAU::SchneelastZoneGewaehlt(int index) {
  if (index < 0 || index >= kSchneeregionen) return;
  anzeige_.schnee.zoneIndex = index;
  lp::SetSchneelastzone(lasten_, static_cast<uint8_t>(index + 1));
  UpdateSchneelast();
}

void LastParameterPresenterAU::GelaendehoeheGeaendert(const platform::Variant& gezeigt) {
  const std::optional<double> meter = HoeheAusAnzeige(gezeigt);
  // The missing value is tested first, since the later conditions read *meter. A negative altitude
  // or one too close to the stored one is turned down in the same way.
  if (!meter || *meter < 0.0 || !IstNeueHoeheUmMehrAlsEins(*meter, lp::GetGelaendehoehe(lasten_))) {
    UpdateAnzeige();  // not taken: the edit shows the stored altitude again
    return;
  }
  lp::SetGelaendehoehe(lasten_, *meter);
  UpdateSchneelast();
  Notify();
}

void LastParameterPresenterAU::SchneelastCustomGeaendert(double gezeigt) {
  if (anzeige_.schnee.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  // An exact comparison: the smallest difference after the conversion from the display unit counts
  // as a new load.
  if (wert == lp::GetSchneelast(lasten_)) return;
  // Written and reported without UpdateSchneelast, which would compute the load from the region
  // again and replace the typed one.
  lp::SetSchneelast(lasten_, wert);
  Notify();
  UpdateAnzeige();
}

void LastParameterPresenterAU::WindlastCustomGeaendert(double gezeigt) {
  if (anzeige_.wind.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (wert == lp::GetGeschwindigkeitsdruck(lasten_)) return;
  // As with the snow load, UpdateWindlast is left out so that the typed pressure is kept.
  lp::SetGeschwindigkeitsdruck(lasten_, wert);
  Notify();
  UpdateAnzeige();
}

// Lets the user pick through Choose and returns a value only for a real change within 1 to
// `hoechster`. No chooser, Cancel, the current value again or a number outside the range all give
// nothing, so the callers can store the result and recompute without further tests.
std::optional<int> LastParameterPresenterAU::Waehle(const PickerLayout& picker, int aktuell, int hoechster) {
  if (!Choose) return std::nullopt;
  const std::optional<int> neu = Choose(picker, aktuell);
  if (!neu || *neu == aktuell || *neu < 1 || *neu > hoechster) return std::nullopt;
  return neu;
}

void LastParameterPresenterAU::GelaendeGeklickt() {
  if (!anzeige_.gelaendeAktiv) return;
  if (const std::optional<int> neu = Waehle(KategoriePicker(), lp::GetGelaendekategorie(lasten_), kKategorien)) {
    lp::SetGelaendekategorie(lasten_, static_cast<uint8_t>(*neu));
    // The terrain category enters both the wind pressure and the ground snow load, so both are
    // computed again.
    UpdateWindlast();
    UpdateSchneelast();
  }
}

void LastParameterPresenterAU::UmgebungGeklickt() {
  if (!anzeige_.hoeheAktiv) return;
  if (const std::optional<int> neu = Waehle(UmgebungPicker(), lp::GetUmgebung(lasten_), kUmgebungen)) {
    lp::SetUmgebung(lasten_, static_cast<uint8_t>(*neu));
    // The surroundings act on the snow load alone, through kU, so the wind pressure needs no
    // update.
    UpdateSchneelast();
  }
}

void LastParameterPresenterAU::ImportanceLevelGeklickt() {
  // No mode flag is tested here: the importance level can be picked even while loads are typed
  // directly, and both loads are then computed again.
  if (const std::optional<int> neu = Waehle(ImportanceLevelPicker(), lp::GetImportanceLevel(lasten_), kLevels)) {
    lp::SetImportanceLevel(lasten_, static_cast<uint8_t>(*neu));
    UpdateWindlast();
    UpdateSchneelast();
  }
}

std::vector<Caption> LastParameterPresenterAU::Captions() {
  return {
      {"lblImportanceLevel", 1000136},    {"labDEU_Windlast", 107002},        {"rbDEU_WindLastCustom", 118019},
      {"rbDEU_WindLastZone", 118020},     {"labelGelaende", 112038},          {"labDEU_Schneelast", 107001},
      {"rbDEU_SchneeLastCustom", 118017}, {"rbDEU_SchneelastZone", 118018},   {"labelUmgebung", 112171},
      {"laDEU_Gelaendehoehe", 112040},    {"labDEU_Exponiert", 107003},       {"rbYes", 118021},
      {"rbNo", 118022},
  };
}

// A position plus one is the stored region, so W is stored as 2. New entries belong at the end,
// with kWindregionen raised to match.
std::vector<std::string> LastParameterPresenterAU::WindlastZonen() { return {"A", "W", "B", "C", "D"}; }
std::vector<std::string> LastParameterPresenterAU::SchneelastZonen() { return {"AN", "AC", "AS", "AT"}; }

const PickerLayout& LastParameterPresenterAU::KategoriePicker() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The buttons' values run from 1 to 4, the range Waehle accepts for kKategorien.
  static const PickerLayout layout = {"TGKatFormAU",
                                      112038,
                                      2,
                                      {{"btnGK1AU", 1, 1000128},
                                       {"btnGK2AU", 2, 1000129},
                                       {"btnGK3AU", 3, 1000130},
                                       {"btnGK4AU", 4, 1000131}},
                                      true};
  return layout;
}

const PickerLayout& LastParameterPresenterAU::UmgebungPicker() {
  // Three buttons with the values 1 to 3, matching kUmgebungen; Waehle would discard a fourth
  // until that limit is raised.
  static const PickerLayout layout = {
      "TUmgebungFormAU", 112171, 1, {{"btnUm1AU", 1, 1000145}, {"btnUm2AU", 2, 1000146}, {"btnUm3AU", 3, 1000147}}};
  return layout;
}

const PickerLayout& LastParameterPresenterAU::ImportanceLevelPicker() {
  // The values 1 to 4 are what ImportanceLevelGeklickt stores, and kLevels is their upper limit.
  static const PickerLayout layout = {"TILFormAU",
                                      1000136,
                                      2,
                                      {{"btnIL1AU", 1, 1000137},
                                       {"btnIL2AU", 2, 1000138},
                                       {"btnIL3AU", 3, 1000139},
                                       {"btnIL4AU", 4, 1000140}},
                                      true};
  return layout;
}

}  // namespace planner
