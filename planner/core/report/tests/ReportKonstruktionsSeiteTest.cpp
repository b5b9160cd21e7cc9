/*
 * Checks how the start of a construction report page turns the project's paper size into a printer
 * setup and into widths and heights of the page's regions and pictures. A test puts a paper into
 * the project or leaves it out, prepares a ComponentState with optional margins, bands and tops,
 * and passes it to ppChildReport12StartPage, which writes its results into that same state. Tops
 * and margins must therefore be set before the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

class KonstruktionsSeite : public ::testing::Test {
 protected:
  void SetUp() override { module.SetProject(&project, kMetric); }
  // The paper object is owned here and destroyed on return; the project receives just a borrowed
  // pointer to it.
  void Paper(const char* name) {
    std::unique_ptr<TUniversalObject> paper = TPaperSize::Create(PaperFormatByName(name));
    SetPaperSizeConstruction(project.GetProjectInfos(), paper.get());
  }
  testing_support::ScriptedMessageSink sink;
  TProjectData project;
  TDataModule_Report module{sink};
};

TEST_F(KonstruktionsSeite, PaperAndPicturesFollowTheConstructionPaperSize) {
  // Printable width W = paper - 20 - 15; B = paper height - 15 - 10 - 20.108 (header) - 15.081 (footer).
  struct Case {
    const char* paper;  // nullptr: the project has none
    double width, height, w, b;
  };
  // For A4, W = 210 - 35 = 175 and B = 297 - 25 - 20.108 - 15.081 = 236.811. Without a paper the
  // A4 numbers apply.
  const Case cases[] = {
      {nullptr, 210, 297, 175, 236.811},
      {"A4", 210, 297, 175, 236.811},
      {"A3", 297, 420, 262, 359.811},
      {"A1", 594, 841, 559, 780.811},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper ? c.paper : "none");
    if (c.paper) Paper(c.paper);
    ComponentState state;
    state.top["RegionKonstruktionsanleitung1"] = 140;
    state.top["RegionKonstruktionsansicht2"] = 200;
    module.ppChildReport12StartPage(state);
    const PrinterSetup& setup = state.printerSetup.at(kKonstruktionReport);
    EXPECT_EQ(setup.paperName, "Custom");
    EXPECT_EQ(setup.paperWidth, c.width);
    EXPECT_EQ(setup.paperHeight, c.height);
    for (const char* name : {"ppRegion1", "ppLine47", "ppLine48", "ppRegion2", "RegionKonstruktionsanleitung",
                             "RegionKonstruktionsanleitung1", "RichTextExplosionsLegende"})
      EXPECT_DOUBLE_EQ(state.width.at(name), c.w) << name;
    EXPECT_DOUBLE_EQ(state.width.at("imageKonstruktionsansicht"), c.w - 5);
    EXPECT_DOUBLE_EQ(state.width.at("imageKonstruktionsansicht2"), c.w - 10);
    EXPECT_NEAR(state.height.at("imageKonstruktionsansicht"), c.b - 20 - 15.081, 1e-9);
    // The 60 equals the gap between the two tops set above, 200 - 140. For A4 this leaves 236.811
    // - 80 = 156.811.
    EXPECT_NEAR(state.height.at("imageKonstruktionsansicht2"), c.b - 20 - 60, 1e-9);
  }
}

TEST_F(KonstruktionsSeite, A3PicturesAre257And252MillimetresWide) {
  Paper("A3");
  ComponentState state;
  module.ppChildReport12StartPage(state);
  EXPECT_DOUBLE_EQ(state.width.at("imageKonstruktionsansicht"), 257);
  EXPECT_DOUBLE_EQ(state.width.at("imageKonstruktionsansicht2"), 252);
  // Only the construction report changes its paper.
  EXPECT_EQ(state.printerSetup.size(), 1u);
}

TEST_F(KonstruktionsSeite, MarginsAndBandsOfTheLayoutAreTakenFromTheState) {
  ComponentState state;
  PrinterSetup& setup = state.printerSetup[kKonstruktionReport];
  setup.marginLeft = 10;
  setup.marginRight = 10;
  setup.marginTop = 5;
  state.height[kKonstruktionHeaderBand] = 30;
  state.height[kKonstruktionFooterBand] = 10;
  state.top["RegionKonstruktionsanleitung"] = 20;
  module.ppChildReport12StartPage(state);
  EXPECT_DOUBLE_EQ(state.width.at("imageKonstruktionsansicht"), 210 - 20 - 5);
  // The result is 202. The bottom margin is not set in this test, so its 10 is the same as in the
  // table above.
  EXPECT_NEAR(state.height.at("imageKonstruktionsansicht"), 297 - 5 - 10 - 30 - 10 - 20 - 20, 1e-9);
}

// The A4 fallback serves the calculation and must not be stored. A missing child list and a list
// without a paper entry both count as unchanged.
TEST_F(KonstruktionsSeite, AProjectWithoutPaperSizeIsNotChangedByPrinting) {
  ComponentState state;
  module.ppChildReport12StartPage(state);
  const TUniversalList* children = project.GetProjectInfos()->Children();
  EXPECT_TRUE(!children || !children->FindByKey(kProjektInfoPaperSize, true));
}

}  // namespace
}  // namespace planner::report
