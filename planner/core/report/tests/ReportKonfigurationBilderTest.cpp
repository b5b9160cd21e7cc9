// The fastener and rail pictures of the configuration: files named by the
// articles, taken only from the shared image folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "objectstore/ProjectDataList.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "testing/HermeticRoot.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

namespace fs = std::filesystem;
namespace plan = statics::plan;

// Sets up an image folder with four placeholder pictures. Articles collect in one project for the
// length of a test, so a later Load() sees those added before it.
class KonfigurationBilder : public ::testing::Test {
 protected:
  void SetUp() override {
    images_ = root_.Root() / "machine" / "CommonFiles" / "Trelmar Shared" / "Image";
    fs::create_directories(images_);
    for (const char* name : {"haken.png", "bolzen.png", "schiene.png", "adapter.png"}) std::ofstream(images_ / name) << "x";
    // This file really exists, four levels above the image folder, so a refused name that points
    // at it is not refused merely because the file is missing.
    std::ofstream(root_.Root() / "geheim.png") << "x";
  }

  // The configuration is created on first use, which lets a test that adds no article run without
  // one. Later articles join the same object.
  TUniversalObject* Konfiguration() {
    if (!konfiguration_) {
      konfiguration_ = project_.GetKonfigurationen()->Add(nullptr, 20013, "Konfiguration");
      planning::SetProperty10069(konfiguration_, true);
    }
    return konfiguration_;
  }
  void Artikel(int32_t kind, const std::string& picture) {
    TUniversalObject* a = Konfiguration()->ProvideChildren()->Add(nullptr, kind, "Artikel");
    statics::WriteShortText(a, 10072, picture);
  }
  // Builds a new module for each call, so no picture or visibility can linger from an earlier
  // product line. The patch is returned without being applied.
  ReportPatch Load(uint8_t line) {
    SetProduktlinie(project_.GetProjectInfos(), line);
    TDataModule_Report module(sink_);
    module.SetProject(&project_, 0);
    ReportPatch patch;
    module.LoadKonfigurationBilder(patch);
    return patch;
  }
  // canonical() resolves links and needs an existing file, so the expected text is the real
  // absolute path, even if the temporary root is reached through a link.
  std::string File(const char* name) const { return fs::canonical(images_ / name).string(); }

  testsupport::HermeticRoot root_;
  fs::path images_;
  testing_support::ScriptedMessageSink sink_;
  TProjectData project_;
  TUniversalObject* konfiguration_ = nullptr;
};

TEST_F(KonfigurationBilder, WithoutConfigurationTheSectionHides) {
  const ReportPatch p = Load(0);
  EXPECT_FALSE(p.state.visible.at("SubReport_Konfiguration"));
  EXPECT_FALSE(p.state.visible.at("PageBreakKonfiguration"));
  EXPECT_TRUE(p.state.pictureFiles.empty());
}

TEST_F(KonfigurationBilder, PictureFilesByProductLine) {
  Artikel(plan::kKindHangerBolt, "bolzen.png");
  Artikel(plan::kKindSchienenTyp, "schiene.png");
  Artikel(plan::kKindAdapter, "adapter.png");
  {
    const ReportPatch p = Load(0);  // no roof hook: the hanger bolt's picture
    EXPECT_EQ(p.state.pictureFiles.at("imageBefestiger"), File("bolzen.png"));
    EXPECT_EQ(p.state.pictureFiles.at("imageSchiene"), File("schiene.png"));
    EXPECT_EQ(p.state.visible.count("RegionSchiene"), 0u);
  }
  // The roof hook is added last and still replaces the hanger bolt, so the choice goes by kind and
  // not by position in the list.
  Artikel(plan::kKindRoofHook, "haken.png");
  EXPECT_EQ(Load(0).state.pictureFiles.at("imageBefestiger"), File("haken.png"));
  {
    const ReportPatch p = Load(1);  // the adapter, and no rail box
    EXPECT_EQ(p.state.pictureFiles.at("imageBefestiger"), File("adapter.png"));
    EXPECT_EQ(p.state.pictureFiles.count("imageSchiene"), 0u);
    EXPECT_FALSE(p.state.visible.at("RegionSchiene"));
  }
  EXPECT_TRUE(Load(2).state.pictureFiles.empty());
}

TEST_F(KonfigurationBilder, OnlyPlainNamesInsideTheImageFolder) {
  // The link has a plain name inside the folder but its target lies outside, so checking the name
  // alone would let it through.
  fs::create_symlink(root_.Root() / "geheim.png", images_ / "link.png");
  for (const std::string& name : {std::string("../../../../geheim.png"), std::string("sub/haken.png"),
                                  std::string("link.png"), std::string("fehlt.png"), std::string(""),
                                  (root_.Root() / "geheim.png").string()}) {
    // Forget the cached pointer along with the cleared list; otherwise Artikel() would go on using
    // the configuration of the previous round.
    konfiguration_ = nullptr;
    project_.GetKonfigurationen()->Clear();
    Artikel(plan::kKindRoofHook, name);
    EXPECT_TRUE(Load(0).state.pictureFiles.empty()) << name;
  }
}

}  // namespace
}  // namespace planner::report
