/*
 * Runs one Vorn calculation from request to configurations list. CalcAllSystem2 copies the
 * request, has the roof zones written into its loads section, reads the article lists and then
 * forms the configuration, which takes those zones over; so the zones must be built first. The
 * configuration then gets its base rail, rail design, material and weight, in that order. The
 * Variant overload only loads, calls and saves around it.
 */
#include "statics/service/VornRoad.h"

#include <stdexcept>

#include "platform/UiHook.h"
#include "productstore/DBModulList.h"
#include "statics/construction/vorn/FEM_Vorn.h"
#include "statics/model/CallBudget.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/Progress.h"
#include "statics/service/RequestSections.h"
#include "statics/service/RoofZoneDispatch.h"

namespace statics {

namespace {

constexpr int32_t kProduktlinieVorn = 2;

// Runs from the end, because removing an item shifts the ones behind it: going forward, the item
// after a removed one would be skipped.
template <class TList>
void RemoveInactive(TList& list) {
  for (int32_t i = list.Count() - 1; i >= 0; --i)
    if (!TList::GetIsActive(list.At(i))) list.At(i)->FreeAndRemove();
}

}  // namespace

TVornArtikel ReadVornArtikel(ProductTableReader& reader, const TUniversalObject* planung, int32_t Land,
                             int32_t Costumer) {
  TVornArtikel artikel;
  artikel.Bleche = reader.ReadQuarnBleche(Costumer, Land);
  artikel.WoodScrews = reader.ReadWoodScrew(Costumer);
  artikel.Gummis = reader.ReadGummis(Costumer, TModulListe::GetHeight(GetModultyp(planung)));
  artikel.Sogsicherungen = reader.ReadSogsicherungen(GetBefestigungssystem(planung), Costumer);
  artikel.BaseRails = reader.ReadBaseRail(Costumer, kProduktlinieVorn);
  // The first base rail alone decides which rails and caps are read. Without one, Rails and
  // RailCaps stay null pointers, not empty lists, so test them before use.
  if (artikel.BaseRails->Count() > 0) {
    const int32_t baseRailId = TBaseRails::GetBaseRailID(artikel.BaseRails->At(0));
    artikel.Rails = reader.ReadRail(baseRailId, Land, Costumer);
    RemoveInactive(*artikel.Rails);
    artikel.RailCaps = reader.ReadRailCap(baseRailId, Costumer);
  }
  return artikel;
}

void DesignConfigurationFEM(int32_t BefSystem, TUniversalObject* konfiguration, TUniversalObject* exponiert,
                            TUniversalObject* haus, TUniversalObject* lasten, int32_t Land) {
  // Only the low byte is compared with the product line: 0x0102 & 0xFF is 2 and goes on, 0x0201
  // gives 1 and returns without touching the configuration.
  if ((BefSystem & 0xFF) != kProduktlinieVorn) return;
  if (Land == 7 || Land == 8) {
    platform::ShowUserMessage(kUsLastenOhneBemessung, platform::DialogType::Error, platform::ButtonOK);
    // No design ran: nothing is proved.
    SetNachgewiesen(konfiguration, 0);
    return;
  }
  DesignRailSystemFEM(konfiguration, lasten, haus, exponiert);
}

std::unique_ptr<TUniversalList> CalcAllSystem2(const TUniversalList& anfrage, int32_t IsLocal, int32_t Language,
                                               int32_t BefSystem, int32_t Land, int32_t Costumer,
                                               const TVornSchritte& schritte, const TArticleSourceOpener& oeffne) {
  // Checked before the log, the copy and the article source, so a missing step is refused before
  // any work starts.
  if (!schritte.Material || !schritte.Gesamtgewicht)
    throw std::invalid_argument("Die Materialermittlung der Linie Vorn ist nicht verfügbar.");
  if (IsLocal == 1) CreateCalcLog(true);

  std::unique_ptr<TUniversalList> request = CopyRequestList(anfrage);
  const RequestSections sections = SectionsOf(*request);
  TUniversalObject* haus = sections.Haus;
  TUniversalObject* lasten = sections.Lasten;
  TUniversalObject* planung = sections.Planung;

  // Zones by the country's rules: the US sites take the US builder.
  BuildRequestRoofZones(sections, Land, true);
  const double neigung = MaterialNeigung(haus);

  std::unique_ptr<ArticleSource> quelle = oeffne(IsLocal);
  if (!quelle) throw std::runtime_error("Die Artikelquelle konnte nicht geöffnet werden.");
  // Declared after quelle, which it reads from, so it is destroyed before the source closes.
  ProductTableReader reader(*quelle);
  const TVornArtikel artikel = ReadVornArtikel(reader, planung, Land, Costumer);

  auto ergebnis = std::make_unique<TUniversalList>();
  TUniversalList& konfigurationen = *ergebnis;
  TUniversalObject* konfiguration = AddKonfigurationAusPlanung(konfigurationen, planung, lasten->ProvideChildren());
  SetFlag5061(konfiguration, true);

  const int32_t anzahl = konfigurationen.Count();
  // Window and log need IsLocal to be exactly 1, while OpenArticleSource takes the product files
  // for any value other than 0; a 2 gives files without a window.
  TProgress fortschritt(IsLocal == 1, Language, anzahl);
  fortschritt.Open();
  fortschritt.Label(1);
  fortschritt.ProcessMessages();
  for (int32_t i = 0; i < anzahl; ++i) {
    CheckCallBudget();
    TUniversalObject* k = konfigurationen.At(i);
    fortschritt.Label(i + 1);
    fortschritt.ProcessMessages();
    // Without a base rail of the line no rail of the planning stands in for it.
    SetSchienenTyp(k, artikel.BaseRails->Count() > 0 ? artikel.BaseRails->At(0) : nullptr);
    DesignConfigurationFEM(BefSystem, k, sections.Exponiert, haus, lasten, Land);
    schritte.Material(k, artikel, neigung, Language, Land, haus);
    schritte.Gesamtgewicht(k);
    fortschritt.Advance();
    fortschritt.ProcessMessages();
  }
  fortschritt.Finish();
  return ergebnis;
}

platform::Variant CalcAllSystem2(const platform::Variant& ParamList, int32_t IsLocal, int32_t Language,
                                 int32_t BefSystem, int32_t Land, int32_t Costumer, const TVornSchritte& schritte,
                                 const TArticleSourceOpener& oeffne) {
  // The temporaries live until the end of the full expression, so the result list still exists
  // while it is being saved.
  return SaveObjectList(
      *CalcAllSystem2(*LoadRequestList(ParamList), IsLocal, Language, BefSystem, Land, Costumer, schritte, oeffne));
}

}  // namespace statics
