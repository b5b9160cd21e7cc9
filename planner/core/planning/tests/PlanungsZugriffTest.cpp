// The planner-side accessors of the planning object and the small readers of
// the planner: defaults of missing values, the writes that narrow a value,
// and the children they create.

#include <gtest/gtest.h>

#include "planner/core/planning/PlanerExtras.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "productstore/ArticleFieldIds.h"
#include "statics/model/ShortValues.h"

namespace planner::planning {
namespace {

using testing::Dach;
using testing::TestProjekt;

TEST(PlanungsZugriff, MissingValuesReadAsTheirDefaults) {
  TestProjekt p;
  // This switch reads as true while nothing is stored, unlike the flags below. Storing false must
  // therefore differ from storing nothing.
  EXPECT_TRUE(GetMindestabstandBeachten(p.plan));
  SetMindestabstandBeachten(p.plan, false);
  EXPECT_FALSE(GetMindestabstandBeachten(p.plan));
  EXPECT_FALSE(GetProperty5008(p.plan));
  EXPECT_EQ(GetUndoText(p.plan), "");
  EXPECT_EQ(GetDeletedModule(p.plan) != nullptr, true);  // InitPlanungsListen made it
  // The readers accept a null object and answer with their default: null, -1 for a field number,
  // false for a flag.
  EXPECT_EQ(GetDeletedModule(nullptr), nullptr);
  EXPECT_EQ(GetErsteModulfeldNummer(nullptr), -1);
  EXPECT_FALSE(GetProperty5009(nullptr));
}

TEST(PlanungsZugriff, BefestigungssystemKeepsOneToThree) {
  TestProjekt p;
  // 258 is 0x102, with 2 as its low byte. It must end as 0, so the range has to be checked before
  // the value is narrowed to a byte.
  for (int wert : {-1, 0, 1, 2, 3, 4, 258}) {
    SetBefestigungssystem(p.plan, wert);
    EXPECT_EQ(statics::GetBefestigungssystem(p.plan), (wert >= 1 && wert <= 3) ? wert : 0) << wert;
  }
}

TEST(PlanungsZugriff, EndHolderKindIsTheLowByte) {
  TestProjekt p;
  // Stored directly as 258 to put bits above the low byte. The reader drops them and returns 2; it
  // does not reject the value as the setter above does.
  statics::WriteShortLongInt(p.plan, 5012, 0x102);
  EXPECT_EQ(GetProperty5012(p.plan), 2);
}

TEST(PlanungsZugriff, DeletedModuleRecordsHoldCommaLists) {
  TestProjekt p;
  TUniversalObject* a = AddDeletedModuleItem(p.plan);
  AddDeletedModulNummer(a, 3);
  // Numbers are appended to the text of their own record, separated by a comma without a space.
  // The second record starts a new list.
  AddDeletedModulNummer(a, 17);
  TUniversalObject* b = AddDeletedModuleItem(p.plan);
  AddDeletedModulNummer(b, 5);
  EXPECT_EQ(statics::ReadShortText(a, kDeletedModulNummern), "3,17");
  EXPECT_EQ(statics::ReadShortText(b, kDeletedModulNummern), "5");
  EXPECT_EQ(GetDeletedModule(p.plan)->Children()->Count(), 2);
  EXPECT_EQ(a->Key, kDeletedModuleItem);
}

TEST(PlanungsZugriff, ModuleFieldsAndModuleTypeAreChildrenOfThePlan) {
  TestProjekt p;
  TUniversalObject* feld = AddModulfeld(p.plan);
  ASSERT_NE(feld, nullptr);
  EXPECT_EQ(feld->Key, kKindModulfeld);
  // Adding a field also creates the child that holds its corners, so callers can set them at once.
  ASSERT_NE(GetModulfeldEcken(feld), nullptr);
  EXPECT_EQ(GetModulfeldEcken(feld)->Name, "PVFeldSize");
  EXPECT_EQ(GetModulFelder(p.plan)->Count(), 1);
  // The module type is a deep copy: changing the catalogue record leaves it.
  TUniversalList katalog;
  TUniversalObject* modul = TModulListe::NewItem(katalog);
  TModulListe::SetWidth(modul, 1000);
  SetModultyp(p.plan, modul);
  // The second call must replace the first type. The count of children with key 2000 at the end
  // would otherwise be 2.
  SetModultyp(p.plan, modul);
  TModulListe::SetWidth(modul, 1200);
  EXPECT_EQ(TModulListe::GetWidth(statics::GetModultyp(p.plan)), 1000);
  EXPECT_EQ(statics::GetModultyp(p.plan)->Name, "Modul");
  int typen = 0;
  for (int32_t i = 0; i < p.plan->Children()->Count(); ++i) typen += p.plan->Children()->At(i)->Key == 2000;
  EXPECT_EQ(typen, 1);
}

TEST(PlanungsZugriff, ActiveModulesSkipTheDeleted) {
  TestProjekt p;
  p.ReiheMit({{0, 0, 0}, {1019, 0, 0}}, 1000, 1650, 2, {false, true});
  p.ReiheMit({{0, -2000, 0}}, 1000, 1650, 4);
  EXPECT_EQ(ZaehleAktiveModule(p.plan), 2);
  EXPECT_EQ(GetErsteModulfeldNummer(p.Reihe(1)), 4);
  // Renumbers the deleted modules of the row as well: the one checked next carries the flag.
  SetModulfeldNummerAlle(p.Reihe(0), 7);
  EXPECT_EQ(GetModulfeldNummer(p.ModulIn(0, 1)), 7);
}

TEST(PlanerExtras, SectionValuesOfARailArticle) {
  TUniversalList liste;
  TUniversalObject* schiene = liste.Add(nullptr, 20001, "Schiene");
  // A field the article does not have and a missing article both read as 0.
  EXPECT_EQ(GetStaticIy(schiene), 0.0);
  EXPECT_EQ(GetStaticIy(nullptr), 0.0);
  // Three different values, so that a mix-up of the field ids would show.
  schiene->SetShortDouble(12.5, ArticleId::StaticIy);
  schiene->SetShortDouble(3.25, ArticleId::StaticWz);
  schiene->SetShortDouble(4.75, ArticleId::StaticWy);
  EXPECT_EQ(GetStaticIy(schiene), 12.5);
  EXPECT_EQ(GetStaticWz(schiene), 3.25);
  EXPECT_EQ(GetStaticWy(schiene), 4.75);
}

// L 12000, B 10000, overhangs 500: the lower edge along the eave is L + 2 x 500
// on forms 1, 3, 4 and the valley of form 2; on the hip end B + 2 x 500.
TEST(PlanerExtras, DachflaechenSeiteIsTheLowerEdgeOfThePlannedFace) {
  struct Fall {
    int form;
    double laenge;
  };
  // Form 5 takes the short side, 10000 + 2 x 500 = 11000; forms 1 to 4 take 12000 + 2 x 500 =
  // 13000. Form 0 has no face to plan and gives 0.
  for (const Fall& f : {Fall{1, 13000}, Fall{2, 13000}, Fall{3, 13000}, Fall{4, 13000}, Fall{5, 11000},
                        Fall{0, 0}}) {
    Dach d;
    d.Form = f.form;
    d.Ueberstand = 500;
    TestProjekt p(d);
    EXPECT_NEAR(GetDachflaechenSeite(p.haus), f.laenge, 1e-6) << f.form;
  }
}

}  // namespace
}  // namespace planner::planning
