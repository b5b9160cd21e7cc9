/*
 * Turns the events of the Austrian site-load page into stored inputs and loads. A handler writes
 * its input to the load section lasten_, UpdateSchneelast or UpdateWindlast runs the calculation
 * on that same section, and UpdateAnzeige copies the result into anzeige_ before Notify reports
 * the change. Typed loads skip the calculation. InitPage has to run first, since it supplies the
 * load section, the house and the town list that the other methods work on.
 */
#include "planner/core/siteloads/LastParameterPresenterAUT.h"

#include <cmath>

#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/common/MessageSink.h"
#include "platform/NumberFormat.h"
#include "productstore/DBWlzSlzAUT_.h"
#include "statics/model/CalcAUT_LastParameter.h"
#include "statics/model/LastParameterListAUT.h"

namespace planner {

namespace lp = statics::LastParameterListAUT;
namespace calc = statics::CalcAUT_LastParameter;

namespace {

constexpr int kSchneezonen = 4;
constexpr int32_t kTextGelaendeII = 1000222;  // 1000222..1000224: categories 1..3

// One unit of the shown altitude in metres: a change up to it is no change.
constexpr double kHoehenToleranzMetrisch = 1.0;
constexpr double kHoehenToleranzImperial = 0.3048;

}  // namespace

LastParameterPresenterAUT::LastParameterPresenterAUT(MessageSink& sink, TextSource texts)
    : SiteLoadPageBase(sink, std::move(texts)) {}

// Defined here because the header only forward-declares TPLZListAUT, and unique_ptr needs the
// complete type to delete the list.
LastParameterPresenterAUT::~LastParameterPresenterAUT() = default;

void LastParameterPresenterAUT::InitPage(TUniversalObject* lasten, TUniversalObject* haus, bool local,
                                         TUniversalList* konfigurationen) {
  // Created outside the try block, so that orte_ still points to a list after a failed load.
  orte_ = std::make_unique<TPLZListAUT>();
  try {
    if (LoadTowns) {
      LoadTowns(*orte_, local);
    } else {
      orte_->Load(local, /*background=*/false);
    }
  } catch (const std::exception& e) {
    // The page works without towns: the search shows none, the manual input stays.
    ShowMessageDialogEx(sink_, "", e.what(), platform::DialogType::Error, kButtonsOK);
  }
  lasten_ = lasten;
  haus_ = haus;
  konfigurationen_ = konfigurationen;
  anzeige_.ortslisteGewaehlt = true;
  anzeige_.stadtAktiv = true;
  // The mode setters compute at once from lasten_ and haus_, so both have to be assigned by now.
  SetWindlastModus(kStadtliste);
  SetSchneelastModus(kStadtliste);
  UpdateAnzeige();
  kartenZustand_ = 0;
  ResetKarte();
  ZeigeKarte(kKarte);
}

void LastParameterPresenterAUT::UpdateLasten() {
  UpdateSchneelast();
  UpdateWindlast();
}

NumericEditSettings LastParameterPresenterAUT::Vb0Settings() const {
  NumericEditSettings s;
  s.decimals = 1;
  s.suffix = " m/s";
  return s;
}

// Stored zones 1 to 4 become rows 0 to 3 and 0 becomes -1, no selection; a larger stored value
// leaves the row as it was.
void LastParameterPresenterAUT::ZeigeZone() {
  const uint8_t zone = lp::GetSchneelastzone(lasten_);
  if (zone == 0) {
    anzeige_.schnee.zoneIndex = -1;
  } else if (zone <= kSchneezonen) {
    anzeige_.schnee.zoneIndex = zone - 1;
  }
}

void LastParameterPresenterAUT::UpdateAnzeige() {
  anzeige_.stadt = lp::GetStadtname(lasten_);
  anzeige_.schnee.wert = LastAnzeige(lp::GetSchneelast(lasten_));
  anzeige_.wind.wert = LastAnzeige(lp::GetGeschwindigkeitsdruck(lasten_));
  anzeige_.hoehe = HoeheAnzeige(lp::GetGelaendehoehe(lasten_));
  anzeige_.vb0 = lp::GetVb0(lasten_);
  const uint8_t kategorie = lp::GetGelaendekategorie(lasten_);
  // Category 3 gives 1000222 + 3 - 1 = 1000224; a value outside 1 to 3 shows an empty text.
  anzeige_.gelaende = kategorie >= 1 && kategorie <= 3 ? Text(kTextGelaendeII + kategorie - 1) : std::string();
  ZeigeZone();
  anzeige_.exponiert = lp::GetExponierteLage(lasten_);
  // The two flags below are read from the section, so they have to be brought up to date first.
  lp::UpdateGueltigkeit(lasten_);
  anzeige_.schnee.gueltig = lp::GetSchneelastGueltig(lasten_);
  anzeige_.wind.gueltig = lp::GetWindlastGueltig(lasten_);
  Display();
}

void LastParameterPresenterAUT::SetSchneelastModus(int modus) {
  // SetzeModus gets 1 in place of the town list's mode 2; the real mode is stored after the call.
  SetzeModus(anzeige_.schnee, modus == kStadtliste ? kZoneManuell : modus);
  anzeige_.schnee.modus = modus;
  if (modus == kStadtliste) {
    anzeige_.schnee.radiosAktiv = false;
    anzeige_.schnee.listeAktiv = false;
  }
  // The altitude stays open in town-list mode too, because a town supplies the zone and vb,0 but
  // no altitude.
  anzeige_.hoeheAktiv = modus != kDirekteingabe;
  ZeigeZone();
  UpdateSchneelast();
}

void LastParameterPresenterAUT::SetWindlastModus(int modus) {
  SetzeModus(anzeige_.wind, modus == kStadtliste ? kZoneManuell : modus);
  anzeige_.wind.modus = modus;
  if (modus == kStadtliste) {
    anzeige_.wind.radiosAktiv = false;
    anzeige_.wind.listeAktiv = false;  // vb,0 comes from the town
  }
  anzeige_.gelaendeAktiv = modus != kDirekteingabe;
  UpdateWindlast();
}

void LastParameterPresenterAUT::UpdateSchneelast() {
  calc::UpdateSchneelast(lasten_, Dachform(), Traufwinkel(), Giebelwinkel());
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterAUT::UpdateWindlast() {
  calc::UpdateWindlast(lasten_, GebaeudehoeheMeter());
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterAUT::OrtslisteGeklickt() {
  anzeige_.ortslisteGewaehlt = true;
  anzeige_.stadtAktiv = true;
  SetSchneelastModus(kStadtliste);
  SetWindlastModus(kStadtliste);
}

void LastParameterPresenterAUT::ManuellGeklickt() {
  anzeige_.ortslisteGewaehlt = false;
  anzeige_.stadtAktiv = false;
  SetSchneelastModus(kDirekteingabe);
  SetWindlastModus(kDirekteingabe);
}

// A cancelled search changes nothing, while an empty name confirmed with OK is stored and looked
// up like any other. Zone and vb,0 are both stored before the first recomputation, because each
// load refreshes the whole display.
void LastParameterPresenterAUT::StadtSuchen() {
  if (!anzeige_.stadtAktiv || !SearchTown || !orte_) return;
  const std::optional<std::string> stadt = SearchTown(*orte_);
  if (!stadt) return;
  lp::SetStadtname(lasten_, *stadt);
  lp::SetSchneelastzone(lasten_, FindSchneelastzoneAUT(*stadt, orte_.get()));
  lp::SetVb0(lasten_, FindVb0AUT(*stadt, orte_.get()));
  UpdateSchneelast();
  UpdateWindlast();
}

// Row 0, shown as 2*, is stored as zone 1 and row 3 as zone 4; a row outside the list stores 0, no
// zone.
void LastParameterPresenterAUT::SchneelastZoneGewaehlt(int index) {
  anzeige_.schnee.zoneIndex = index;
  lp::SetSchneelastzone(lasten_, index >= 0 && index < kSchneezonen ? index + 1 : 0);
  UpdateSchneelast();
}

void LastParameterPresenterAUT::GelaendehoeheGeaendert(const platform::Variant& gezeigt) {
  const std::optional<double> meter = HoeheAusAnzeige(gezeigt);
  if (!meter) {
    UpdateAnzeige();  // no altitude: the stored one is shown again
    return;
  }
  // With 500 m stored, 501 m is dropped as unchanged and 502 m is stored and recomputed.
  const double toleranz = system_ == kImperial ? kHoehenToleranzImperial : kHoehenToleranzMetrisch;
  // Compared in single precision, as the field holds it.
  if (std::fabs(static_cast<float>(*meter) - static_cast<float>(lp::GetGelaendehoehe(lasten_))) <= toleranz) return;
  lp::SetGelaendehoehe(lasten_, *meter);
  UpdateSchneelast();
}

void LastParameterPresenterAUT::SchneelastCustomGeaendert(double gezeigt) {
  if (anzeige_.schnee.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (platform::SameValue(wert, lp::GetSchneelast(lasten_))) return;
  lp::SetSchneelast(lasten_, wert);
  // Only shown and reported: UpdateSchneelast would compute the load again and replace the typed
  // one.
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterAUT::WindlastCustomGeaendert(double gezeigt) {
  if (anzeige_.wind.modus != kDirekteingabe) return;
  const double wert = LastAusAnzeige(gezeigt);
  if (platform::SameValue(wert, lp::GetGeschwindigkeitsdruck(lasten_))) return;
  lp::SetGeschwindigkeitsdruck(lasten_, wert);
  // The main window learns of it as of every other load (the project is
  // changed and must be saved) and the validity icon follows.
  UpdateAnzeige();
  Notify();
}

void LastParameterPresenterAUT::Vb0Geaendert(double meterProSekunde) {
  if (platform::SameValue(meterProSekunde, lp::GetVb0(lasten_))) return;
  lp::SetVb0(lasten_, meterProSekunde);
  UpdateWindlast();
}

void LastParameterPresenterAUT::GelaendeBetreten() {
  if (!anzeige_.gelaendeAktiv || !Choose) return;
  const int aktuell = lp::GetGelaendekategorie(lasten_);
  const std::optional<int> neu = Choose(KategoriePicker(), aktuell);
  if (!neu || *neu == aktuell) return;
  lp::SetGelaendekategorie(lasten_, *neu);
  UpdateWindlast();
}

// Both states use the same map, so the reset is what makes ZeigeKarte load it again; a repeated
// state returns early and spares that while the mouse stays within one part.
void LastParameterPresenterAUT::KartenZustand(int zustand) {
  if (zustand == kartenZustand_) return;
  kartenZustand_ = zustand;
  ResetKarte();
  ZeigeKarte(kKarte);
}

std::vector<Caption> LastParameterPresenterAUT::Captions() {
  return {
      {"pnlAUT_Eingabetyp", 112166},      {"rbAUT_Liste", 112266},          {"rbAUT_Manuell", 118030},
      {"labDEU_Exponiert", 107003},       {"rbYes", 118021},                {"rbNo", 118022},
      {"labDEU_Schneelast", 107001},      {"rbDEU_SchneeLastCustom", 118017}, {"rbDEU_SchneelastZone", 118018},
      {"laDEU_Gelaendehoehe", 112040},    {"labDEU_Windlast", 107002},      {"rbDEU_WindLastCustom", 118019},
      {"rbDEU_WindLastZone", 1000167},    {"labelGelaende", 112038},
  };
}

// The position is the stored zone minus one, and the count must match kSchneezonen, the limit
// SchneelastZoneGewaehlt and ZeigeZone check against.
std::vector<std::string> LastParameterPresenterAUT::SchneelastZonen() { return {"2*", "2", "3", "4"}; }

// The buttons II, III and IV carry 1, 2 and 3, the category numbers UpdateAnzeige has texts for.
// The layout is built once, so the returned reference stays valid.
const PickerLayout& LastParameterPresenterAUT::KategoriePicker() {
  static const PickerLayout layout = {"TGKatFormAUT",
                                      112038,
                                      2,
                                      {{"btnGKAUTII", 1, 1000219}, {"btnGKAUTIII", 2, 1000220}, {"btnGKAUTIV", 3, 1000221}}};
  return layout;
}

}  // namespace planner
