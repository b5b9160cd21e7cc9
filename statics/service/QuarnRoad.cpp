#include "statics/service/QuarnRoad.h"

#include <algorithm>
#include <stdexcept>

#include "platform/NumberFormat.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBModulList.h"
#include "statics/frame/BereichsPruefung.h"
#include "statics/frame/Nachweise.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/CallBudget.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/PlanungsParameter_Const.h"
#include "statics/model/ShortValues.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/Progress.h"
#include "statics/service/RequestSections.h"
#include "statics/service/RoofZoneDispatch.h"

namespace statics {

namespace {

constexpr int32_t kUsDurchbiegungsgrenze = 360;
// The value of GetUnterkonstruktion for timber; it decides whether the hook check runs and whether
// a configuration can count as proven at all.
constexpr int32_t kHolzUnterkonstruktion = 2;

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4. The range test is negated so that NaN fails
// it too; NaN and values outside int32_t give 0, since casting them would be undefined.
int32_t RoundToMM(double mm) {
  const double r = platform::RoundHalfEven(mm);
  if (!(r > -2147483648.0 && r < 2147483647.0)) return 0;
  return static_cast<int32_t>(r);
}

// Tolerates a missing zone list and null entries, so the visitors can use the zone without testing
// it.
template <class Visit>
void ForEachZone(TUniversalList* zones, Visit visit) {
  for (int32_t z = 0; zones && z < zones->Count(); ++z)
    if (TUniversalObject* zone = zones->At(z)) visit(zone);
}

double HighestAdapterUtilisation(const TUniversalObject* zone) {
  return std::max({GetBereichAuslastungAdapterTyp0(zone), GetBereichAuslastungAdapterTyp1(zone),
                   GetBereichAuslastungAdapterTyp2(zone), GetBereichAuslastungAdapterTyp3(zone)});
}

// Whether every adapter the construction placed was checked: its kind is the
// type of a chosen adapter article. A kind placed without its article (the
// construction's default kinds when none is chosen) carries loads nothing
// checked.
bool AlleAdapterGeprueft(TUniversalObject* konfiguration, const TUniversalObject* const (&gewaehlt)[3]) {
  const TUniversalList* adapter = GetAdapterList(konfiguration);
  for (int32_t i = 0; adapter && i < adapter->Count(); ++i) {
    const int32_t typ = GetAdapterTyp(adapter->At(i));
    const bool geprueft = std::any_of(std::begin(gewaehlt), std::end(gewaehlt), [&](const TUniversalObject* a) {
      return a && TLumoraHooks::GetTyp(a) == typ;
    });
    if (!geprueft) return false;
  }
  // An absent or empty adapter list ends here as well: with no adapter placed, there is none left
  // unchecked.
  return true;
}

}  // namespace

// The returned struct owns all six lists. The module's height serves as the frame height that
// selects the clamps and end clamps. The reader's calls take customer, country and fastening
// system in differing order, and all of them are plain numbers, so a swapped pair would still
// compile.
TQuarnArtikel ReadQuarnArtikel(ProductTableReader& reader, const TUniversalObject* planung,
                               const TUniversalObject* haus, int32_t BefSystem, int32_t Land, int32_t Costumer) {
  const int unterkonstruktion = GetUnterkonstruktion(haus);
  const double rahmenhoehe = TModulListe::GetHeight(GetModultyp(planung));
  TQuarnArtikel artikel;
  artikel.Adapter = reader.ReadAdapter(GetModulausrichtung(planung), Costumer);
  // Narrows the list in place, so everything that later uses artikel sees only adapters that suit
  // the house.
  FilterBySubstructure(*artikel.Adapter, unterkonstruktion);
  artikel.Bleche = reader.ReadQuarnBleche(Costumer, Land);
  FilterBySubstructure(*artikel.Bleche, unterkonstruktion);
  artikel.WoodScrews = reader.ReadWoodScrew(Costumer);
  artikel.Nuts = reader.ReadNuts(Costumer);
  artikel.Klemmen = reader.ReadModuleClamp(BefSystem, rahmenhoehe, Costumer);
  artikel.Endklemmen = reader.ReadModuleEndClamp(Costumer, rahmenhoehe);
  return artikel;
}

// The result 0 means that the type has no property of its own; test for it before writing, as
// PruefeQuarnAdapter does.
int32_t AdapterAuslastungId(int32_t typ) {
  switch (typ) {
    case 0: return plan::kAuslastungAdapterTyp0;
    case 1: return plan::kAuslastungAdapterTyp1;
    case 2: return plan::kAuslastungAdapterTyp2;
    case 3: return plan::kAuslastungAdapterTyp3;
    default: return 0;
  }
}

double AdapterSpannweite(const TUniversalObject* konfiguration) {
  if (RailsUpTheSlope(konfiguration)) return GetModulMassVertikal(konfiguration);
  return GetModulMassHorizontal(konfiguration);
}

// Works in three passes over the zones: mark those that hold an adapter, run the hook check on
// timber, then run the adapter check. The configuration's utilisation ends as the highest value of
// both checks, and the proof state is settled last. The adapters must already be placed, because
// the marks come from their coordinates.
void PruefeQuarnAdapter(TUniversalObject* konfiguration, const TUniversalObject* haus) {
  TUniversalList* zones = GetBereiche(konfiguration);
  // Utilisation and marks are cleared first, so that a repeated run on the same configuration does
  // not inherit zones or values from the previous one.
  SetAuslastungBefestiger(konfiguration, 0);
  ForEachZone(zones, [](TUniversalObject* zone) { SetBereichFlag10119(zone, false); });

  // Zones that hold an adapter; a position outside every zone marks the last
  // zone, and without zones nothing is marked.
  if (const TUniversalList* adapter = GetAdapterList(konfiguration)) {
    for (int32_t i = 0; i < adapter->Count(); ++i) {
      const cad::TPoint3D p = GetAdapterKoord(adapter->At(i));
      if (TUniversalObject* zone = FindeBereich(TGanzPunkt{RoundToMM(p.X), RoundToMM(p.Y)}, konfiguration))
        SetBereichFlag10119(zone, true);
    }
  }

  const TUniversalObject* modul = GetModultyp(konfiguration);
  if (GetUnterkonstruktion(haus) == kHolzUnterkonstruktion) {
    // Module area in square metres from millimetres: 1700 by 1000 gives 1.7 * 1000 / 1000 = 1.7.
    const double flaeche = TModulListe::GetLength(modul) / 1000.0 * TModulListe::GetWidth(modul) / 1000.0;
    double r = 0;
    ForEachZone(zones, [&](TUniversalObject* zone) {
      if (GetBereichFlag10119(zone)) {
        SetBereichAuslastungHakenSchub(zone, AuslastungHakenSchub(zone, flaeche));
        SetBereichAuslastungHakenZug(zone, AuslastungHakenZug(zone, flaeche));
        SetBereichAuslastungHakenInteraktion(zone, AuslastungHakenInteraktion(zone, flaeche));
        r = std::max({r, GetBereichAuslastungHakenSchub(zone), GetBereichAuslastungHakenZug(zone),
                      GetBereichAuslastungHakenInteraktion(zone)});
      }
      // Runs for unmarked zones too, and after the utilisations have been written.
      SetzeBereichNachweise(zone);
    });
    SetAuslastungBefestiger(konfiguration, r);
    BerechneNachgewiesen(konfiguration);
  }

  const double spannweite = AdapterSpannweite(konfiguration);
  // The chosen articles for the upper, middle and lower adapter. An entry can be null when none
  // was chosen and is skipped below.
  const TUniversalObject* gewaehlt[] = {GetAdapterOben(konfiguration), GetAdapter(konfiguration),
                                        GetAdapterUnten(konfiguration)};
  ForEachZone(zones, [&](TUniversalObject* zone) {
    if (GetBereichFlag10119(zone)) {
      // All four types start from 0 because the loop below only ever raises a value; without this,
      // a higher result of an earlier run would survive. With two chosen adapters of type 1 at 0.6
      // and 0.8, type 1 ends at 0.8 and an unused type 3 at 0.
      for (const int32_t typ : {0, 1, 2, 3}) WriteShortDouble(zone, AdapterAuslastungId(typ), 0.0);
      for (const TUniversalObject* artikel : gewaehlt) {
        if (!artikel) continue;
        double u = 0;
        // The check returns a number of fields and hands the utilisation back through u, which
        // therefore starts at 0 for each article.
        const int32_t felder = PruefeBefestigerabstand(
            zone, 1, u, spannweite, TLumoraHooks::GetStrainPressureSuctionParallelKN(artikel),
            TLumoraHooks::GetStrainPressureVerticalKN(artikel), TLumoraHooks::GetStrainSuctionVerticallKN(artikel),
            1.0, 1);
        SetBereichMaxFelderBefestiger(zone, felder);
        // Several adapters of one type: the most used one decides.
        if (const int32_t id = AdapterAuslastungId(TLumoraHooks::GetTyp(artikel)))
          WriteShortDouble(zone, id, std::max(ReadShortDouble(zone, id), u));
      }
    }
    SetzeBereichNachweise(zone);
  });

  double r2 = 0;
  ForEachZone(zones, [&](TUniversalObject* zone) {
    if (GetBereichFlag10119(zone)) r2 = std::max(r2, HighestAdapterUtilisation(zone));
  });
  // Combines with the hook result stored above: hooks at 0.7 and adapters at 0.9 give 0.9. Off
  // timber the stored value is still the 0 set at the start.
  SetAuslastungBefestiger(konfiguration, std::max(r2, GetAuslastungBefestiger(konfiguration)));
  // Has to follow the final utilisation and precede the override below, which can only withdraw
  // the proof; in the other order the state would be computed anew over it.
  BerechneNachgewiesen(konfiguration);
  // Only the timber fastening has a check of its own; on concrete or hollow
  // blocks the fastening into the substructure is checked nowhere.
  if (!AlleAdapterGeprueft(konfiguration, gewaehlt) || GetUnterkonstruktion(haus) != kHolzUnterkonstruktion)
    SetNachgewiesen(konfiguration, 0);
}

std::unique_ptr<TUniversalList> CalcAllSystem1(const TUniversalList& anfrage, int32_t IsLocal, int32_t Language,
                                               int32_t BefSystem, int32_t Land, int32_t Costumer,
                                               const TQuarnSchritte& schritte, const TArticleSourceOpener& oeffne) {
  // Tested before any work, because an empty std::function would otherwise throw only when it is
  // called, in the middle of the run.
  if (!schritte.Konstruktion || !schritte.Material || !schritte.Gesamtpreis)
    throw std::invalid_argument("Die Konstruktion und Materialermittlung der Linie Quarn ist nicht verfügbar.");
  if (IsLocal == 1) CreateCalcLog(true);

  // The steps below write into the sections, for example the deflection limit, so they work on a
  // copy. The section pointers refer to this copy, which therefore has to live until the end of
  // the call.
  std::unique_ptr<TUniversalList> request = CopyRequestList(anfrage);
  const RequestSections sections = SectionsOf(*request);
  TUniversalObject* haus = sections.Haus;
  TUniversalObject* lasten = sections.Lasten;
  TUniversalObject* planung = sections.Planung;

  // The limit goes into the planning section before the configurations are formed from it.
  if (BuildRequestRoofZones(sections, Land, true))
    SetDurchbiegungsgrenze(planung, kUsDurchbiegungsgrenze);
  const double neigung = MaterialNeigung(haus);

  // Declared before the reader, which refers to it, and so destroyed after it.
  std::unique_ptr<ArticleSource> quelle = oeffne(IsLocal);
  if (!quelle) throw std::runtime_error("Die Artikelquelle konnte nicht geöffnet werden.");
  ProductTableReader reader(*quelle);
  const TQuarnArtikel artikel = ReadQuarnArtikel(reader, planung, haus, BefSystem, Land, Costumer);

  auto ergebnis = std::make_unique<TUniversalList>();
  TUniversalList& konfigurationen = *ergebnis;
  AddKonfigurationAusPlanung(konfigurationen, planung, lasten->ProvideChildren());

  const int32_t anzahl = konfigurationen.Count();
  // If a step throws, the destructor of this object releases the window, so no path needs a
  // cleanup of its own.
  TProgress fortschritt(IsLocal == 1, Language, anzahl);
  fortschritt.Open();
  for (int32_t i = 0; i < anzahl; ++i) {
    CheckCallBudget();
    TUniversalObject* k = konfigurationen.At(i);
    fortschritt.Label(i + 1);
    schritte.Konstruktion(k, haus, 1);
    // The adapters are checked where the construction placed them: a request
    // without a construction of its own would otherwise pass unchecked.
    PruefeQuarnAdapter(k, haus);
    schritte.Material(k, artikel, neigung, Language, Land);
    schritte.Gesamtpreis(k);
    // Two forward and one back: the bar redraws at once.
    fortschritt.Advance(2);
    fortschritt.Advance(-1);
    fortschritt.ProcessMessages();
  }
  fortschritt.Finish();
  return ergebnis;
}

platform::Variant CalcAllSystem1(const platform::Variant& ParamList, int32_t IsLocal, int32_t Language,
                                 int32_t BefSystem, int32_t Land, int32_t Costumer, const TQuarnSchritte& schritte,
                                 const TArticleSourceOpener& oeffne) {
  // The loaded request and the result list are temporaries that live until the end of this
  // expression, long enough for SaveObjectList to read the result.
  return SaveObjectList(
      *CalcAllSystem1(*LoadRequestList(ParamList), IsLocal, Language, BefSystem, Land, Costumer, schritte, oeffne));
}

}  // namespace statics
