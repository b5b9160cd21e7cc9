#include "planner/core/siteloads/LastParameterPresenter.h"

#include <cmath>

#include "objectstore/UniList.h"
#include "planner/core/EinheitenUtils.h"
#include "planner/core/MessageSink.h"
#include "planner/core/shell/Dictionary.h"
#include "platform/NumberFormat.h"
#include "statics/model/CalcDEU_LastParameter.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"

namespace planner {

namespace lp = statics::LastParameterList;
namespace calc = statics::CalcDEU_LastParameter;

namespace {

constexpr double kUnbestimmt = -1.0;
// Altitudes closer than this are the same altitude (feet-and-inches texts
// round-trip within a fraction of a millimetre).
constexpr double kHoehenToleranz = 0.01;

enum : int32_t {
  kTextUeberNN = 112151,
  kTextBerechnungNichtMoeglich = 113020,
  kTextWindNichtErmittelbar = 113021,
  kTextReihenfolgeUnterbrechen = 113022,
  kTextTrotzdemFortfahren = 113023,
  kTextZurBeachtung = 113024,
  kTextSchneezone3 = 113025,
  kTextTieflandTitel = 108006,
  kTextTieflandHinweis = 108007,
  kTextExponiertTitel = 108008,
  kTextExponiertHinweis = 108009,
};

constexpr uint8_t kSchneezone3 = 5;

uint8_t DachformByte(int32_t dachform) { return dachform >= 0 && dachform <= 255 ? static_cast<uint8_t>(dachform) : 0; }

size_t Utf8Laenge(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// Byte offset of the character with the index (0-based), or npos.
size_t Utf8Offset(const std::string& text, size_t zeichen) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (n == zeichen) return i;
    ++n;
  }
  return std::string::npos;
}

}  // namespace

LastParameterPresenter::LastParameterPresenter(MessageSink& sink, TextSource texts)
    : sink_(sink), texts_(std::move(texts)), plzListe_(std::make_unique<TPLZList>()) {}

std::string LastParameterPresenter::Text(int32_t id) const { return texts_ ? texts_(id) : GetText(id); }

// ---- set-up -----------------------------------------------------------------------------

void LastParameterPresenter::InitPage(TUniversalObject* lasten, bool background, TUniversalList* konfigurationen,
                                      bool local, TUniversalObject* haus, const PLZListQuellen& quellen) {
  try {
    LoadPLZList(*plzListe_, local, background, quellen, sink_);
  } catch (const EPLZListError& e) {
    if (*e.what()) ShowMessageDialogEx(sink_, "", e.what(), platform::DialogType::Error, kButtonsOK);
  }
  lasten_ = lasten;
  konfigurationen_ = konfigurationen;
  haus_ = haus;
  SetWindlastModus(kZoneNachPLZ);
  SetSchneelastModus(kZoneNachPLZ);
  UpdateAnzeige();
  karte_.clear();
  ZeigeKarte(kKarteWind);
}

void LastParameterPresenter::SetEinheitenSystem(uint8_t system) {
  system_ = system;
  UpdateAnzeige();
}

void LastParameterPresenter::UpdateLasten() {
  UpdateWindlast();
  UpdateSchneelast();
  UpdateAnzeige();
}

// ---- showing ----------------------------------------------------------------------------

void LastParameterPresenter::UpdateAnzeige() {
  anzeige_.plz = lp::GetPLZ(lasten_);
  const uint8_t lastEinheit = GetFlaechenlastEinheit(kKiloNewtonPerSquareMetre, system_);
  anzeige_.lastSuffix = " " + GetFlaechenlastEinheitText(lastEinheit);
  anzeige_.schnee.wert = ConvertFlaechenlast(kKiloNewtonPerSquareMetre, system_, lp::GetSchneelast(lasten_));
  anzeige_.wind.wert = ConvertFlaechenlast(kKiloNewtonPerSquareMetre, system_, lp::GetGeschwindigkeitsdruck(lasten_));
  anzeige_.hoehe = ConvertLaenge(platform::Variant(lp::GetGelaendehoehe(lasten_)), kMetre, system_);
  anzeige_.tiefland = lp::GetNorddeutschesTiefland(lasten_);
  anzeige_.exponiert = lp::GetExponierteLage(lasten_);
  lp::UpdateGueltigkeit(lasten_);
  anzeige_.schnee.gueltig = lp::GetSchneelastGueltig(lasten_);
  anzeige_.wind.gueltig = lp::GetWindlastGueltig(lasten_);
  Display();
}

void LastParameterPresenter::Display() {
  if (OnDisplay) OnDisplay();
}

