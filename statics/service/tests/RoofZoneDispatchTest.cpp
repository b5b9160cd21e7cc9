// The roof zone dispatch against direct calls of the zone builders: the same
// inputs must give the same zones, one roof load area per record with every
// value under its own id.

#include "statics/service/RoofZoneDispatch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "objectstore/PropertyShort.h"
#include "productstore/DBModulList.h"
#include "statics/Lasten/BereichsCreate.h"
#include "statics/Lasten/BereichsCreateAU.h"
#include "statics/Lasten/BereichsCreateUSA.h"
#include "statics/Lasten/ZoneErrors.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterListAU.h"
#include "statics/model/LastParameterListAUT.h"
#include "statics/model/LastParameterListUK.h"
#include "statics/model/LastParameterListUSA_CBC.h"
#include "statics/model/LastenList_Const.h"
#include "statics/model/PlanungsListen.h"

namespace statics {
namespace {

namespace ids = lasten;

// A duopitch house of 12 m x 9 m x 6 m at 35 degrees.
TDachGeometrie Haus(int32_t dachtyp) {
  // Lengths are in millimetres and angles in degrees. dachtyp is the zero-based builder index, one
  // less than the roof form stored in a request: form 3 there is Haus(2) here.
  TDachGeometrie g;
  g.Dachtyp = dachtyp;
  g.Gebaeudehoehe = 6000;
  g.Gebaeudebreite = 9000;
  g.Gebaeudelaenge = 12000;
  g.Traufwinkel = 35;
  g.Giebelwinkel = 45;
  g.UeberhangTraufe = 300;
  // The request fixture sets no such overhang, so tests that go through a request overwrite this
  // 250 with GetOrtsueberhang(haus) before they call a builder. Otherwise the two sides would
  // start from different geometry.
  g.UeberhangOrt = 250;
  g.UeberhangFirst = 100;
  return g;
}

// The check is EXPECT because ASSERT cannot be used in a function that returns a value. A failed
// load is reported, and the caller still gets a list to work with.
std::unique_ptr<TUDachLasten> Load(const platform::Variant& v) {
  auto list = std::make_unique<TUDachLasten>();
  EXPECT_EQ(list->LoadFromVariant(v, ""), kLoadOk);
  return list;
}

// Calls the dispatch with the inputs the tests also hand to the builders. The orders differ: here
// the topography factor 1.1 stands before the pressure 0.65, while the builders take 0.65 first.
// They also take the finished dead load instead of weight and width.
platform::Variant European(int32_t dachtyp, double hoehe, int32_t land, double gewicht = 19, double breite = 990,
                           double laenge = 1650) {
  const TDachGeometrie g = Haus(dachtyp);
  return CreateRoofZones(static_cast<uint8_t>(dachtyp), hoehe, g.Gebaeudelaenge, g.Gebaeudebreite, g.Gebaeudehoehe,
                         g.Traufwinkel, g.Giebelwinkel, g.UeberhangTraufe, g.UeberhangOrt, g.UeberhangFirst, 1.1, 0.65,
                         0.9, 1.8, gewicht, breite, laenge, land);
}

// Every record against its area: name, corners in order, and the twelve values.
void ExpectSameZones(TBereichList& records, const TUDachLasten& areas) {
  // The loop below indexes areas by the record count, so unequal counts must stop here. ASSERT
  // leaves only this function; the calling test goes on.
  ASSERT_EQ(areas.Count(), records.Count());
  for (int32_t i = 0; i < records.Count(); ++i) {
    const TBereich& b = records.GetItem(i);
    const TUniversalObject* zone = areas.At(i);
    EXPECT_EQ(zone->Key, ids::kBereich);
    EXPECT_EQ(zone->Name, "Bereich");
    EXPECT_EQ(GetBereichName(zone), b.Name);
    // Pairing each id with its field means that two values stored under swapped ids fail, with the
    // zone and the id in the message.
    const struct {
      int32_t id;
      double value;
    } values[] = {{ids::kCpeMin, b.CpeMin},       {ids::kCpeMax, b.CpeMax},   {ids::kWindDruck, b.WindDruck},
                  {ids::kWindSog, b.WindSog},     {ids::kDruckD, b.DruckD},   {ids::kSchubD, b.SchubD},
                  {ids::kSogD, b.SogD},           {ids::kSogSchubD, b.SogSchubD}, {ids::kDruckK, b.DruckK},
                  {ids::kSchubK, b.SchubK},       {ids::kSogK, b.SogK},       {ids::kSogSchubK, b.SogSchubK}};
    for (const auto& v : values) {
      double stored = 0.0;
      // The pointer tells a missing property from a stored zero, which would both leave 0.0 in
      // stored. The comparison after it has no tolerance, so the expected records must be built
      // from exactly the same inputs.
      ASSERT_NE(zone->GetShortDouble(v.id, stored), nullptr) << "zone " << i << " id " << v.id;
      EXPECT_EQ(stored, v.value) << "zone " << i << " id " << v.id;
    }
    const TUniversalList* punkte = GetPunktliste(zone);
    ASSERT_NE(punkte, nullptr);
    ASSERT_EQ(punkte->Count(), b.PunktList->Count());
    for (int32_t k = 0; k < punkte->Count(); ++k) {
      EXPECT_EQ(punkte->At(k)->Key, ids::kPunkt);
      EXPECT_EQ(punkte->At(k)->Name, "Punktlist");
      const cad::TPoint3D p = GetPunkt(*punkte, k);
      EXPECT_EQ(p.X, b.PunktList->GetItem(k).X);
      EXPECT_EQ(p.Y, b.PunktList->GetItem(k).Y);
      EXPECT_EQ(p.Z, b.PunktList->GetItem(k).Z);
    }
  }
}

TEST(RoofZoneDispatch, ModuleDeadLoad) {
  // 990 mm x 1650 mm is 0.99 x 1.65 = 1.6335 square metres, and the weight of 19 enters as 0.19.
  // The quotient, about 0.1163, is the dead load per area which the other tests pass to the
  // builders.
  EXPECT_NEAR(ModulEigenlast(19, 990, 1650), 0.19 / 1.6335, 1e-12);
  EXPECT_NEAR(ModulEigenlast(19, 990, 1650), 0.1163, 1e-4);
  // A module without width or length has no area to divide by; the answer is then 0, not infinity.
  EXPECT_EQ(ModulEigenlast(19, 0, 1650), 0.0);
  EXPECT_EQ(ModulEigenlast(19, 990, 0), 0.0);
}

TEST(RoofZoneDispatch, EuropeanZonesInBuilderOrder) {
  for (int32_t dachtyp = 0; dachtyp <= 4; ++dachtyp) {
    TBereichList records;
    const TDachGeometrie g = Haus(dachtyp);
    using Builder = void (*)(const TDachGeometrie&, TBereichList&, double, double, double, double, double, double,
                             double);
    // The position in this array is the roof type the dispatch receives, so the order is part of
    // what is tested. Two exchanged entries would compare the zones of different roof forms.
    const Builder builders[] = {CreateBereichePultdach, CreateBereicheTrogdach, CreateBereicheSatteldach,
                                CreateBereicheWalmdach, CreateBereicheWalmflaeche};
    builders[dachtyp](g, records, 812, 0.65, 1.1, 1650, 0.19 / 1.6335, 0.9, 1.8);
    // Two empty lists would compare as equal, so the builder must have produced zones before the
    // comparison means anything.
    ASSERT_GT(records.Count(), 0) << dachtyp;
    ExpectSameZones(records, *Load(European(dachtyp, 812, 0)));
  }
}

TEST(RoofZoneDispatch, CountrySixLikeZeroFiveAustralianOthersNone) {
  // Comparing the raw bytes covers the whole stored answer, including order and names, without
  // walking through the zones.
  EXPECT_EQ(European(2, 400, 6).Bytes(), European(2, 400, 0).Bytes());
  for (int32_t land : {1, 2, 3, 4}) EXPECT_EQ(European(2, 400, land).Bytes(), European(2, 400, 0).Bytes());
  TBereichList au;
  CreateBereichePultdachAU(Haus(0), au, 400, 0.65, 1.1, 1650, 0.19 / 1.6335, 0.9, 1.8);
  ExpectSameZones(au, *Load(European(0, 400, 5)));
  // The Australian rules have no coefficients for the duopitch roof: refused.
  EXPECT_THROW(European(2, 400, 5), EZoneInputError);
  // An unknown country is not an error: the answer still loads with kLoadOk and simply holds no
  // zones. That differs from country 5 with an unsupported roof, which throws.
  for (int32_t land : {7, 8, 9, -1}) EXPECT_EQ(Load(European(2, 400, land))->Count(), 0) << land;
  // No builder for a form index outside 0 to 4.
  EXPECT_EQ(Load(European(5, 400, 0))->Count(), 0);
  // 255 is the largest value that passes the cast to uint8_t unchanged; 256 would wrap round to 0
  // and select a valid builder.
  EXPECT_EQ(Load(European(255, 400, 0))->Count(), 0);
}

// A request as the roads see it.
class ZoneRequestTest : public ::testing::Test {
 protected:
  ZoneRequestTest() {
    SetDachform(haus, 3);
    SetGebaeudehoehe(haus, 6000);
    SetGebaeudebreite(haus, 9000);
    SetGebaeudelaenge(haus, 12000);
    SetTraufwinkel(haus, 35);
    SetGiebelwinkel(haus, 45);
    SetTraufueberhang(haus, 300);
    SetFirstueberhang(haus, 100);
    // The fraction makes truncating and rounding distinguishable: 1000.9 becomes 1000 when cut
    // off, but 1001 when rounded.
    LastParameterList::SetGelaendehoehe(lasten, 1000.9);
    LastParameterList::SetGeschwindigkeitsdruck(lasten, 0.65);
    LastParameterList::SetSchneelast(lasten, 0.9);
    LastParameterList::SetSchneelastAussergewoehnlich(lasten, 1.8);
    SetTopographieBeiwert(exponiert, 1.1);
    // The dead load and the module length come from this child of the planning, so its 1650, 990
    // and 19 must match the literals in the expected builder calls.
    TUniversalObject* modul = planung->ProvideChildren()->Add(nullptr, 2000, "Modultyp");
    TModulListe::SetLength(modul, 1650);
    TModulListe::SetWidth(modul, 990);
    TModulListe::SetWeight(modul, 19);
  }
  // The sections are passed as pointers, so BuildRequestRoofZones writes its zones into the same
  // lasten object that the tests read afterwards.
  RequestSections Request() { return {haus, lasten, planung, exponiert}; }

