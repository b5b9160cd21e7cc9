#include "statics/construction/pendix/SchienenPaare.h"

#include <cmath>

#include "productstore/DBModulList.h"
#include "productstore/DBRail_.h"
#include "statics/construction/SetAbdeckung.h"
#include "statics/construction/pendix/SchienenZuschnitt.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"

namespace statics {

namespace {

using cad::TPoint3D;

// A joint closer to the strand's end than this lies on the end, not inside.
constexpr double kStossToleranz = 0.1;

bool Brauchbar(double laenge) { return laenge >= 1.0 && laenge <= kMaxZuschnittLaenge; }

// The shortest stock length: the last usable entry of a list ordered longest first; 0 without one.
double KuerzesteLaenge(const TUniversalList* schienen) {
  for (int32_t i = schienen ? schienen->Count() - 1 : -1; i >= 0; --i) {
    const double laenge = TRails::GetLengthMM(schienen->At(i));
    if (Brauchbar(laenge)) return laenge;
  }
  return 0.0;
}

double CeilToMultiple(double wert, double schritt) { return std::ceil(wert / schritt) * schritt; }

void Verbinder(TUniversalObject* konfiguration, const TZuschnittRichtung& richtung, const TUniversalObject* strang,
               const TPoint3D& stoss) {
  TUniversalList* liste = GetSchienenverbinder(konfiguration);
  if (!strang || !liste) return;
  TUniversalObject* item = AddSchienenverbinder(*liste);
  if (!item) return;
  SetSchienenverbinderKoord(item, richtung.Stoss(GetStrangAnfang(strang), stoss));
  SetSchienenverbinderLage(item, richtung.Lage());
}

// What one cut applies to: the strand v and its partner w (nil for a single
// rail), the rails per piece (lines and splice count) and the label positions per piece.
struct TPaar {
  TUniversalObject* V;
  TUniversalObject* W;
  int32_t Schienen;
  int32_t BeschriftungenJeStueck;
  bool Kreuzschiene;
};

// Rounds the strand up to whole stock lengths and cuts it, longest first.
// Returns the splice count: the rails per piece for every piece after the first.
int32_t SchneidePaar(TUniversalObject* konfiguration, const TPaar& paar, double laenge,
                     const TUniversalList* schienen, const TZuschnittRichtung& richtung, uint8_t sprache) {
  const double lmin = KuerzesteLaenge(schienen);
  if (lmin <= 0.0 || !std::isfinite(laenge) || laenge > kMaxZuschnittLaenge) return 0;
  laenge = ZuschnittLaenge(laenge);
  const TPoint3D anfang = GetStrangAnfang(paar.V);
  TPoint3D beschriftungsCursor = anfang;
  double stossCursor = 0.0;  // distance of the splice cursor from the start, mm
  bool erstesStueck = true;
  int32_t verbinder = 0;
  double rest = CeilToMultiple(laenge, lmin);
  for (int32_t i = 0; i < schienen->Count() && rest > 0.0; ++i) {
    const TUniversalObject* schiene = schienen->At(i);
    const double laengeSchiene = TRails::GetLengthMM(schiene);
    if (!Brauchbar(laengeSchiene)) continue;
    rest = CeilToMultiple(rest, lmin);
    const int64_t n = static_cast<int64_t>(std::trunc(rest / laengeSchiene));
    if (n <= 0) continue;
    AddArtikelZeile(GetStueckliste(konfiguration), schiene, sprache, static_cast<int32_t>(n * paar.Schienen));
    rest -= static_cast<double>(n) * laengeSchiene;
    TUniversalObject* beschriftung = SchienenBeschriftung(konfiguration, schiene, sprache, paar.Kreuzschiene);
    TUniversalList* koords = GetBeschriftungKoords(beschriftung);
    for (int64_t k = 0; k < n; ++k) {
      beschriftungsCursor = richtung.Weiter(beschriftungsCursor, laengeSchiene / 2.0);
      for (int32_t b = 0; koords && b < paar.BeschriftungenJeStueck; ++b) {
        if (TUniversalObject* item = AddBeschriftungKoord(*koords)) {
          SetBeschriftungKoordPos(item, beschriftungsCursor);
          SetBeschriftungKoordCode(item, richtung.Code());
        }
      }
      beschriftungsCursor = richtung.Weiter(beschriftungsCursor, laengeSchiene / 2.0);

      const double stoss = stossCursor + laengeSchiene;
      if (stoss < laenge - kStossToleranz) {
        const TPoint3D punkt = richtung.Weiter(anfang, stoss);
        Verbinder(konfiguration, richtung, paar.V, punkt);
        Verbinder(konfiguration, richtung, paar.W, punkt);
      }
      stossCursor = stoss;
      // The count follows the pieces, also for joints beyond the strand's end.
      if (erstesStueck) {
        erstesStueck = false;
      } else {
        verbinder += paar.Schienen;
      }
    }
  }
  return verbinder;
}

}  // namespace

void BestimmeSchienenverbinder(TUniversalObject* konfiguration, const TUniversalList* schienen,
                               const TUniversalList* kreuzschienen, const TUniversalList* endkappen, uint8_t sprache,
                               double neigungGrad, const TUniversalList* kreuzVerbinder,
                               const TUniversalList* /*kreuzTeleskope*/, const TUniversalList* verbinder,
                               const TUniversalList* /*teleskope*/) {
  if (!konfiguration) return;
  const TUniversalObject* schienenHalter = GetSchienen(konfiguration);
  const TUniversalObject* kreuzHalter = FindKind(konfiguration, plan::kKindKreuzschienen);
  const int32_t anzahlSchienen = GetAnzahlStraenge(schienenHalter);
  const int32_t anzahlKreuz = GetAnzahlStraenge(kreuzHalter);

  BestimmeEndkappen(2 * (anzahlKreuz + anzahlSchienen), sprache, endkappen, konfiguration);

  const TUniversalObject* modul = GetModultyp(konfiguration);
  const bool firstSolar = IsFirstSolarModule(modul);
  const TZuschnittRichtung richtung = SchienenRichtung(konfiguration, neigungGrad);
  int32_t verbinderAnzahl = 0;
  for (int32_t v = 0; v < anzahlSchienen; v += 2) {
    TUniversalObject* strang = GetStrang(schienenHalter, v);
    const bool einzeln = (GetMarkeUnterkante(strang) && firstSolar) || v + 1 >= anzahlSchienen;
    TUniversalObject* partner = einzeln ? nullptr : GetStrang(schienenHalter, v + 1);
    SetSchnitttext(strang, "");
    const TPaar paar{strang, partner, einzeln ? 1 : 2, 2, false};
    verbinderAnzahl += SchneidePaar(konfiguration, paar, GetStranglaenge(strang), schienen, richtung, sprache);
  }
  AddEinzelartikel(verbinderAnzahl, verbinder, konfiguration, sprache);

  // Without a cross-rail article there are no lists to choose from.
  int32_t kreuzVerbinderAnzahl = 0;
  if (kreuzschienen) {
    const TZuschnittRichtung kreuzRichtung = KreuzschienenRichtung(konfiguration, neigungGrad);
    for (int32_t i = 0; i < anzahlKreuz; ++i) {
      TUniversalObject* strang = GetStrang(kreuzHalter, i);
      SetSchnitttext(strang, "");
      const TPaar paar{strang, nullptr, 1, 1, true};
      kreuzVerbinderAnzahl += SchneidePaar(konfiguration, paar, KreuzschienenLaenge(konfiguration, i, neigungGrad),
                                           kreuzschienen, kreuzRichtung, sprache);
    }
  }
  AddEinzelartikel(kreuzVerbinderAnzahl, kreuzVerbinder, konfiguration, sprache);
  FasseStuecklisteZusammen(konfiguration);
  WandleInSets(sprache, konfiguration, verbinder);
}

}  // namespace statics
