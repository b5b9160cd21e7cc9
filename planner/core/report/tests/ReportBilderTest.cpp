// The report's drawing steps on real views: which image each drawing goes
// into and at which size, what the view shows when it is rendered, that the
// views are left as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/core/UniCADObject.h"
#include "cad/scene/OffscreenGl.h"
#include "cad/scene/RecordingGl.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/views/HausAnsicht.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "planner/core/views/tests/ViewFixture.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/ShortValues.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

constexpr const char* kSwitched[] = {"Legende",           "AdapterList",        "ZusaetzlicheDachlatten",
                                     "Dachkonstruktion",  "AdapterMassketten",  "Befestigerbeschriftungen",
                                     "BlechMasskettenFeld", "BlechMasskettenOben", "BlechMasskettenUnten",
                                     "BlechMasskettenLinks"};

// What the view showed when one picture was taken.
struct Rendered {
  std::string image;
  ImagePixels size;
  std::map<std::string, bool> visible;  // the switched groups that exist
  float sceneScale = 0;
};

class ReportBilder : public ::testing::Test {
 protected:
  ReportBilder() {
    views::testing::FillHouse(project.GetHausparameter());
    module.SetProject(&project, kMetric);
  }

  TUniversalObject* ChooseKonfiguration() {
    TUniversalObject* k = project.GetKonfigurationen()->Add(nullptr, statics::TKonfigurationen::ItemKey, "Konfiguration");
    statics::InitPlanungsListen(k);
    statics::WriteShortBoolean(k, statics::kKonfigurationAusgewaehlt, true);
    module.SetProject(&project, kMetric);
    return k;
  }
  void Produktlinie(uint8_t line) { SetProduktlinie(project.GetProjectInfos(), line); }

  // Pictures are recorded, not rendered; zoom steps count the message processing.
  void RecordRendering() {
    ReportDrawingServices services;
    services.processMessages = [this] { ++messages; };
    services.imageSizesMm = {{"ImageDach", {165, 120}}, {"ImageHausAnsicht", {149.225, 96.044}}};
    services.render = [this](cad::TCAD_Document& doc, ImagePixels size) {
      Rendered r{"", size, {}, 0};
      for (const char* name : kSwitched)
        if (const cad::TUniversalCADObject* node = doc.Root().FindByName(name, false, false))
          r.visible[name] = node->Visible();
      if (auto* view = dynamic_cast<cad::TCAD_View*>(doc.View())) r.sceneScale = view->Camera().SceneScale();
      rendered.push_back(r);
      return ReportImage{1, 1, {0xff000000u + static_cast<uint32_t>(rendered.size())}};
    };
    module.SetDrawingServices(services);
  }
  // The image names in the patch, in the order of the recorded pictures (the
  // middle pixel: a construction picture gets a white margin around it).
  void Name(const ReportPatch& patch) {
    for (const auto& [name, picture] : patch.state.images)
      rendered.at(picture.pixels.at(size_t(picture.height / 2) * picture.width + picture.width / 2) - 0xff000001u)
          .image = name;
  }

  views::TKonstruktionsAnsichtNeu& Konstruktion(uint8_t line) {
    auto host = std::make_unique<views::HeadlessViewHost>(gl, 400, 300);
    konstruktion = std::make_unique<views::TKonstruktionsAnsichtNeu>(
        project.GetHausparameter(), nullptr, project.GetKonfigurationen(), std::move(host), nullptr, false, line);
    konstruktion->UpdateView(-1);
    module.SetKonstruktionsAnsicht(konstruktion.get());
    return *konstruktion;
  }
  std::map<int32_t, bool> Visibility(cad::TCAD_Document& doc) {
    std::map<int32_t, bool> all;
    auto walk = [&](auto&& self, const cad::TUniversalCADList* list) -> void {
      for (int32_t i = 0; list && i < list->Count(); ++i) {
        all[list->At(i)->Id()] = list->At(i)->Visible();
        self(self, list->At(i)->Children());
      }
    };
    walk(walk, &doc.Root());
    return all;
  }

  TProjectData project;
  testing_support::ScriptedMessageSink sink;
  TDataModule_Report module{sink};
  cad::RecordingGl gl;
  std::unique_ptr<views::TKonstruktionsAnsichtNeu> konstruktion;
  std::vector<Rendered> rendered;
  int messages = 0;
};