  // Members are initialised in the order they are declared. request has to stand before the four
  // pointers, because their initialisers add objects to it.
  TUniversalList request;
  TUniversalObject* haus = request.Add(nullptr, 90000, "Haus");
  TUniversalObject* lasten = request.Add(nullptr, 80000, "Lasten");
  TUniversalObject* planung = request.Add(nullptr, 100000, "Planung");
  TUniversalObject* exponiert = request.Add(nullptr, 70000, "Exponiert");
};

TEST_F(ZoneRequestTest, ZonesGoIntoTheLoadsObjectWithTheAltitudeTruncated) {
  lasten->ProvideChildren()->Add(nullptr, 10000, "Bereich");  // zones of an earlier request
  // Wind strong enough that the combination with reduced snow governs.
  LastParameterList::SetGeschwindigkeitsdruck(lasten, 1.5);
  // The result tells whether the US rules were applied: false here, true for country 7 when the
  // last argument allows them. The zone added above must also disappear, or the count check in
  // ExpectSameZones fails.
  EXPECT_FALSE(BuildRequestRoofZones(Request(), 0, true));
  TBereichList records;
  const TDachGeometrie g = [this] {
    TDachGeometrie d = Haus(2);
    d.UeberhangOrt = GetOrtsueberhang(haus);
    return d;
  }();
  // 1000.9 m reaches the builder as 1000 m: below the altitude at which the
  // combination factor changes.
  CreateBereicheSatteldach(g, records, 1000, 1.5, 1.1, 1650, 0.19 / 1.6335, 0.9, 1.8);
  TUDachLasten stored;
  // Copies the children into the list type ExpectSameZones takes; the other request tests do the
  // same.
  stored.Assign(lasten->Children(), false, true, 0, false);
  ExpectSameZones(records, stored);
  // A counter-check: the same roof is built with the full 1000.9. If this gave the same loads, the
  // comparison above would pass even without truncation.
  TBereichList untruncated;
  CreateBereicheSatteldach(g, untruncated, 1000.9, 1.5, 1.1, 1650, 0.19 / 1.6335, 0.9, 1.8);
  bool differs = false;
  for (int32_t i = 0; i < records.Count(); ++i) {
    const TBereich& a = records.GetItem(i);
    const TBereich& b = untruncated.GetItem(i);
    differs = differs || a.DruckD != b.DruckD || a.SchubD != b.SchubD || a.DruckK != b.DruckK || a.SchubK != b.SchubK;
  }
  EXPECT_TRUE(differs) << "the altitude must matter to the combined loads for this check to hold";
}

TEST_F(ZoneRequestTest, UkAndAustralianSectionsAreReadThroughTheirOwnIds) {
  // Australia keeps its terrain category where Europe keeps the accidental
  // snow load; the builders get no accidental load from it.
  SetDachform(haus, 1);
  // Removes the European values the fixture wrote, so the zones can only come from what is set
  // below. The topography factor 1.1 lies in exponiert and stays.
  lasten->ShortProperties()->Clear();
  namespace au = LastParameterListAU;
  au::SetGelaendehoehe(lasten, 400.7);
  au::SetGeschwindigkeitsdruck(lasten, 0.65);
  au::SetSchneelast(lasten, 0.9);
  au::SetGelaendekategorie(lasten, 2);
  BuildRequestRoofZones(Request(), 5, true);
  TBereichList records;
  const TDachGeometrie g = [this] {
    TDachGeometrie d = Haus(0);
    d.UeberhangOrt = GetOrtsueberhang(haus);
    return d;
  }();
  // The altitude 400.7 arrives as 400. The last argument is 0.0, so a terrain category of 2
  // misread as accidental snow would change the loads and show up here.
  CreateBereichePultdachAU(g, records, 400, 0.65, 1.1, 1650, 0.19 / 1.6335, 0.9, 0.0);
  TUDachLasten stored;
  stored.Assign(lasten->Children(), false, true, 0, false);
  ExpectSameZones(records, stored);

  // The UK: an altitude of an older project kept as an integer still counts.
  lasten->ShortProperties()->Clear();
  namespace uk = LastParameterListUK;
  lasten->SetShortLongInt(1000, 80002);
  uk::SetGeschwindigkeitsdruck(lasten, 1.5);
  uk::SetSchneelast(lasten, 0.9);
  // The section still holds the zones of the Australian run, and this call has to replace them.
  BuildRequestRoofZones(Request(), 4, true);
  TBereichList ukRecords;
  // The UK uses the European builder, again without accidental snow. g can be reused because the
  // house has not changed since.
  CreateBereichePultdach(g, ukRecords, 1000, 1.5, 1.1, 1650, 0.19 / 1.6335, 0.9, 0.0);
  TUDachLasten ukStored;
  ukStored.Assign(lasten->Children(), false, true, 0, false);
  ExpectSameZones(ukRecords, ukStored);
}

TEST_F(ZoneRequestTest, HipEndFaceAndMissingRoofForm) {
  SetDachform(haus, 5);
  BuildRequestRoofZones(Request(), 0, true);
  // Without zones the loop below would check nothing and the test would pass.
  ASSERT_GT(lasten->Children()->Count(), 0);
  for (int32_t i = 0; i < lasten->Children()->Count(); ++i) {
    const std::string name = GetBereichName(lasten->Children()->At(i));
    // The names are compared as text: V3, V4, V5 and V6 lie in the range, while V1 and V2 sort
    // before it and fail.
    EXPECT_TRUE(name >= "V3" && name <= "V6") << name;
  }
  haus->ShortProperties()->Clear();
  // Without a roof form the build does not keep the old result: the hip end zones from the first
  // call are cleared and none take their place.
  BuildRequestRoofZones(Request(), 0, true);
  EXPECT_EQ(lasten->Children()->Count(), 0);
}

TEST_F(ZoneRequestTest, AnAustrianSectionIsReadThroughItsOwnTable) {
  namespace aut = LastParameterListAUT;
  aut::ResetLastParameter(lasten);
  aut::SetGelaendehoehe(lasten, 1000.9);
  aut::SetVb0(lasten, 26.0);
  aut::SetGeschwindigkeitsdruck(lasten, 0.65);
  aut::SetSchneelast(lasten, 0.9);
  aut::SetGelaendekategorie(lasten, 3);  // 80015 is the terrain category, no snow load
  EXPECT_FALSE(BuildRequestRoofZones(Request(), 6, true));
  TBereichList records;
  TDachGeometrie g = Haus(2);
  g.UeberhangOrt = GetOrtsueberhang(haus);
  // The category 3 must not turn up as a snow load, hence 0.0 as the last argument. Country 6
  // otherwise uses the European builder, with 1000.9 cut to 1000.
  CreateBereicheSatteldach(g, records, 1000, 0.65, 1.1, 1650, 0.19 / 1.6335, 0.9, 0.0);
  TUDachLasten stored;
  stored.Assign(lasten->Children(), false, true, 0, false);
  ExpectSameZones(records, stored);
}

TEST_F(ZoneRequestTest, UsRulesForCountriesSevenAndEight) {
  namespace usa = LastParameterListUSA_CBC;
  usa::SetWindgeschwindigkeit(lasten, 40);
  usa::SetSchneelast(lasten, 1.2);
  usa::SetEislast(lasten, 0.0);
  usa::SetGelaendekategorie(lasten, 2);
  usa::SetImportanceLevel(lasten, 2);
  EXPECT_TRUE(BuildRequestRoofZones(Request(), 7, true));
  TBereichList records;
  TDachGeometrie g = Haus(2);
  g.UeberhangOrt = GetOrtsueberhang(haus);
  // This test sets no altitude of its own, so the 1000 is the fixture's 1000.9, truncated under
  // the US rules as well.
  CreateBereicheSatteldachUSA(g, records, 2, 40, 1000, 1650, 0.19 / 1.6335, 1.2, 0.0, 2, false);
  TUDachLasten stored;
  stored.Assign(lasten->Children(), false, true, 0, false);
  ExpectSameZones(records, stored);
  // Without the US rules a road sends 7 to the European dispatcher: no zones.
  EXPECT_FALSE(BuildRequestRoofZones(Request(), 8, false));
  // The US zones of the first call must be gone too: a country without zones empties the section.
  EXPECT_EQ(lasten->Children()->Count(), 0);
  // Exposure categories 4 and 5 of the US load page are refused clearly.
  usa::SetGelaendekategorie(lasten, 4);
  // The refusal depends on the last argument being true, since only then does the category reach
  // the US rules.
  EXPECT_THROW(BuildRequestRoofZones(Request(), 8, true), EZoneInputError);
}

// The zones a request's roads work with are those the dispatch answers as
// its stored form, byte for byte: ids, order, names, corners and values.
TEST_F(ZoneRequestTest, ZonesOfTheRequestEqualTheirStoredForm) {
  const double hoehe = 1000.9;
  // Both sides are saved with the same arguments, so a difference in the bytes comes from the
  // zones themselves.
  auto bytes = [](TUniversalList& zones) { return zones.SaveToVariant(false, "", 0).Bytes(); };
  // European rules, read through the German view of the load section.
  const struct {
    int32_t land;
    int32_t dachform;
  } europa[] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {2, 3}};
  for (const auto& f : europa) {
    SCOPED_TRACE(::testing::Message() << "land " << f.land << " form " << f.dachform);
    SetDachform(haus, f.dachform);
    EXPECT_FALSE(BuildRequestRoofZones(Request(), f.land, true));
    // Two empty lists would also give equal bytes, so zones must exist first.
    ASSERT_GT(lasten->Children()->Count(), 0);
    // The direct call gets what the request path has to derive by itself: the form reduced by one,
    // the altitude cut to 1000 and the three module values. The rest repeats the fixture's
    // numbers.
    const platform::Variant stored = CreateRoofZones(
        static_cast<uint8_t>(f.dachform - 1), std::trunc(hoehe), 12000, 9000, 6000, 35, 45, 300,
        GetOrtsueberhang(haus), 100, 1.1, 0.65, 0.9, 1.8, 19, 990, 1650, f.land);
    EXPECT_EQ(bytes(*lasten->Children()), bytes(*Load(stored)));
  }
  // US rules.
  namespace usa = LastParameterListUSA_CBC;
  // These values go into the load section the European cases read, so they are set after that
  // loop, which runs on the fixture's values alone.
  usa::SetWindgeschwindigkeit(lasten, 40);
  usa::SetSchneelast(lasten, 1.2);
  usa::SetEislast(lasten, 0.0);
  usa::SetGelaendekategorie(lasten, 2);
  usa::SetImportanceLevel(lasten, 2);
  usa::SetGelaendehoehe(lasten, hoehe);
  // A pitch the US coefficients cover for every form.
  SetTraufwinkel(haus, 25);
  // From here on the pitch is 25, which is why the direct call below passes 25 where the European
  // one had 35.
  for (int32_t dachform = 1; dachform <= 5; ++dachform) {
    SCOPED_TRACE(::testing::Message() << "US form " << dachform);
    SetDachform(haus, dachform);
    EXPECT_TRUE(BuildRequestRoofZones(Request(), 7, true));
    ASSERT_GT(lasten->Children()->Count(), 0);
    const platform::Variant stored = CreateRoofZonesUSA(static_cast<uint8_t>(dachform - 1), 2, 12000, 9000, 6000, 25,
                                                        45, 300, GetOrtsueberhang(haus), 100, 0.0, 40, 1.2,
                                                        std::trunc(hoehe), 19, 990, 1650, 2, false);
    EXPECT_EQ(bytes(*lasten->Children()), bytes(*Load(stored)));
  }
}

}  // namespace
}  // namespace statics
