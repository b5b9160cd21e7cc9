// The dead-area dialog's logic: what OK and Delete fire, the captions, the limits.

#include "planner/core/planning/InsertToteBereiche.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "languages/LangList.h"
#include "languages/ResLang.h"

namespace planner::planning {
namespace {

// Both handlers are optional and are looked up on each OK. The three calls add nothing, then
// "apply", then "insert" and "apply", so a handler assigned later still runs in its fixed place,
// insert first.
TEST(InsertToteBereicheTest, OkFiresInsertThenApplyEachOnlyWhenAssigned) {
  std::vector<std::string> folge;
  TInsertToteBereichePresenter p;
  p.Ok();  // nothing assigned: nothing happens
  p.OnApply = [&](void*) { folge.push_back("apply"); };
  p.Ok();
  p.OnInsert = [&](void*) { folge.push_back("insert"); };
  p.Ok();
  EXPECT_EQ(folge, (std::vector<std::string>{"apply", "insert", "apply"}));
}

// The result is true when there was no handler to call. With a handler it is called once and the
// result turns false.
TEST(InsertToteBereicheTest, DeleteWithoutAHandlerJustCloses) {
  TInsertToteBereichePresenter p;
  EXPECT_TRUE(p.Loeschen());
  int geloescht = 0;
  p.OnDelete = [&](void*) { ++geloescht; };
  EXPECT_FALSE(p.Loeschen());
  EXPECT_EQ(geloescht, 1);
}

// The setters clamp to the range from 0 to the maximum, so 20.0 becomes 12.0 and -1.0 becomes 0.0.
// The maxima have to be set before the sizes, because the clamping happens on setting.
TEST(InsertToteBereicheTest, StartsWithTheRoofWindowAndKeepsSizesWithinTheLimits) {
  TInsertToteBereichePresenter p;
  EXPECT_EQ(p.Art, 3);
  p.MaxBreite = 12.0;
  p.MaxLaenge = 5.8;
  p.SetzeBreite(20.0);
  p.SetzeLaenge(-1.0);
  EXPECT_DOUBLE_EQ(p.Breite, 12.0);
  EXPECT_DOUBLE_EQ(p.Laenge, 0.0);
}

TEST(InsertToteBereicheTest, CaptionsComeFromTheDictionary) {
  languages::TLangList deutsch;
  languages::FillLangList_DEU(deutsch);
  const TInsertToteBereicheTexte t = InsertToteBereicheTexte(deutsch);
  EXPECT_EQ(t.Caption, "Hindernis einfügen");
  EXPECT_EQ(t.Typ, "Typ");
  EXPECT_EQ(t.Masse, "Größe");
  EXPECT_EQ(t.Breite, "Breite");
  // The field Hoehe carries the caption for the length, not for a height.
  EXPECT_EQ(t.Hoehe, "Länge");
  EXPECT_EQ(t.Dachfenster, "Dachfenster");
  EXPECT_EQ(t.Schornstein, "Schornstein");
  EXPECT_EQ(t.Gaube, "Gaube");
  EXPECT_EQ(t.Custom, "Benutzerdefiniert");
  EXPECT_EQ(t.Ok, "OK");
  EXPECT_EQ(t.Loeschen, "Löschen");
  EXPECT_EQ(t.Abbrechen, "Abbrechen");
}

}  // namespace
}  // namespace planner::planning
