#include "statics/service/RequestChecks.h"

#include <cmath>
#include <string>

#include "objectstore/StoreBase.h"
#include "objectstore/UniList.h"
#include "platform/NumberFormat.h"
#include "productstore/DBModulList.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterList_Const.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "statics/service/RequestSections.h"
#include "statics/service/XmlRequestReader.h"

namespace statics {

namespace {

constexpr const char* kAusserhalb =
    "Die Anfrage wurde abgewiesen: %s von %s liegt außerhalb des zulässigen Bereichs von %s bis %s.";
constexpr const char* kAuswahl = "Die Anfrage wurde abgewiesen: %s %s ist nicht zulässig; zulässig sind %s.";
constexpr const char* kZuVieleModule =
    "Die Anfrage wurde abgewiesen: sie enthält %s Module in %s Reihen; zulässig sind höchstens %s Module in %s "
    "Reihen.";

struct TBereich {
  double Min;
  double Max;
  const char* Einheit;
};

constexpr TBereich kGebaeudemass{1000.0, 500000.0, "mm"};
constexpr TBereich kGebaeudehoehe{1000.0, 300000.0, "mm"};
constexpr TBereich kNeigung{0.0, 75.0, "°"};
constexpr TBereich kUeberhang{0.0, 50000.0, "mm"};
constexpr TBereich kBefestigerabstand{100.0, 10000.0, "mm"};
constexpr TBereich kBefestigerbreite{0.0, 1000.0, "mm"};
constexpr TBereich kLattenabstand{50.0, 2000.0, "mm"};
constexpr TBereich kLattenmass{0.0, 500.0, "mm"};
constexpr TBereich kModulmass{100.0, 5000.0, "mm"};
constexpr TBereich kModulhoehe{0.0, 500.0, "mm"};
constexpr TBereich kModulgewicht{0.0, 500.0, "kg"};
constexpr TBereich kKoordinate{-1.0e6, 1.0e6, "mm"};
constexpr TBereich kGelaendehoehe{-500.0, 5000.0, "m"};
constexpr TBereich kFlaechenlast{0.0, 50.0, "kN/m²"};
constexpr TBereich kGeschwindigkeitsdruck{0.0, 10.0, "kN/m²"};
constexpr TBereich kWindgeschwindigkeit{0.0, 150.0, "m/s"};
constexpr TBereich kTopographiebeiwert{0.0, 5.0, ""};

std::string NumberText(double wert) {
  if (std::isnan(wert)) return "NaN";
  if (std::isinf(wert)) return wert > 0 ? "unendlich" : "-unendlich";
  // The messages are German: a decimal comma, whatever the process locale.
  return platform::FloatToStrGeneral(wert, ',');
}

std::string WithUnit(double wert, const char* einheit) {
  const std::string e = einheit;
  if (e.empty() || e == "°") return NumberText(wert) + e;
  return NumberText(wert) + " " + e;
}

void CheckRange(const std::string& name, double wert, const TBereich& b) {
  if (wert >= b.Min && wert <= b.Max) return;  // false for NaN
  throw ERequestRefused(StoreFormat(kAusserhalb, {name, WithUnit(wert, b.Einheit), WithUnit(b.Min, b.Einheit),
                                                  WithUnit(b.Max, b.Einheit)}));
}

void CheckChoice(const std::string& name, int32_t wert, int32_t min, int32_t max) {
  if (wert >= min && wert <= max) return;
  throw ERequestRefused(StoreFormat(
      kAuswahl, {name, std::to_string(wert), std::to_string(min) + " bis " + std::to_string(max)}));
}

bool EuropeanRules(int32_t land) { return (land >= 0 && land <= 4) || land == 6; }
bool UsRules(int32_t land) { return land == 7 || land == 8; }

}  // namespace

void CheckRequestHouse(TUniversalObject* haus, int32_t produktlinie) {
  // The stored roof form reads as 0 when it is none of 1 to 5.
  CheckChoice("die Dachform", GetDachform(haus), 1, 5);
  CheckRange("die Gebäudelänge", GetGebaeudelaenge(haus), kGebaeudemass);
  CheckRange("die Gebäudebreite", GetGebaeudebreite(haus), kGebaeudemass);
  CheckRange("die Gebäudehöhe", GetGebaeudehoehe(haus), kGebaeudehoehe);
  const int32_t form = GetDachform(haus);
  if (form <= 4) CheckRange("die Dachneigung (Traufwinkel)", GetTraufwinkel(haus), kNeigung);
  if (form >= 4) CheckRange("die Neigung der Walmfläche (Giebelwinkel)", GetGiebelwinkel(haus), kNeigung);
  CheckRange("der Traufüberhang", GetTraufueberhang(haus), kUeberhang);
  CheckRange("der Firstüberhang", GetFirstueberhang(haus), kUeberhang);
  CheckRange("der Ortsüberhang", GetOrtsueberhang(haus), kUeberhang);
  switch (produktlinie == 0 ? GetBefestigungsart(haus) : -1) {
    case 0:
      CheckRange("der Befestigerabstand (Sparrenabstand)", GetSparrenabstand(haus), kBefestigerabstand);
      break;
    case 1:
      CheckRange("der Befestigerabstand (Pfettenabstand)", GetPfettenabstand(haus), kBefestigerabstand);
      break;
    default:
      break;
  }
  CheckRange("die Befestigerbreite", GetPfettenbreite(haus), kBefestigerbreite);
  CheckRange("die Befestigerhöhe", ReadShortDouble(haus, haus::kBefestigerhoehe), kBefestigerbreite);
  // Battens are optional unless they carry the fasteners; given, they need a real spacing.
  const double latten = GetLattenabstand(haus);
  if (latten != 0.0 || GetBefestigungsart(haus) == 2) CheckRange("der Lattenabstand", latten, kLattenabstand);
  CheckRange("die Lattenbreite", GetLattenbreite(haus), kLattenmass);
  CheckRange("die Lattenhöhe", GetLattenhoehe(haus), kLattenmass);

}

void CheckRequestLoads(const TUniversalObject* lasten, const TUniversalObject* exponiert, int32_t land) {
  CheckChoice("das Land", land, 0, kMaxLand);
  namespace ids = lastparameter;
  CheckRange("die Geländehöhe", ReadShortDouble(lasten, ids::deu::kGelaendehoehe), kGelaendehoehe);
  if (EuropeanRules(land)) {
    CheckRange("der Geschwindigkeitsdruck", LastParameterList::GetGeschwindigkeitsdruck(lasten),
               kGeschwindigkeitsdruck);
    CheckRange("die Schneelast", LastParameterList::GetSchneelast(lasten), kFlaechenlast);
    CheckRange("die außergewöhnliche Schneelast", LastParameterList::GetSchneelastAussergewoehnlich(lasten),
               kFlaechenlast);
  } else if (UsRules(land)) {
    CheckRange("die Windgeschwindigkeit", ReadShortDouble(lasten, ids::usa::kWindgeschwindigkeit),
               kWindgeschwindigkeit);
    CheckRange("die Schneelast", ReadShortDouble(lasten, ids::usa::kSchneelast), kFlaechenlast);
    CheckRange("die Eislast", ReadShortDouble(lasten, ids::usa::kEislast), kFlaechenlast);
  }
  CheckRange("der Topographiebeiwert", GetTopographieBeiwert(exponiert), kTopographiebeiwert);
}

void CheckRequestModules(TUniversalObject* planung) {
  const TUniversalObject* modul = GetModultyp(planung);
  CheckRange("die Modullänge", TModulListe::GetLength(modul), kModulmass);
  CheckRange("die Modulbreite", TModulListe::GetWidth(modul), kModulmass);
  CheckRange("die Modulhöhe", TModulListe::GetHeight(modul), kModulhoehe);
  CheckRange("das Modulgewicht", TModulListe::GetWeight(modul), kModulgewicht);
  CheckChoice("die Modulausrichtung", GetModulausrichtung(planung), 0, 1);

  const TUniversalList* reihen = GetModulStraenge(planung);
  const int32_t anzahlReihen = reihen ? reihen->Count() : 0;
  size_t anzahl = 0;
  for (int32_t r = 0; r < anzahlReihen; ++r) {
    const TUniversalList* reihe = reihen->At(r)->Children();
    anzahl += reihe ? static_cast<size_t>(reihe->Count()) : 0;
  }
  if (anzahl > kMaxModule || static_cast<size_t>(anzahlReihen) > kMaxModulreihen) {
    throw ERequestRefused(StoreFormat(kZuVieleModule, {std::to_string(anzahl), std::to_string(anzahlReihen),
                                                       std::to_string(kMaxModule), std::to_string(kMaxModulreihen)}));
  }
  for (int32_t r = 0; r < anzahlReihen; ++r) {
    const TUniversalList* reihe = reihen->At(r)->Children();
    for (int32_t i = 0; reihe && i < reihe->Count(); ++i) {
      for (const cad::TPoint3D& p : {GetKoordP1(reihe->At(i)), GetKoordP2(reihe->At(i))}) {
        CheckRange("eine Modulkoordinate", p.X, kKoordinate);
        CheckRange("eine Modulkoordinate", p.Y, kKoordinate);
        CheckRange("eine Modulkoordinate", p.Z, kKoordinate);
      }
    }
  }
}

void CheckRequest(TUniversalList& request, int32_t land, int32_t produktlinie) {
  if (request.Count() < 4) return;
  const RequestSections sections = SectionsOf(request);
  CheckRequestHouse(sections.Haus, produktlinie);
  CheckRequestLoads(sections.Lasten, sections.Exponiert, land);
  CheckRequestModules(sections.Planung);
}

}  // namespace statics
