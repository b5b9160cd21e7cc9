/*
 * Cuts a roof into wind-load zones by the rules of a country and hands them on as load areas. Two
 * entries take plain values and answer a Variant; a third reads a request and stores the zones
 * under its loads section. They meet in BuildZones or BuildUsZones, which pack the house into a
 * TDachGeometrie, pick a builder from a table by roof form index and let it fill a TBereichList.
 * MoveIntoZones then turns these records into roof load areas and empties the list. Nothing is
 * kept between calls.
 */
#include "statics/service/RoofZoneDispatch.h"

#include <cmath>
#include <stdexcept>

#include "objectstore/UniList.h"
#include "productstore/DBModulList.h"
#include "statics/Lasten/BereichsCreate.h"
#include "statics/Lasten/BereichsCreateAU.h"
#include "statics/Lasten/BereichsCreateUSA.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterListAU.h"
#include "statics/model/LastParameterListAUT.h"
#include "statics/model/LastParameterListUK.h"
#include "statics/model/LastParameterListUSA_CBC.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

using EuropeanBuilder = void (*)(const TDachGeometrie&, TBereichList&, double, double, double, double, double, double,
                                 double);
using UsBuilder = void (*)(const TDachGeometrie&, TBereichList&, std::uint8_t, double, double, double, double, double,
                           double, std::uint8_t, bool);

// Indexed by the house's roof form minus 1, so the order is fixed: 0 Pultdach, 1 Trogdach, 2
// Satteldach, 3 Walmdach, 4 Walmflaeche. A swapped entry would still compile and cut the wrong
// roof.
constexpr EuropeanBuilder kEuropean[] = {CreateBereichePultdach, CreateBereicheTrogdach, CreateBereicheSatteldach,
                                         CreateBereicheWalmdach, CreateBereicheWalmflaeche};
constexpr EuropeanBuilder kAustralian[] = {CreateBereichePultdachAU, CreateBereicheTrogdachAU,
                                           CreateBereicheSatteldachAU, CreateBereicheWalmdachAU,
                                           CreateBereicheWalmflaecheAU};
// Same order as the tables above; the US builders need a table of their own because their
// signature adds two uint8_t values and a bool.
constexpr UsBuilder kUs[] = {CreateBereichePultdachUSA, CreateBereicheTrogdachUSA, CreateBereicheSatteldachUSA,
                             CreateBereicheWalmdachUSA, CreateBereicheWalmflaecheUSA};

// Eight doubles in a row, so the compiler cannot notice two swapped arguments: length, breadth,
// height, then eave and gable pitch, then the overhangs at eave, verge and ridge.
TDachGeometrie Geometrie(uint8_t dachform, double laenge, double breite, double hoehe, double traufwinkel,
                         double giebelwinkel, double traufe, double ort, double first) {
  TDachGeometrie g;
  g.Dachtyp = dachform;
  g.Gebaeudehoehe = hoehe;
  g.Gebaeudebreite = breite;
  g.Gebaeudelaenge = laenge;
  g.Traufwinkel = traufwinkel;
  g.Giebelwinkel = giebelwinkel;
  g.UeberhangTraufe = traufe;
  g.UeberhangOrt = ort;
  g.UeberhangFirst = first;
  return g;
}

// The loads the zone builders take, read through the country's own view of
// the load section: the UK and Australian sections hold no accidental roof
// snow load (Australia keeps its terrain category under that id).
struct ZonenLasten {
  double gelaendehoehe = 0.0;
  double geschwindigkeitsdruck = 0.0;
  double schneelast = 0.0;
  double schneelastAussergewoehnlich = 0.0;
};

