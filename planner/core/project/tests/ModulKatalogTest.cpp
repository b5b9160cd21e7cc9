// The module catalogue of the planner: the maker's and the user's Module.db
// merged by GUID, locally and from a getModule answer, the question for a
// missing user file, the checks of what the server sends, and saving.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ModulKatalogTestSupport.h"
#include "testing/ScriptedMessageSink.h"

namespace {

using namespace modultest;
using planner::ModulKatalogEnv;
using testing_support::ScriptedMessageSink;

// Exercises loading, merging and saving of the module catalogue with real files in a temporary
// place. AnswerOf packs a filled list into the variant that a server call would return, and the
// fixture's Env hands it out through getModule. A load puts the maker's modules first and then
// adds the user modules whose GUID is not yet present; Modelle turns the result into model names
// in list order. Questions and errors go to the sink, so an answer has to be queued before the
// load that asks for it.
platform::Variant AnswerOf(void (*fill)(TModulListe&)) {
  TModulListe list;
  fill(list);
  return list.SaveToVariant(true, "", 0);
}

class ModulKatalogTest : public ::testing::Test {
 protected:
  // Tests pass another answer or overwrite single members of the result. The sink is held by
  // pointer, so an environment must not outlive the fixture.
  ModulKatalogEnv Env(platform::Variant answer = AnswerOf(FillMakerCatalogue)) {
    ModulKatalogEnv env;
    env.sink = &sink;
    env.texts = GermanText;
    env.getModule = [answer] { return answer; };
    return env;
  }

  KatalogFolders folders;
  ScriptedMessageSink sink;
};

// The user's file has three modules, but Schatten is missing here because its GUID is also one of
// the maker's.
const std::vector<std::string> kMerged{"SW-300", "SW-320 Glas", "LB-250", "EB-1", "EB-2"};

TEST_F(ModulKatalogTest, LocalMergeDropsShadowedUserModulesAndMarksTheRestAsUserModules) {
  folders.WriteShared();
  folders.WriteUser();
  TModulListe list;
  planner::LoadLocal(list, Env());
  EXPECT_EQ(Modelle(list), kMerged);
  EXPECT_EQ(TModulListe::GetHersteller(list.At(0)), "Sonnwerk") << "the maker's record wins";
  // Positions 0 to 2 come from the maker and 3 and 4 from the user's file, so these checks cover
  // both sides of the merge.
  EXPECT_FALSE(TModulListe::GetIsEditable(list.At(0)));
  EXPECT_TRUE(TModulListe::GetIsEditable(list.At(3)));
  EXPECT_TRUE(TModulListe::GetIsEditable(list.At(4))) << "stored without the flag, marked in local mode";
  EXPECT_TRUE(sink.Shown().empty());

  // Loading again replaces the content.
  planner::LoadLocal(list, Env());
  EXPECT_EQ(Modelle(list), kMerged);
}

TEST_F(ModulKatalogTest, OnlineMergeKeepsTheStoredUserFlag) {
  folders.WriteUser();
  TModulListe list;
  // The shared file was not written, so the three maker's modules can only have come from
  // getModule.
  planner::LoadOnline(list, Env());
  EXPECT_EQ(Modelle(list), kMerged);
  EXPECT_TRUE(TModulListe::GetIsEditable(list.At(3)));
  EXPECT_FALSE(TModulListe::GetIsEditable(list.At(4))) << "online the stored flag stays";
  EXPECT_TRUE(TModulListe::GetHorizontalAusrichtbar(list.At(0))) << "no laying fields from the server";
}

TEST_F(ModulKatalogTest, WithoutTheSharedFileTheListKeepsWhatItHolds) {
  folders.WriteUser();
  TModulListe list;
  // This module stays because the list is not cleared when there is no shared file. Schatten
  // appears this time, as no module with its GUID is in the list.
  AddModule(list, {"Vorher", "V", kGuidMaker3});
  planner::LoadLocal(list, Env());
  EXPECT_EQ(Modelle(list), (std::vector<std::string>{"V", "Schatten", "EB-1", "EB-2"}));
  EXPECT_TRUE(folders.StoreMessages().empty()) << "a missing shared file is no error";
}

TEST_F(ModulKatalogTest, AMissingUserFileIsCreatedFromTheListOnlyOnYes) {
  folders.WriteShared();
  for (const bool local : {true, false}) {
    // The local round ends with a written file, so it has to go before the online round can meet
    // the question again.
    std::filesystem::remove(folders.UserFile());
    TModulListe list;
    // Declining is no failure: the load still returns true, and only the file is left unwritten.
    sink.Answer(planner::kResultNo);
    ASSERT_TRUE(planner::LoadModulKatalog(list, local, Env()));
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].Text, GermanText(113007));
    EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Confirmation);
    EXPECT_EQ(sink.Shown()[0].Buttons, planner::kButtonsYesNo);
    EXPECT_FALSE(std::filesystem::exists(folders.UserFile()));

    sink.Answer(planner::kResultYes);
    ASSERT_TRUE(planner::LoadModulKatalog(list, local, Env()));
    EXPECT_EQ(sink.Shown().size(), 2u) << "No leaves the file missing, so the question comes again";
    TModulListe written;
    ASSERT_TRUE(written.LoadFromFile(folders.UserFile().string(), "", false));
    // The new file holds just the maker's three modules, since there was no user file to merge
    // when it was created.
    EXPECT_EQ(Modelle(written), (std::vector<std::string>{"SW-300", "SW-320 Glas", "LB-250"}));

    // No answer is queued for this third load; a question would raise the count to 3.
    planner::LoadModulKatalog(list, local, Env());
    EXPECT_EQ(sink.Shown().size(), 2u) << "once the file exists nobody is asked";
    // Resets the message count for the online round. The member is assigned, not replaced by
    // another object, so its address stays the one Env hands out.
    sink = ScriptedMessageSink();
  }
}

