/*
 * Keeps the page's inputs in the load object handed to InitPage and mirrors them as texts and
 * converted numbers in anzeige_. An accepted input is written to that object first; inputs that
 * count for snow then go through UpdateSchneelast, which recomputes, redraws and notifies, while
 * wind speed and the hurricane flag only redraw and notify. The picker clicks share Waehle for
 * this. InitPage has to come before any handler, because they read lasten_ without a null check.
 * The map state (which map, zoomed or not) is separate and does not touch the loads.
 */
#include "planner/core/siteloads/LastParameterPresenterUSA.h"

#include <cmath>

#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/common/TextMarks.h"
#include "planner/core/house/HausExtras.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "statics/model/CalcUSA_LastParameter.h"
#include "statics/model/LastParameterListUSA_CBC.h"

namespace planner {

namespace lp = statics::LastParameterListUSA_CBC;
namespace calc = statics::CalcUSA_LastParameter;

namespace {

// Typed values this close to the stored ones are the stored ones (the shown
// units round-trip only approximately).
constexpr double kGrundschneelastToleranz = 0.01;  // kN/m²
constexpr double kWindToleranz = 0.1;              // m/s
// The limit itself still counts as unchanged: with 500 m stored, 501 m is ignored and 501.5 m is
// taken.
constexpr double kHoehenToleranz = 1.0;            // m
constexpr double kRValueToleranz = 1.0;

// The inputs the page fixes: a normal building with a ventilated roof of R 1.0.
constexpr int32_t kThermalNormal = 1;
constexpr double kRValueFest = 1.0;

std::string MitFaktor(const std::string& text, double faktor) {
  return SubstituteMarks(text, {platform::FormatFixed(faktor, 2)});
}

}  // namespace

LastParameterPresenterUSA::LastParameterPresenterUSA(MessageSink& sink, TextSource texts)
    : SiteLoadPageBase(sink, std::move(texts)) {}

// The pointers are set first because the setters and the snow update work on them, and the fixed
// values come before PrepareInputs so that the first calculation already runs with them. Opening
// the page therefore changes the load object and sends a notification even if the user types
// nothing. Only the pointers are kept, so the objects must live as long as the page uses them.
void LastParameterPresenterUSA::InitPage(TUniversalObject* lasten, TUniversalObject* haus,
                                         TUniversalList* konfigurationen) {
  lasten_ = lasten;
  haus_ = haus;
  konfigurationen_ = konfigurationen;
  // Fixed again at every opening, whatever the project file held.
  lp::SetThermalCondition(lasten_, kThermalNormal);
  lp::SetIsVentilated(lasten_, true);
  lp::SetRValue(lasten_, kRValueFest);
  PrepareInputs();
  UpdateAnzeige();
  // Set directly, not through KartenZustand(0): that returns early when the state is already 0,
  // and a zoomed picture would then stay as it was.
  kartenZustand_ = 0;
  gezoomt_ = false;
  ResetKarte();
  ZeigeKarte(kKarteWind);
}

void LastParameterPresenterUSA::PrepareInputs() { UpdateSchneelast(); }

// The argument is cut to one byte, so 257 would be looked up as 1. UpdateAnzeige passes only 1 to
// 4.
double LastParameterPresenterUSA::ImportanceFaktor(int level) { return calc::GetIs(static_cast<uint8_t>(level)); }
double LastParameterPresenterUSA::ThermalFaktor(int condition) {
  return calc::GetCt(static_cast<uint8_t>(condition));
}

// Rebuilds the whole of anzeige_ from the load object without recomputing a load, so a handler
// must store its value before calling this. A code outside its range shows an empty text.
void LastParameterPresenterUSA::UpdateAnzeige() {
  const uint8_t il = lp::GetImportanceLevel(lasten_);
  // Text ids run in step with the code: level 3 gives 1000186 + 3 - 1 = 1000188. Without the range
  // check level 0 would give 1000185, the text of a picker button.
  anzeige_.importanceLevel = il >= 1 && il <= 4 ? MitFaktor(Text(1000186 + il - 1), ImportanceFaktor(il)) : "";
  const uint8_t kategorie = lp::GetGelaendekategorie(lasten_);
  // The field has its own run of texts, 1000195 to 1000199; the picker buttons for the same codes
  // use 1000190 to 1000194.
  anzeige_.gelaende = kategorie >= 1 && kategorie <= 5 ? Text(1000195 + kategorie - 1) : "";
  const uint8_t umgebung = lp::GetUmgebung(lasten_);
  anzeige_.umgebung = umgebung >= 1 && umgebung <= 3 ? Text(1000179 + umgebung - 1) : "";
  const uint8_t thermal = lp::GetThermalCondition(lasten_);
  anzeige_.thermalCondition =
      thermal >= 1 && thermal <= 4 ? MitFaktor(Text(1000206 + thermal - 1), ThermalFaktor(thermal)) : "";
  const uint8_t surface = lp::GetSurface(lasten_);
  // The upper bound matters here: code 3 would reach 1000215, the caption of the hurricane box.
  anzeige_.surface = surface >= 1 && surface <= 2 ? Text(1000213 + surface - 1) : "";
  anzeige_.hurricaneProne = lp::GetHurricaneProne(lasten_);
  anzeige_.ventilated = lp::GetIsVentilated(lasten_);
  anzeige_.rValue = lp::GetRValue(lasten_);
  anzeige_.hoehe = HoeheAnzeige(lp::GetGelaendehoehe(lasten_));
  anzeige_.grundschneelast = LastAnzeige(lp::GetGrundschneelast(lasten_));
  anzeige_.grundschneelastSuffix = LastSuffix();
  // Number and suffix are both derived from system_, so they have to be refreshed together or the
  // field would show a speed beside the wrong unit.
  const uint8_t einheit = GetGeschwindigkeitEinheit(kMetrePerSecond, system_);
  anzeige_.windgeschwindigkeit = ConvertGeschwindigkeit(kMetrePerSecond, system_, lp::GetWindgeschwindigkeit(lasten_));
  anzeige_.windgeschwindigkeitSuffix = " " + GetGeschwindigkeitEinheitText(einheit);
  // Must stay ahead of the two reads below, so that the flags belong to the inputs as they are
  // now.
  lp::UpdateGueltigkeit(lasten_);
  anzeige_.schneeGueltig = lp::GetSchneelastGueltig(lasten_);
  anzeige_.windGueltig = lp::GetWindlastGueltig(lasten_);
  Display();
}

// Takes the roof shape, pitches and verge length from the house at every call and caches nothing,
// so after a house change one call is enough. The verge length is divided by 1000 for the
// calculation, 12500 becoming 12.5. Notify comes last so that listeners find the new load and
// display in place.
void LastParameterPresenterUSA::UpdateSchneelast() {
  calc::UpdateSchneelast(lasten_, Dachform(), Traufwinkel(), Giebelwinkel(), GetOrtganglaenge(haus_) / 1000.0);
  UpdateAnzeige();
  Notify();
}

NumericEditSettings LastParameterPresenterUSA::GrundschneelastSettings() const {
  NumericEditSettings s;
  s.decimals = 1;
  // Taken from the last UpdateAnzeige; before the first one the suffix is still empty.
  s.suffix = anzeige_.grundschneelastSuffix;
  return s;
}

NumericEditSettings LastParameterPresenterUSA::WindgeschwindigkeitSettings() const {
  NumericEditSettings s;
  s.decimals = 1;
  s.suffix = anzeige_.windgeschwindigkeitSuffix;
  return s;
}

void LastParameterPresenterUSA::GrundschneelastGeaendert(double gezeigt) {
  const double wert = LastAusAnzeige(gezeigt);
  // Compared after the conversion, since the tolerance is in kN/m²: with 1.00 stored, an entry
  // worth 1.005 changes nothing. The finite test is needed because a comparison with NaN is false,
  // so NaN would otherwise pass on to the setter.
  if (!std::isfinite(wert) || std::fabs(wert - lp::GetGrundschneelast(lasten_)) <= kGrundschneelastToleranz) return;
  lp::SetGrundschneelast(lasten_, wert);
  UpdateSchneelast();
}

void LastParameterPresenterUSA::WindgeschwindigkeitGeaendert(double gezeigt) {
  const uint8_t einheit = GetGeschwindigkeitEinheit(kMetrePerSecond, system_);
  // The reverse of the conversion in UpdateAnzeige: from the shown unit back to the metric one,
  // m/s, in which the value is stored and the tolerance is given.
  const double wert = ConvertGeschwindigkeit(einheit, kMetric, gezeigt);
  if (!std::isfinite(wert) || std::fabs(wert - lp::GetWindgeschwindigkeit(lasten_)) <= kWindToleranz) return;
  lp::SetWindgeschwindigkeit(lasten_, wert);
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterUSA::GelaendehoeheGeaendert(const platform::Variant& gezeigt) {
  const std::optional<double> meter = HoeheAusAnzeige(gezeigt);
  if (!meter) {
    UpdateAnzeige();  // no altitude: the stored one is shown again
    return;
  }
  if (std::fabs(*meter - lp::GetGelaendehoehe(lasten_)) <= kHoehenToleranz) return;
  lp::SetGelaendehoehe(lasten_, *meter);
  UpdateSchneelast();
  Notify();
}

void LastParameterPresenterUSA::RValueGeaendert(double wert) {
  if (!std::isfinite(wert) || std::fabs(wert - lp::GetRValue(lasten_)) <= kRValueToleranz) return;
  lp::SetRValue(lasten_, wert);
  UpdateSchneelast();
  Notify();
}

void LastParameterPresenterUSA::HurricaneProneGeklickt(bool ja) {
  // Ends an event that brings no change; if the form raises one while it writes anzeige_ into the
  // box, no further round of display and notification starts.
  if (ja == lp::GetHurricaneProne(lasten_)) return;
  lp::SetHurricaneProne(lasten_, ja);
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterUSA::VentilatedGeklickt(bool ja) {
  if (ja == lp::GetIsVentilated(lasten_)) return;
  lp::SetIsVentilated(lasten_, ja);
  // Ventilation is an input of the snow rules, hence the recalculation. The choice lasts until the
  // next InitPage, which sets it to true again.
  UpdateSchneelast();
}

// Common path of all five pickers; `speichern` is the setter for the picked property. Without a
// Choose callback, without an answer, or with the stored value chosen again, nothing is written
// and no one is notified. With 2 stored and 3 chosen, 3 is stored and the snow load is computed
// once.
void LastParameterPresenterUSA::Waehle(const PickerLayout& picker, uint8_t aktuell,
                                       void (*speichern)(TUniversalObject*, int32_t)) {
  if (!Choose) return;
  const std::optional<int> neu = Choose(picker, aktuell);
  if (!neu || *neu == aktuell) return;
  speichern(lasten_, *neu);
  UpdateSchneelast();
}

void LastParameterPresenterUSA::GelaendeGeklickt() {
  Waehle(GelaendePicker(), lp::GetGelaendekategorie(lasten_), lp::SetGelaendekategorie);
}
void LastParameterPresenterUSA::UmgebungGeklickt() {
  Waehle(UmgebungPicker(), lp::GetUmgebung(lasten_), lp::SetUmgebung);
}
void LastParameterPresenterUSA::ImportanceLevelGeklickt() {
  Waehle(ImportanceLevelPicker(), lp::GetImportanceLevel(lasten_), lp::SetImportanceLevel);
}
void LastParameterPresenterUSA::SurfaceGeklickt() { Waehle(SurfacePicker(), lp::GetSurface(lasten_), lp::SetSurface); }
void LastParameterPresenterUSA::ThermalConditionGeklickt() {
  Waehle(ThermalConditionPicker(), lp::GetThermalCondition(lasten_), lp::SetThermalCondition);
}

// Goes back to the fitted picture of the current map. It reads kartenZustand_, so a caller that
// switches maps must set that first.
void LastParameterPresenterUSA::KarteNeu() {
  gezoomt_ = false;
  ResetKarte();
  ZeigeKarte(AktuelleKarte());
}

void LastParameterPresenterUSA::KartenZustand(int zustand) {
  // Repeated mouse moves over the same part end here; otherwise each one would undo the zoom.
  if (zustand == kartenZustand_) return;
  kartenZustand_ = zustand;
  KarteNeu();
}

// Only records the zoom; the form does the drawing when the answer is true. Further wheel-down
// steps get false until KarteNeu clears the flag.
bool LastParameterPresenterUSA::RadRunter(bool ueberBild) {
  if (!ueberBild || gezoomt_) return false;
  gezoomt_ = true;
  return true;
}

void LastParameterPresenterUSA::RadHoch(bool ueberBild) {
  if (ueberBild) KarteNeu();
}

void LastParameterPresenterUSA::GroesseGeaendert() { KarteNeu(); }

LastParameterPresenterUSA::Ausschnitt LastParameterPresenterUSA::ZoomAusschnitt(int kartenBreite, int kartenHoehe,
                                                                                int bildBreite, int bildHoehe, int x,
                                                                                int y) {
  // A view without area would divide by zero below; the caller gets an empty rectangle instead.
  if (bildBreite <= 0 || bildHoehe <= 0) return {};
  // The mouse position on the full-size map, toward zero.
  const auto bx = static_cast<int>(std::trunc(static_cast<double>(kartenBreite) * x / bildBreite));
  // Example: map 2000 × 1000, view 500 × 250, mouse at (100, 50). The point on the map is (400,
  // 200) and the rectangle 150, 75 to 650, 325. It is not clipped to the map: the mouse at (0, 0)
  // gives -250, -125 as its upper left corner.
  const auto by = static_cast<int>(std::trunc(static_cast<double>(kartenHoehe) * y / bildHoehe));
  return {static_cast<int>(std::trunc(bx - bildBreite / 2.0)), static_cast<int>(std::trunc(by - bildHoehe / 2.0)),
          static_cast<int>(std::trunc(bx + bildBreite / 2.0)), static_cast<int>(std::trunc(by + bildHoehe / 2.0))};
}

std::string LastParameterPresenterUSA::PickerText(int32_t textId) const {
  // The ids do not follow the order of the codes: conditions 1, 2, 3, 4 have 1000202, 1000205,
  // 1000204, 1000203. The factors are written out here while the field asks ThermalFaktor, so a
  // change to one needs the other.
  switch (textId) {
    case 1000202: return MitFaktor(Text(textId), 1.0);
    case 1000205: return MitFaktor(Text(textId), 1.1);
    case 1000204: return MitFaktor(Text(textId), 1.2);
    case 1000203: return MitFaktor(Text(textId), 0.85);
    default: return Text(textId);
  }
}

std::vector<Caption> LastParameterPresenterUSA::Captions() {
  return {
      {"lblImportanceLevel", 1000136}, {"labelGelaende", 112038},        {"labDEU_Schneelast", 107001},
      {"laDEU_Gelaendehoehe", 112040}, {"lblDEU_SchneelastZone", 1000200}, {"labelUmgebung", 112171},
      {"lblSurface", 1000210},         {"lblThermalCond", 1000201},      {"lblRValue", 1000216},
      {"cbIsVentilated", 1000217},     {"labDEU_Windlast", 107002},      {"lblDEU_Windlastzone", 1000167},
      {"cbHurricanProne", 1000215},
  };
}

const PickerLayout& LastParameterPresenterUSA::GelaendePicker() {
  // Built on first use and kept, so the returned reference stays valid. The number after each
  // button name is the code that gets stored, and it must stay within the range UpdateAnzeige
  // accepts, here 1 to 5.
  static const PickerLayout layout = {"TGKatFormUSA",
                                      112038,
                                      2,
                                      {{"btnGK1USA", 1, 1000190},
                                       {"btnGK2USA", 2, 1000191},
                                       {"btnGK3USA", 3, 1000192},
                                       {"btnGK4USA", 4, 1000193},
                                       {"btnGK5USA", 5, 1000194}},
                                      true};
  return layout;
}

const PickerLayout& LastParameterPresenterUSA::UmgebungPicker() {
  // These ids are also the ones UpdateAnzeige shows in the field, unlike the other four pickers,
  // whose fields have separate texts.
  static const PickerLayout layout = {
      "TUmgebungFormUSA", 112171, 3, {{"btnUm1USA", 1, 1000179}, {"btnUm2USA", 2, 1000180}, {"btnUm3USA", 3, 1000181}}};
  return layout;
}

const PickerLayout& LastParameterPresenterUSA::ImportanceLevelPicker() {
  static const PickerLayout layout = {"TILFormUSA",
                                      1000136,
                                      2,
                                      {{"btnIL1USA", 1, 1000182},
                                       {"btnIL2USA", 2, 1000183},
                                       {"btnIL3USA", 3, 1000184},
                                       {"btnIL4USA", 4, 1000185}},
                                      true};
  return layout;
}

const PickerLayout& LastParameterPresenterUSA::ThermalConditionPicker() {
  static const PickerLayout layout = {"TThermCondFormUSA",
                                      1000201,
                                      2,
                                      {{"btnTC1USA", 1, 1000202},
                                       {"btnTC2USA", 2, 1000205},
                                       {"btnTC3USA", 3, 1000204},
                                       {"btnTC4USA", 4, 1000203}},
                                      true};
  return layout;
}

const PickerLayout& LastParameterPresenterUSA::SurfacePicker() {
  static const PickerLayout layout = {
      "TSurfaceFormUSA", 1000210, 2, {{"btnSF1USA", 1, 1000211}, {"btnSF2USA", 2, 1000212}}, true};
  return layout;
}

}  // namespace planner
