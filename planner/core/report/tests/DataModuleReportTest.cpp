/*
 * Pins down what the report's data module takes over from its project and constructor: the report
 * date, the chosen configuration and the measurement system, plus the progress steps of the
 * builders. Each module test creates its module with a scripted message sink and then calls
 * SetProject, after which the readers are checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/report/DataModuleReport.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

using Clock = TDataModule_Report::Clock;

TEST(DataModuleReport, ReportDateIsTheMomentOfCreation) {
  testing_support::ScriptedMessageSink sink;
  // Three hours back, so a module that read the clock again in SetProject or before printing would
  // miss this value.
  const Clock::time_point opened = Clock::now() - std::chrono::hours(3);
  TDataModule_Report module(sink, opened);
  TProjectData project;
  module.SetProject(&project, kMetric);
  module.VX_ReportBeforePrint();
  EXPECT_EQ(module.ReportDate(), opened);
}

TEST(DataModuleReport, FirstChosenConfigurationWins) {
  struct Case {
    std::vector<bool> chosen;
    int expected;  // index, -1 none
  };
  const Case cases[] = {
      {{}, -1}, {{false, false}, -1}, {{false, true, true}, 1}, {{true, false, true}, 0}, {{false, false, true}, 2},
  };
  for (const Case& c : cases) {
    testing_support::ScriptedMessageSink sink;
    TProjectData project;
    TUniversalList* list = project.GetKonfigurationen();
    std::vector<TUniversalObject*> items;
    for (bool on : c.chosen) {
      // The pointers are kept so that the result is compared by identity; the configurations all
      // share one name.
      items.push_back(list->Add(nullptr, 20013, "Konfiguration"));
      planning::SetProperty10069(items.back(), on);
    }
    TDataModule_Report module(sink);
    module.SetProject(&project, kImperial);
    EXPECT_EQ(module.Konfiguration(), c.expected < 0 ? nullptr : items[static_cast<size_t>(c.expected)])
        << "case with " << c.chosen.size() << " items, expected " << c.expected;
    EXPECT_EQ(module.MeasurementSystem(), kImperial);
  }
}

TEST(DataModuleReport, ProgressAfterTheCallingThreadBuildersRoundsHalvesToEven) {
  // Steps of 12.5 from 50: 62.5 becomes 62 and 87.5 becomes 88, where rounding halves up would
  // give 63.
  const int expected[] = {50, 62, 75, 88, 100};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(ProgressAfterBuilder(k), expected[k - 1]) << "k " << k;
}

}  // namespace
}  // namespace planner::report
