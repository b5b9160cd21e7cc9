/*
 * Gives the country pages their shared conversions, edit settings, dialogs and notifications.
 * Loads are stored in kN/m² and altitudes in metres; the display helpers convert them for system_,
 * and the reverse helpers bring edited values back before they are compared or stored. A changed
 * exposure answer is stored first, then shown through UpdateAnzeige, then reported through Notify.
 * The three callbacks are optional, and an unset one is skipped.
 */
#include "planner/core/siteloads/SiteLoadPageBase.h"

#include <cmath>

#include "objectstore/UniList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/siteloads/PageTextWrap.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"

namespace planner {

namespace {

enum : int32_t {
  kTextUeberNN = 112151,
  kTextBerechnungNichtMoeglich = 113020,
  kTextReihenfolgeUnterbrechen = 113022,
  kTextTrotzdemFortfahren = 113023,
  kTextExponiertTitel = 108008,
  kTextExponiertHinweis = 108009,
};

// Altitudes closer than this are the same altitude (feet-and-inches texts
// round-trip within a fraction of a millimetre).
constexpr double kHoehenToleranz = 0.01;
constexpr double kMeterProFuss = 0.3048;

}  // namespace

// A text source given to the constructor takes precedence; an empty one falls back to the
// program's dictionary.
std::string SiteLoadPageBase::Text(int32_t id) const { return texts_ ? texts_(id) : GetText(id); }

void SiteLoadPageBase::Display() {
  if (OnDisplay) OnDisplay();
}

void SiteLoadPageBase::Notify() {
  if (OnChange) OnChange();
}

void SiteLoadPageBase::SetEinheitenSystem(uint8_t system) {
  // Set before the update, because the conversions and suffixes used for display read system_.
  system_ = system;
  UpdateAnzeige();
}

// Every country's load list keeps the exposure answer in the same boolean.
void SiteLoadPageBase::ExponiertBeantwortet(bool ja) {
  if (statics::LastParameterList::GetExponierteLage(lasten_) != ja) {
    statics::LastParameterList::SetExponierteLage(lasten_, ja);
    UpdateAnzeige();
  } else if (anzeigeBeiGleicherAntwort_) {
    UpdateAnzeige();
  }
  // Runs for an unchanged answer too, so listeners must not take the call as proof of a new value.
  Notify();
}

void SiteLoadPageBase::ZeigeKarte(const char* name) {
  // Compares the text, not the pointer. With no OnKarte set, the name is still remembered, and
  // KarteNeuEinpassen can load it once the callback exists.
  if (karte_ == name) return;
  if (OnKarte) OnKarte(name);  // a missing picture raises and the map shown stays
  karte_ = name;
}

void SiteLoadPageBase::KarteNeuEinpassen() {
  // Calls OnKarte directly, since ZeigeKarte would return early for the map already showing.
  if (!karte_.empty() && OnKarte) OnKarte(karte_);
}

std::string SiteLoadPageBase::LastSuffix() const {
  return " " + GetFlaechenlastEinheitText(GetFlaechenlastEinheit(kKiloNewtonPerSquareMetre, system_));
}

double SiteLoadPageBase::LastAnzeige(double kNProM2) const {
  return ConvertFlaechenlast(kKiloNewtonPerSquareMetre, system_, kNProM2);
}

double SiteLoadPageBase::LastAusAnzeige(double gezeigt) const {
  // The reverse of LastAnzeige: the source unit has to be looked up from system_, while the target
  // is the metric system whatever is displayed.
  return ConvertFlaechenlast(GetFlaechenlastEinheit(kKiloNewtonPerSquareMetre, system_), kMetric, gezeigt);
}

platform::Variant SiteLoadPageBase::HoeheAnzeige(double meter) const {
  return ConvertLaenge(platform::Variant(meter), kMetre, system_);
}

std::optional<double> SiteLoadPageBase::HoeheAusAnzeige(const platform::Variant& gezeigt) const {
  try {
    const uint8_t einheit = GetLaengenEinheit(kMetre, system_);
    // The text is normalised for the displayed unit before conversion; an exception from either
    // step becomes an empty result, so callers must check it before use.
    return ConvertLaenge(NormalizeFussZollText(gezeigt, einheit), einheit, kMetric).AsDouble();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool SiteLoadPageBase::IstNeueHoehe(double meter, double gespeichert) const {
  // With 412 m stored, 412.005 counts as the same altitude and 412.02 as new, so rounding in the
  // edit does not pass for a change.
  return std::fabs(meter - gespeichert) > kHoehenToleranz;
}

bool SiteLoadPageBase::IstNeueHoeheUmMehrAlsEins(double meter, double gespeichert) const {
  // The threshold is one foot in the imperial system and one metre otherwise. With 100 m stored,
  // imperial 100.3 m differs by about 0.98 ft and is ignored, while 100.4 m differs by about 1.31
  // ft and is taken. A difference of exactly one is not enough.
  const double proEinheit = system_ == kImperial ? kMeterProFuss : 1.0;
  const auto neu = static_cast<float>(meter / proEinheit);
  const auto alt = static_cast<float>(gespeichert / proEinheit);
  return std::fabs(neu - alt) > 1.0f;
}

NumericEditSettings SiteLoadPageBase::HoeheSettings() const {
  NumericEditSettings s;
  s.hasMinimum = s.hasMaximum = true;
  s.minimum = 0.0;
  s.maximum = 1500.0;
  if (system_ == kImperial) {
    s.mode = NumericEditMode::FeetInches;
  } else {
    s.decimals = 0;
    s.suffix = " " + GetLaengenEinheitText(GetLaengenEinheit(kMetre, system_)) + " " + Text(kTextUeberNN);
  }
  return s;
}

NumericEditSettings SiteLoadPageBase::SchneelastSettings() const {
  NumericEditSettings s;
  s.decimals = 2;
  s.hasMinimum = true;
  s.minimum = 0.0;
  s.suffix = LastSuffix();
  return s;
}

// Sets no lower limit, unlike the snow edit, because wind suction is commonly written as a
// negative load.
NumericEditSettings SiteLoadPageBase::WindlastSettings() const {
  NumericEditSettings s;
  s.decimals = 2;
  s.suffix = LastSuffix();
  return s;
}

uint8_t SiteLoadPageBase::Dachform() const {
  const int32_t form = statics::GetDachform(haus_);
  // A value outside a byte becomes 0 instead of wrapping into another roof form, as 257 would into
  // 1.
  return form >= 0 && form <= 255 ? static_cast<uint8_t>(form) : 0;
}
double SiteLoadPageBase::Traufwinkel() const { return statics::GetTraufwinkel(haus_); }
double SiteLoadPageBase::Giebelwinkel() const { return statics::GetGiebelwinkel(haus_); }
// The stored height is divided by 1000 to give metres, so 8500 becomes 8.5.
double SiteLoadPageBase::GebaeudehoeheMeter() const { return statics::GetGebaeudehoehe(haus_) / 1000.0; }

bool SiteLoadPageBase::KonfigurationenVorhanden() const {
  return konfigurationen_ != nullptr && konfigurationen_->Count() > 0;
}

bool SiteLoadPageBase::FrageFortfahren() {
  // Every result other than Yes counts as a refusal.
  return ShowMessageDialogEx(sink_, Text(kTextReihenfolgeUnterbrechen), Text(kTextTrotzdemFortfahren),
                             platform::DialogType::Confirmation, kButtonsYesNo) == kResultYes;
}

void SiteLoadPageBase::MeldeWindNichtErmittelbar(int32_t textId) {
  ShowMessageDialogEx(sink_, Text(kTextBerechnungNichtMoeglich), Text(textId), platform::DialogType::Warning,
                      kButtonsOK);
}

// Derives the flags from the mode so that exactly one of edit and list is active; any mode but
// kDirekteingabe, not just kZoneManuell, selects the list. Zone index, load and validity stay as
// they were.
void SiteLoadPageBase::SetzeModus(Teil& teil, int modus) {
  teil.modus = modus;
  teil.direkteingabeGewaehlt = modus == kDirekteingabe;
  teil.radiosAktiv = true;
  teil.eingabeAktiv = modus == kDirekteingabe;
  teil.listeAktiv = modus != kDirekteingabe;
}

std::string SiteLoadPageBase::WrapHintText(const std::string& text) {
  std::string ergebnis;
  // A 60-character text whose 55th character is its first blank from the 50th on gives lines of 55
  // and 5 characters. With false, a long rest without such a blank stays the last line and no
  // empty one follows.
  for (const std::string& zeile : CutHintLines(text, false)) ergebnis += zeile + "\n";
  return ergebnis;
}

SiteLoadPageBase::Hinweis SiteLoadPageBase::HinweisExponiert() const {
  return {Text(kTextExponiertTitel), WrapHintText(Text(kTextExponiertHinweis))};
}

SiteLoadPageBase::Hinweis SiteLoadPageBase::HinweisExponiertUmbrochen() const {
  return {Text(kTextExponiertTitel), UmbrechenHinweis(Text(kTextExponiertHinweis))};
}

}  // namespace planner
