// The module choice without widgets: the lists of makers and types, the
// favourite in the registry, the Vorn filter, the module table's answer and
// what is written back to the user's file online.

#include <gtest/gtest.h>

#include "ModulKatalogTestSupport.h"
#include "planner/core/common/SettingsNames.h"
#include "planner/core/project/ModulAuswahlPresenter.h"
#include "testing/ScriptedMessageSink.h"

namespace {

using namespace modultest;
using planner::ModulAuswahlPresenter;

// Drives ModulAuswahlPresenter through its public calls and checks the state a dialog would show.
// The fixture first writes the shared and the user catalogue; Open then builds a presenter whose
// getModule answers with the maker's catalogue and runs FormCreate, so a test starts with filled
// lists and a preselected module. A choice runs from the maker index to that maker's types and on
// to Modul. The favourite's GUID travels through the registry, which lets one test check a second
// dialog against the first one's choice.
class ModulAuswahlPresenterTest : public ::testing::Test {
 protected:
  ModulAuswahlPresenterTest() {
    folders.WriteShared();
    folders.WriteUser();
  }

  std::unique_ptr<ModulAuswahlPresenter> Open(uint8_t productLine = 0, TUniversalObject* current = nullptr,
                                              bool local = true) {
    planner::ModulKatalogEnv env;
    env.sink = &sink;
    env.texts = GermanText;
    TModulListe maker;
    FillMakerCatalogue(maker);
    // The catalogue is packed into a variant here and captured by value, so the lambda still has
    // its answer after the local maker list is gone.
    const platform::Variant answer = maker.SaveToVariant(true, "", 0);
    env.getModule = [answer] { return answer; };
    auto dialog = std::make_unique<ModulAuswahlPresenter>(local, productLine, current,
                                                          platform::Registry::ForThisProcess(), env);
    // Belongs to opening: the tests read the lists, the indexes and the module only after this
    // call.
    dialog->FormCreate();
    return dialog;
  }

  // Reads the registry directly instead of asking the presenter, so a test sees what was really
  // stored.
  std::optional<std::string> Favorit() const {
    return platform::Registry::ForThisProcess().ReadString(platform::RegistryHive::CurrentUser, planner::kSettingsKey,
                                                           planner::kModulFavoritValue);
  }
  // Call it before Open, since the preselection is already made when Open returns.
  void SetFavorit(const std::string& guid) const {
    platform::Registry::ForThisProcess().WriteString(platform::RegistryHive::CurrentUser, planner::kSettingsKey,
                                                     planner::kModulFavoritValue, guid);
  }