TEST_F(ReportBilder, ProductLineOneRendersBothSidesAndLeavesTheDrawingAsItWas) {
  Produktlinie(1);
  ChooseKonfiguration();
  views::TKonstruktionsAnsichtNeu& view = Konstruktion(1);
  // The user has hidden the legend and shows the adapter chains.
  view.ShowLegende(false);
  view.ShowAdapterMassketten(true);
  const std::map<int32_t, bool> before = Visibility(view.Document());
  RecordRendering();

  ReportPatch patch;
  module.RenderKonstruktionsBilder(patch);
  ASSERT_EQ(2u, rendered.size());
  Name(patch);
  EXPECT_EQ("imageKonstruktionsansicht", rendered[0].image);
  EXPECT_EQ("imageKonstruktionsansicht2", rendered[1].image);
  // A4 construction paper: 210 - 20 - 15 - 5 = 170 mm wide; 297 - 15 - 10 - 20.108
  // - 15.081 - 20 - 15.081 = 201.73 mm high, at 96 px per inch.
  EXPECT_EQ(643, rendered[0].size.width);
  EXPECT_EQ(762, rendered[0].size.height);
  EXPECT_DOUBLE_EQ(170, patch.state.width.at("imageKonstruktionsansicht"));

  const std::map<std::string, bool> side1 = {
      {"Legende", true},           {"AdapterList", true},          {"ZusaetzlicheDachlatten", true},
      {"Dachkonstruktion", true},  {"AdapterMassketten", false},   {"Befestigerbeschriftungen", false},
      {"BlechMasskettenFeld", false}, {"BlechMasskettenOben", false}, {"BlechMasskettenUnten", false},
      {"BlechMasskettenLinks", false}};
  for (int side = 0; side < 2; ++side) {
    for (const auto& [name, shown] : rendered[side].visible) {
      ASSERT_TRUE(side1.count(name)) << name;
      const bool sheetChain = name.rfind("BlechMassketten", 0) == 0;
      const bool expected = side == 0 ? side1.at(name) : sheetChain;
      EXPECT_EQ(expected, shown) << "side " << side + 1 << ": " << name;
    }
    EXPECT_GE(rendered[side].visible.size(), 6u);
  }
  // Each side was zoomed all, given a repaint, zoomed all again and out one
  // step; afterwards the drawing is zoomed all once more.
  EXPECT_EQ(3, messages);
  // Every node as before; groups the switches made meanwhile are shown, as new groups start.
  for (const auto& [id, visible] : Visibility(view.Document())) {
    auto it = before.find(id);
    EXPECT_EQ(it == before.end() || it->second, visible) << id;
  }
  EXPECT_FALSE(view.Document().Root().FindByName("Legende", false, false)->Visible());
  EXPECT_TRUE(view.Document().Root().FindByName("AdapterMassketten", false, false)->Visible());

  EXPECT_FALSE(patch.state.visible.at("RegionKonstruktionsanleitung1"));
  EXPECT_TRUE(patch.state.visible.at("RegionKonstruktionsansicht2"));
  EXPECT_TRUE(patch.state.visible.at("ppPageBreak1"));
}

TEST_F(ReportBilder, ConstructionDrawingByProductLine) {
  struct Case {
    int line;
    bool konfiguration;
    std::vector<std::string> images;
    std::map<std::string, bool> visible;
  };
  const std::map<std::string, bool> einseitig = {
      {"RegionKonstruktionsanleitung1", false}, {"RegionKonstruktionsansicht2", false}, {"ppPageBreak1", false}};
  for (const Case& c : {Case{0, true, {"imageKonstruktionsansicht"}, einseitig},
                        Case{2, true, {"imageKonstruktionsansicht"}, einseitig},
                        Case{0, false, {}, {{"PageBreakKonstruktion", false}, {"SubReport_Konstruktion", false}}},
                        Case{3, true, {}, {}}}) {
    SCOPED_TRACE(c.line);
    project.GetKonfigurationen()->Clear();
    module.SetProject(&project, kMetric);
    Produktlinie(static_cast<uint8_t>(c.line));
    if (c.konfiguration) ChooseKonfiguration();
    Konstruktion(static_cast<uint8_t>(c.line));
    rendered.clear();
    RecordRendering();
    ReportPatch patch;
    module.RenderKonstruktionsBilder(patch);
    std::vector<std::string> images;
    for (const auto& [name, picture] : patch.state.images) images.push_back(name);
    EXPECT_EQ(c.images, images);
    EXPECT_EQ(c.visible, patch.state.visible);
  }
}

