/*
 * Turns the strands of a planned configuration into parts-list lines and traces the choices in the
 * calculation log. Base articles are picked first, then the positions stored on the strands are
 * summed, and each sum is covered by packs, with the remainder going to single articles. The hook
 * list of a module rail changes its meaning with the layout: it holds roof fasteners when there
 * are no cross rails and connectors when there are. Lines are added in the order connectors, roof
 * fasteners with their accessories, end clamps, clamps.
 */
#include "statics/construction/pendix/PendixMaterial.h"

#include <algorithm>
#include <functional>
#include <string>

#include "objectstore/UniList.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBHangerBolt_.h"
#include "productstore/DBRailFastener_.h"
#include "productstore/DBRoofHook_.h"
#include "statics/construction/SetAbdeckung.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"

namespace statics {

namespace {

using Artikel = TCustomArtikelList;

// The log takes the German description whatever sprache is; sprache is handed on for the
// parts-list lines only.
std::string Deutsch(const TUniversalObject* artikel) { return Artikel::GetDescription_DEU(artikel); }

// ceil(anzahl / pieces of the article); an article without a pack size counts as one piece.
int32_t Aufgerundet(int32_t anzahl, const TUniversalObject* artikel) {
  // The lower bound of 1 prevents a division by zero, and 64 bits keep anzahl + stueck - 1 from
  // overflowing. 10 pieces with 4 per article give (10 + 3) / 4 = 3 articles; 0 pieces give 0.
  const int64_t stueck = std::max<int32_t>(Artikel::GetNumberOfPiecesInArticle(artikel), 1);
  return static_cast<int32_t>((anzahl + stueck - 1) / stueck);
}

// List order decides when several single articles are present. The result points into the list, so
// it is valid only as long as the list is; a null list or one without a single article gives null.
const TUniversalObject* ErsterEinzelartikel(const TUniversalList* liste) {
  for (int32_t i = 0; liste && i < liste->Count(); ++i) {
    if (Artikel::GetTypeOfArticle(liste->At(i)) == kEinzelartikel) return liste->At(i);
  }
  return nullptr;
}

// A null list counts as empty, so loops bounded by this count and the At(0) access behind it need
// no null test of their own.
int32_t Anzahl(const TUniversalList* liste) { return liste ? liste->Count() : 0; }

// Sums a count over the strands of a holder and writes the sum trace:
// "<prefix>1=<n> / <prefix>2=<n> / Summe = <total>", then an empty line.
int32_t Summe(const TUniversalObject* halter, const std::string& praefix,
              const std::function<int32_t(const TUniversalObject*)>& zaehle) {
  // Strands with 3 and 4 positions and the prefix "Schiene " give "Schiene 1=3 / Schiene 2=4 /
  // Summe = 7". A holder without strands still writes "Summe = 0".
  std::string spur;
  int64_t summe = 0;
  for (int32_t i = 0; i < GetAnzahlStraenge(halter); ++i) {
    const int32_t n = zaehle(GetStrang(halter, i));
    summe += n;
    spur += praefix + std::to_string(i + 1) + "=" + std::to_string(n) + " / ";
  }
  WriteCalcLog(spur + "Summe = " + std::to_string(summe));
  WriteCalcLog("");
  // The sum runs in 64 bits and is capped here, so an extreme count stays at the largest int32_t
  // instead of wrapping to a negative one.
  return static_cast<int32_t>(std::min<int64_t>(summe, INT32_MAX));
}

// Used for both fasteners and connectors, since both are kept in a strand's hook list; the caller
// knows which of the two it is counting.
int32_t Haken(const TUniversalObject* strang) { return Anzahl(GetHakenKoords(strang)); }
int32_t Endklemmen(const TUniversalObject* strang) { return Anzahl(GetEndClampKoords(strang)); }
int32_t Klemmen(const TUniversalObject* strang) { return Anzahl(GetClampKoords(strang)); }

// Only the text and the count are filled in. The count is passed on untested, so a caller that
// wants no line for zero must check first.
void Platzhalter(TUniversalObject* stueckliste, const std::string& text, int32_t anzahl) {
  AddStuecklistenItem(stueckliste, "", text, anzahl, 0.0, 0.0, "", "", "");
}

// The packs of a base article, then the rest as single base articles with the
// trace "<base>: <restText> = <count>".
void PacksUndEinzelne(TUniversalObject* stueckliste, const TUniversalList* liste, const TUniversalObject* basis,
                      int32_t anzahl, uint8_t sprache, const std::string& restText, int32_t* restOut = nullptr) {
  // The rest rule used here leaves the uncovered pieces to this function: DeckeMitSets returns
  // them and they are turned into single articles below.
  const int32_t rest = DeckeMitSets(stueckliste, liste, anzahl, sprache,
                                    {TSetAuswahl::SetsDesBasisartikels, basis, TRestRegel::Zeile,
                                     TSetProtokoll::JederEintrag});
  // Set before the early return, so the caller also sees a rest of zero. It holds pieces, not
  // articles: with 5 pieces left and 2 per base article, restOut is 5 while the line gets 3.
  if (restOut) *restOut = rest;
  if (rest <= 0) return;
  const int32_t einzelne = Aufgerundet(rest, basis);
  WriteCalcLog(Deutsch(basis) + ": " + restText + " = " + std::to_string(einzelne));
  AddArtikelZeile(stueckliste, basis, sprache, einzelne);
}

// The brackets named by a fastener for its single pieces: packs whose base is
// that bracket, the rest as single brackets. A bracket missing from the list adds nothing.
void Winkel(TUniversalObject* stueckliste, const TUniversalList* winkel, const std::string& nummer, int32_t anzahl,
            uint8_t sprache) {
  // A fastener that names no bracket needs none, which is a normal case and not a missing article.
  if (nummer.empty()) return;
  const TUniversalObject* basis = FindByItemNo(winkel, nummer);
  if (!basis) return;
  // This rest rule has DeckeMitSets add the single brackets itself, so its return value is not
  // needed, unlike in PacksUndEinzelne.
  DeckeMitSets(stueckliste, winkel, anzahl, sprache,
               {TSetAuswahl::ZumBasisartikel, basis, TRestRegel::Basisartikel, TSetProtokoll::Keines});
}

// The cross-rail connectors: packs traced for every entry, also those without
// a pack taken, the rest as single connectors of the first article.
void Pavrocks(TUniversalObject* stueckliste, const TUniversalList* pavrocks, int32_t anzahl, uint8_t sprache) {
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // "be" of "ber" would become part of \xBC. The two bytes are the UTF-8 form of the umlaut.
  WriteCalcLog("Schleife \xC3\xBC" "ber alle Sets der Pavrocks");
  const int32_t rest = DeckeMitSets(stueckliste, pavrocks, anzahl, sprache,
                                    {TSetAuswahl::JederEintrag, nullptr, TRestRegel::Zeile,
                                     TSetProtokoll::JederEintrag});
  if (rest > 0) {
    if (Anzahl(pavrocks) > 0) {
      const TUniversalObject* basis = pavrocks->At(0);
      const int32_t einzelne = Aufgerundet(rest, basis);
      WriteCalcLog(Deutsch(basis) + ": Einzelpavrock = " + std::to_string(einzelne));
      AddArtikelZeile(stueckliste, basis, sprache, einzelne);
    } else {
      // No connector article to count them with: keep the need visible.
      Platzhalter(stueckliste, "Pavrock", rest);
    }
  }
  WriteCalcLog("");
}

}  // namespace

void BestimmeMaterialPendix(TUniversalObject* konfiguration, const TUniversalList* endklemmen,
                            const TUniversalList* klemmen, uint8_t sprache, const TUniversalList* schienenbefestiger,
                            const TUniversalList* pavrocks, double /*neigungGrad*/, const TUniversalList* winkel,
                            const TUniversalList* holzschrauben, const TUniversalList* dachhaken,
                            const TUniversalList* stockschrauben) {
  // Without a configuration nothing is logged and no line is added.
  if (!konfiguration) return;
  TUniversalObject* stueckliste = GetStueckliste(konfiguration);

  // The base end clamp and base clamp decide twice: they are named in the log here, and further
  // down a null one switches its group to a placeholder line.
  const TUniversalObject* basisEndklemme = ErsterEinzelartikel(endklemmen);
  WriteCalcLog(basisEndklemme ? "BasisModulendklemme: " + Deutsch(basisEndklemme)
                              : std::string("BasisModulendklemme: keine gefunden"));
  const TUniversalObject* basisKlemme = ErsterEinzelartikel(klemmen);
  WriteCalcLog(basisKlemme ? "BasisModulklemme: " + Deutsch(basisKlemme)
                           : std::string("BasisModulklemme: keine gefunden"));
  const TUniversalObject* haken = GetRoofHook(konfiguration);
  const TUniversalObject* stockschraube = GetHangerBolt(konfiguration);
  if (stockschraube) WriteCalcLog("BasisStockschraube: " + Deutsch(stockschraube));
  if (haken) WriteCalcLog("BasisDachhaken: " + Deutsch(haken));
  WriteCalcLog("");

  // The rail fasteners that belong to the chosen hook or bolt.
  const TUniversalObject* befestiger = haken ? haken : stockschraube;
  // Holds copies of the rail fasteners whose roof hook number equals the item number of the chosen
  // fastener. The same field is compared for hanger bolts. A hook wins when both hook and bolt are
  // set, and with neither the list stays empty and is not used.
  TRailFasteners arbeitsliste;
  if (befestiger) {
    const std::string nummer = Artikel::GetItemNo(befestiger);
    for (int32_t i = 0; i < Anzahl(schienenbefestiger); ++i) {
      const TUniversalObject* eintrag = schienenbefestiger->At(i);
      if (TRailFasteners::GetRoofhookItemNo(eintrag) == nummer) arbeitsliste.AddCopy(eintrag, true, true, 0);
    }
  }

  // Fasteners sit on the cross rails when there are any; the rails then carry the connectors.
  const TUniversalObject* schienen = GetSchienen(konfiguration);
  const TUniversalObject* kreuzschienen = FindKind(konfiguration, plan::kKindKreuzschienen);
  // The counts start at zero because a layout without module rails or cross rails skips the sums
  // below, and the later steps still read them.
  int32_t befestigerAnzahl = 0, pavrockAnzahl = 0, endklemmenAnzahl = 0, klemmenAnzahl = 0;
  const bool mitSchienen = GetAnzahlStraenge(schienen) > 0;
  // With 3 cross rails of 4 positions each, befestigerAnzahl is 12 and the hook lists of the
  // module rails go into pavrockAnzahl. Without cross rails those same lists are the fasteners and
  // pavrockAnzahl stays 0.
  if (GetAnzahlStraenge(kreuzschienen) > 0) {
    WriteCalcLog("Schleife \xC3\xBC" "ber alle XSchienen f\xC3\xBCr die Summe ihrer Befestiger");
    befestigerAnzahl = Summe(kreuzschienen, "XSchiene ", Haken);
    if (mitSchienen) {
      WriteCalcLog("Schleife \xC3\xBC" "ber alle Schienen f\xC3\xBCr die Summe ihrer Pavrocks");
      pavrockAnzahl = Summe(schienen, "Schiene ", Haken);
    }
  } else if (mitSchienen) {
    WriteCalcLog("Schleife \xC3\xBC" "ber alle Schienen f\xC3\xBCr die Summe ihrer Befestiger");
    befestigerAnzahl = Summe(schienen, "Schiene ", Haken);
  }
  // Clamps are read from the module rails in both layouts, so this sum stands outside the
  // cross-rail branch.
  if (mitSchienen) {
    WriteCalcLog("Schleife \xC3\xBC" "ber alle Schienen f\xC3\xBCr die Summe ihrer Endklemmen");
    endklemmenAnzahl = Summe(schienen, "Schiene ", Endklemmen);
    WriteCalcLog("Schleife \xC3\xBC" "ber alle Schienen f\xC3\xBCr die Summe ihrer Klemmen");
    klemmenAnzahl = Summe(schienen, "Schiene ", Klemmen);
  }

  Pavrocks(stueckliste, pavrocks, pavrockAnzahl, sprache);

  if (haken || stockschraube) {
    WriteCalcLog("Schleife \xC3\xBC" "ber alle Sets des Befestigers");
    int32_t einzelne = 0;
    // The article list must match the fastener: dachhaken for a hook, stockschrauben for a bolt.
    // einzelne comes back as the number of fasteners no pack covered and drives the accessories
    // below.
    PacksUndEinzelne(stueckliste, haken ? dachhaken : stockschrauben, befestiger, befestigerAnzahl, sprache,
                     "Einzelbefestiger", &einzelne);
    if (einzelne > 0) {
      // Packs bring their own screws and brackets; single fasteners need them added.
      if (haken) {
        // One screw piece is counted per single hook and rounded up to articles: 7 hooks and a
        // screw article of 4 pieces give 2. A hook without a screw number, or a number not in the
        // list, adds no screw line.
        const std::string schraube = TRoofHooks::GetScrewItemNo(haken);
        const TUniversalObject* holzschraube = schraube.empty() ? nullptr : FindByItemNo(holzschrauben, schraube);
        if (holzschraube) AddArtikelZeile(stueckliste, holzschraube, sprache, Aufgerundet(einzelne, holzschraube));
        // The two bracket numbers of a hook are handled independently, each for the full number of
        // single hooks, so a missing first bracket does not suppress the second.
        Winkel(stueckliste, winkel, TRoofHooks::GetBracketItemNo(haken), einzelne, sprache);
        Winkel(stueckliste, winkel, TRoofHooks::GetBracket2ItemNo(haken), einzelne, sprache);
      } else {
        Winkel(stueckliste, winkel, THangerBolts::GetBracketItemNo(stockschraube), einzelne, sprache);
      }
    }
    // Rail fasteners are counted for all roof fasteners, including those from packs, hence
    // befestigerAnzahl and not einzelne.
    DeckeMitSets(stueckliste, &arbeitsliste, befestigerAnzahl, sprache,
                 {TSetAuswahl::JederEintrag, nullptr, TRestRegel::ErsterEintrag, TSetProtokoll::Keines});
  } else {
    Platzhalter(stueckliste, "Roofhook", befestigerAnzahl);
  }
  WriteCalcLog("");

  if (basisEndklemme) {
    WriteCalcLog("Schleife \xC3\xBC" "ber alle Sets der Endklemmen");
    // Clamps need no accessories, so the rest is not asked back. The base clamp serves both to
    // select the packs and to fill the remainder.
    PacksUndEinzelne(stueckliste, endklemmen, basisEndklemme, endklemmenAnzahl, sprache, "Einzelendklemmen");
  } else {
    Platzhalter(stueckliste, "Modulendhalter", endklemmenAnzahl);
  }
  WriteCalcLog("");

  if (basisKlemme) {
    WriteCalcLog("Schleife \xC3\xBC" "ber alle Sets der Klemmen");
    PacksUndEinzelne(stueckliste, klemmen, basisKlemme, klemmenAnzahl, sprache, "Einzelklemmen");
  } else {
    Platzhalter(stueckliste, "Modulhalter", klemmenAnzahl);
  }
  WriteCalcLog("");
}

}  // namespace statics