// Puts six records, each broken in one way, between the maker's good ones and a good last one. All
// six carry Fehler as maker, which lets the test count them in the log.
void FillWithBadRecords(TModulListe& list) {
  FillMakerCatalogue(list);
  TUniversalObject* noGuid = AddModule(list, {"Fehler", "ohne GUID", kGuidUser1});
  // The GUID is overwritten as raw text after AddModule has set a valid one, so the record is
  // sound except for this field.
  article::WriteText(noGuid, TModulListe::IdGUID, "");
  TUniversalObject* badGuid = AddModule(list, {"Fehler", "GUID-Text", kGuidUser1});
  article::WriteText(badGuid, TModulListe::IdGUID, "{DROP TABLE Module}");
  AddModule(list, {"Fehler", "zu lang", kGuidUser1, 6000, 990});
  TUniversalObject* negative = AddModule(list, {"Fehler", "negativ", kGuidUser1});
  TModulListe::SetPower(negative, -5);
  TUniversalObject* nan = AddModule(list, {"Fehler", "NaN", kGuidUser1});
  // NaN compares false with everything, so a check for too small or too large values alone would
  // let it through.
  TModulListe::SetKlemmDeltaKurz(nan, std::numeric_limits<double>::quiet_NaN());
  TUniversalObject* foreign = AddModule(list, {"Fehler", "Schlüssel", kGuidUser1});
  // Every field of this record is valid; its key alone must get it refused.
  foreign->Key = 20015;
  // Marks the accepted edge: 5000 by 5000 passes, while a length of 6000 above does not. It also
  // shows that reading goes on after a bad record.
  AddModule(list, {"Gut", "Rand", kGuidUser2, 5000, 5000});
}

TEST_F(ModulKatalogTest, MalformedRecordsFromTheServerAreLoggedAndNeverStored) {
  platform::test::CapturedLog log;
  TModulListe list;
  sink.Answer(planner::kResultYes);  // create the user file from what was received
  ASSERT_TRUE(planner::LoadModulKatalog(list, false, Env(AnswerOf(FillWithBadRecords))));
  EXPECT_EQ(Modelle(list), (std::vector<std::string>{"SW-300", "SW-320 Glas", "LB-250", "Rand"}));
  int logged = 0;
  // Adds the comparison as 0 or 1, so the sum is the number of log lines naming Fehler: one for
  // each of the six bad records.
  for (const std::string& line : log.Lines()) logged += line.find("Fehler") != std::string::npos;
  EXPECT_EQ(logged, 6);

  TModulListe stored;
  ASSERT_TRUE(stored.LoadFromFile(folders.UserFile().string(), "", false));
  // The user file is written from the checked list, so what was refused cannot reach the disk by
  // way of the Yes answer.
  EXPECT_EQ(Modelle(stored), Modelle(list));
}

TEST_F(ModulKatalogTest, AFailedCallLeavesListAndUserFileAsTheyWere) {
  folders.WriteUser();
  const std::string before = platform::test::ReadFile(folders.UserFile());
  TModulListe list;
  // A module already in the list shows that a failed call does not clear it.
  AddModule(list, {"Vorher", "V", kGuidMaker3});
  ModulKatalogEnv env = Env();
  // The exception must not leave LoadModulKatalog: it becomes the return value false and a message
  // with the exception's own text.
  env.getModule = []() -> platform::Variant { throw std::runtime_error("Verbindung abgelehnt"); };
  EXPECT_FALSE(planner::LoadModulKatalog(list, false, env));
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_EQ(sink.Shown()[0].Text, "Verbindung abgelehnt");
  // The user's modules are not merged either; after a failed call the load stops before that step.
  EXPECT_EQ(Modelle(list), std::vector<std::string>{"V"});
  EXPECT_EQ(platform::test::ReadFile(folders.UserFile()), before);
}

