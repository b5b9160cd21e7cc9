/*
 * Turns the clamps and end clamps already placed on a configuration's rail strands into parts-list
 * lines, so the clamp coordinates must be complete before this runs. Basic articles are picked
 * first, then the demand is counted and split by where the adapters sit. TQuarnMaterial covers
 * each demand with sets, then with the basic article for the rest, or with a placeholder line when
 * no article was found. The adapter screw counts are carried on into the sheet step, which deducts
 * them from its sheet screws, so adapters have to be handled before sheets.
 */
#include "statics/construction/quarn/QuarnMaterial.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "objectstore/UniList.h"
#include "productstore/DBCustom_.h"
#include "statics/construction/FehlendeArtikel.h"
#include "statics/construction/SetAbdeckung.h"
#include "statics/construction/quarn/QuarnArtikel.h"
#include "statics/construction/quarn/QuarnBleche.h"
#include "statics/construction/quarn/QuarnKonstruktion.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"

namespace statics {

namespace {

using Artikel = TCustomArtikelList;

// Takes the first single article in list order, which becomes the base whose sets are looked up
// later. A null list, or one holding only sets, gives null, and the demand then ends up as a
// placeholder line.
const TUniversalObject* ErsterEinzelartikel(const TUniversalList* liste) {
  for (int32_t i = 0; liste && i < liste->Count(); ++i) {
    if (Artikel::GetTypeOfArticle(liste->At(i)) == kEinzelartikel) return liste->At(i);
  }
  return nullptr;
}

// Log text is German whatever language the parts list uses.
void ProtokolliereArtikel(const std::string& was, const TUniversalObject* artikel) {
  WriteCalcLog(was + (artikel ? Artikel::GetDescription_DEU(artikel) : std::string("keine gefunden")));
}

// An existing list is returned with the lines it already holds; nothing here clears it. A new one
// gets its child list at once.
TUniversalObject* Stueckliste(TUniversalObject* konfiguration) {
  if (TUniversalObject* liste = GetStueckliste(konfiguration)) return liste;
  TUniversalObject* liste = konfiguration->ProvideChildren()->Add(nullptr, plan::kKindStueckliste, "Stueckliste");
  liste->ProvideChildren();
  return liste;
}

// Clamps and end clamps over all rail strands.
struct TKlemmenAnzahl {
  int32_t Klemmen = 0;
  int32_t Endklemmen = 0;
};

// Adds up the strands' coordinate lists. A strand without one of the two lists adds nothing to
// that count.
TKlemmenAnzahl ZaehleKlemmen(const TUniversalObject* konfiguration) {
  TKlemmenAnzahl anzahl;
  const TUniversalObject* schienen = GetSchienen(konfiguration);
  for (int32_t i = 0; i < GetAnzahlStraenge(schienen); ++i) {
    const TUniversalObject* strang = schienen->Children()->At(i);
    if (const TUniversalList* k = GetClampKoords(strang)) anzahl.Klemmen += k->Count();
    if (const TUniversalList* e = GetEndClampKoords(strang)) anzahl.Endklemmen += e->Count();
  }
  return anzahl;
}

// Writes the lines of one configuration. It holds plain pointers to the parts list and the
// caller's article lists, so these must outlive it.
class TQuarnMaterial {
 public:
  TQuarnMaterial(TUniversalObject* stueckliste, const TUniversalList* adapter, const TUniversalList* holzschrauben,
                 uint8_t sprache)
      : stueckliste_(stueckliste), adapter_(adapter), holzschrauben_(holzschrauben), sprache_(sprache) {}

  // Adapters of one kind; returns their screws, nothing when they have no screw.
  std::optional<int32_t> Adapter(const TUniversalObject* artikel, int32_t bedarf, const char* schleife, const char* schraubenText,
                  bool schraubenJeAdapter) {
    // Stays empty when there is no adapter or no matching screw, which the caller must tell apart
    // from a count of zero.
    std::optional<int32_t> schrauben;
    if (artikel) {
      WriteCalcLog(schleife);
      // Sets come first; rest is the number of pieces they leave open.
      const int32_t rest = DeckeMitQuarnSets(stueckliste_, adapter_, artikel, bedarf, sprache_);
      if (rest > 0) {
        // A pack adapter is listed by the packs that hold the remaining pieces.
        const int32_t packs = ArtikelFuerStueck(artikel, rest);
        AddArtikelZeile(stueckliste_, artikel, sprache_, packs);
        WriteCalcLog(Artikel::GetDescription_DEU(artikel) + ": EinzelAdapter = " + std::to_string(packs));
      }
      // Screws are worked out from the full demand, not from rest, so adapters covered by sets
      // count too.
      if (const TUniversalObject* schraube = FindeSchraube(holzschrauben_, artikel)) {
        const int32_t jeAdapter = article::ReadLongInt(artikel, ArticleId::NoOfScrews);
        // Multiplied in 64 bits and then limited: 50000 adapters with 50000 screws each would be
        // 2500000000, which becomes 2147483647 instead of overflowing.
        schrauben = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(bedarf) * jeAdapter,
                                                             std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max()));
        WriteCalcLog(std::string(schraubenText) + std::to_string(schraubenJeAdapter ? jeAdapter : bedarf) +
                     ") = " + std::to_string(*schrauben));
        // A count of zero or less is still returned but gets no line.
        if (*schrauben > 0) ListeEinzelnOderSet(stueckliste_, schraube, sprache_, *schrauben);
      }
    } else {
      AddPlatzhalterZeile(stueckliste_, TFehlteil::Befestiger, sprache_, bedarf);
    }
    WriteCalcLog("");
    return schrauben;
  }