void LastParameterPresenter::Notify() {
  if (OnChange) OnChange();
}

NumericEditSettings LastParameterPresenter::HoeheSettings() const {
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
  // The marking after a postcode search: an altitude still at 0 m stands out.
  if (anzeige_.hoeheMarkierung) s.criticalBelow = 0.001;
  return s;
}

NumericEditSettings LastParameterPresenter::SchneelastSettings() const {
  NumericEditSettings s;
  s.decimals = 2;
  s.hasMinimum = true;
  s.minimum = 0.0;
  s.suffix = anzeige_.lastSuffix;
  return s;
}

NumericEditSettings LastParameterPresenter::WindlastSettings() const {
  NumericEditSettings s;
  s.decimals = 2;
  s.suffix = anzeige_.lastSuffix;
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
  SetSchneelastModus(kDirekteingabe);
  SetWindlastModus(kDirekteingabe);
}

// ---- updates ----------------------------------------------------------------------------

bool LastParameterPresenter::KonfigurationenVorhanden() const {
  return konfigurationen_ != nullptr && konfigurationen_->Count() > 0;
}

bool LastParameterPresenter::FrageFortfahren() {
  return ShowMessageDialogEx(sink_, Text(kTextReihenfolgeUnterbrechen), Text(kTextTrotzdemFortfahren),
                             platform::DialogType::Confirmation, kButtonsYesNo) == kResultYes;
}

void LastParameterPresenter::MeldeWindNichtErmittelbar() {
  ShowMessageDialogEx(sink_, Text(kTextBerechnungNichtMoeglich), Text(kTextWindNichtErmittelbar),
                      platform::DialogType::Warning, kButtonsOK);
}

void LastParameterPresenter::RecomputeSchnee() {
  const uint8_t dachform = DachformByte(statics::GetDachform(haus_));
  const double traufwinkel = statics::GetTraufwinkel(haus_);
  const double giebelwinkel = statics::GetGiebelwinkel(haus_);
  const auto hoehe = static_cast<int32_t>(std::trunc(lp::GetGelaendehoehe(lasten_)));
  const double sk = calc::GetSchneelastBoden(lp::GetSchneelastzone(lasten_), hoehe);
  const double mu = calc::GetSchneeformbeiwert(dachform, traufwinkel, giebelwinkel);
  const double cosinus = calc::GetNeigungsfaktor(dachform, traufwinkel, giebelwinkel);
  lp::SetSchneelastBoden(lasten_, sk);
  lp::SetSchneeformbeiwert(lasten_, mu);
  lp::SetNeigungsfaktor(lasten_, cosinus);
  lp::SetSchneelastAussergewoehnlich(
      lasten_, calc::GetSchneelastAussergewoehnlich(sk, mu, cosinus, lp::GetNorddeutschesTiefland(lasten_)));
  const double s = calc::GetSchneelast(sk, mu, cosinus);
  if (s != kUnbestimmt) lp::SetSchneelast(lasten_, s);
}

double LastParameterPresenter::Geschwindigkeitsdruck() const {
  return calc::GetGeschwindigkeitsdruck(lp::GetWindlastzone(lasten_), statics::GetGebaeudehoehe(haus_) / 1000.0);
}

void LastParameterPresenter::UpdateSchneelast() {
  Teil& teil = anzeige_.schnee;
  if (teil.modus == kDirekteingabe) {
    UpdateAnzeige();
    Notify();
    return;
  }
  const uint8_t neu = teil.zoneIndex >= 0 && teil.zoneIndex < 5 ? static_cast<uint8_t>(teil.zoneIndex + 1) : 0;
  const uint8_t alt = lp::GetSchneelastzone(lasten_);
  if (neu != alt) {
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
  if (q != kUnbestimmt) {
    lp::SetGeschwindigkeitsdruck(lasten_, q);
  } else if (gewechselt) {
    MeldeWindNichtErmittelbar();
  }
  UpdateAnzeige();
  Notify();
}

// ---- inputs -----------------------------------------------------------------------------

void LastParameterPresenter::SearchPLZ() {
  const std::optional<std::string> plz = ChoosePostcode ? ChoosePostcode(*plzListe_) : std::nullopt;
  if (plz) {
    lp::SetPLZ(lasten_, *plz);
    bool tiefland = false;
    lp::SetSchneelastzone(lasten_, calc::FindSchneelastzone(*plz, *plzListe_, tiefland));
    lp::SetNorddeutschesTiefland(lasten_, tiefland);
    lp::SetWindlastzone(lasten_, calc::FindWindlastzone(*plz, *plzListe_));
    SetSchneelastModus(kZoneNachPLZ);
    SetWindlastModus(kZoneNachPLZ);
    RecomputeSchnee();
    UpdateAnzeige();
    Notify();
    const double q = Geschwindigkeitsdruck();
    if (q != kUnbestimmt) {
      lp::SetGeschwindigkeitsdruck(lasten_, q);
    } else {
      MeldeWindNichtErmittelbar();
    }
    UpdateAnzeige();
    Notify();
  } else {
    SetSchneelastModus(kZoneNachPLZ);
    SetWindlastModus(kZoneNachPLZ);
  }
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
    anzeige_.tiefland = gespeichert;
    Display();
    return;
  }
  anzeige_.tiefland = gesetzt;
  if (gesetzt == gespeichert) return;
  lp::SetNorddeutschesTiefland(lasten_, gesetzt);
  UpdateSchneelast();
  Notify();
}