  KatalogFolders folders;
  testing_support::ScriptedMessageSink sink;
};

TEST_F(ModulAuswahlPresenterTest, WithAnEmptyRegistryTheFirstCatalogueModuleIsChosen) {
  auto dialog = Open();
  // Makers come in catalogue order, not alphabetically, and each name appears once: Sonnwerk has
  // two modules but one entry. Eigenbau comes from the user's file and is therefore last.
  EXPECT_EQ(dialog->Hersteller(), (std::vector<std::string>{"Sonnwerk", "Lichtbau", "Eigenbau"}));
  EXPECT_EQ(dialog->HerstellerIndex(), 0);
  EXPECT_EQ(dialog->Typen(), (std::vector<std::string>{"SW-300", "SW-320 Glas"}));
  EXPECT_EQ(dialog->TypIndex(), 0);
  ASSERT_NE(dialog->Modul(), nullptr);
  EXPECT_EQ(TModulListe::GetModell(dialog->Modul()), "SW-300");
  EXPECT_TRUE(dialog->KlemmungKurzeSeiteEnabled());
  EXPECT_STREQ(dialog->InitialFocus(), "cbHersteller");
  EXPECT_TRUE(dialog->SchienenVisible());
}

TEST_F(ModulAuswahlPresenterTest, TheFavouriteIsPreselectedAndOkRemembersTheChoice) {
  SetFavorit(kGuidUser2);
  auto dialog = Open();
  // The favourite is EB-2, the second type of the third maker, hence maker index 2 and type index
  // 1.
  EXPECT_EQ(dialog->HerstellerIndex(), 2);
  EXPECT_EQ(dialog->Typen(), (std::vector<std::string>{"EB-1", "EB-2"}));
  EXPECT_EQ(dialog->TypIndex(), 1);
  EXPECT_EQ(TModulListe::GetModell(dialog->Modul()), "EB-2");
  EXPECT_FALSE(dialog->KlemmungKurzeSeiteEnabled()) << "EB-2 cannot be clamped on its short side";

  // The maker has to be selected before the type, because a type index counts within the selected
  // maker's types: 0 means LB-250 here, but SW-300 under Sonnwerk.
  dialog->SelectHersteller(1);
  dialog->SelectTyp(0);
  EXPECT_EQ(TModulListe::GetModell(dialog->Modul()), "LB-250");
  dialog->Close(false);
  EXPECT_EQ(Favorit(), kGuidUser2) << "Cancel keeps the favourite";
  // The same presenter is closed twice. The cancelled close leaves its choice in place, so this
  // one stores LB-250's GUID.
  dialog->Close(true);
  EXPECT_EQ(Favorit(), kGuidMaker3);

  auto again = Open();
  EXPECT_EQ(TModulListe::GetModell(again->Modul()), "LB-250");
  again->Close(true);
  EXPECT_EQ(Favorit(), kGuidMaker3) << "the same value again";
}

TEST_F(ModulAuswahlPresenterTest, TheCurrentModuleWinsOverTheFavouriteAndPointsIntoTheFreshList) {
  SetFavorit(kGuidMaker1);
  TModulListe project;
  // This object lives in the project's own list and has the maker, model and GUID of a catalogue
  // module, so it can be found again there without being the same object.
  TUniversalObject* current = AddModule(project, {"Eigenbau", "EB-1", kGuidUser1});
  auto dialog = Open(0, current);
  EXPECT_EQ(dialog->HerstellerIndex(), 2);
  EXPECT_EQ(dialog->TypIndex(), 0);
  EXPECT_NE(dialog->Modul(), current);
  // The presenter must hand out its own list's object; a pointer to the project's object would
  // depend on the lifetime of a list the dialog does not own.
  EXPECT_EQ(dialog->Modul()->Owner, &dialog->List());
  EXPECT_EQ(TModulListe::GetModell(dialog->Modul()), "EB-1");
}

TEST_F(ModulAuswahlPresenterTest, ChoosingAMakerChoosesTheTypeItShows) {
  auto dialog = Open();
  // One call does both steps: no SelectTyp follows, yet Modul already is Lichtbau's only type.
  dialog->ChooseHersteller(1);
  EXPECT_EQ(dialog->Typen(), std::vector<std::string>{"LB-250"});
  EXPECT_EQ(TModulListe::GetModell(dialog->Modul()), "LB-250");
  EXPECT_FALSE(dialog->KlemmungKurzeSeiteEnabled());
}

TEST_F(ModulAuswahlPresenterTest, VornOffersOnlyMakersWithAFramelessModule) {
  auto dialog = Open(2);
  // Lichtbau has only framed modules; Sonnwerk and Eigenbau have a frameless one.
  EXPECT_EQ(dialog->Hersteller(), (std::vector<std::string>{"Sonnwerk", "Eigenbau"}));
  EXPECT_FALSE(dialog->SchienenVisible());
  // A framed type of an offered maker can still be chosen.
  dialog->SelectHersteller(0);
  dialog->SelectTyp(0);
  EXPECT_TRUE(TModulListe::GetIsFramed(dialog->Modul()));
}

TEST_F(ModulAuswahlPresenterTest, TheModuleTablesTickedModuleIsTakenOnlyWhenItClosedWithClose) {
  auto dialog = Open();
  // Without this flag the test would still pass if the callback were never called, since the check
  // inside it would simply not run.
  bool ran = false;
  dialog->OpenModuleTable([&](bool local) {
    ran = true;
    // The callback receives the presenter's own mode, which is local by Open's default.
    EXPECT_TRUE(local);
    return planner::ModulTableOutcome{planner::ModulTableResult::Cancel, platform::com::ParseGuid(kGuidUser1)};
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(TModulListe::GetModell(dialog->Modul()), "SW-300") << "unsaved changes discarded: Modul stays";

  // The same GUID comes back as before and only the result differs, so the change of module below
  // is due to Close alone.
  dialog->OpenModuleTable([](bool) {
    return planner::ModulTableOutcome{planner::ModulTableResult::Close, platform::com::ParseGuid(kGuidUser1)};
  });
  EXPECT_EQ(TModulListe::GetModell(dialog->Modul()), "EB-1");
  EXPECT_EQ(dialog->Modul()->Owner, &dialog->List());
  // The maker list follows the module taken from the table: EB-1 belongs to Eigenbau at index 2.
  EXPECT_EQ(dialog->HerstellerIndex(), 2);
}

TEST_F(ModulAuswahlPresenterTest, UntickingTheMinimumDistanceWarnsOnlyWhileVisible) {
  auto dialog = Open();
  // The arguments are the tick and the visibility. Unticked while hidden and ticked while visible
  // must both stay silent; only the third call, unticked while visible, may warn.
  dialog->MindestAbstandChanged(false, false);
  dialog->MindestAbstandChanged(true, true);
  EXPECT_TRUE(sink.Shown().empty());
  dialog->MindestAbstandChanged(false, true);
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Warning);
  EXPECT_EQ(sink.Shown()[0].Text, "#1000176");
}

TEST_F(ModulAuswahlPresenterTest, SizeEditorsSelectTheirRadioAndEnterMovesOn) {
  using planner::ModulSizeChoice;
  using planner::ModulSizeEditor;
  // Three groups are covered, one editor each: length stands for a custom size, the margin for the
  // full size and the rows for columns and rows.
  EXPECT_EQ(ModulAuswahlPresenter::ChoiceOf(ModulSizeEditor::Laenge), ModulSizeChoice::Custom);
  EXPECT_EQ(ModulAuswahlPresenter::ChoiceOf(ModulSizeEditor::Rand), ModulSizeChoice::FullSize);
  EXPECT_EQ(ModulAuswahlPresenter::ChoiceOf(ModulSizeEditor::Zeilen), ModulSizeChoice::ColsRows);
  // Enter goes from length to width and from columns to rows; width and margin are the last of
  // their groups and lead to the OK button.
  EXPECT_STREQ(ModulAuswahlPresenter::EnterTarget(ModulSizeEditor::Laenge), "editBreite");
  EXPECT_STREQ(ModulAuswahlPresenter::EnterTarget(ModulSizeEditor::Breite), "btnOK");
  EXPECT_STREQ(ModulAuswahlPresenter::EnterTarget(ModulSizeEditor::Spalten), "editZeilenanzahl");
  EXPECT_STREQ(ModulAuswahlPresenter::EnterTarget(ModulSizeEditor::Rand), "btnOK");
}

TEST_F(ModulAuswahlPresenterTest, OnlineTheWholeCatalogueIsWrittenBackButNeverAfterAFailedLoad) {
  {
    // The inner block ends the presenter's life before the file is read, so the check covers a
    // write made at closing as well as one made at loading.
    auto dialog = Open(0, nullptr, false);
    EXPECT_EQ(dialog->Hersteller().size(), 3u);
  }
  TModulListe stored;
  ASSERT_TRUE(stored.LoadFromFile(folders.UserFile().string(), "", false));
  // The file now holds the merged list: three maker's modules, then the two user modules that no
  // maker's GUID hides.
  EXPECT_EQ(Modelle(stored), (std::vector<std::string>{"SW-300", "SW-320 Glas", "LB-250", "EB-1", "EB-2"}));

  // Taken after the first dialog has written, so the comparison below is against a full catalogue.
  const std::string before = platform::test::ReadFile(folders.UserFile());
  {
    planner::ModulKatalogEnv env;
    env.sink = &sink;
    env.getModule = []() -> platform::Variant { throw std::runtime_error("offline"); };
    // Built by hand because Open always supplies an answer, while here getModule has to throw.
    ModulAuswahlPresenter dialog(false, 0, nullptr, platform::Registry::ForThisProcess(), env);
    dialog.FormCreate();
    EXPECT_TRUE(dialog.Hersteller().empty());
    EXPECT_EQ(dialog.Modul(), nullptr);
    // With no maker to choose from, the focus goes to the OK button instead of the maker box.
    EXPECT_STREQ(dialog.InitialFocus(), "btnOK");
  }
  EXPECT_EQ(platform::test::ReadFile(folders.UserFile()), before) << "the user's file survives a failed connection";
}

}  // namespace