TEST_F(ReportBilder, HouseDrawingZoomedAllAtTheLayoutsSize) {
  auto host = std::make_unique<views::HeadlessViewHost>(gl, 400, 300);
  views::THausAnsicht haus(project.GetHausparameter(), std::move(host), nullptr);
  haus.UpdateView(-1);
  haus.ZoomAll();
  const float zoomedAll = haus.View().Camera().SceneScale();
  haus.ZoomIn();
  haus.ZoomIn();
  ASSERT_GT(std::abs(haus.View().Camera().SceneScale() - zoomedAll), 0.2f * zoomedAll);
  module.SetHausAnsicht(&haus);
  RecordRendering();

  ReportPatch patch;
  module.RenderHausBild(patch);
  ASSERT_EQ(1u, rendered.size());
  Name(patch);
  EXPECT_EQ("ImageHausAnsicht", rendered[0].image);
  EXPECT_EQ(564, rendered[0].size.width);  // 149.225 x 96.044 mm
  EXPECT_EQ(363, rendered[0].size.height);
  // Zoom all fits a perspective camera in steps, so repeated fits differ slightly.
  EXPECT_NEAR(zoomedAll, rendered[0].sceneScale, 0.02f * zoomedAll);
  EXPECT_NEAR(zoomedAll, haus.View().Camera().SceneScale(), 0.02f * zoomedAll);
}

TEST_F(ReportBilder, RoofDrawingZoomedToTheRoofAndTheViewLeftThere) {
  auto host = std::make_unique<views::HeadlessViewHost>(gl, 400, 300);
  planning::TDachAnsicht roof(project.GetHausparameter(), project.GetPlanungsparameter(), std::move(host), nullptr);
  roof.Redraw();
  roof.Interaction().ZoomAll();
  roof.ZoomDach();
  const float zoomedToRoof = roof.View().Camera().SceneScale();
  roof.Interaction().ZoomAll();
  ASSERT_GT(std::abs(roof.View().Camera().SceneScale() - zoomedToRoof), 0.05f * zoomedToRoof);
  module.SetDachAnsicht(&roof);
  RecordRendering();

  // Only the view of the project's product line draws.
  Produktlinie(1);
  ReportPatch other;
  module.ZoomDachansicht(other);
  EXPECT_TRUE(rendered.empty());

  Produktlinie(0);
  ReportPatch patch;
  module.ZoomDachansicht(patch);
  ASSERT_EQ(1u, rendered.size());
  Name(patch);
  EXPECT_EQ("ImageDach", rendered[0].image);
  EXPECT_EQ(624, rendered[0].size.width);  // 165 x 120 mm
  EXPECT_EQ(454, rendered[0].size.height);
  EXPECT_NEAR(zoomedToRoof, rendered[0].sceneScale, 0.01f * zoomedToRoof);
  EXPECT_NEAR(zoomedToRoof, roof.View().Camera().SceneScale(), 0.01f * zoomedToRoof);
  EXPECT_EQ(4, messages);  // after each zoom step, before and after the picture
}

// Rendered for real (EGL surfaceless): the house drawing cropped to the
// house, its roof grey in the middle; the construction drawing black on white.
TEST_F(ReportBilder, DrawingsRenderedOffscreenAreCroppedToTheirContent) {
  std::unique_ptr<cad::OffscreenGl> probe;
  try {
    probe = std::make_unique<cad::OffscreenGl>(8, 8);
  } catch (const cad::EOffscreenGlError& e) {
    FAIL() << e.what();
  }
  probe.reset();
  statics::SetUnterkonstruktion(project.GetHausparameter(), 1);
  auto host = std::make_unique<views::HeadlessViewHost>(gl, 400, 300);
  views::THausAnsicht haus(project.GetHausparameter(), std::move(host), nullptr);
  haus.UpdateView(-1);
  module.SetHausAnsicht(&haus);
  ReportDrawingServices services;
  services.imageSizesMm = {{"ImageHausAnsicht", {149.225, 96.044}}};
  module.SetDrawingServices(services);

  ReportPatch patch;
  module.RenderHausBild(patch);
  const ReportImage& house = patch.state.images.at("ImageHausAnsicht");
  // Three times 564 x 363 at most, cropped: every edge touches the drawing.
  EXPECT_LE(house.width, 3 * 564);
  EXPECT_LE(house.height, 3 * 363);
  EXPECT_GT(house.width, 300);
  const ContentRect r = FindContentRect(house);
  EXPECT_EQ((ContentRect{0, 0, house.width - 1, house.height - 1}), r);
  const uint32_t middle = house.pixels[size_t(house.height / 2) * house.width + house.width / 2];
  const int red = (middle >> 16) & 0xff, green = (middle >> 8) & 0xff, blue = middle & 0xff;
  EXPECT_NE(0xffffffu, middle & 0xffffffu);
  EXPECT_NEAR(red, green, 12) << red << " " << green << " " << blue;  // the roof's grey (colour 252)
  EXPECT_NEAR(green, blue, 12);
}

}  // namespace
}  // namespace planner::report
