/*
 * Checks how the short name of a roof area and the roof form together select the display name. A
 * table of cases goes through BereichAnzeigenameVon, and a second test lets GetBereichAnzeigename
 * take the short name from an area object.
 */
#include "planner/core/siteloads/BereichAnzeigename.h"

#include <gtest/gtest.h>

#include "SiteLoadsTestSupport.h"
#include "statics/model/LastenList.h"

namespace planner::test {
namespace {

struct NameFall {
  int32_t dachform;
  const char* kurzname;
  const char* erwartet;
};

TEST(BereichAnzeigename, NamesByRoofForm) {
  // The form decides as much as the name: V5 is "Feldbereich (außen)" for form 4 but "Randbereich
  // (First)" for form 1. Lower-case "v3", "V7" and an empty name give an empty text.
  const NameFall faelle[] = {
      {4, "V5", "Feldbereich (außen)"},  {4, "V6", "Randbereich (First)"}, {5, "V5", "Feldbereich (außen)"},
      {1, "V3", "Eckbereich(Traufe)"},   {1, "V6", "Eckbereich(First)"},   {1, "V5", "Randbereich (First)"},
      {2, "V3", "Eckbereich"},           {3, "V5", ""},                    {3, "V6", ""},
      {0, "V2", "Randbereich (Traufe)"}, {7, "V4", "Randbereich (Ort)"},   {3, "V1", "Feldbereich"},
      {1, "v3", ""},                     {1, "V7", ""},                    {1, "", ""},
  };
  for (const NameFall& f : faelle) {
    EXPECT_EQ(BereichAnzeigenameVon(f.kurzname, f.dachform, GermanTexts()), f.erwartet)
        << "form " << f.dachform << " " << f.kurzname;
  }
}

TEST(BereichAnzeigename, ReadsTheShortNameOfTheArea) {
  statics::TUDachLasten bereiche;
  TUniversalObject* bereich = bereiche.AddBereich();
  statics::SetBereichName(bereich, "V3");
  EXPECT_EQ(GetBereichAnzeigename(bereich, 1, GermanTexts()), "Eckbereich(Traufe)");
  EXPECT_EQ(GetBereichAnzeigename(nullptr, 1, GermanTexts()), "");
}

}  // namespace
}  // namespace planner::test
