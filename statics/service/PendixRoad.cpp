#include "statics/service/PendixRoad.h"

#include <stdexcept>
#include <vector>

#include "objectstore/UniList.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBModulList.h"
#include "statics/construction/Dachkonstruktion.h"
#include "statics/construction/ProductTableReader.h"
#include "statics/model/CallBudget.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/RoofZoneDispatch.h"

namespace statics {

namespace {

// Moves every item of `von` to the end of `nach`, in their order.
void VerschiebeReihen(TUniversalList& von, TUniversalList& nach) {
  std::vector<std::unique_ptr<TUniversalObject>> reihen(static_cast<size_t>(von.Count()));
  for (int32_t i = von.Count() - 1; i >= 0; --i) von.Delete(i, false, &reihen[static_cast<size_t>(i)]);
  for (std::unique_ptr<TUniversalObject>& reihe : reihen) nach.InsertItem(std::move(reihe));
}

// A new configuration holding a copy of the planning object; it keeps its own
// name, key and id in the list, and the zones of the request. With
// `moduleLeihen` the module rows move from the planning object into the
// configuration instead of being copied.
TUniversalObject* NeueKonfiguration(TKonfigurationen& liste, TUniversalObject* planung, const TUniversalList* zonen,
                                    bool moduleLeihen) {
  TUniversalObject* k = liste.AddKonfiguration();
  const int32_t id = k->Id;
  const uint8_t idHigh = k->IdHigh;
  const int32_t parentId = k->ParentId;
  const uint8_t parentIdHigh = k->ParentIdHigh;
  TUniversalList geliehen;
  TUniversalList* reihen = moduleLeihen ? GetModulStraenge(planung) : nullptr;
  if (reihen) VerschiebeReihen(*reihen, geliehen);
  k->Assign(planung, true, true, 0);
  if (reihen) VerschiebeReihen(geliehen, *GetModulStraenge(k));
  k->Name = TKonfigurationen::ItemName;
  k->Key = TKonfigurationen::ItemKey;
  k->Id = id;
  k->IdHigh = idHigh;
  k->ParentId = parentId;
  k->ParentIdHigh = parentIdHigh;
  // Zones an earlier calculation left on the plan would shadow this request's.
  while (TUniversalObject* alt = FindKind(k, plan::kKindBereiche)) alt->FreeAndRemove();
  SetBereiche(k, zonen);
  return k;
}

bool IstEinzelartikel(const TUniversalObject* artikel) {
  return TCustomArtikelList::GetTypeOfArticle(artikel) == kEinzelartikel;
}

}  // namespace

std::unique_ptr<TKonfigurationen> ErstelleAllePendixKonfigurationen(const RequestSections& anfrage, int32_t BefSystem,
                                                                    int32_t Land, int32_t Customer,
                                                                    ArticleSource& quelle,
                                                                    const TDachkonstruktion& konstruktion,
                                                                    const TKonfigurationFertig& geprueft,
                                                                    bool moduleLeihen) {
  TUniversalObject* haus = anfrage.Haus;
  TUniversalObject* planung = anfrage.Planung;
  if (BuildRequestRoofZones(anfrage, Land, true)) {
    SetDurchbiegungsgrenze(planung, 360);
  }
  // The construction turns the rails by the fastening base; layout, spacing
  // and checks follow the rails as built, not as requested.
  SetSchienenausrichtung(planung, SchienenausrichtungDerBefestigung(haus, GetSchienenausrichtung(planung)));
  const TPendixFeld feld = BerechnePendixFeld(haus, planung);
  const TUniversalObject* modul = GetModultyp(planung);
  const uint8_t schienenausrichtung = GetSchienenausrichtung(planung);
  const int32_t befestigungsart = GetBefestigungsart(haus);

  ProductTableReader leser(quelle);
  std::unique_ptr<TBaseRails> basisschienen = leser.ReadBaseRail(Customer, 0);
  std::unique_ptr<TRoofHooks> haken =
      leser.ReadRoofhook(GetDacheindeckungsart(haus), Customer, befestigungsart, befestigungsart == 1);
  FilterBySubstructure(*haken, GetUnterkonstruktion(haus));
  std::unique_ptr<THangerBolts> bolzen = leser.ReadHangerbolts(GetDacheindeckungsart(haus), Customer);

  auto konfigurationen = std::make_unique<TKonfigurationen>();
  const TPendixLayout layout = WaehlePendixLayout(haus, planung);
  if (layout == TPendixLayout::Keine) return konfigurationen;
  const TUniversalList* zonen = anfrage.Lasten->Children();
  const bool mitKreuzschiene = layout != TPendixLayout::AufBefestigern;
  const int32_t modulreihen = moduleLeihen ? GetModulStraenge(planung)->Count() : 0;

  auto pruefe = [&](const TUniversalObject* schiene, const TUniversalObject* kreuzschiene,
                    const TUniversalObject* befestiger, bool istBolzen) {
    CheckCallBudget();
    // A configuration that kept its borrowed rows would leave the next one without modules.
    if (moduleLeihen && modulreihen > 0 && GetModulStraenge(planung)->Count() != modulreihen) {
      throw std::logic_error("Die Modulreihen einer Konfiguration wurden nicht zurückgegeben.");
    }
    TUniversalObject* k = NeueKonfiguration(*konfigurationen, planung, zonen, moduleLeihen);
    // Articles a plan may carry from an earlier choice give way to this
    // combination's: one fastener kind, a cross rail only where one is planned.
    SetHangerBolt(k, istBolzen ? befestiger : nullptr);
    SetRoofHook(k, istBolzen ? nullptr : befestiger);
    SetSchienenTyp(k, schiene);
    SetKreuzschienenTyp(k, kreuzschiene);
    PruefePendixKonfiguration(layout, {k, befestiger, istBolzen, schiene, kreuzschiene}, feld, schienenausrichtung,
                              modul, haus, BefSystem, konstruktion);
    if (geprueft) geprueft(k);
    if (moduleLeihen) GibModulreihenZurueck(k, planung);
  };
  auto jeBefestiger = [&](const TUniversalObject* schiene, const TUniversalObject* kreuzschiene) {
    for (int32_t h = 0; h < haken->Count(); ++h) {
      if (IstEinzelartikel(haken->At(h))) pruefe(schiene, kreuzschiene, haken->At(h), false);
    }
    for (int32_t b = 0; b < bolzen->Count(); ++b) {
      if (IstEinzelartikel(bolzen->At(b))) pruefe(schiene, kreuzschiene, bolzen->At(b), true);
    }
  };
  for (int32_t s = 0; s < basisschienen->Count(); ++s) {
    if (!mitKreuzschiene) {
      jeBefestiger(basisschienen->At(s), nullptr);
      continue;
    }
    for (int32_t q = 0; q < basisschienen->Count(); ++q) jeBefestiger(basisschienen->At(s), basisschienen->At(q));
  }
  return konfigurationen;
}

void GibModulreihenZurueck(TUniversalObject* konfiguration, TUniversalObject* planung) {
  TUniversalList* von = GetModulStraenge(konfiguration);
  TUniversalList* nach = GetModulStraenge(planung);
  if (von && nach && nach->Count() == 0) VerschiebeReihen(*von, *nach);
}

}  // namespace statics