void LastParameterPresenter::GelaendehoeheGeaendert(const platform::Variant& gezeigt) {
  double meter = 0.0;
  try {
    const uint8_t einheit = GetLaengenEinheit(kMetre, system_);
    const platform::Variant wert = ConvertLaenge(NormalizeFussZollText(gezeigt, einheit), einheit, kMetric);
    meter = wert.AsDouble();
  } catch (const std::exception&) {
    UpdateAnzeige();  // no altitude: the stored one is shown again
    return;
  }
  if (std::fabs(meter - lp::GetGelaendehoehe(lasten_)) <= kHoehenToleranz) return;
  lp::SetGelaendehoehe(lasten_, meter);
  UpdateSchneelast();
}

void LastParameterPresenter::SchneelastCustomGeaendert(double gezeigt) {
  if (anzeige_.schnee.modus != kDirekteingabe) return;
  const double wert = ConvertFlaechenlast(GetFlaechenlastEinheit(kKiloNewtonPerSquareMetre, system_), kMetric, gezeigt);
  if (platform::SameValue(wert, lp::GetSchneelast(lasten_))) return;
  lp::SetSchneelast(lasten_, wert);
  UpdateSchneelast();
}

void LastParameterPresenter::WindlastCustomGeaendert(double gezeigt) {
  if (anzeige_.wind.modus != kDirekteingabe) return;
  const double wert = ConvertFlaechenlast(GetFlaechenlastEinheit(kKiloNewtonPerSquareMetre, system_), kMetric, gezeigt);
  if (platform::SameValue(wert, lp::GetGeschwindigkeitsdruck(lasten_))) return;
  lp::SetGeschwindigkeitsdruck(lasten_, wert);
  UpdateWindlast();
}

void LastParameterPresenter::SchneelastZoneGewaehlt(int index) {
  anzeige_.schnee.zoneIndex = index;
  UpdateSchneelast();
}

void LastParameterPresenter::WindlastZoneGewaehlt(int index) {
  anzeige_.wind.zoneIndex = index;
  UpdateWindlast();
}

void LastParameterPresenter::JaGeklickt() {
  if (!lp::GetExponierteLage(lasten_)) lp::SetExponierteLage(lasten_, true);
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenter::NeinGeklickt() {
  if (lp::GetExponierteLage(lasten_)) lp::SetExponierteLage(lasten_, false);
  UpdateAnzeige();
  Notify();
}

// ---- maps -------------------------------------------------------------------------------

void LastParameterPresenter::ZeigeKarte(const char* name) {
  if (karte_ == name) return;
  if (OnKarte) OnKarte(name);  // a missing picture raises and the map shown stays
  karte_ = name;
}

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

std::string LastParameterPresenter::WrapHintText(const std::string& text) {
  std::string ergebnis;
  std::string rest = text;
  while (Utf8Laenge(rest) > 50) {
    // The line ends at the first blank at or after the 50th character.
    const size_t ab = Utf8Offset(rest, 49);
    const size_t blank = rest.find(' ', ab);
    if (blank == std::string::npos) break;
    ergebnis += rest.substr(0, blank + 1) + "\n";
    rest.erase(0, blank + 1);
  }
  return ergebnis + rest + "\n";
}

LastParameterPresenter::Hinweis LastParameterPresenter::HinweisTiefland() const {
  return {Text(kTextTieflandTitel), WrapHintText(Text(kTextTieflandHinweis))};
}

LastParameterPresenter::Hinweis LastParameterPresenter::HinweisExponiert() const {
  return {Text(kTextExponiertTitel), WrapHintText(Text(kTextExponiertHinweis))};
}

}  // namespace planner
