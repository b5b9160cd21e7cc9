// Start parameters and the defaults of a new project; the registry readers.

#include "planner/core/shell/StartParameters.h"

#include <gtest/gtest.h>

#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsParameter.h"

namespace planner {
namespace {

using platform::RegistryHive;
using platform::Variant;

// Checks how a list of start parameters becomes host settings and the defaults of a project, and
// how single settings are read from the registry. Most tests add parameters to params, call Apply
// once, then look at the returned host values or at the objects in project. What is added after
// Apply has no effect on that result. GoogleTest builds a new fixture for each test, so nothing
// carries over between tests, but within one test the registry keeps what earlier steps wrote.
class StartParametersTest : public ::testing::Test {
 protected:
  // The host values are read first because WriteProjectDefaults takes them together with the raw
  // list.
  HostParameters Apply() {
    const HostParameters host = ReadHostParameters(params);
    WriteProjectDefaults(params, host, project, temp.registry);
    return host;
  }
  TUniversalObject* Haus() { return project.GetHausparameter(); }
  TUniversalObject* Plan() { return project.GetPlanungsparameter(); }
  // Starts from false, so a false result does not tell a property that is missing from one stored
  // as false.
  bool HausFlag(int32_t id) {
    bool value = false;
    Haus()->GetShortBoolean(id, value);
    return value;
  }

