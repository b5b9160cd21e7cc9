/*
 * Tests the list of roof load zones. AddBereich creates a zone with its property and child lists
 * in place; the loads and the name are properties of the zone, and its corner points are the
 * children that GetPunktliste returns. AddPunkt therefore works on that child list, not on the
 * zone. Zones and points share one supply of ids, and the whole tree survives a round trip through
 * a variant.
 */
#include "statics/model/LastenList.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "statics/model/LastenList_Const.h"

namespace statics {
namespace {

TEST(TUDachLasten, AddBereichMakesAnEmptyZone) {
  TUDachLasten lasten;
  TUniversalObject* zone = lasten.AddBereich();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->Key, 10000);
  EXPECT_EQ(zone->Name, "Bereich");
  ASSERT_NE(zone->ShortProperties(), nullptr);
  ASSERT_NE(zone->Children(), nullptr);
  EXPECT_EQ(zone->Children()->Count(), 0);
  // The point list is the child list itself, not a copy, so points added through it belong to the
  // zone at once.
  EXPECT_EQ(GetPunktliste(zone), zone->Children());
  // A zone without loads reads 0 and the empty name.
  EXPECT_EQ(GetBereichName(zone), "");
  EXPECT_EQ(GetBereichDruckD(zone), 0.0);
  EXPECT_EQ(GetBereichCpeMin(zone), 0.0);
  EXPECT_EQ(GetBereichWindSog(zone), 0.0);
}

using Getter = double (*)(const TUniversalObject*);
using Setter = void (*)(TUniversalObject*, double);

// Ties an id to its getter and setter, so that one loop can check every value against the raw
// property.
struct WertFall {
  int32_t Id;
  Getter Get;
  Setter Set;
};

TEST(TUDachLasten, EachValueHasItsOwnId) {
  const std::vector<WertFall> faelle{
      {10002, &GetBereichCpeMax, &SetBereichCpeMax},       {10003, &GetBereichDruckK, &SetBereichDruckK},
      {10004, &GetBereichSchubK, &SetBereichSchubK},       {10005, &GetBereichSogK, &SetBereichSogK},
      {10006, &GetBereichSogSchubK, &SetBereichSogSchubK}, {10007, &GetBereichDruckD, &SetBereichDruckD},
      {10008, &GetBereichSchubD, &SetBereichSchubD},       {10009, &GetBereichSogD, &SetBereichSogD},
      {10010, &GetBereichSogSchubD, &SetBereichSogSchubD}, {10011, &GetBereichCpeMin, &SetBereichCpeMin},
      {10013, &GetBereichWindDruck, &SetBereichWindDruck}, {10014, &GetBereichWindSog, &SetBereichWindSog},
  };
  TUDachLasten lasten;
  TUniversalObject* zone = lasten.AddBereich();
  double wert = 0.25;
  // All values are written before the getters run, so a setter that hits a neighbour's id shows up
  // in the second loop. Steps of 1.0 from 0.25 up to 11.25 are exact in binary, which permits
  // EXPECT_EQ.
  for (const WertFall& f : faelle) {
    f.Set(zone, wert);
    double gelesen = 0;
    EXPECT_NE(zone->GetShortDouble(f.Id, gelesen), nullptr) << f.Id;
    EXPECT_EQ(gelesen, wert) << f.Id;
    wert += 1.0;
  }
  wert = 0.25;
  for (const WertFall& f : faelle) {
    EXPECT_EQ(f.Get(zone), wert) << f.Id;
    wert += 1.0;
  }
  SetBereichName(zone, "V3");
  std::string name;
  zone->GetShortText(lasten::kName, name);
  EXPECT_EQ(name, "V3");
  EXPECT_EQ(GetBereichName(zone), "V3");
}

TEST(TUDachLasten, CornerPointsKeepXYZInOutlineOrder) {
  TUDachLasten lasten;
  TUniversalObject* zone = lasten.AddBereich();
  AddPunkt(*GetPunktliste(zone), 1, 2, 3);
  AddPunkt(*GetPunktliste(zone), -4500.5, 3000, 7200);
  TUniversalList& punkte = *GetPunktliste(zone);
  ASSERT_EQ(punkte.Count(), 2);
  EXPECT_EQ(punkte.At(0)->Key, 20000);
  EXPECT_EQ(punkte.At(0)->Name, "Punktlist");
  EXPECT_EQ(GetPunkt(punkte, 0), (cad::TPoint3D{1, 2, 3}));
  EXPECT_EQ(GetPunkt(punkte, 1), (cad::TPoint3D{-4500.5, 3000, 7200}));
  double y = 0;
  punkte.At(1)->GetShortDouble(lasten::kY, y);
  EXPECT_EQ(y, 3000.0);
  // Outside the list: reported by the checked access, and the origin.
  EXPECT_EQ(GetPunkt(punkte, 2), (cad::TPoint3D{0, 0, 0}));
}

TEST(TUDachLasten, ZonesAndPointsDrawTheirIdsFromOneTree) {
  TUDachLasten lasten;
  std::set<std::pair<int32_t, uint8_t>> ids;
  for (int z = 0; z < 3; ++z) {
    TUniversalObject* zone = lasten.AddBereich();
    ids.insert({zone->Id, zone->IdHigh});
    for (int p = 0; p < 4; ++p) AddPunkt(*GetPunktliste(zone), p, p, p);
    for (int p = 0; p < 4; ++p) ids.insert({zone->Children()->At(p)->Id, zone->Children()->At(p)->IdHigh});
  }
  // Three zones with four points each make 3 * (1 + 4) = 15 objects. The set would be smaller if
  // any pair of Id and IdHigh occurred twice.
  EXPECT_EQ(ids.size(), 15u);
  EXPECT_EQ(lasten.At(0)->Id, -2);
}

TEST(TUDachLasten, APlainObjectHasNoPointList) {
  // Built directly and not through AddBereich, this object has no child list, so GetPunktliste
  // returns null and the result must be checked before it is dereferenced.
  TUniversalObject zone(1, 0, 10000, 0, 0, "Bereich", nullptr);
  EXPECT_EQ(GetPunktliste(&zone), nullptr);
  EXPECT_EQ(GetPunktliste(nullptr), nullptr);
}

TEST(TUDachLasten, TravelsAsAVariant) {
  TUDachLasten leer;
  TUDachLasten gelesen;
  // An empty list has to load as a success with no zones, not as an error.
  ASSERT_EQ(gelesen.LoadFromVariant(leer.SaveToVariant(true, "", 0), ""), kLoadOk);
  EXPECT_EQ(gelesen.Count(), 0);

  TUDachLasten lasten;
  TUniversalObject* zone = lasten.AddBereich();
  SetBereichName(zone, "V1");
  SetBereichSogD(zone, -1.25);
  AddPunkt(*GetPunktliste(zone), -5000, -3000, 4500);
  TUDachLasten kopie;
  ASSERT_EQ(kopie.LoadFromVariant(lasten.SaveToVariant(true, "", 0), ""), kLoadOk);
  ASSERT_EQ(kopie.Count(), 1);
  EXPECT_EQ(GetBereichName(kopie.At(0)), "V1");
  EXPECT_EQ(GetBereichSogD(kopie.At(0)), -1.25);
  // The corner is a grandchild of the list, so this shows that nested children travel along with
  // the zone's own properties.
  EXPECT_EQ(GetPunkt(*GetPunktliste(kopie.At(0)), 0), (cad::TPoint3D{-5000, -3000, 4500}));
}

}  // namespace
}  // namespace statics
