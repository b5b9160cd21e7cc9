/*
 * Checks the values of a calculation request and refuses it with a message when one is out of
 * bounds. CheckRequest is the entry and runs house, loads, modules and roof position in that
 * order. The order matters: the roof position is computed from house dimensions and module
 * coordinates that the earlier checks have already bounded. Which load values are checked depends
 * on the country, and which fastener spacing on the product line and kind of fastening. The first
 * violation ends the check, so a refusal names one problem at a time.
 */
#include "statics/service/RequestChecks.h"

#include <string>

#include "objectstore/StoreBase.h"
#include "objectstore/UniList.h"
#include "platform/NumberFormat.h"
#include "productstore/DBModulList.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterListAU.h"
#include "statics/model/LastParameterList_Const.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "statics/service/RequestSections.h"
#include "statics/service/XmlRequestReader.h"

namespace statics {

namespace {

// Filled in order with the modules and rows found, then the modules and rows allowed.
constexpr const char* kZuVieleModule =
    "Die Anfrage wurde abgewiesen: sie enthält %s Module in %s Reihen; zulässig sind höchstens %s Module in %s "
    "Reihen.";

// Filled in order with the module's number, the row's number and the x and y of the corner, both
// numbers counted from 1.
constexpr const char* kModulAusserhalb =
    "Die Anfrage wurde abgewiesen: das Modul %s der Modulreihe %s liegt außerhalb der Dachfläche (Ecke bei x = %s mm, "
    "y = %s mm); unter ihm ist kein Dach, und keine Dachzone gibt seine Lasten.";
// Rounding of the corners the request derives from the pitch, mm.
constexpr double kDachflaechenToleranz = 1.0;

// Uses a decimal comma to suit the German messages.
std::string NumberText(double wert) { return platform::FloatToStrGeneral(wert, ','); }

using namespace wertebereich;
using TBereich = TZulaessigerBereich;

// Lower limit, upper limit and the unit for the message.
constexpr TBereich kBefestigerabstand{100.0, 10000.0, "mm"};
constexpr TBereich kBefestigerbreite{0.0, 1000.0, "mm"};
constexpr TBereich kLattenabstand{50.0, 2000.0, "mm"};
constexpr TBereich kLattenmass{0.0, 500.0, "mm"};
constexpr TBereich kModulhoehe{0.0, 500.0, "mm"};
constexpr TBereich kKoordinate{-1.0e6, 1.0e6, "mm"};
constexpr TBereich kWindgeschwindigkeit{0.0, 150.0, "m/s"};

// These three groups share no country and select the load properties to check: 0 to 4 and 6 here,
// 5 Australian, 7 and 8 US. A country number outside all of them would get only the checks that
// CheckRequestLoads makes for every country.
bool EuropeanRules(int32_t land) { return (land >= 0 && land <= 4) || land == 6; }
bool UsRules(int32_t land) { return land == 7 || land == 8; }
bool AustralianRules(int32_t land) { return land == 5; }

}  // namespace

void CheckRequestHouse(TUniversalObject* haus, int32_t produktlinie) {
  // The stored roof form reads as 0 when it is none of 1 to 5.
  CheckChoice("die Dachform", GetDachform(haus), 1, 5);
  CheckRange("die Gebäudelänge", GetGebaeudelaenge(haus), kGebaeudemass);
  CheckRange("die Gebäudebreite", GetGebaeudebreite(haus), kGebaeudemass);
  CheckRange("die Gebäudehöhe", GetGebaeudehoehe(haus), kGebaeudehoehe);
  const int32_t form = GetDachform(haus);
  // The roof form decides which angles count: forms 1 to 3 check the eave angle, form 5 the hip
  // angle, and form 4 both. This relies on the form having been limited to 1 to 5 above.
  if (form <= 4) CheckRange("die Dachneigung (Traufwinkel)", GetTraufwinkel(haus), kNeigung);
  if (form >= 4) CheckRange("die Neigung der Walmfläche (Giebelwinkel)", GetGiebelwinkel(haus), kNeigung);
  CheckRange("der Traufüberhang", GetTraufueberhang(haus), kUeberhang);
  CheckRange("der Firstüberhang", GetFirstueberhang(haus), kUeberhang);
  CheckRange("der Ortsüberhang", GetOrtsueberhang(haus), kUeberhang);
  // Anything but rafters, purlins and battens would reach the fastener grid unbounded.
  CheckChoice("die Befestigungsart", GetBefestigungsart(haus), 0, 2);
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
  // Exactly 0 means that no battens are given. With kind 0 or 1 a spacing of 0 passes and 30 is
  // refused, being under 50; with kind 2 even 0 is refused.
  if (latten != 0.0 || GetBefestigungsart(haus) == 2) CheckRange("der Lattenabstand", latten, kLattenabstand);
  CheckRange("die Lattenbreite", GetLattenbreite(haus), kLattenmass);
  CheckRange("die Lattenhöhe", GetLattenhoehe(haus), kLattenmass);

}

// The same load section is read through different properties per country, so a new country needs a
// place in one of the three groups. Terrain height and topography factor are checked for every
// country.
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
  } else if (AustralianRules(land)) {
    CheckRange("der Geschwindigkeitsdruck", LastParameterListAU::GetGeschwindigkeitsdruck(lasten),
               kGeschwindigkeitsdruck);
    CheckRange("die Schneelast", LastParameterListAU::GetSchneelast(lasten), kFlaechenlast);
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
  // The modules of all rows are counted before any coordinate is looked at, so an oversized
  // request is refused without walking through its corners. A row without a child list counts as 0
  // modules but still as a row.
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
      // Two opposite corners are enough: the other two are put together from the same x and y
      // values, so they lie within the same limits.
      for (const cad::TPoint3D& p : {GetKoordP1(reihe->At(i)), GetKoordP2(reihe->At(i))}) {
        CheckRange("eine Modulkoordinate", p.X, kKoordinate);
        CheckRange("eine Modulkoordinate", p.Y, kKoordinate);
        CheckRange("eine Modulkoordinate", p.Z, kKoordinate);
      }
    }
  }
}