  test::TempRegistry temp;
  TParameterList params;
  TProjectData project;
};

TEST_F(StartParametersTest, NewProjectDefaults) {
  const HostParameters host = Apply();
  EXPECT_EQ(host.language, 0);
  EXPECT_EQ(host.country, 0);
  EXPECT_EQ(host.productLine, 0);
  using namespace statics;
  struct Value {
    const char* name;
    double actual, expected;
  };
  // Read by id into a start value of 0, so a missing property fails against the expected 100.
  double thickness = 0;
  Haus()->GetShortDouble(1002, thickness);
  // Codes such as the roof form are cast to double so that one table and one loop serve every
  // value. Whole numbers of this size are exact in a double, so EXPECT_EQ may compare them
  // directly.
  const Value values[] = {
      {"height", GetGebaeudehoehe(Haus()), 5000},      {"length", GetGebaeudelaenge(Haus()), 8000},
      {"width", GetGebaeudebreite(Haus()), 10000},     {"verge overhang", GetOrtsueberhang(Haus()), 500},
      {"ridge overhang", GetFirstueberhang(Haus()), 500}, {"eave overhang", GetTraufueberhang(Haus()), 500},
      {"thickness", thickness, 100},                   {"gable pitch", GetGiebelwinkel(Haus()), 35},
      {"eave pitch", GetTraufwinkel(Haus()), 25},      {"roof form", double(GetDachform(Haus())), 3},
      {"rafter spacing", GetSparrenabstand(Haus()), 800}, {"member width", GetSparrenbreite(Haus()), 80},
      {"purlin spacing", GetPfettenabstand(Haus()), 1200}, {"covering", double(GetDacheindeckungsart(Haus())), 1},
      {"batten width", GetLattenbreite(Haus()), 40},   {"batten height", GetLattenhoehe(Haus()), 20},
      {"batten spacing", GetLattenabstand(Haus()), 300}, {"deflection", GetDurchbiegungsgrenze(Plan()), 300},
  };
  for (const Value& v : values) EXPECT_EQ(v.actual, v.expected) << v.name;
  EXPECT_TRUE(HausFlag(1009));
  EXPECT_TRUE(HausFlag(1010));
  EXPECT_FALSE(HausFlag(1024));
  EXPECT_TRUE(GetAuswahlJeBasisschiene(Plan()));
  // Looks up the property itself: it must be absent, not merely stored as false.
  EXPECT_EQ(Plan()->FindShortProperty(5051), nullptr);  // corner sheets only for line 1
  TUniversalObject* info = project.GetProjectInfos();
  EXPECT_EQ(GetProduktlinie(info), 0);
  EXPECT_EQ(GetLand(info), 0);
  EXPECT_FALSE(GetLangausdruck(info));
  // The temporary registry holds no paper size here, so A4 is the fallback.
  EXPECT_EQ(TPaperSize::GetName(GetPaperSizeConstruction(info)), "A4");
}

// The last valid value wins, not the last value: ENG, ITA, XYZ ends at 4 for Italian, and
// FixingSystem 2 followed by 5 stays 2.
TEST_F(StartParametersTest, LaterParametersOverrideAndInvalidOnesAreIgnored) {
  params.AddParam("Language", "ENG");
  params.AddParam("Language", "ITA");
  params.AddParam("Language", "XYZ");  // outside the codes: keeps Italian
  params.AddParam("Land", "F");
  params.AddParam("Land", "GB");  // ignored
  params.AddParam("FixingSystem", 2);
  params.AddParam("FixingSystem", 5);  // ignored
  params.AddParam("Modultyp", "Solar 300");
  const HostParameters host = Apply();
  EXPECT_EQ(host.language, 4);
  EXPECT_EQ(host.country, 1);
  EXPECT_EQ(host.productLine, 2);
  EXPECT_EQ(host.moduleType, "Solar 300");
  EXPECT_EQ(GetLand(project.GetProjectInfos()), 1);
}

TEST_F(StartParametersTest, LandCodesMapToCountries) {
  const std::pair<const char*, int> cases[] = {{"D", 0}, {"F", 1}, {"E", 2}, {"I", 3}, {"GB", 0}, {"d", 0}};
  for (const auto& [code, country] : cases) {
    TParameterList list;
    list.AddParam("Land", code);
    EXPECT_EQ(ReadHostParameters(list).country, country) << code;
  }
}

// Values may arrive as text or as numbers: "12000", 9000.0 and 30 all end up as plain numbers in
// the project.
TEST_F(StartParametersTest, BuildingParametersOverrideTheDefaults) {
  params.AddParam("Gebaeudehoehe", "");  // empty: default kept
  params.AddParam("Gebaeudelaenge", "12000");
  params.AddParam("Gebaeudebreite", 9000.0);
  params.AddParam("Dachtyp", "1");
  params.AddParam("Dachdeckung", 9);  // outside 1..5: stored as 0
  // Text with a decimal comma, expected as 350.5.
  params.AddParam("Gelaendehoehe", "350,5");
  params.AddParam("Dachneigung", 30);
  Apply();
  EXPECT_EQ(statics::GetGebaeudehoehe(Haus()), 5000);
  EXPECT_EQ(statics::GetGebaeudelaenge(Haus()), 12000);
  EXPECT_EQ(statics::GetGebaeudebreite(Haus()), 9000);
  EXPECT_EQ(statics::GetDachform(Haus()), 1);
  // Unlike an unknown language, which keeps the earlier value, an out-of-range covering replaces
  // the default 1 with 0.
  EXPECT_EQ(statics::GetDacheindeckungsart(Haus()), 0);
  EXPECT_EQ(statics::GetTraufwinkel(Haus()), 30);
  EXPECT_DOUBLE_EQ(statics::LastParameterList::GetGelaendehoehe(project.GetLastparameter()), 350.5);
}

TEST_F(StartParametersTest, AnInvalidNumberIsSkippedWithALogLineAndStartGoesOn) {
  params.AddParam("Gebaeudehoehe", "sechs Meter");
  params.AddParam("Dachtyp", "2,5");  // no whole number
  // A valid value after the two bad ones shows that reading continues past them.
  params.AddParam("Gebaeudelaenge", "9000");
  // Must exist before Apply, or the lines written there would not be captured.
  platform::test::CapturedLog log;
  Apply();
  EXPECT_EQ(statics::GetGebaeudehoehe(Haus()), 5000);
  EXPECT_EQ(statics::GetDachform(Haus()), 3);
  EXPECT_EQ(statics::GetGebaeudelaenge(Haus()), 9000);
  const std::vector<std::string> lines = log.Lines();
  // ASSERT stops the test here, since the lines below index entries 0 and 1.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Gebaeudehoehe"), std::string::npos);
  EXPECT_NE(lines[1].find("Dachtyp"), std::string::npos);
}

TEST_F(StartParametersTest, QuarnLineSetsTheCornerSheetsAndBattens) {
  params.AddParam("FixingSystem", 1);
  Apply();
  EXPECT_TRUE(HausFlag(1024));
  EXPECT_TRUE(statics::GetEckBleche(Plan()));
  EXPECT_FALSE(statics::GetProperty5052(Plan()));
  EXPECT_TRUE(statics::GetProperty5053(Plan()));
}

TEST_F(StartParametersTest, PaperSizeFromTheRegistry) {
  struct Case {
    const char* value;
    const char* name;
    int width, height;
  };
  // Names match by exact case: "a3" falls back to A4 just as the unlisted B5 does. Sizes are
  // portrait millimetres, the short side as width.
  const Case cases[] = {{"A0", "A0", 841, 1189}, {"A1", "A1", 594, 841}, {"A2", "A2", 420, 594},
                        {"A3", "A3", 297, 420},  {"a3", "A4", 210, 297}, {"B5", "A4", 210, 297}};
  for (const Case& c : cases) {
    // Each round overwrites the same registry value, so the reader sees only its own case.
    temp.registry.WriteString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction", c.value);
    const std::unique_ptr<TUniversalObject> paper = ReadPaperSizeConstruction(temp.registry);
    EXPECT_EQ(TPaperSize::GetName(paper.get()), c.name) << c.value;
    EXPECT_EQ(TPaperSize::GetPaperWidth(paper.get()), c.width) << c.value;
    EXPECT_EQ(TPaperSize::GetPaperHeight(paper.get()), c.height) << c.value;
  }
  // The project info keeps its own copy under key 70000.
  temp.registry.WriteString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction", "A0");
  // The loop left B5 in the registry, which reads as A4. A0 has to be written before Apply, and
  // the height 1189 then shows that it reached the project.
  Apply();
  TUniversalObject* paper = GetPaperSizeConstruction(project.GetProjectInfos());
  EXPECT_EQ(paper->Key, 70000);
  EXPECT_EQ(TPaperSize::GetPaperHeight(paper), 1189);
}

// The order of the steps matters: reading PrintLangausdruck must leave the key absent, and only
// then may IsSupervisor create it. Swapped, the first KeyExists check would fail.
TEST_F(StartParametersTest, RegistryReadersDefaultToFalseAndTheSupervisorKeyIsCreated) {
  EXPECT_FALSE(ReadPrintLangausdruck(temp.registry));
  EXPECT_FALSE(temp.registry.KeyExists(RegistryHive::CurrentUser, kSettingsKey));
  EXPECT_FALSE(IsSupervisor(temp.registry));
  EXPECT_TRUE(temp.registry.KeyExists(RegistryHive::CurrentUser, kSettingsKey));
  temp.registry.WriteInteger(RegistryHive::CurrentUser, kSettingsKey, "Supervisor", 1);
  temp.registry.WriteInteger(RegistryHive::CurrentUser, kSettingsKey, "PrintLangausdruck", 1);
  EXPECT_TRUE(IsSupervisor(temp.registry));
  EXPECT_TRUE(ReadPrintLangausdruck(temp.registry));
  // Replaces the integer 1 that just gave true, so the false below comes from the type and not
  // from a missing value.
  temp.registry.WriteString(RegistryHive::CurrentUser, kSettingsKey, "Supervisor", "1");  // wrong type
  EXPECT_FALSE(IsSupervisor(temp.registry));
}

}  // namespace
}  // namespace planner