// Codes 0 to 3 take the default view, and so do 7 and 8 when the US rules are off. For 4, 5 and 6
// the accidental snow load is a fixed 0 and is not read from the section.
ZonenLasten ReadZoneLoads(TUniversalObject* lasten, int32_t Land) {
  switch (Land) {
    case 4: {
      namespace uk = LastParameterListUK;
      return {uk::GetGelaendehoehe(lasten), uk::GetGeschwindigkeitsdruck(lasten), uk::GetSchneelast(lasten), 0.0};
    }
    case 5: {
      namespace au = LastParameterListAU;
      return {au::GetGelaendehoehe(lasten), au::GetGeschwindigkeitsdruck(lasten), au::GetSchneelast(lasten), 0.0};
    }
    case 6: {
      // Austria knows no accidental snow load; its 80015 is the terrain category.
      namespace aut = LastParameterListAUT;
      return {aut::GetGelaendehoehe(lasten), aut::GetGeschwindigkeitsdruck(lasten), aut::GetSchneelast(lasten), 0.0};
    }
    default: {
      namespace deu = LastParameterList;
      return {deu::GetGelaendehoehe(lasten), deu::GetGeschwindigkeitsdruck(lasten), deu::GetSchneelast(lasten),
              deu::GetSchneelastAussergewoehnlich(lasten)};
    }
  }
}

// The records lose their polygons in the transfer, so the list is cleared at once and no
// half-emptied record is used again.
void MoveIntoZones(TBereichList& bereiche, TUDachLasten& zonen) {
  BereicheToDachLasten(bereiche, zonen);
  bereiche.Clear();
}

// The zones of the European and Australian rules into `zonen`.
void BuildZones(TUDachLasten& zonen, uint8_t Dachform, double Gelaendehoehe, double Gebaeudelaenge,
                   double Gebaeudebreite, double Gebaeudehoehe, double Traufwinkel, double Giebelwinkel,
                   double UeberhangTraufe, double UeberhangOrt, double UeberhangFirst, double TopoBeiwert,
                   double Geschwindigkeitsdruck, double Schneelast, double SchneelastAussergewoehnlich,
                   double Modulgewicht, double Modulbreite, double Modullaenge, int32_t Land) {
  const TDachGeometrie g = Geometrie(Dachform, Gebaeudelaenge, Gebaeudebreite, Gebaeudehoehe, Traufwinkel,
                                     Giebelwinkel, UeberhangTraufe, UeberhangOrt, UeberhangFirst);
  const double eigenlast = ModulEigenlast(Modulgewicht, Modulbreite, Modullaenge);
  TBereichList bereiche;
  const EuropeanBuilder* builders = nullptr;
  // Codes 7 and 8 match neither line, so a call that gets here with them leaves builders null and
  // ends with no zones.
  if ((Land >= 0 && Land <= 4) || Land == 6) builders = kEuropean;
  if (Land == 5) builders = kAustralian;
  // The tables have five entries; the test keeps index 5 and above from reading past the end. The
  // builder gets the velocity pressure before the topography factor, while this function takes
  // them the other way round.
  if (builders && Dachform <= 4) {
    builders[Dachform](g, bereiche, Gelaendehoehe, Geschwindigkeitsdruck, TopoBeiwert, Modullaenge, eigenlast,
                       Schneelast, SchneelastAussergewoehnlich);
  }
  MoveIntoZones(bereiche, zonen);
}

// The zones of the US rules into `zonen`.
void BuildUsZones(TUDachLasten& zonen, uint8_t Dachform, uint8_t Gelaendekategorie, double Gebaeudelaenge,
                      double Gebaeudebreite, double Gebaeudehoehe, double Traufwinkel, double Giebelwinkel,
                      double UeberhangTraufe, double UeberhangOrt, double UeberhangFirst, double Eislast,
                      double Windgeschwindigkeit, double Schneelast, double Gelaendehoehe, double Modulgewicht,
                      double Modulbreite, double Modullaenge, uint8_t OccupancyCategory, bool HurricaneProne) {
  const TDachGeometrie g = Geometrie(Dachform, Gebaeudelaenge, Gebaeudebreite, Gebaeudehoehe, Traufwinkel,
                                     Giebelwinkel, UeberhangTraufe, UeberhangOrt, UeberhangFirst);
  TBereichList bereiche;
  // Wind speed, altitude, module length, dead load, snow and ice go to the builder in that order,
  // which differs from this function's own parameters; all are doubles, so a mix-up would compile.
  if (Dachform <= 4) {
    kUs[Dachform](g, bereiche, Gelaendekategorie, Windgeschwindigkeit, Gelaendehoehe, Modullaenge,
                  ModulEigenlast(Modulgewicht, Modulbreite, Modullaenge), Schneelast, Eislast, OccupancyCategory,
                  HurricaneProne);
  }
  MoveIntoZones(bereiche, zonen);
}