// Tests the four corners of each module against the roof face and refuses the request at the first
// one outside.
void CheckModulesOnRoofFace(const TUniversalObject* haus, TUniversalObject* planung) {
  const TUniversalList* reihen = GetModulStraenge(planung);
  for (int32_t r = 0; reihen && r < reihen->Count(); ++r) {
    const TUniversalList* reihe = reihen->At(r)->Children();
    for (int32_t i = 0; reihe && i < reihe->Count(); ++i) {
      const cad::TPoint3D p1 = GetKoordP1(reihe->At(i));
      const cad::TPoint3D p2 = GetKoordP2(reihe->At(i));
      // The upper corners first: their y is the one the request gave.
      const cad::TPoint3D ecken[] = {p1, {p2.X, p1.Y, p1.Z}, {p1.X, p2.Y, p2.Z}, p2};
      for (const cad::TPoint3D& p : ecken) {
        if (LiegtInDachflaeche(haus, p, kDachflaechenToleranz)) continue;
        throw ERequestRefused(StoreFormat(
            kModulAusserhalb, {std::to_string(i + 1), std::to_string(r + 1), NumberText(p.X), NumberText(p.Y)}));
      }
    }
  }
}

void CheckRequest(TUniversalList& request, int32_t land, int32_t produktlinie) {
  // A list with fewer than four entries returns before SectionsOf is called, and none of the
  // checks run on it.
  if (request.Count() < 4) return;
  const RequestSections sections = SectionsOf(request);
  CheckRequestHouse(sections.Haus, produktlinie);
  CheckRequestLoads(sections.Lasten, sections.Exponiert, land);
  CheckRequestModules(sections.Planung);
  CheckModulesOnRoofFace(sections.Haus, sections.Planung);
}

}  // namespace statics
