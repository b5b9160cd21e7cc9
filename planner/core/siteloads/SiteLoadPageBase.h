#pragma once
// What the wind and snow pages of every country share, without widgets: the
// sections they work on, the measurement system, the display of loads and
// the altitude in its units, the zone map shown, the exposure answer, the
// questions and warnings, and the two notifications.
//
// A page presenter derives from it and keeps, per part (snow, wind), a
// SiteLoadTeil describing the radios, the direct-input edit, the zone list
// and the validity icon. OnChange tells the main window that the loads
// changed (set after InitPage); OnDisplay asks the form to show the values
// again; OnKarte loads the zone map of a resource name.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "planner/core/common/NumericEditRules.h"
#include "planner/core/project/Captions.h"
#include "platform/Variant.h"

class TUniversalObject;
class TUniversalList;

namespace planner {

class MessageSink;

// What one part (snow or wind) shows.
struct SiteLoadTeil {
  int modus = 1;
  bool direkteingabeGewaehlt = false;  // the direct-input radio is checked (else the zone radio)
  bool radiosAktiv = false;
  bool eingabeAktiv = false;           // the direct-input edit
  bool listeAktiv = false;             // the zone list or the fields of the zone input
  int zoneIndex = -1;                  // line of the zone list, -1 none
  double wert = 0.0;                   // the load in the display unit
  bool gueltig = false;                // the validity icon
};

class SiteLoadPageBase {
 public:
  using Teil = SiteLoadTeil;
  enum Modus : int { kDirekteingabe = 0, kZoneManuell = 1 };

  struct Hinweis {
    std::string titel;
    std::string text;  // wrapped into lines of about 50 characters
  };

  virtual ~SiteLoadPageBase() = default;

  uint8_t EinheitenSystem() const { return system_; }
  const std::string& GezeigteKarte() const { return karte_; }
  TUniversalObject* Lasten() const { return lasten_; }

  // The measurement system changed: the page shows its values in it.
  void SetEinheitenSystem(uint8_t system);
  // Shows the stored loads, fields and radios of the page again.
  virtual void UpdateAnzeige() = 0;

  // The edits' settings in the current measurement system.
  NumericEditSettings HoeheSettings() const;
  NumericEditSettings SchneelastSettings() const;
  NumericEditSettings WindlastSettings() const;

  // Cuts the text after the first blank at or after the 50th character of
  // each line; every line (the last one too) ends in a line break.
  static std::string WrapHintText(const std::string& text);
  Hinweis HinweisExponiert() const;
  // The map view changed its size: the map shown is loaded and fitted again
  // (the pages that fit their map to the view).
  void KarteNeuEinpassen();
  // The same hint as the UK, Australian and US pages wrap it (UmbrechenHinweis).
  Hinweis HinweisExponiertUmbrochen() const;

  std::function<void()> OnChange;
  std::function<void()> OnDisplay;
  std::function<void(const std::string& name)> OnKarte;

 protected:
  SiteLoadPageBase(MessageSink& sink, TextSource texts) : sink_(sink), texts_(std::move(texts)) {}

  void Notify();
  void Display();
  // Loads the map through OnKarte when it is not the one showing.
  void ZeigeKarte(const char* name);
  void ResetKarte() { karte_.clear(); }
  std::string Text(int32_t id) const;

  // Loads: stored kN/m² <-> the area-load unit of the measurement system.
  std::string LastSuffix() const;
  double LastAnzeige(double kNProM2) const;
  double LastAusAnzeige(double gezeigt) const;
  // The altitude: metres <-> what the edit shows (metres, or a feet-and-inches
  // text). Nothing for a text that is no altitude.
  platform::Variant HoeheAnzeige(double meter) const;
  std::optional<double> HoeheAusAnzeige(const platform::Variant& gezeigt) const;
  // A new altitude when it differs from the stored one by more than 1 cm.
  bool IstNeueHoehe(double meter, double gespeichert) const;
  // The UK and Australian pages take an altitude only when it differs from
  // the stored one by more than one unit of the edit (m or ft), compared in
  // single precision.
  bool IstNeueHoeheUmMehrAlsEins(double meter, double gespeichert) const;

  // The house: roof form (byte), pitches in degrees, building height in m.
  uint8_t Dachform() const;
  double Traufwinkel() const;
  double Giebelwinkel() const;
  double GebaeudehoeheMeter() const;

  bool KonfigurationenVorhanden() const;
  // 113022/113023; true on Yes.
  bool FrageFortfahren();
  // 113020 with the given text.
  void MeldeWindNichtErmittelbar(int32_t textId);

  // The radios and fields of a part in the mode.
  static void SetzeModus(Teil& teil, int modus);

  // The exposure question's Yes and No (the pages that ask it): a changed
  // answer is stored and shown, then the main window hears of it.
  void JaGeklickt() { ExponiertBeantwortet(true); }
  void NeinGeklickt() { ExponiertBeantwortet(false); }
  // The German and French pages show their values again even when the
  // answer stays the same.
  bool anzeigeBeiGleicherAntwort_ = false;

  MessageSink& sink_;
  TextSource texts_;
  TUniversalObject* lasten_ = nullptr;
  TUniversalObject* haus_ = nullptr;
  TUniversalList* konfigurationen_ = nullptr;
  uint8_t system_ = 0;

 private:
  void ExponiertBeantwortet(bool ja);

  std::string karte_;
};

}  // namespace planner
