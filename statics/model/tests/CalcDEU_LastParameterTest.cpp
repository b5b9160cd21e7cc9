/*
 * Checks the German snow and wind load rules against numbers worked out by hand, and the lookup
 * that turns a postcode into zone numbers. Undetermined loads and factors are -1, whereas an
 * unknown postcode or zone code gives zone 0, which the load rules in turn answer with -1. The
 * zone numbers count the codes in order, so snow zone 2a is number 4. The lookup tests fill their
 * own small list.
 */
#include "statics/model/CalcDEU_LastParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "productstore/DBWlzSlz_.h"

namespace statics {
namespace {

namespace calc = CalcDEU_LastParameter;

struct SchneeFall {
  // The running number, not the code: 3 stands for zone 2, 4 for 2a and 5 for zone 3.
  int zone;
  int hoehe;
  // For zone 1 at 600 m: 0.19 + 0.91 x (740 / 760)^2 = 1.052735.
  double erwartet;  // worked out from sk = a + b((A + 140) / 760)^2, floored at the zone minimum
};

TEST(CalcDEU_LastParameter, SchneelastBodenByZoneAndAltitude) {
  const SchneeFall faelle[] = {
      {1, 0, 0.65},          // formula 0.2209 is below the minimum
      {1, 400, 0.65},        // 0.6494: still the minimum
      {1, 410, 0.666584},    // just above 400 m the formula wins
      {1, 600, 1.052735},
      {2, 0, 0.81},          // not 1.25 x 0.65
      {2, 400, 0.811765},
      {3, 500, 1.604460},
      {4, 500, 2.005575},
      {5, 250, 1.10},
      {5, 1000, 6.8575},
  };
  for (const SchneeFall& f : faelle) {
    // The tolerance matches the six decimals to which the expected values are rounded.
    EXPECT_NEAR(calc::GetSchneelastBoden(static_cast<uint8_t>(f.zone), f.hoehe), f.erwartet, 1e-6)
        << "zone " << f.zone << " at " << f.hoehe << " m";
  }
  // The numbers just outside 1 to 5 must give the marker and not some zone's minimum load.
  EXPECT_EQ(calc::GetSchneelastBoden(0, 300), -1.0);
  EXPECT_EQ(calc::GetSchneelastBoden(6, 300), -1.0);
  // The 2a value is exactly 1.25 times the 2 value above both minimums.
  EXPECT_DOUBLE_EQ(calc::GetSchneelastBoden(4, 700), 1.25 * calc::GetSchneelastBoden(3, 700));
}

// Up to 30 degrees the coefficient is 0.8, then it falls evenly to 0 at 60: 45 degrees gives 0.8 x
// 15 / 30 = 0.4. Form 2 differs and still has 1.6 at 70 degrees. The two rows of form 5 swap which
// pitch is steep, to show that only the gable pitch counts.
TEST(CalcDEU_LastParameter, SchneeformbeiwertAndNeigungsfaktorByRoofForm) {
  struct Fall {
    int form;
    double traufe, giebel, mu;
  };
  const Fall faelle[] = {
      {1, 30, 0, 0.8},  {3, 45, 0, 0.4},  {4, 60, 0, 0.0},  {1, 61, 0, 0.0}, {3, 0, 0, 0.8},
      {2, 70, 70, 1.6}, {5, 0, 45, 0.4},  {5, 45, 10, 0.8}, {0, 20, 20, -1.0}, {6, 20, 20, -1.0},
  };
  for (const Fall& f : faelle) {
    EXPECT_NEAR(calc::GetSchneeformbeiwert(static_cast<uint8_t>(f.form), f.traufe, f.giebel), f.mu, 1e-12)
        << "form " << f.form << " pitch " << f.traufe << "/" << f.giebel;
  }
  // The factor is the cosine of the eave pitch here, cos 60 = 0.5; taking the gable pitch of 10
  // degrees by mistake would give about 0.985.
  EXPECT_NEAR(calc::GetNeigungsfaktor(3, 60, 10), 0.5, 1e-12);
  EXPECT_NEAR(calc::GetNeigungsfaktor(2, 60, 10), 0.5, 1e-12);
  EXPECT_NEAR(calc::GetNeigungsfaktor(5, 10, 60), 0.5, 1e-12);  // end face: gable pitch
  EXPECT_NEAR(calc::GetNeigungsfaktor(5, 0, 45), std::sqrt(0.5), 1e-12);
  EXPECT_EQ(calc::GetNeigungsfaktor(0, 30, 30), -1.0);
  EXPECT_EQ(calc::GetNeigungsfaktor(6, 30, 30), -1.0);
}

// A band includes its upper limit: in zone 1, 10.0 m gives 0.50 and 10.001 m gives 0.65. Some
// zones stop having a value at a height, such as zone 7 above 25 m, and then the result is -1
// rather than the last band's pressure.
TEST(CalcDEU_LastParameter, GeschwindigkeitsdruckByBands) {
  struct Fall {
    int zone;
    double h, q;
  };
  const Fall faelle[] = {
      {1, 10.0, 0.50},  {1, 10.001, 0.65}, {1, 18.0, 0.65},  {1, 18.001, 0.75}, {2, 5, 0.65},
      {3, 12, 1.00},    {4, 25, 1.10},     {5, 0, 1.05},     {6, 20, 1.30},     {7, 25.0, 1.55},
      {7, 25.001, -1.0}, {8, 10, 1.40},    {8, 12, -1.0},    {8, 20, -1.0},     {0, 5, -1.0},
      {9, 5, -1.0},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(calc::GetGeschwindigkeitsdruck(static_cast<uint8_t>(f.zone), f.h), f.q)
        << "zone " << f.zone << " at " << f.h << " m";
  }
}

TEST(CalcDEU_LastParameter, RoofAndAccidentalSnowLoads) {
  // Zone 2 at 500 m, duopitch 45 degrees: 0.4 x 1.604460 x cos 45.
  const double sk = calc::GetSchneelastBoden(3, 500);
  const double mu = calc::GetSchneeformbeiwert(3, 45, 0);
  const double c = calc::GetNeigungsfaktor(3, 45, 0);
  EXPECT_NEAR(calc::GetSchneelast(sk, mu, c), 0.4 * 1.604460 * std::sqrt(0.5), 1e-6);
  // The flag multiplies the ordinary roof load by 2.3, here about 0.4538 to 1.0438; without it
  // both functions must agree.
  EXPECT_NEAR(calc::GetSchneelastAussergewoehnlich(sk, mu, c, true), 2.3 * 0.4 * 1.604460 * std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(calc::GetSchneelastAussergewoehnlich(sk, mu, c, false), calc::GetSchneelast(sk, mu, c), 1e-12);
  // Any undetermined factor leaves the roof snow load undetermined.
  EXPECT_EQ(calc::GetSchneelast(-1.0, mu, c), -1.0);
  // One factor at a time is undetermined, so each needs its own check before the product is
  // formed. Simply multiplying would give a different negative number here, and two markers
  // together would even look like a positive load.
  EXPECT_EQ(calc::GetSchneelast(sk, -1.0, c), -1.0);
  EXPECT_EQ(calc::GetSchneelast(sk, mu, -1.0), -1.0);
  // A pitch above 60 degrees carries no snow: 0, not undetermined.
  EXPECT_EQ(calc::GetSchneelast(sk, calc::GetSchneeformbeiwert(1, 65, 0), calc::GetNeigungsfaktor(1, 65, 0)), 0.0);
}

class PostcodeLookup : public ::testing::Test {
 protected:
  // Appends one entry. The order of the calls is the order of the list, on which the first-match
  // rule depends; the fixture is created anew for each test, so the list starts empty.
  void Add(const char* plz, const char* slz, const char* wlz, bool tiefland) {
    TUniversalObject* item = TPLZList::NewItem(liste);
    TPLZList::SetPLZ(item, plz);
    TPLZList::SetSLZ(item, slz);
    TPLZList::SetWLZ(item, wlz);
    TPLZList::SetFussnote3(item, tiefland);
  }
  TPLZList liste;
};

TEST_F(PostcodeLookup, ZonesOfTheFirstExactMatch) {
  Add("01234", "1a", "2a", false);
  Add("26123", "2", "4a", true);
  Add("26123", "3", "1", false);  // a later entry of the same postcode is never used
  Add("80331", "2A", "3a", true);  // upper-case code is unknown
  Add("1234", "3", "4b", false);

  // Starting with true shows that the lookup itself writes the flag, since the first entry carries
  // false.
  bool tief = true;
  EXPECT_EQ(calc::FindSchneelastzone("01234", liste, tief), 2);
  EXPECT_FALSE(tief);
  EXPECT_EQ(calc::FindWindlastzone("01234", liste), 3);

  // The first entry of this postcode gives snow code 2, number 3, with the flag set; the second
  // would give 5 and clear it.
  EXPECT_EQ(calc::FindSchneelastzone("26123", liste, tief), 3);
  EXPECT_TRUE(tief);
  EXPECT_EQ(calc::FindWindlastzone("26123", liste), 7);

  EXPECT_EQ(calc::FindSchneelastzone("80331", liste, tief), 0);
  EXPECT_TRUE(tief);  // the flag comes with the item even when its code is unknown
  EXPECT_EQ(calc::FindWindlastzone("80331", liste), 5);

  // This is a different postcode from 01234, which has snow zone 2: leading zeros count.
  EXPECT_EQ(calc::FindSchneelastzone("1234", liste, tief), 5);
  EXPECT_EQ(calc::FindWindlastzone("1234", liste), 8);

  EXPECT_EQ(calc::FindSchneelastzone("99999", liste, tief), 0);
  EXPECT_FALSE(tief);
  EXPECT_EQ(calc::FindWindlastzone("99999", liste), 0);
  // The trailing space alone must prevent a match, as the text is compared without trimming.
  EXPECT_EQ(calc::FindWindlastzone("1234 ", liste), 0);
}

// The arrays list the codes in numbering order, so the expected number is the position plus one:
// wind code 2a stands at index 2 and gives 3.
TEST(CalcDEU_LastParameter, ZoneCodes) {
  const char* schnee[] = {"1", "1a", "2", "2a", "3"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(calc::SchneelastzoneVonCode(schnee[i]), i + 1);
  const char* wind[] = {"1", "2", "2a", "3", "3a", "4", "4a", "4b"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(calc::WindlastzoneVonCode(wind[i]), i + 1);
  // Codes are matched exactly, including case and spaces. Snow and wind have separate sets: 4 is a
  // wind code only, and 1a a snow code only.
  for (const char* fremd : {"", "0", "4", "1b", "2A", " 1"}) {
    EXPECT_EQ(calc::SchneelastzoneVonCode(fremd), 0) << fremd;
  }
  for (const char* fremd : {"", "0", "5", "1a", "4c", "4B"}) {
    EXPECT_EQ(calc::WindlastzoneVonCode(fremd), 0) << fremd;
  }
}

}  // namespace
}  // namespace statics
