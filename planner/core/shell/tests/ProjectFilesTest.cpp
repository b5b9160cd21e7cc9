// New, open, save and the close query of the main window, driven headless
// through the same handlers the toolbar runs.

#include "planner/core/shell/ProjectFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "objectstore/StoreBase.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "platform/Locale.h"
#include "statics/model/LogUtils.h"

namespace planner {
namespace {

namespace fs = std::filesystem;

class ScriptedDialogs final : public ProjectFileDialogs {
 public:
  std::optional<std::string> ChooseOpenFile(const FileFilter& filter) override {
    openFilters.push_back(filter.filter);
    return openPath;
  }
  std::optional<std::string> ChooseSaveFile(const FileFilter& filter) override {
    saveFilters.push_back(filter);
    return savePath;
  }
  int ConfirmationBox(const std::string& text) override {
    confirmations.push_back(text);
    return confirmationAnswer;
  }
  void FocusToolbar() override { ++toolbarFocus; }

  std::optional<std::string> openPath, savePath;
  int confirmationAnswer = kResultNo;
  std::vector<std::string> openFilters, confirmations;
  std::vector<FileFilter> saveFilters;
  int toolbarFocus = 0;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class ProjectFilesTest : public ::testing::Test {
 protected:
  ProjectFilesTest() {
    test::RegisterJournalPages(pages, journal);
    previousLocale = platform::SetCurrentLocale(platform::GermanLocale());
  }
  ~ProjectFilesTest() override {
    files.reset();
    main.reset();
    LangList().Clear();
    platform::SetCurrentLocale(previousLocale);
  }

  MainPresenter& Start(uint8_t line, bool local = true) {
    files.reset();
    main = std::make_unique<MainPresenter>(view, sink, pages, temp.registry, test::FillDictionary);
    main->SetLocalMode(local);
    main->Params().AddParam("FixingSystem", static_cast<int32_t>(line));
    main->ApplyHostParameters();
    main->StartUp();
    main->FormShow();
    files = std::make_unique<ProjectFiles>(*main, sink, dialogs);
    files->InstallHandlers();
    journal.clear();
    return *main;
  }
  fs::path Path(const std::string& name) const { return temp.temp.Path() / name; }
  std::string ProjectName() { return main->Project().GetProjectInfos()->Name; }
  // Saves the open project to `name` without questions.
  void SaveAs(const std::string& name) {
    dialogs.savePath = Path(name).string();
    ASSERT_TRUE(files->SaveProject());
  }

  test::TempRegistry temp;
  test::RecordingView view;
  test::ScriptedSink sink;
  ScriptedDialogs dialogs;
  PageRegistry pages;
  std::vector<std::string> journal;
  std::unique_ptr<MainPresenter> main;
  std::unique_ptr<ProjectFiles> files;
  platform::LocaleSettings previousLocale;
};

TEST_F(ProjectFilesTest, FiltersNameTheThreeProductLines) {
  Start(0);
  EXPECT_EQ(OpenFilter().filter,
            "Trelmar - Projekte (*.vxp;*.vxq;*.vxv)|*.vxp;*.vxq;*.vxv|Trelmar - Pendix Projekte (*.vxp)|*.vxp|"
            "Trelmar - Quarn Projekte (*.vxq)|*.vxq|Trelmar - Vorn Projekte (*.vxv)|*.vxv");
  const char* extensions[] = {"vxp", "vxq", "vxv"};
  for (uint8_t line = 0; line < 3; ++line) {
    ASSERT_TRUE(SaveFilter(line)) << int(line);
    EXPECT_EQ(SaveFilter(line)->defaultExtension, extensions[line]);
  }
  EXPECT_EQ(SaveFilter(1)->filter, "Trelmar - Quarn Projekte (*.vxq)|*.vxq");
  EXPECT_FALSE(SaveFilter(3));
  EXPECT_EQ(ProjectNameOf("/a/b.c/mein.plan.vxp"), "mein.plan");
  EXPECT_EQ(ProjectNameOf("ohne"), "ohne");
}

// New with unsaved changes: Yes saves and keeps the project (a second New
// makes the new one), No discards, Cancel keeps everything.
TEST_F(ProjectFilesTest, NewWithUnsavedChangesFollowsTheAnswer) {
  struct Case {
    int answer;
    bool saved;
    bool replaced;
  };
  for (const Case c : {Case{kResultYes, true, false}, Case{kResultNo, false, true}, Case{kResultCancel, false, false}}) {
    SCOPED_TRACE(c.answer);
    MainPresenter& m = Start(0);
    ASSERT_TRUE(m.IsModified());
    const TProjectData* before = &m.Project();
    const fs::path target = Path("neu" + std::to_string(c.answer) + ".vxp");
    dialogs.savePath = target.string();
    sink.Answer(c.answer);
    m.Execute("actNewProject");
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown().back().Text, "Es wurden Änderungen am Projekt vorgenommen. Sollen diese gespeichert werden?");
    EXPECT_EQ(sink.Shown().back().Buttons, unsigned(kButtonsYesNoCancel));
    EXPECT_EQ(fs::exists(target), c.saved);
    EXPECT_EQ(&m.Project() != before, c.replaced);
    EXPECT_EQ(m.IsModified(), !c.saved);  // a new project is modified by its start parameters
    if (c.saved) {
      EXPECT_EQ(m.State().title, "Trelmar - Pendix Bemessung - neu6.vxp");
      m.Execute("actNewProject");  // nothing changed since: no question, a new project
      EXPECT_EQ(sink.Shown().size(), 1u);
      EXPECT_NE(&m.Project(), before);
      EXPECT_EQ(m.State().title, "Trelmar - Pendix Bemessung - Unbennant.vxp");
    }
    sink = test::ScriptedSink{};
  }
}

TEST_F(ProjectFilesTest, NewKeepsTheCountryAsStartParameterExceptForOtherCountries) {
  struct Case {
    uint8_t country;
    const char* land;  // null: nothing appended
  };
  for (const Case c : {Case{kLandDeutschland, "D"}, Case{kLandFrankreich, "F"}, Case{kLandItalien, "I"},
                       Case{kLandGrossbritannien, nullptr}}) {
    SCOPED_TRACE(int(c.country));
    MainPresenter& m = Start(0);
    SetLand(m.Project().GetProjectInfos(), c.country);
    m.SetModifiedFlag(false);
    const size_t before = m.Params().Count();
    m.Execute("actNewProject");
    if (c.land) {
      ASSERT_EQ(m.Params().Count(), before + 1);
      const TParam& last = *std::prev(m.Params().end());
      EXPECT_EQ(last.Name, "Land");
      EXPECT_EQ(last.Value.AsString(), c.land);
    } else {
      EXPECT_EQ(m.Params().Count(), before);
      EXPECT_EQ(m.Country(), kLandDeutschland);  // no "Land" given so far
    }
  }
}

TEST_F(ProjectFilesTest, SaveAndReopenGiveBackTheProjectUnderItsName) {
  MainPresenter& m = Start(0);
  m.Project().GetProjectInfos()->Name = "Dach Süd";
  SaveAs("mein.plan.vxp");
  EXPECT_EQ(dialogs.toolbarFocus, 1);
  EXPECT_EQ(dialogs.saveFilters.back().defaultExtension, "vxp");
  EXPECT_EQ(m.State().title, "Trelmar - Pendix Bemessung - mein.plan.vxp");
  EXPECT_FALSE(m.IsModified());
  const std::string bytes = ReadBytes(Path("mein.plan.vxp"));

  Start(0);
  dialogs.openPath = Path("mein.plan.vxp").string();
  main->Execute("actOpenProject");
  // The fresh window's start parameters count as changes: asked with the confirmation box, answered No.
  EXPECT_EQ(dialogs.confirmations.size(), 1u);
  EXPECT_EQ(ProjectName(), "Dach Süd");
  EXPECT_FALSE(main->IsModified());
  EXPECT_EQ(main->State().title, "Trelmar - Pendix Bemessung - mein.plan.vxp");
  SaveAs("zurueck.vxp");
  EXPECT_EQ(ReadBytes(Path("zurueck.vxp")), bytes);
}

// A damaged or truncated file is refused by the store; the open project, its
// pages, its title and its modified flag stay as they were.
TEST_F(ProjectFilesTest, UnreadableFileLeavesTheOpenProjectUntouched) {
  MainPresenter& first = Start(0);
  SaveAs("gut.vxp");
  const std::string good = ReadBytes(Path("gut.vxp"));
  ASSERT_GT(good.size(), 40u);
  std::string damaged = good;
  for (size_t i = good.size() / 2; i < good.size(); ++i) damaged[i] = char(0xA5 ^ damaged[i]);
  WriteBytes(Path("kaputt.vxp"), damaged);
  WriteBytes(Path("kurz.vxp"), good.substr(0, good.size() / 2));
  WriteBytes(Path("leer.vxp"), "");
  (void)first;

  for (const char* name : {"kaputt.vxp", "kurz.vxp", "leer.vxp", "fehlt.vxp"}) {
    SCOPED_TRACE(name);
    MainPresenter& m = Start(0);
    m.Project().GetProjectInfos()->Name = "Offen";
    const TProjectData* open = &m.Project();
    const std::string title = m.State().title;
    dialogs.openPath = Path(name).string();
    view.freed.clear();
    m.Execute("actOpenProject");
    EXPECT_EQ(&m.Project(), open);
    EXPECT_EQ(ProjectName(), "Offen");
    EXPECT_TRUE(m.IsModified());
    EXPECT_EQ(m.State().title, title);
    EXPECT_TRUE(view.freed.empty());
    EXPECT_NE(m.Page(PageKind::HausPendix), nullptr);
    // The control's start with a project file takes the same safe path.
    EXPECT_FALSE(m.LoadProjectFile(Path(name).string()));
    EXPECT_EQ(&m.Project(), open);
  }
}

// Files the store reads but that are no whole project: another kind of list
// renamed, an empty list, a project of an older layout, a project that lost a
// section. Each is refused with a message naming what is missing; the open
// project stays.
TEST_F(ProjectFilesTest, ReadableFileThatIsNoWholeProjectIsRefused) {
  struct Case {
    const char* name;
    std::vector<int32_t> removed;  // sections taken out of a saved project
    const char* missing;           // as the message names them
  };
  const Case cases[] = {
      {"ohne_infos.vxp", {kSectionProjectInfos}, "ProjectInfos"},
      {"ohne_planung.vxp", {kSectionPlanungsparameter}, "Planungsparameter"},
      {"alt.vxp", {kSectionStuecklistenparameter, kSectionKonfigurationen}, "Stuecklistenparameter, Konfigurationen"},
  };
  for (const Case& c : cases) {
    TProjectData project;
    for (int32_t key : c.removed) project.FindByKey(key, true)->FreeAndRemove();
    ASSERT_TRUE(project.SaveToFile(Path(c.name).string(), true, "", false, 0));
  }
  TUniversalList empty;
  ASSERT_TRUE(empty.SaveToFile(Path("leer_liste.vxp").string(), true, "", false, 0));
  TUniversalList articles;  // a product file: objects, but no section of a project
  articles.Add(&articles, 4711, "Schiene 40")->SetShortLongInt(2400, 1);
  ASSERT_TRUE(articles.SaveToFile(Path("artikel.vxp").string(), true, "", false, 0));

  std::vector<std::pair<std::string, std::string>> files = {
      {"leer_liste.vxp", "ProjectInfos, ExponierteLage, Lastparameter, Hausparameter, Planungsparameter, "
                         "Stuecklistenparameter, Konfigurationen"},
      {"artikel.vxp", "ProjectInfos, ExponierteLage, Lastparameter, Hausparameter, Planungsparameter, "
                      "Stuecklistenparameter, Konfigurationen"}};
  for (const Case& c : cases) files.emplace_back(c.name, c.missing);
  for (const auto& [name, missing] : files) {
    SCOPED_TRACE(name);
    MainPresenter& m = Start(0);
    m.Project().GetProjectInfos()->Name = "Offen";
    const TProjectData* open = &m.Project();
    const std::string title = m.State().title;
    dialogs.openPath = Path(name).string();
    view.freed.clear();
    sink = test::ScriptedSink{};
    m.Execute("actOpenProject");
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
    EXPECT_EQ(sink.Shown()[0].Instruction, "Datei : " + Path(name).string() + " ist nicht zu öffnen.");
    EXPECT_EQ(sink.Shown()[0].Text, "Die Datei enthält kein vollständiges Projekt; es fehlt: " + missing +
                                        ".\nDas geöffnete Projekt bleibt unverändert.");
    EXPECT_EQ(&m.Project(), open);
    EXPECT_EQ(ProjectName(), "Offen");
    EXPECT_TRUE(m.IsModified());
    EXPECT_EQ(m.State().title, title);
    EXPECT_TRUE(view.freed.empty());
    EXPECT_FALSE(m.LoadProjectFile(Path(name).string()));
    EXPECT_EQ(&m.Project(), open);
  }
}

TEST_F(ProjectFilesTest, OpeningAQuarnProjectWhilePendixRunsBuildsTheQuarnPages) {
  Start(1);
  EXPECT_EQ(dialogs.saveFilters.size(), 0u);
  SaveAs("plan.vxq");
  EXPECT_EQ(dialogs.saveFilters.back().defaultExtension, "vxq");

  MainPresenter& m = Start(0);
  ASSERT_NE(m.Page(PageKind::HausPendix), nullptr);
  dialogs.openPath = Path("plan.vxq").string();
  m.Execute("actOpenProject");
  EXPECT_EQ(m.ProductLine(), 1);
  EXPECT_EQ(m.Page(PageKind::HausPendix), nullptr);
  EXPECT_NE(m.Page(PageKind::HausLumora), nullptr);
  EXPECT_EQ(m.State().title.rfind(" - plan.vxq"), m.State().title.size() - 11);
  EXPECT_FALSE(m.IsModified());
}

TEST_F(ProjectFilesTest, RefusedOrDeclinedSaveKeepsTheOldFileAndTheModifiedFlag) {
  MainPresenter& m = Start(0);
  WriteBytes(Path("alt.vxp"), "alte Datei");
  const std::string title = m.State().title;
  dialogs.savePath = Path("alt.vxp").string();

  sink.Answer(kResultNo);  // do not overwrite
  m.Execute("actSaveProject");
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Instruction, "Überschreiben");
  EXPECT_EQ(sink.Shown()[0].Text, "Soll die Datei überschrieben werden?");
  EXPECT_EQ(ReadBytes(Path("alt.vxp")), "alte Datei");
  EXPECT_TRUE(m.IsModified());

