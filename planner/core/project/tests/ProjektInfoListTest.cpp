// The project info section's accessors on a new project and their ids.

#include "planner/core/project/ProjektInfoList.h"

#include <gtest/gtest.h>

#include <string>

#include "objectstore/ProjectDataList.h"
#include "objectstore/UniList.h"
#include "planner/core/project/PaperSize.h"

namespace planner {
namespace {

// Getter and setter functions are paired with the property id they should use, and one table of
// these pairs drives the text tests. The tests compare the accessors with the raw properties of a
// new project's info object, so a wrong id shows up even if getter and setter agree with each
// other. Integer properties and the paper size are checked separately.
struct TextAccessor {
  int32_t id;
  std::string (*get)(const TUniversalObject*);
  void (*set)(TUniversalObject*, const std::string&);
};

// The ids run from 60000 to 60015 without 60014, which holds an integer, as does 60016.
constexpr TextAccessor kTextAccessors[] = {
    {60000, GetProjektBezeichnung, SetProjektBezeichnung},
    {60001, GetProjektnummer, SetProjektnummer},
    {60002, GetProjektAdresse, SetProjektAdresse},
    {60003, GetProjektbemerkungen, SetProjektbemerkungen},
    {60004, GetAuftraggeber, SetAuftraggeber},
    {60005, GetAuftraggeberAdresse, SetAuftraggeberAdresse},
    {60006, GetAuftraggeberTelefon, SetAuftraggeberTelefon},
    {60007, GetAuftraggeberFax, SetAuftraggeberFax},
    {60008, GetAuftraggeberEmail, SetAuftraggeberEmail},
    {60009, GetAufsteller, SetAufsteller},
    {60010, GetAufstellerAdresse, SetAufstellerAdresse},
    {60011, GetAufstellerTelefon, SetAufstellerTelefon},
    {60012, GetAufstellerFax, SetAufstellerFax},
    {60013, GetAufstellerEmail, SetAufstellerEmail},
    {60015, GetErsteller, SetErsteller},
};

TEST(ProjektInfoListTest, NewProjectReadsEmptyZeroAndFalse) {
  TProjectData project;
  const TUniversalObject* info = project.GetProjectInfos();
  for (const TextAccessor& accessor : kTextAccessors) EXPECT_EQ(accessor.get(info), "") << accessor.id;
  EXPECT_EQ(GetProduktlinie(info), 0);
  EXPECT_EQ(GetLand(info), 0);
  EXPECT_FALSE(GetLangausdruck(info));
}

// All texts are written before the first is read. If two setters shared an id, the later text
// would overwrite the earlier one and the comparison would fail.
TEST(ProjektInfoListTest, EachTextLivesUnderItsOwnId) {
  TProjectData project;
  TUniversalObject* info = project.GetProjectInfos();
  for (const TextAccessor& accessor : kTextAccessors) accessor.set(info, "Wert " + std::to_string(accessor.id));
  for (const TextAccessor& accessor : kTextAccessors) {
    std::string stored;
    // A null result means that no text is stored under this id.
    ASSERT_NE(info->GetShortText(accessor.id, stored), nullptr) << accessor.id;
    EXPECT_EQ(stored, "Wert " + std::to_string(accessor.id));
    EXPECT_EQ(accessor.get(info), stored);
  }
}

// The integers are 32-bit properties of which the getters give the low byte.
TEST(ProjektInfoListTest, IntegerGettersGiveTheLowByte) {
  TProjectData project;
  TUniversalObject* info = project.GetProjectInfos();
  // 263 is 0x107, so its low byte is 7. Likewise 514 is 0x202, which gives 2.
  info->SetShortLongInt(256 + 7, 60016);
  info->SetShortLongInt(512 + 2, 60014);
  EXPECT_EQ(GetLand(info), 7);
  EXPECT_EQ(GetProduktlinie(info), 2);
  // The setter replaces the whole integer: 8 is stored, not 256 + 8 with the old upper bytes kept.
  SetLand(info, 8);
  int32_t stored = 0;
  ASSERT_NE(info->GetShortLongInt(60016, stored), nullptr);
  EXPECT_EQ(stored, 8);
}

// Nothing is set beforehand, so name, key and size are the defaults. 210 x 297 is A4 in
// millimetres, with the short edge as the width.
TEST(ProjektInfoListTest, PaperSizeOfANewProjectIsA4Portrait) {
  TProjectData project;
  TUniversalObject* paper = GetPaperSizeConstruction(project.GetProjectInfos());
  EXPECT_EQ(paper->Name, "PaperSizeConstruction");
  EXPECT_EQ(paper->Key, 70000);
  EXPECT_EQ(TPaperSize::GetName(paper), "A4");
  EXPECT_EQ(TPaperSize::GetPaperWidth(paper), 210);
  EXPECT_EQ(TPaperSize::GetPaperHeight(paper), 297);
}

}  // namespace
}  // namespace planner