TEST_F(ModulKatalogTest, AnUnreadableAnswerIsShownAndTheUserModulesStillCome) {
  folders.WriteUser();
  // Bytes that form no list, an empty variant and a text. Unlike a call that throws, an answer of
  // this kind lets the load go on and return true.
  for (const platform::Variant& answer :
       {platform::Variant(std::vector<uint8_t>{1, 2, 3, 4, 5}), platform::Variant(), platform::Variant("Text")}) {
    TModulListe list;
    // Each round gets its own sink, since messages add up in one and every answer must cause
    // exactly one.
    ScriptedMessageSink fresh;
    ModulKatalogEnv env = Env(answer);
    env.sink = &fresh;
    EXPECT_TRUE(planner::LoadModulKatalog(list, false, env));
    ASSERT_EQ(fresh.Shown().size(), 1u);
    EXPECT_EQ(fresh.Shown()[0].Kind, platform::DialogType::Error);
    EXPECT_EQ(Modelle(list), (std::vector<std::string>{"Schatten", "EB-1", "EB-2"}));
  }
}

TEST_F(ModulKatalogTest, ADamagedUserFileIsSetAsideNotMergedAndNotOverwritten) {
  folders.WriteShared();
  std::filesystem::create_directories(folders.UserFile().parent_path());
  // The file exists but holds plain text, which is a different case from a missing file.
  platform::test::WriteFile(folders.UserFile(), "kein Katalog");
  TModulListe list;
  EXPECT_TRUE(planner::LoadModulKatalog(list, true, Env()));
  EXPECT_EQ(Modelle(list), (std::vector<std::string>{"SW-300", "SW-320 Glas", "LB-250"}));
  EXPECT_TRUE(sink.Shown().empty()) << "the user heard of it through the store's message; no question now";
  // The file has been moved to the .damaged name with its content intact. Although it is now
  // absent, no new one is offered or created.
  EXPECT_FALSE(std::filesystem::exists(folders.UserFile()));
  EXPECT_EQ(platform::test::ReadFile(folders.UserFile().string() + ".damaged"), "kein Katalog");
  EXPECT_FALSE(folders.StoreMessages().empty());
}

TEST_F(ModulKatalogTest, SavingWritesEveryFieldAndReadsBackTheSameBytes) {
  TModulListe list;
  FillUserCatalogue(list);
  // Index 1 is EB-1, the module with kGuidUser1. The values set below include fractions and both
  // flag states, so a field written with the wrong type or swapped with its neighbour shows up.
  TUniversalObject* module = list.At(1);
  TModulListe::SetPower(module, 325.5);
  TModulListe::SetMaxPressure(module, 5.4);
  TModulListe::SetKlemmenAbstandLang(module, 350);
  TModulListe::SetVertikalAusrichtbar(module, false);
  TModulListe::SetFirstSolar(module, true);
  ASSERT_TRUE(planner::SaveUserFile(list));

  TModulListe back;
  ASSERT_TRUE(back.LoadFromFile(folders.UserFile().string(), "", false));
  ASSERT_EQ(back.Count(), 3);
  const TUniversalObject* read = back.At(1);
  EXPECT_EQ(TModulListe::GetGUID(read), platform::com::ParseGuid(kGuidUser1));
  EXPECT_EQ(TModulListe::GetPower(read), 325.5);
  EXPECT_EQ(TModulListe::GetMaxPressure(read), 5.4);
  EXPECT_EQ(TModulListe::GetKlemmenAbstandLang(read), 350);
  EXPECT_FALSE(TModulListe::GetVertikalAusrichtbar(read));
  // Was not set above and must still be true beside the vertical flag set to false, so the two
  // directions are stored separately.
  EXPECT_TRUE(TModulListe::GetHorizontalAusrichtbar(read));
  EXPECT_TRUE(TModulListe::GetFirstSolar(read));

  const std::string bytes = platform::test::ReadFile(folders.UserFile());
  const std::string copy = (folders.Root() / "Kopie.db").string();
  // Saves the list that was read back, not the first one. Equal bytes mean that reading lost
  // nothing the first file held, including fields not compared above.
  ASSERT_TRUE(planner::SaveAs(back, copy));
  EXPECT_EQ(platform::test::ReadFile(copy), bytes);
}

}  // namespace
