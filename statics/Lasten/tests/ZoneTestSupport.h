/*
 * Supplies a roof geometry for tests and two checks on a patch list. ExpectPatches compares the
 * list by position with written expectations, while ExpectSameValuesPerName needs no table and
 * compares the patches with each other. Both only read the list and report through gtest, so they
 * belong inside a running test.
 */
#pragma once
// Shared checks of the zone builder tests: patch names and corners against a
// table written out by hand.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "statics/Lasten/AussendruckbeiwerteAllgemein.h"
#include "statics/Lasten/BereichsTypen.h"

namespace statics::testing {

// Corners are matched index by index, so the same outline begun at another corner or run the other
// way round fails.
struct ExpectedPatch {
  std::string name;
  std::vector<std::pair<double, double>> corners;  // (X, Y), mm
};

inline void ExpectPatches(const TBereichList& list, const std::vector<ExpectedPatch>& expected,
                          double tolerance = 1e-9) {
  // An ASSERT leaves this helper only, and the calling test carries on. The count must match
  // before the loop, which would otherwise index past the end of a shorter table.
  ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < list.Count(); ++i) {
    const TBereich& b = list.GetItem(i);
    const ExpectedPatch& e = expected[static_cast<std::size_t>(i)];
    SCOPED_TRACE("patch " + std::to_string(i + 1) + " " + e.name);
    EXPECT_EQ(b.Name, e.name);
    ASSERT_NE(b.PunktList, nullptr);
    ASSERT_EQ(b.PunktList->Count(), static_cast<int>(e.corners.size()));
    for (int c = 0; c < b.PunktList->Count(); ++c) {
      EXPECT_NEAR(b.PunktList->GetItem(c).X, e.corners[static_cast<std::size_t>(c)].first, tolerance) << "corner " << c;
      EXPECT_NEAR(b.PunktList->GetItem(c).Y, e.corners[static_cast<std::size_t>(c)].second, tolerance)
          << "corner " << c;
    }
  }
}

// Patches of one name carry the same coefficients and loads.
inline void ExpectSameValuesPerName(const TBereichList& list) {
  for (int i = 0; i < list.Count(); ++i) {
    // Starting at i + 1 visits each pair once: for names F, G, F only the first and third patch
    // are compared.
    for (int j = i + 1; j < list.Count(); ++j) {
      const TBereich& a = list.GetItem(i);
      const TBereich& b = list.GetItem(j);
      if (a.Name != b.Name) continue;
      SCOPED_TRACE(a.Name);
      EXPECT_EQ(a.CpeMin, b.CpeMin);
      EXPECT_EQ(a.CpeMax, b.CpeMax);
      EXPECT_EQ(a.WindDruck, b.WindDruck);
      EXPECT_EQ(a.WindSog, b.WindSog);
      EXPECT_EQ(a.DruckD, b.DruckD);
      EXPECT_EQ(a.SchubD, b.SchubD);
      EXPECT_EQ(a.SogD, b.SogD);
      EXPECT_EQ(a.SogSchubD, b.SogSchubD);
      EXPECT_EQ(a.DruckK, b.DruckK);
      EXPECT_EQ(a.SchubK, b.SchubK);
      EXPECT_EQ(a.SogK, b.SogK);
      EXPECT_EQ(a.SogSchubK, b.SogSchubK);
    }
  }
}

// Fields not set here, such as UeberhangFirst, keep what TDachGeometrie gives them.
inline TDachGeometrie Building(int dachtyp, double laenge, double breite, double hoehe, double trauf,
                               double giebel = 0) {
  TDachGeometrie g;
  g.Dachtyp = dachtyp;
  g.Gebaeudelaenge = laenge;
  g.Gebaeudebreite = breite;
  g.Gebaeudehoehe = hoehe;
  g.Traufwinkel = trauf;
  g.Giebelwinkel = giebel;
  return g;
}

}  // namespace statics::testing