platform::Variant AsVariant(TUDachLasten& zonen) { return zonen.SaveToVariant(true, "", 0); }

}  // namespace

double ModulEigenlast(double Modulgewicht, double Modulbreite, double Modullaenge) {
  const double flaeche = Modullaenge * Modulbreite / 1000000.0;  // m2
  // Written as a negated comparison so that a NaN area also gives 0, not only a zero or negative
  // one.
  if (!(flaeche > 0.0)) return 0.0;
  return Modulgewicht / 100.0 / flaeche;
}

void BereicheToDachLasten(TBereichList& Bereiche, TUDachLasten& Lasten) {
  for (int32_t i = 0; i < Bereiche.Count(); ++i) {
    TBereich& b = Bereiche.GetItem(i);
    TUniversalObject* zone = Lasten.AddBereich();
    SetBereichName(zone, b.Name);
    // A record without a polygon still becomes a zone, with its name and values but no corner
    // points. Otherwise the corners are added in index order, which the outline depends on.
    if (std::unique_ptr<TPunktList> punkte = b.TakePunktList()) {
      TUniversalList& liste = *zone->ProvideChildren();
      for (int32_t k = 0; k < punkte->Count(); ++k) {
        const TPunktListItem& p = punkte->GetItem(k);
        AddPunkt(liste, p.X, p.Y, p.Z);
      }
    }
    SetBereichCpeMin(zone, b.CpeMin);
    SetBereichCpeMax(zone, b.CpeMax);
    SetBereichWindDruck(zone, b.WindDruck);
    SetBereichWindSog(zone, b.WindSog);
    SetBereichDruckD(zone, b.DruckD);
    SetBereichSchubD(zone, b.SchubD);
    SetBereichSogD(zone, b.SogD);
    SetBereichSogSchubD(zone, b.SogSchubD);
    SetBereichDruckK(zone, b.DruckK);
    SetBereichSchubK(zone, b.SchubK);
    SetBereichSogK(zone, b.SogK);
    SetBereichSogSchubK(zone, b.SogSchubK);
  }
}

// Dachform is already the index 0 to 4 here, not the house's roof form 1 to 5. The altitude is
// used as given; only the request road cuts it to whole metres.
platform::Variant CreateRoofZones(uint8_t Dachform, double Gelaendehoehe, double Gebaeudelaenge,
                                  double Gebaeudebreite, double Gebaeudehoehe, double Traufwinkel,
                                  double Giebelwinkel, double UeberhangTraufe, double UeberhangOrt,
                                  double UeberhangFirst, double TopoBeiwert, double Geschwindigkeitsdruck,
                                  double Schneelast, double SchneelastAussergewoehnlich, double Modulgewicht,
                                  double Modulbreite, double Modullaenge, int32_t Land) {
  TUDachLasten zonen;
  BuildZones(zonen, Dachform, Gelaendehoehe, Gebaeudelaenge, Gebaeudebreite, Gebaeudehoehe, Traufwinkel,
                Giebelwinkel, UeberhangTraufe, UeberhangOrt, UeberhangFirst, TopoBeiwert, Geschwindigkeitsdruck,
                Schneelast, SchneelastAussergewoehnlich, Modulgewicht, Modulbreite, Modullaenge, Land);
  return AsVariant(zonen);
}

