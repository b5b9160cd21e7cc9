// The calculation request without a server: the completeness test, the
// request's four items and the cleaned planning copy.

#include "planner/core/shell/CalcRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objectstore/ProjectDataList.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/ShellTables.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner {
namespace {

namespace last = statics::LastParameterList;

// Exercises the request side of the planner on project objects held in memory: whether the inputs
// suffice for a calculation, how deleted modules and empty rows leave a planning, what a request
// contains and how an answer is read back. AddRows writes a planning as rows of modules and RowsOf
// reads it back as plain numbers, so whole layouts can be compared before and after clean-up. The
// tests share no state and can run in any order.
TEST(CalcRequestTest, CompletenessAndThePageOfTheFirstMissingInput) {
  struct Case {
    const char* name;
    uint8_t country;
    // Two sets of load flags stand side by side because the country decides which set counts: the
    // cases with countries 7 and 8 go by the US pair, those with 0 and 6 by the first pair.
    bool snow, wind;        // 80012, 80013
    bool usSnow, usWind;    // 80007, 80008
    bool exposed, result;   // 80011, 70008
    int32_t status;         // 5021
    bool complete;
    // The page to open for the missing input, or -1. Minus one does not imply success: an exposed
    // site without its result is incomplete and still gives -1.
    int page;
  };
  // The rows also fix the order of the checks. With wind not valid and status 0 both inputs are
  // missing, and the load page wins over the planning page. Status 1 and 2 count as finished, 0
  // and 3 do not.
  const Case cases[] = {
      {"German site, all entered", 0, true, true, false, false, false, false, 1, true, -1},
      {"German site, proof state 2", 0, true, true, false, false, false, false, 2, true, -1},
      {"exposed German site without its result", 0, true, true, false, false, true, false, 1, false, -1},
      {"exposed German site with its result", 0, true, true, false, false, true, true, 1, true, -1},
      {"snow load not valid", 0, false, true, false, false, false, false, 1, false, kPageWindSchnee},
      {"wind not valid and no planning: the loads first", 0, true, false, false, false, false, false, 0, false,
       kPageWindSchnee},
      {"planning not finished", 0, true, true, false, false, false, false, 0, false, kPagePlanung},
      {"proof state 3 is no finished planning", 0, true, true, false, false, false, false, 3, false, kPagePlanung},
      {"Austria as Germany", 6, true, true, false, false, true, false, 1, false, -1},
      {"US flags valid, planning status 0", 7, false, false, true, true, false, false, 0, false, kPagePlanung},
      {"US site: the exposed site is not asked", 8, false, false, true, true, true, false, 1, true, -1},
      {"US site with the German flags only", 7, true, true, false, false, false, false, 1, false,
       kPageWindSchnee},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TProjectData project;
    SetLand(project.GetProjectInfos(), c.country);
    TUniversalObject* lasten = project.GetLastparameter();
    // All four load flags are written for every case, so a US row with only the first pair set
    // proves that this pair is not consulted there.
    last::SetSchneelastGueltig(lasten, c.snow);
    last::SetWindlastGueltig(lasten, c.wind);
    lasten->SetShortBoolean(c.usSnow, 80007);
    lasten->SetShortBoolean(c.usWind, 80008);
    last::SetExponierteLage(lasten, c.exposed);
    statics::SetExponiert(project.GetExponierteLage(), c.result);
    statics::SetNachgewiesen(project.GetPlanungsparameter(), c.status);
    const Vollstaendigkeit v = PruefeEingaben(project);
    EXPECT_EQ(v.complete, c.complete);
    EXPECT_EQ(v.page, c.page);
  }
}

// A row per entry: true for a module flagged deleted.
void AddRows(TUniversalObject* planning, const std::vector<std::vector<bool>>& rows) {
  statics::InitPlanungsListen(planning);
  // The position runs on across rows instead of restarting, which gives every module its own P1.x.
  // Two rows of two therefore read back as {0, 1} and {2, 3}, and a surviving module can be
  // identified.
  double x = 0;
  for (const std::vector<bool>& row : rows) {
    TUniversalList* modules = statics::AddModulStrang(*statics::GetModulStraenge(planning));
    for (bool deleted : row) {
      // Modules are 990 wide on a pitch of 1000, so neighbours in a row never touch.
      TUniversalObject* m = statics::TModulKoords::AddModulKoord(*modules, {x, 1000, 0}, {x + 990, 0, 0});
      statics::SetProperty5066(m, deleted);
      x += 1000;
    }
  }
}

// The modules left per row, as their P1.x in metres.
std::vector<std::vector<int>> RowsOf(TUniversalObject* planning) {
  std::vector<std::vector<int>> result;
  const TUniversalList* rows = statics::GetModulStraenge(planning);
  for (int32_t r = 0; r < rows->Count(); ++r) {
    std::vector<int> row;
    const TUniversalList* modules = statics::GetItemChildList(rows, r);
    // A row without a child list is read as an empty row and still added to the result, so the
    // number of rows stays right.
    for (int32_t m = 0; modules && m < modules->Count(); ++m) {
      // AddRows places modules at multiples of 1000, so the division is exact and the cast loses
      // nothing.
      row.push_back(static_cast<int>(statics::GetKoordP1(modules->At(m)).X / 1000));
    }
    result.push_back(row);
  }
  return result;
}

TEST(CalcRequestTest, RemovingDeletedModulesAndEmptyRowsOneAtATime) {
  TProjectData project;
  TUniversalObject* planning = project.GetPlanungsparameter();
  // One row of each kind: mixed, deleted throughout, and empty from the start.
  AddRows(planning, {{false, true, false}, {true, true}, {}});
  // Each call removes at most one module and returns its index within its row, not the row's
  // index. Callers repeat the call until it returns -1.
  EXPECT_EQ(RemoveDeletedModule(planning), 1);  // second module of the first row
  EXPECT_EQ(RemoveDeletedModule(planning), 0);  // then the second row's, from its start
  EXPECT_EQ(RemoveDeletedModule(planning), 0);
  EXPECT_EQ(RemoveDeletedModule(planning), -1);
  // Here the result is the row's index. Rows 1 and 2 are both empty by now; removing row 1 moves
  // row 2 up, so the second call returns 1 again.
  EXPECT_EQ(RemoveEmptyModulListe(planning), 1);
  EXPECT_EQ(RemoveEmptyModulListe(planning), 1);
  EXPECT_EQ(RemoveEmptyModulListe(planning), -1);
  EXPECT_EQ(RemoveDeletedModule(nullptr), -1);
  EXPECT_EQ(RemoveEmptyModulListe(nullptr), -1);
}

TEST(CalcRequestTest, TheRequestHoldsFullCopiesOfTheFourSectionsInOrder) {
  TProjectData project;
  // Each of these three sections gets a value of its own, so a copy placed under the wrong item
  // would show.
  statics::SetGebaeudebreite(project.GetHausparameter(), 9000);
  last::SetSchneelast(project.GetLastparameter(), 0.55);
  statics::SetTopographieBeiwert(project.GetExponierteLage(), 1.25);
  // Two rows, the second holding only deleted modules.
  AddRows(project.GetPlanungsparameter(), {{false, false}, {true, true}});

  const auto request = BuildCalcRequest(project, /*cleanPlanning=*/true);
  // Asserted rather than expected, because the lines below index all four items.
  ASSERT_EQ(request->Count(), 4);
  const std::pair<int32_t, const char*> items[] = {{1, "Haus"}, {2, "Lasten"}, {3, "Planung"}, {4, "Exponiert"}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(request->At(i)->Key, items[i].first);
    EXPECT_EQ(request->At(i)->Name, items[i].second);
    // Compares each item with the ones before it, which covers every pair: the four Ids must be
    // distinct.
    for (int32_t j = 0; j < i; ++j) EXPECT_NE(request->At(i)->Id, request->At(j)->Id);
  }
  EXPECT_EQ(statics::GetGebaeudebreite(request->At(0)), 9000);
  EXPECT_DOUBLE_EQ(last::GetSchneelast(request->At(1)), 0.55);
  EXPECT_DOUBLE_EQ(statics::GetTopographieBeiwert(request->At(3)), 1.25);
  // The request's planning sends one row; the project keeps both.
  EXPECT_EQ(RowsOf(request->At(2)), (std::vector<std::vector<int>>{{0, 1}}));
  // Clean-up works on the request's copy. If it touched the project, the user's second row would
  // be lost by calculating.
  EXPECT_EQ(RowsOf(project.GetPlanungsparameter()).size(), 2u);

  // As stored for the worker threads: both rows, deleted modules included.
  const auto stored = BuildCalcRequest(project, /*cleanPlanning=*/false);
  EXPECT_EQ(RowsOf(stored->At(2)), (std::vector<std::vector<int>>{{0, 1}, {2, 3}}));
  // The sections of the project are untouched.
  EXPECT_EQ(project.GetHausparameter()->Key, 90000);
}

TEST(CalcRequestTest, AnswersAreReadAsConfigurationsOrRefused) {
  // An empty answer is a valid result without configurations; it does not throw.
  EXPECT_EQ(LeseKonfigurationen(platform::Variant())->Count(), 0);

  TUniversalList good;
  good.Add(nullptr, 20013, "Konfiguration");
  good.Add(nullptr, 20013, "Konfiguration");
  EXPECT_EQ(LeseKonfigurationen(good.SaveToVariant(true, "", 0))->Count(), 2);

  TUniversalList other;
  // A well-formed list whose entry has the key 90000 instead of 20013 is refused as a whole.
  other.Add(nullptr, 90000, "Haus");
  EXPECT_THROW(LeseKonfigurationen(other.SaveToVariant(true, "", 0)), std::runtime_error);
  // Bytes that do not form a stored list fail too. Only std::exception is required here, so the
  // kind of error raised while reading is left open.
  EXPECT_THROW(LeseKonfigurationen(platform::Variant(platform::ByteArray{1, 2, 3, 4, 5})), std::exception);
}

}  // namespace
}  // namespace planner