  fs::permissions(Path("alt.vxp"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const bool showErrors = ShowStoreErrors;
  ShowStoreErrors = false;  // the store raises instead of showing; the action reports it
  sink.Answer(kResultYes);
  sink.Answer(kResultOK);
  m.Execute("actSaveProject");
  ShowStoreErrors = showErrors;
  ASSERT_EQ(sink.Shown().size(), 3u);
  EXPECT_EQ(sink.Shown()[2].Kind, platform::DialogType::Error);
  EXPECT_EQ(ReadBytes(Path("alt.vxp")), "alte Datei");
  EXPECT_TRUE(m.IsModified());
  EXPECT_EQ(m.State().title, title);
}

// The close query: rows of (modified, answer, save path, file written, may close).
TEST_F(ProjectFilesTest, CloseQueryAsksOnlyForChangesAndClosesWhenSavedOrDiscarded) {
  struct Case {
    bool modified;
    int answer;
    bool choosesFile;
    bool written;
    bool canClose;
  };
  const Case cases[] = {
      {false, 0, false, false, true},         {true, kResultNo, false, false, true},
      {true, kResultCancel, false, false, false}, {true, kResultYes, false, false, false},
      {true, kResultYes, true, true, true},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row);
    MainPresenter& m = Start(2);
    m.SetModifiedFlag(c.modified);
    const fs::path target = Path("schluss" + std::to_string(row++) + ".vxv");
    dialogs.savePath = c.choosesFile ? std::optional<std::string>(target.string()) : std::nullopt;
    if (c.modified) sink.Answer(c.answer);
    EXPECT_EQ(files->CloseQuery(), c.canClose);
    EXPECT_EQ(sink.Shown().size(), c.modified ? 1u : 0u);
    if (c.modified) EXPECT_EQ(sink.Shown()[0].Instruction, "Änderungen speichern");
    EXPECT_EQ(fs::exists(target), c.written);
    if (c.choosesFile) EXPECT_EQ(dialogs.saveFilters.back().defaultExtension, "vxv");
    sink = test::ScriptedSink{};
  }
}

// Closing without changes asks nothing; the window's closing step then
// deletes the calculation log in local mode and leaves it alone online.
TEST_F(ProjectFilesTest, ClosingWithoutChangesDeletesTheCalculationLogOnlyInLocalMode) {
  for (const bool local : {true, false}) {
    SCOPED_TRACE(local ? "local" : "online");
    MainPresenter& m = Start(0, local);
    m.SetModifiedFlag(false);
    std::ofstream(GetCalcLogFileName()) << "q = 0,5 kN/m²\r\n";  // online: a log another run left
    ASSERT_TRUE(files->CloseQuery());
    m.Closing();
    EXPECT_TRUE(sink.Shown().empty());
    EXPECT_EQ(fs::exists(GetCalcLogFileName()), !local);
    fs::remove(GetCalcLogFileName());
  }
}

// The places of a saved project's container that the format lets a reader
// check: the magic and the stored length (8 bytes), and each block's length.
std::vector<size_t> CheckedContainerBytes(const std::string& file) {
  std::vector<size_t> bytes = {0, 1, 2, 3, 4, 5, 6, 7};
  for (size_t at = 8; at + 2 <= file.size();) {
    bytes.push_back(at);
    bytes.push_back(at + 1);
    at += 2 + (uint8_t(file[at]) | uint8_t(file[at + 1]) << 8);
  }
  return bytes;
}

// Single-bit flips over a saved project without password, spread evenly over
// the file. Wherever the format holds something to check (the container's
// magic, stored length and block lengths, the stored counts of the lists and
// property lists) a flip is refused; a flip inside a stored value loads with
// the value changed, because an unprotected file carries no checksum (the
// README says so). The figures are printed for the record.
TEST_F(ProjectFilesTest, BitFlipsInASavedProjectAreRefusedWhereTheFormatCanTell) {
  MainPresenter& m = Start(0);
  m.Project().GetProjectInfos()->Name = "Dach Süd";
  SaveAs("gut.vxp");
  const std::string good = ReadBytes(Path("gut.vxp"));
  ASSERT_EQ(good.substr(0, 4), "WRZL");
  const std::vector<size_t> checked = CheckedContainerBytes(good);
  const bool showErrors = ShowStoreErrors;
  ShowStoreErrors = false;  // the store raises instead of showing

  enum class Outcome { Refused, Unchanged, Changed };
  auto load = [&](size_t bit) {
    std::string flipped = good;
    flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
    WriteBytes(Path("flip.vxp"), flipped);
    TProjectData project;
    bool loaded = false;
    try {
      loaded = project.LoadFromFile(Path("flip.vxp").string(), "", false);
    } catch (const std::exception&) {
      loaded = false;
    }
    if (!loaded) return Outcome::Refused;
    EXPECT_TRUE(project.SaveToFile(Path("wieder.vxp").string(), true, "", false, 0));
    return ReadBytes(Path("wieder.vxp")) == good ? Outcome::Unchanged : Outcome::Changed;
  };

  // Every bit of the checked places.
  for (size_t byte : checked)
    for (size_t bit = 0; bit < 8; ++bit) EXPECT_EQ(load(byte * 8 + bit), Outcome::Refused) << "byte " << byte;

  const size_t flips = 300, bits = good.size() * 8;
  std::map<Outcome, int> outcomes;
  for (size_t i = 0; i < flips; ++i) {
    const size_t bit = i * bits / flips;
    const Outcome outcome = load(bit);
    ++outcomes[outcome];
    if (outcome == Outcome::Changed) {
      EXPECT_EQ(std::find(checked.begin(), checked.end(), bit / 8), checked.end()) << "a checked byte: " << bit / 8;
    }
  }
  ShowStoreErrors = showErrors;
  std::cout << "[ bit flips ] " << flips << " flips over " << good.size() << " bytes: " << outcomes[Outcome::Refused]
            << " refused, " << outcomes[Outcome::Unchanged] << " loaded unchanged, " << outcomes[Outcome::Changed]
            << " loaded with changed values\n";
  RecordProperty("refused", outcomes[Outcome::Refused]);
  RecordProperty("changed", outcomes[Outcome::Changed]);
}

}  // namespace
}  // namespace planner