platform::Variant CreateRoofZonesUSA(uint8_t Dachform, uint8_t Gelaendekategorie, double Gebaeudelaenge,
                                     double Gebaeudebreite, double Gebaeudehoehe, double Traufwinkel,
                                     double Giebelwinkel, double UeberhangTraufe, double UeberhangOrt,
                                     double UeberhangFirst, double Eislast, double Windgeschwindigkeit,
                                     double Schneelast, double Gelaendehoehe, double Modulgewicht,
                                     double Modulbreite, double Modullaenge, uint8_t OccupancyCategory,
                                     bool HurricaneProne) {
  TUDachLasten zonen;
  BuildUsZones(zonen, Dachform, Gelaendekategorie, Gebaeudelaenge, Gebaeudebreite, Gebaeudehoehe, Traufwinkel,
                   Giebelwinkel, UeberhangTraufe, UeberhangOrt, UeberhangFirst, Eislast, Windgeschwindigkeit,
                   Schneelast, Gelaendehoehe, Modulgewicht, Modulbreite, Modullaenge, OccupancyCategory,
                   HurricaneProne);
  return AsVariant(zonen);
}

// Builds the zones into a local list first and changes the loads section only afterwards, so a
// builder that raises leaves the earlier zones in place. It calls the two build functions
// directly, without the detour through a Variant.
bool BuildRequestRoofZones(const RequestSections& request, int32_t Land, bool useUsRules) {
  TUniversalObject* haus = request.Haus;
  TUniversalObject* lasten = request.Lasten;
  if (!lasten) throw std::invalid_argument("Die Anfrage enthält keinen Lastabschnitt.");
  const TUniversalObject* modul = GetModultyp(request.Planung);
  // Roof form 1 becomes index 0 and 5 becomes 4. Form 0 gives -1, which wraps to 255 in the
  // uint8_t, fails the test for at most 4 and ends with no zones.
  const uint8_t dachform = static_cast<uint8_t>(GetDachform(haus) - 1);
  const double gewicht = TModulListe::GetWeight(modul);
  const double breite = TModulListe::GetWidth(modul);
  const double laenge = TModulListe::GetLength(modul);
  // With useUsRules false, codes 7 and 8 go through BuildZones, which has no builder for them, and
  // the loads section ends up with an empty child list.
  const bool us = useUsRules && (Land == 7 || Land == 8);

  TUDachLasten zonen;
  if (us) {
    namespace usa = LastParameterListUSA_CBC;
    // The altitude is cut to whole metres before the builder sees it, as in the other branch:
    // 412.7 becomes 412.
    BuildUsZones(
        zonen, dachform, static_cast<uint8_t>(usa::GetGelaendekategorie(lasten)), GetGebaeudelaenge(haus),
        GetGebaeudebreite(haus), GetGebaeudehoehe(haus), GetTraufwinkel(haus), GetGiebelwinkel(haus),
        GetTraufueberhang(haus), GetOrtsueberhang(haus), GetFirstueberhang(haus), usa::GetEislast(lasten),
        usa::GetWindgeschwindigkeit(lasten), usa::GetSchneelast(lasten), std::trunc(usa::GetGelaendehoehe(lasten)),
        gewicht, breite, laenge, static_cast<uint8_t>(usa::GetImportanceLevel(lasten)),
        usa::GetHurricaneProne(lasten));
  } else {
    const ZonenLasten z = ReadZoneLoads(lasten, Land);
    BuildZones(zonen, dachform, std::trunc(z.gelaendehoehe), GetGebaeudelaenge(haus), GetGebaeudebreite(haus),
                  GetGebaeudehoehe(haus), GetTraufwinkel(haus), GetGiebelwinkel(haus), GetTraufueberhang(haus),
                  GetOrtsueberhang(haus), GetFirstueberhang(haus), GetTopographieBeiwert(request.Exponiert),
                  z.geschwindigkeitsdruck, z.schneelast, z.schneelastAussergewoehnlich, gewicht, breite, laenge, Land);
  }
  // The zones move over as they are, with their ids.
  TUniversalList* children = lasten->ProvideChildren();
  children->Clear();
  while (zonen.Count() > 0) {
    std::unique_ptr<TUniversalObject> zone;
    // Delete hands the first zone out through the pointer, and ownership then passes to the loads
    // section. Each pass shortens zonen, which ends the loop.
    zonen.Delete(0, false, &zone);
    if (!children->InsertItem(std::move(zone))) {
      throw std::runtime_error("Die Dachbereiche konnten nicht übernommen werden.");
    }
  }
  return us;
}

}  // namespace statics
