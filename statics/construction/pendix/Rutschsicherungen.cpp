#include "statics/construction/pendix/Rutschsicherungen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "objectstore/UniList.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "productstore/DBCustom_.h"
#include "productstore/DBModulList.h"
#include "statics/construction/SetAbdeckung.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

using cad::TPoint3D;

namespace {

// A coordinate of a trace line: fixed point without decimals, up to six
// significant digits; larger values switch to the general form.
std::string TraceKoordinate(double wert) {
  if (!std::isfinite(wert) || std::fabs(wert) >= 999999.5) {
    return platform::FloatToStrGeneral(wert, platform::CurrentLocale().decimalSeparator, 6);
  }
  std::string text = platform::FormatFixed(wert, 0);
  return text == "-0" ? "0" : text;
}

// The lower edges of the modules that are built (not removed), sorted by x,
// so that the module below another is found without walking the whole roof.
class ModuleDarunterIndex {
 public:
  explicit ModuleDarunterIndex(const TUniversalList* reihen) {
    const int32_t anzahlReihen = reihen ? reihen->Count() : 0;
    for (int32_t r = 0; r < anzahlReihen; ++r) {
      const TUniversalList* module = GetItemChildList(reihen, r);
      for (int32_t k = 0; module && k < module->Count(); ++k) {
        if (GetProperty5066(module->At(k))) continue;
        const TPoint3D n1 = GetKoordP1(module->At(k));
        if (!std::isnan(n1.X)) oberkanten_.push_back({n1.X, n1.Y, r});
      }
    }
    std::sort(oberkanten_.begin(), oberkanten_.end(), [](const Eintrag& a, const Eintrag& b) { return a.x < b.x; });
  }

  // Whether some module of another row starts at M's x (the same value within
  // the usual relative tolerance) and hangs within the gap below M's lower edge.
  bool HatModulDarunter(int32_t eigeneReihe, const TPoint3D& p1, const TPoint3D& p2) const {
    if (std::isnan(p1.X)) return false;
    // SameValue's tolerance never exceeds this for a partner of p1.X.
    const double fenster = std::max(std::fabs(p1.X) * 1e-12, 1e-12) * 2.0;
    auto it = std::lower_bound(oberkanten_.begin(), oberkanten_.end(), p1.X - fenster,
                               [](const Eintrag& e, double x) { return e.x < x; });
    for (; it != oberkanten_.end() && it->x <= p1.X + fenster; ++it) {
      if (it->reihe == eigeneReihe || !platform::SameValue(it->x, p1.X)) continue;
      if (std::fabs(it->y - p2.Y) <= kRutschsicherungAbstand) return true;
    }
    return false;
  }

 private:
  struct Eintrag {
    double x;
    double y;
    int32_t reihe;
  };
  std::vector<Eintrag> oberkanten_;
};

// Slip protections belong to portrait modules and to landscape modules
// clamped on the short side.
bool BrauchtRutschsicherungen(const TUniversalObject* plan) {
  const int o = GetModulausrichtung(plan);
  return o == 0 || (o == 1 && ClampedOnShortSide(plan));
}

// The pieces left when the walk over the entries after the first reaches the
// first entry.
int32_t VorDemErstenEintrag(const TUniversalList& artikel, int32_t n) {
  for (int32_t i = artikel.Count() - 1; i >= 1; --i) {
    const int32_t stueck = TCustomArtikelList::GetNumberOfPiecesInArticle(artikel.At(i));
    if (stueck > 0) n -= (n / stueck) * stueck;
  }
  return n;
}

}  // namespace

void ErstelleRutschsicherungen(TUniversalObject* plan, TUniversalObject* haus) {
  double cosA = 1.0, sinA = 0.0;
  GetNeigungCosSin(plan, haus, cosA, sinA);
  const bool kurz = ClampedOnShortSide(plan);
  const TUniversalObject* modul = GetModultyp(plan);
  double d = 0.0;
  if (modul) d = kurz ? TModulListe::GetKlemmenAbstandKurz(modul) : TModulListe::GetKlemmenAbstandLang(modul);
  // No clamp distance given: the clamps sit at the module's quarter point.
  if (std::fabs(d) <= 1.0) d = GetModulMassVertikal(plan) / 4.0;

  if (!BrauchtRutschsicherungen(plan)) return;

  TUniversalList* liste = GetRutschsicherungen(plan);
  if (liste) liste->Clear();
  WriteCalcLog("Anlegen von 2 Rutschsicherungen für jedes Modul am 3/4-Punkt (vertikale Modulausrichtung)");
  const TUniversalList* reihen = GetModulStraenge(plan);
  const int32_t anzahlReihen = reihen ? reihen->Count() : 0;
  const ModuleDarunterIndex darunter(reihen);
  for (int32_t r = 0; r < anzahlReihen; ++r) {
    const TUniversalList* module = GetItemChildList(reihen, r);
    if (!module) continue;
    for (int32_t k = 0; k < module->Count(); ++k) {
      // A module removed with its unplaceable row is not built: it needs no
      // slip protection and carries no module above it.
      if (GetProperty5066(module->At(k))) continue;
      const TPoint3D p1 = GetKoordP1(module->At(k));
      const TPoint3D p2 = GetKoordP2(module->At(k));
      if (darunter.HatModulDarunter(r, p1, p2)) continue;
      if (liste) {
        TRutschsicherungen::AddRutschsicherung(*liste, {p1.X, p2.Y + d * cosA, p2.Z + d * sinA});
        TRutschsicherungen::AddRutschsicherung(*liste, {p2.X, p2.Y + d * cosA, p2.Z + d * sinA});
      }
      WriteCalcLog("Modul (" + TraceKoordinate(p1.X) + " ," + TraceKoordinate(p1.Y) + " ," + TraceKoordinate(p1.Z) +
                   " ) hat kein darunter liegendes Modul mit dem Abstand " + "19" + "mm");
    }
  }
  WriteCalcLog("");
}

void BestimmeRutschsicherungen(TUniversalObject* konfiguration, const TUniversalList* artikel, uint8_t sprache,
                               double /*dachneigung*/) {
  if (!BrauchtRutschsicherungen(konfiguration)) return;
  const TUniversalList* positionen = GetRutschsicherungen(konfiguration);
  const int32_t anzahl = positionen ? positionen->Count() : 0;
  const int32_t n = (anzahl + 1) / 2;
  WriteCalcLog("Schleife über alle Sets der Rutschsicherungen");
  if (artikel && artikel->Count() > 0 && n > 0) {
    const TUniversalObject* erster = artikel->At(0);
    const int32_t stueck = TCustomArtikelList::GetNumberOfPiecesInArticle(erster);
    const int32_t vorErstem = VorDemErstenEintrag(*artikel, n);
    const bool ersterOhneSet = stueck <= 0 || vorErstem < stueck;
    const TSetRegeln regeln{TSetAuswahl::JederEintrag, nullptr, TRestRegel::ErsterEintrag, TSetProtokoll::NurMitSets};
    DeckeMitSets(GetStueckliste(konfiguration), artikel, n, sprache, regeln);
    if (ersterOhneSet && vorErstem > 0) {
      WriteCalcLog(TCustomArtikelList::GetDescription_DEU(erster) + ": SetAnzahl = " + std::to_string(vorErstem) +
                   " / " + std::to_string(stueck) + " = 1");
    }
  }
  WriteCalcLog("");
}

}  // namespace statics