  // Same path as Adapter but without screws; the caller names the placeholder, because clamps and
  // end clamps use different ones.
  void Klemmen(const TUniversalList* liste, const TUniversalObject* basis, int32_t bedarf, const char* schleife,
               const char* einzeln, TFehlteil platzhalter) {
    if (basis) {
      WriteCalcLog(schleife);
      const int32_t rest = DeckeMitQuarnSets(stueckliste_, liste, basis, bedarf, sprache_);
      if (rest > 0) {
        const int32_t anzahl = ArtikelFuerStueck(basis, rest);
        AddArtikelZeile(stueckliste_, basis, sprache_, anzahl);
        WriteCalcLog(Artikel::GetDescription_DEU(basis) + einzeln + std::to_string(anzahl));
      }
    } else {
      AddPlatzhalterZeile(stueckliste_, platzhalter, sprache_, bedarf);
    }
    WriteCalcLog("");
  }

 private:
  TUniversalObject* stueckliste_;
  const TUniversalList* adapter_;
  const TUniversalList* holzschrauben_;
  uint8_t sprache_;
};

}  // namespace

void BestimmeMaterialQuarn(TUniversalObject* konfiguration, const TUniversalList* endklemmen,
                           const TUniversalList* klemmen, const TUniversalList* adapter,
                           const TUniversalList* bleche, const TUniversalList* holzschrauben,
                           const TUniversalList* muttern, double neigungGrad, uint8_t sprache, int32_t land) {
  if (!konfiguration) return;
  TUniversalObject* stueckliste = Stueckliste(konfiguration);

  const TUniversalObject* basisEndklemme = ErsterEinzelartikel(endklemmen);
  ProtokolliereArtikel("BasisModulendklemme: ", basisEndklemme);
  const TUniversalObject* basisKlemme = ErsterEinzelartikel(klemmen);
  ProtokolliereArtikel("BasisModulklemme: ", basisKlemme);
  const TUniversalObject* mitte = GetAdapter(konfiguration);
  ProtokolliereArtikel("Adapter: ", mitte);
  // Without an article of its own, the top or bottom position uses the middle adapter. The same
  // article can then be listed several times, which the merge at the end evens out.
  const TUniversalObject* oben = GetAdapterOben(konfiguration) ? GetAdapterOben(konfiguration) : mitte;
  ProtokolliereArtikel("AdapterOben: ", oben);
  const TUniversalObject* unten = GetAdapterUnten(konfiguration) ? GetAdapterUnten(konfiguration) : mitte;
  ProtokolliereArtikel("AdapterUnten: ", unten);
  WriteCalcLog("");

  const TKlemmenAnzahl k = ZaehleKlemmen(konfiguration);
  int32_t bedarfMitte = 0;
  int32_t bedarfEnde = 0;
  // With 12 clamps and 8 end clamps, adapters under the clamps need 12 middle, 4 top and 4 bottom
  // pieces; on battens all 20 are middle adapters and the end demand stays 0.
  if (IstAdapterUnterKlemme(konfiguration)) {
    bedarfMitte = k.Klemmen;
    // Half of the end clamps belong to the top and half to the bottom; integer division drops an
    // odd one.
    bedarfEnde = k.Endklemmen / 2;
    WriteCalcLog("Anzahl der Adapter = Klemmenanzahl = " + std::to_string(k.Klemmen));
    WriteCalcLog("Anzahl der oberen und unteren Adapter = EndKlemmenanzahl = " + std::to_string(k.Endklemmen));
  } else {
    bedarfMitte = k.Klemmen + k.Endklemmen;
    WriteCalcLog("Anzahl der Adapter = Klemmenanzahl + Endklemmenanzahl = " + std::to_string(bedarfMitte));
  }
  WriteCalcLog("");

  TQuarnMaterial material(stueckliste, adapter, holzschrauben, sprache);
  const std::optional<int32_t> schraubenMitte =
      material.Adapter(mitte, bedarfMitte, "Schleife über alle Sets des Adapters",
                       "Anzahl der AdapterSchrauben = Anzahl der Adapter * Anzahl der Schrauben pro Adapter (", true);
  const std::optional<int32_t> schraubenOben = material.Adapter(
      oben, bedarfEnde, "Schleife über alle Sets des oberen Adapters",
      "Anzahl der AdapterSchrauben = Anzahl der oberen Adapter * Anzahl der Schrauben pro Adapter (", false);
  const std::optional<int32_t> schraubenUnten = material.Adapter(
      unten, bedarfEnde, "Schleife über alle Sets des unteren Adapters",
      "Anzahl der AdapterSchrauben = Anzahl der unteren Adapter * Anzahl der Schrauben pro Adapter (", false);

  material.Klemmen(endklemmen, basisEndklemme, k.Endklemmen, "Schleife über alle Sets der Modulendklemme",
                   ": Einzelendklemme = ", TFehlteil::Modulendhalter);
  material.Klemmen(klemmen, basisKlemme, k.Klemmen, "Schleife über alle Sets der Modulklemme", ": Einzelklemme = ",
                   TFehlteil::Modulhalter);

  // When no screw was found, the middle adapters count as one screw each, while top and bottom
  // count as none.
  TQuarnAdapterSchrauben schrauben;
  schrauben.Mitte = schraubenMitte.value_or(bedarfMitte);
  schrauben.Oben = schraubenOben.value_or(0);
  schrauben.Unten = schraubenUnten.value_or(0);
  BestimmeQuarnBleche(konfiguration, bleche, holzschrauben, muttern, neigungGrad, sprache, land, schrauben);

  // Has to come last, since the sheet step adds lines of its own that may repeat articles listed
  // above.
  FasseStuecklisteZusammen(konfiguration);
}

}  // namespace statics
