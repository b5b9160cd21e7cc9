// Update runs through the program collection: what is installed, what is
// refused, and that a refused or failed run leaves the install as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include "setupcenter/core/InstallJournal.h"
#include "setupcenter/core/tests/UpdateRunSupport.h"

namespace setupcenter {
namespace {

using namespace test;

// Looks only at the given level and compares the exact name. A missing entry throws, so a test
// with a misspelt name stops there instead of going on with a null item.
TStructInfoItem& FindItem(TStructInfoCollection& items, const std::string& name) {
  for (auto& e : items)
    if (e->Name == name) return *e;
  throw std::runtime_error("no entry " + name);
}

// at() throws for an empty catalogue, where an index would be undefined behaviour.
TStructInfoItem& Top(TMainStructInfoCollection& c) { return *c.Items.at(0); }

class Collections : public UpdateRun {};

TEST_F(Collections, RunInstallsEveryFileByteForByteAndASecondRunFindsNothingToDo) {
  // The 20000 equal bytes are followed by a different ending, so content lost at the end would
  // show in the comparison.
  Source("RoofPlanForm.so", std::string(20000, 'L') + "end");
  Source("Data/cschiene.cdb", "rails");
  Source("Data/Deep/x.txt", "x");
  Pack();
  TDLProgramCollection first(publicKey_);
  ASSERT_TRUE(Install(first));
  EXPECT_EQ(first.DownloadList.size(), 3u);
  EXPECT_EQ(first.ListDownloadSize, first.DownloadSize);
  // A snapshot maps each relative path to its content, with F in front for a file; a folder is
  // recorded as D.
  auto installed = Snapshot(install_);
  EXPECT_EQ(installed["RoofPlanForm.so"], "F" + std::string(20000, 'L') + "end");
  EXPECT_EQ(installed["Data/cschiene.cdb"], "Frails");
  EXPECT_EQ(installed["Data/Deep/x.txt"], "Fx");
  // Three files plus the folders Data and Data/Deep make five entries.
  EXPECT_EQ(installed.size(), 5u) << "no staging folder stays behind";
  EXPECT_EQ(fs::status(install_ / "RoofPlanForm.so").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(first.CountFiles(), 3);

  // A new collection object, so what it finds already installed can only come from the disk and
  // not from the first run's lists.
  TDLProgramCollection second(publicKey_);
  ASSERT_TRUE(Install(second));
  EXPECT_TRUE(second.DownloadList.empty());
  EXPECT_EQ(second.DownloadSize, 0);
}

// One way to spoil an update, with at most one of the two hooks set. An empty function means
// nothing is changed at that point. Some beforeRun hooks plant links in the install folder instead
// of changing served files.
struct Tamper {
  const char* what;
  std::function<void(UpdateRun&)> beforeRun;   // on the server's files
  std::function<void(UpdateRun&)> afterDownload;  // on the downloaded containers
};

// Each case spoils one thing in an otherwise valid update, and staging must then fail with the
// install folder and the folder outside it unchanged.
TEST_F(Collections, TamperedUpdatesAreRefusedAndTheInstallStaysByteIdentical) {
  const std::vector<Tamper> cases = {
      {"flipped byte in a program container", {},
       [](UpdateRun& r) {
         const fs::path f = r.dirs_->DownloadDir() + "/RoofPlan/RoofPlanForm.so.z";
         std::string b = ReadBytes(f);
         // Flips one bit and keeps the length, so a size check alone would not notice it.
         b[b.size() - 5] ^= 0x01;
         WriteBytes(f, b);
       }},
      {"container swapped for another valid one", {},
       [](UpdateRun& r) {
         const fs::path f = r.dirs_->DownloadDir() + "/RoofPlan/RoofPlanForm.so.z";
         // This container is consistent in itself, header and checksums included; only the
         // comparison with what the signed catalogue says about the file can refuse it.
         WriteBytes(f, ContainerOf("malicious", "RoofPlanForm.so"));
       }},
      {"flipped byte in the catalogue",
       [](UpdateRun& r) {
         std::string b = ReadBytes(r.www_ / "RPUpdate.zml");
         b[b.size() - 7] ^= 0x01;
         WriteBytes(r.www_ / "RPUpdate.zml", b);
       },
       {}},
      {"flipped byte in the signature",
       [](UpdateRun& r) {
         std::string b = ReadBytes(r.www_ / "RPUpdate.zml.sig");
         b[3] ^= 0x80;
         WriteBytes(r.www_ / "RPUpdate.zml.sig", b);
       },
       {}},
      {"signed with another key",
       [](UpdateRun& r) {
         UpdatePublicKey p{};
         UpdateSecretKey s{};
         GenerateUpdateKeyPair(p, s);
         // The signature fits the catalogue's bytes, but its public half is not the publicKey_ the
         // collection was built with.
         ASSERT_TRUE(WriteSignatureFile(r.www_ / "RPUpdate.zml", s));
       },
       {}},
      {"a name climbing out with ..",
       [](UpdateRun& r) { r.Resign([](auto& c) { FindItem(Top(c).Dir->Items, "RoofPlanForm.so").Name = "../../outside/keep.txt"; }); },
       {}},
      {"a container name climbing out of the download folder",
       [](UpdateRun& r) { r.Resign([](auto& c) { FindItem(Top(c).Dir->Items, "RoofPlanForm.so").FileInfo->PName = "../../x.z"; }); },
       {}},
      {"an absolute top-level name",
       [](UpdateRun& r) { r.Resign([&](auto& c) { Top(c).Name = (r.outside_).string(); }); }, {}},
      {"a name cut short by a NUL character to the name of an installed file",
       [](UpdateRun& r) {
         // The length 18 has to be given: 15 characters, the NUL and ".x". Built from the plain
         // literal, the string would end at the NUL and be the ordinary name.
         r.Resign([](auto& c) { FindItem(Top(c).Dir->Items, "RoofPlanForm.so").Name = std::string("RoofPlanForm.so\0.x", 18); });
       },
       {}},
      {"the system folder as install location",
       [](UpdateRun& r) { r.Resign([](auto& c) { Top(c).SpecialDir = "[windir]"; }); }, {}},
      {"the program files folder as install location",
       [](UpdateRun& r) { r.Resign([](auto& c) { Top(c).SpecialDir = "[programsdir]"; }); }, {}},
      {"a link in the target tree",
       [](UpdateRun& r) { fs::create_directory_symlink(r.outside_, r.install_ / "Data"); }, {}},
      {"a link in place of the installed file",
       [](UpdateRun& r) {
         // create_symlink fails when the path exists, so the installed file has to go first.
         fs::remove(r.install_ / "RoofPlanForm.so");
         fs::create_symlink(r.outside_ / "keep.txt", r.install_ / "RoofPlanForm.so");
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework sets the fixture up once per test, not per case, so it is torn down and set up
    // by hand here. The folders are removed in between so that nothing from one case reaches the
    // next; the framework's own final TearDown then matches the last SetUp.
    TearDown();
    fs::remove_all(install_);
    fs::remove_all(www_);
    fs::remove_all(dir_.Path() / "root");
    SetUp();
    Source("RoofPlanForm.so", std::string(5000, 'N'));
    Source("Data/cschiene.cdb", "new rails");
    Pack();
    WriteBytes(install_ / "RoofPlanForm.so", "installed library");
    fs::create_directories(install_ / "Plans");
    // A file the catalogue does not mention, there to show that a refused update leaves the user's
    // own data alone too.
    WriteBytes(install_ / "Plans" / "roof.vxp", "project");
    // Runs after Pack, because it changes packed files, and before the snapshots, so that a
    // planted link belongs to the expected state.
    if (c.beforeRun) c.beforeRun(*this);
    const auto installBefore = Snapshot(install_);
    const auto outsideBefore = Snapshot(outside_);

    TDLProgramCollection run(publicKey_);
    const bool staged = Stage(run, {"RPUpdate"}, [&] {
      if (c.afterDownload) c.afterDownload(*this);
    });
    EXPECT_FALSE(staged);
    // Equality of the whole map covers extra entries as well: a staging folder left behind would
    // fail here.
    EXPECT_EQ(Snapshot(install_), installBefore);
    EXPECT_EQ(Snapshot(outside_), outsideBefore);
    EXPECT_FALSE(fs::exists(dir_.Path() / "x.z"));
  }
}

// One file replaces an old one and the other is new, so the rollback has to put b.txt back and
// must not leave any part of a.txt.
TEST_F(Collections, FailedCommitRollsBackEveryMovedFile) {
  Source("a.txt", "new a");
  Source("b.txt", "new b");
  Pack();
  WriteBytes(install_ / "b.txt", "old b");
  TDLProgramCollection run(publicKey_);
  ASSERT_TRUE(Stage(run));
  ASSERT_EQ(run.DownloadList.size(), 2u);
  // b.txt moves first; a folder now stands where a.txt goes, so its move fails.
  fs::create_directories(install_ / "a.txt" / "in the way");
  EXPECT_FALSE(run.CommitInstall());
  // "Fold b" is the file mark F followed by the old content "old b"; the two D entries are the
  // obstacle the test itself made.
  const std::map<std::string, std::string> expected = {
      {"a.txt", "D"}, {"a.txt/in the way", "D"}, {"b.txt", "Fold b"}};
  EXPECT_EQ(Snapshot(install_), expected);
}

// When a moved file cannot be put back at once, nothing of the old install is
// dropped: journal and kept files wait for the next start, which restores it.
TEST_F(Collections, ARollbackThatCannotFinishNowIsFinishedAtTheNextStart) {
  Source("a.txt", "new a");
  Source("b.txt", "new b");
  Pack();
  WriteBytes(install_ / "a.txt", "old a");
  WriteBytes(install_ / "b.txt", "old b");
  const auto before = Snapshot(install_);
  TDLProgramCollection run(publicKey_);
  ASSERT_TRUE(Stage(run));
  // The staging folder's name ends in the process id, so the test can work out the path before the
  // commit starts.
  const fs::path staging = install_ / (kStagingFolderPrefix + std::to_string(::getpid()));
  int step = 0;
  run.OnCommitStep = [&] {
    // Counts the calls and acts on the fourth only, when b.txt has been replaced and a.txt has not
    // been touched yet. Adding or reordering commit steps means adapting this number.
    if (++step != 4) return;  // journal, folders, b.txt kept, b.txt moved in
    // The new b.txt gives way to a folder that the old one cannot replace,
    // and a.txt's staged file is gone, so its move fails.
    fs::remove(install_ / "b.txt");
    // Writing a file below b.txt turns b.txt into a folder that is not empty, which a rename of
    // the kept file cannot replace.
    WriteBytes(install_ / "b.txt" / "in the way", "x");
    // Only the entries ending in .file are removed; the journal and the kept old b.txt must stay,
    // as the later replay needs both.
    for (const auto& entry : fs::directory_iterator(staging))
      if (entry.path().extension() == ".file") fs::remove(entry.path());
  };
  EXPECT_FALSE(run.CommitInstall());
  // The move of a.txt failed, yet its old content must be in place right after the failed commit,
  // without waiting for the replay.
  EXPECT_EQ(ReadBytes(install_ / "a.txt"), "old a");
  ASSERT_TRUE(fs::exists(staging / "install.journal")) << "the old b.txt waits in the staging folder";
  // Takes the obstacle away, as it might be gone by the next start, so that the old b.txt can
  // return to its place.
  fs::remove_all(install_ / "b.txt");
  EXPECT_TRUE(ReplayInstallJournal(staging, {install_}));
  // Removed before the snapshot so that only the installed files are compared with the state
  // before the run.
  fs::remove_all(staging);
  EXPECT_EQ(Snapshot(install_), before);
}

TEST_F(Collections, AnOlderReleaseServedAfterANewerOneIsRefused) {
  Source("a.txt", "release 7");
  // The last argument is the release order that goes into the signed catalogue; installing this
  // one makes 7 the number later catalogues are measured against.
  Pack("RPUpdate", {}, 7);
  TDLProgramCollection newer(publicKey_);
  ASSERT_TRUE(Install(newer));
  const auto installed = Snapshot(install_);

  struct Replay {
    const char* what;
    std::int64_t order;  // 0: a catalogue made before releases were ordered
    bool refused;
  };
  // Refused are orders below the installed one, so 6 and 0 fail against 7. An equal order passes,
  // which keeps repeating an update possible.
  for (const Replay& r : {Replay{"an older release", 6, true}, Replay{"a release without order", 0, true},
                          Replay{"the same release again", 7, false}}) {
    SCOPED_TRACE(r.what);
    Source("a.txt", std::string("replayed ") + r.what);
    // Each pass starts from a fresh package of order 7, and the lines below then set and sign the
    // order of the case, so all three carry valid signatures.
    Pack("RPUpdate", {}, 7);
    Resign([&](TMainStructInfoCollection& c) { c.ReleaseOrder = r.order; });
    TDLProgramCollection replay(publicKey_);
    replay.Context = &context_;
    replay.Add().Name = "RPUpdate";
    const CatalogueLoadResult loaded = replay.LoadCatalogue(0, www_ / "RPUpdate.zml");
    EXPECT_EQ(loaded, r.refused ? CatalogueLoadResult::OlderRelease : CatalogueLoadResult::Loaded);
    EXPECT_EQ(replay.Items(0).Items.Items.empty(), r.refused) << "nothing of a refused catalogue is kept";
    // Loading a catalogue installs nothing, so this holds for the accepted case as well.
    EXPECT_EQ(Snapshot(install_), installed);
  }
  // Another program set has releases of its own.
  Source("b.txt", "other set");
  // Order 2 is lower than the 7 of RPUpdate and is accepted all the same, because the comparison
  // is made per set name.
  Pack("OtherSet", {}, 2);
  TDLProgramCollection other(publicKey_);
  EXPECT_TRUE(Install(other, {"OtherSet"}));
  EXPECT_NE(ReadBytes(dirs_->LogFile()).find("Older release refused: RPUpdate 6 after 7"), std::string::npos);
}

TEST_F(Collections, DeletionsRunAfterTheCommitNotDuringTheComparison) {
  Source("new.txt", "new");
  Pack();
  Resign([](auto& c) {
    auto& items = Top(c).Dir->Items;
    // Appended at the end, where "old.txt" belongs in name order behind "new.txt".
    TStructInfoItem& gone = InsertEmpty(items, items.size(), false);
    gone.Name = "old.txt";
    gone.DeleteMe = true;
    // Inserted at the front, since folders come before files in a list.
    TStructInfoItem& folder = InsertEmpty(items, 0, false);
    folder.Name = "OldFolder";
    SetIsDirectory(folder, true);
    folder.DeleteMe = true;
  });
  WriteBytes(install_ / "old.txt", "old");
  WriteBytes(install_ / "OldFolder" / "inner.txt", "inner");
  // The file's read-only mode must not keep the folder from being deleted with its content.
  fs::permissions(install_ / "OldFolder" / "inner.txt", fs::perms::owner_read, fs::perm_options::replace);
  TDLProgramCollection run(publicKey_);
  ASSERT_TRUE(Stage(run));
  // After staging, both entries must still be there, so a run abandoned at this point has deleted
  // nothing.
  EXPECT_TRUE(fs::exists(install_ / "old.txt"));
  EXPECT_TRUE(fs::exists(install_ / "OldFolder" / "inner.txt"));
  ASSERT_TRUE(run.CommitInstall());
  EXPECT_FALSE(fs::exists(install_ / "old.txt"));
  EXPECT_FALSE(fs::exists(install_ / "OldFolder"));
  EXPECT_EQ(ReadBytes(install_ / "new.txt"), "new");
}

TEST_F(Collections, CompareModesDecideWhatIsDownloaded) {
  Source("none-present.txt", "server");
  Source("none-missing.txt", "server");
  Source("same.txt", "same");
  Source("changed.txt", "server");
  Pack();
  Resign([](auto& c) {
    // With fcmNone only the presence of the file counts: the present one keeps its differing
    // content, the missing one is fetched.
    for (const char* name : {"none-present.txt", "none-missing.txt"})
      FindItem(Top(c).Dir->Items, name).FileInfo->CompareMode = TFileCompareMode::fcmNone;
    // A higher version than the local file's does not matter while the checksums agree.
    FindItem(Top(c).Dir->Items, "same.txt").FileInfo->MajorNumber = 9;
  });
  WriteBytes(install_ / "none-present.txt", "local");
  WriteBytes(install_ / "same.txt", "same");
  WriteBytes(install_ / "changed.txt", "local");
  TDLProgramCollection run(publicKey_);
  ASSERT_TRUE(Install(run));
  EXPECT_EQ(ReadBytes(install_ / "none-present.txt"), "local");
  EXPECT_EQ(ReadBytes(install_ / "none-missing.txt"), "server");
  EXPECT_EQ(ReadBytes(install_ / "changed.txt"), "server");
  // Of the four files, none-missing.txt and changed.txt are fetched; the other two stay as they
  // are.
  EXPECT_EQ(run.DownloadList.size(), 2u);
}

TEST_F(Collections, ContainerAlreadyDownloadedIsReadyAndStillInstalled) {
  Source("a.txt", "a");
  Pack();
  {
    TDLProgramCollection earlier(publicKey_);
    ASSERT_TRUE(Stage(earlier));
    // The rollback gives up the staged install but keeps the downloaded container, which the
    // second collection is to find.
    earlier.RollbackInstall();  // downloaded, never installed
  }
  TDLProgramCollection run(publicKey_);
  // The steps are called one by one here instead of through Stage, so the test supplies the
  // context, checksum and zlib objects itself.
  run.Context = &context_;
  run.CRC = &crc_;
  run.ZIP = &zip_;
  run.Add().Name = "RPUpdate";
  ASSERT_EQ(run.LoadCatalogue(0, www_ / "RPUpdate.zml"), CatalogueLoadResult::Loaded);
  ASSERT_EQ(run.Merge(), 1);
  ASSERT_TRUE(run.Reduce());
  // With false the list holds only files still to be fetched, which is none here; with true it
  // also takes in those whose container is ready. Without the second form the waiting file would
  // never be installed.
  run.BuildDownloadList(false);
  EXPECT_TRUE(run.DownloadList.empty());
  run.BuildDownloadList(true);
  ASSERT_EQ(run.DownloadList.size(), 1u);
  EXPECT_TRUE(run.DownloadList[0]->FileInfo->Ready);
  EXPECT_EQ(run.VerifyFile(0), platform::com::S_OK);
  // Both ends of the range are tried: -1 and 1 lie outside a list of one entry and must give the
  // error code, not an access.
  EXPECT_EQ(run.VerifyFile(-1), kListIndexOutOfRange);
  EXPECT_EQ(run.VerifyFile(1), kListIndexOutOfRange);
  std::string path;
  int code = 0;
  EXPECT_EQ(run.ExtractItem(1, path, code), kListIndexOutOfRange);
  // Extraction only stages the file; it reaches the install folder with the commit that follows.
  ASSERT_EQ(run.ExtractItem(0, path, code), platform::com::S_OK);
  ASSERT_TRUE(run.CommitInstall());
  EXPECT_EQ(ReadBytes(install_ / "a.txt"), "a");
}

TEST_F(Collections, MergeOfTwoSetsJoinsEntriesAndExpandsEachSetsModuleCalls) {
  Source("shared.txt", "one");
  Pack("SetOne", {"shared.txt"});
  Resign(
      [](auto& c) {
        TStructInfoItem& f = FindItem(Top(c).Dir->Items, "shared.txt");
        // The template names are in lower and upper case here and the other way round in SetTwo,
        // as their replacement ignores case.
        f.ExecModule->Items[0]->Param[0] = "%program% #%PROGRAMINDEX%";
        f.FileInfo->Optional = true;
        f.FileInfo->IsModule = true;
      },
      "SetOne");
  Source("shared.txt", "two");
  Pack("SetTwo", {"shared.txt"});
  Resign(
      [](auto& c) {
        TStructInfoItem& f = FindItem(Top(c).Dir->Items, "shared.txt");
        f.ExecModule->Items[0]->Param[0] = "%PROGRAM% #%programindex%";
        f.FileInfo->Optional = false;
      },
      "SetTwo");
  TDLProgramCollection run(publicKey_);
  ASSERT_TRUE(Install(run, {"SetOne", "SetTwo"}));
  ASSERT_EQ(run.Merged.Items.size(), 1u);
  TStructInfoItem& f = FindItem(Top(run.Merged).Dir->Items, "shared.txt");
  // SetOne calls the file optional and SetTwo does not, and the merged entry is required.
  EXPECT_FALSE(f.FileInfo->Optional);
  EXPECT_TRUE(f.FileInfo->IsModule);
  // Equal by their compare mode: the later set wins.
  EXPECT_EQ(ReadBytes(install_ / "shared.txt"), "two");
  // Each set's module call is kept, even though the file itself is installed once.
  ASSERT_EQ(f.ExecModule->Items.size(), 2u);
  // The name and index are those of the set the call came from, counted from 0. They have to be
  // filled in per set, since the merged entry no longer belongs to one set.
  EXPECT_EQ(f.ExecModule->Items[0]->Param[0], "SetOne #0");
  EXPECT_EQ(f.ExecModule->Items[1]->Param[0], "SetTwo #1");

  ASSERT_TRUE(run.PrepareExecModules());
  ASSERT_TRUE(run.PrepareExecModules());  // a second call starts from an empty list
  // Two calls from two sets; a list that was not emptied first would hold four by now.
  ASSERT_EQ(run.ModuleList.size(), 2u);
  EXPECT_EQ(run.ModuleList[0]->ModuleFileName, "shared.txt");
  EXPECT_EQ(run.ModuleList[0]->ModuleTargetPath, install_.string() + "/");
}

TEST_F(Collections, ModuleTemplatesAreExpandedForTheRun) {
  Source("lib.so", "lib");
  Pack("RPUpdate", {"lib.so"});
  Resign([](auto& c) {
    auto& call = *FindItem(Top(c).Dir->Items, "lib.so").ExecModule->Items[0];
    // Replaces the whole parameter list, so the results below are compared at the same positions,
    // p[0] to p[6].
    call.Param = {"%PROGRAMS%", "%IPADDRESS%", "%downloaded%", "%ISFILE%", "%URL%", "%MAINURL%", "%DETAILS%"};
  });
  context_.Details = "full";
  TDLProgramCollection run(publicKey_);
  ASSERT_TRUE(Install(run));
  ASSERT_TRUE(run.PrepareExecModules());
  ASSERT_EQ(run.ModuleList.size(), 1u);
  const auto& p = run.ModuleList[0]->Param;
  EXPECT_EQ(p[0], "RPUpdate");
  EXPECT_EQ(p[1], "updates.example");
  EXPECT_EQ(p[2], "1");
  EXPECT_EQ(p[3], "1");
  // The address is made of the server, the program's folder and the container's name, which is the
  // file name with .z added.
  EXPECT_EQ(p[4], "https://updates.example/RoofPlan/lib.so.z");
  EXPECT_EQ(p[5], "");
  EXPECT_EQ(p[6], "full");
}

TEST_F(Collections, HoldLocalSwitchIsReadOnlyFromTheProgramsOwnKey) {
  Source("local.txt", "server");
  Pack();
  platform::Registry registry = platform::Registry::ForThisProcess();
  const auto hkcu = platform::RegistryHive::CurrentUser;
  struct Case {
    const char* path;
    bool switchOn;
    bool replaced;
  };
  // The program's own key is tried with the switch on and off. The foreign key has it on but must
  // not be obeyed, so the local file stays as it is.
  const Case cases[] = {{"Software\\Trelmar Calc\\Update", true, true},
                        {"Software\\Trelmar Calc\\Update", false, false},
                        {"Software\\Other Vendor", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Written anew for each case, because the first one replaces it with the server's content.
    WriteBytes(install_ / "local.txt", "local");
    registry.WriteBool(hkcu, c.path, "Replace", c.switchOn);
    Resign([&](auto& cat) {
      cat.HoldLocalRegPath = c.path;
      cat.HoldLocalRegReadValue = "Replace";
      cat.HoldLocalRegWriteValue = "Replace";
      FindItem(Top(cat).Dir->Items, "local.txt").FileInfo->HoldLocal = true;
    });
    TDLProgramCollection run(publicKey_);
    ASSERT_TRUE(Install(run));
    EXPECT_EQ(ReadBytes(install_ / "local.txt"), c.replaced ? "server" : "local");
    // Read once and reset; a foreign key is never touched.
    EXPECT_EQ(registry.ReadBool(hkcu, c.path, "Replace"), std::string(c.path).find("Other") != std::string::npos ? std::optional<bool>(true) : std::optional<bool>(false));
    // Puts the value that was read back into the program's own key, so a case that began with the
    // switch on ends with it on.
    run.RewriteHoldLocal();
    EXPECT_EQ(registry.ReadBool(hkcu, c.path, "Replace"), std::optional<bool>(c.switchOn));
  }
}

TEST_F(Collections, OnlyVerifiedCataloguesAreMerged) {
  Source("a.txt", "a");
  Pack("SetOne");
  Pack("SetTwo");
  // Replaced only after both sets are packed, so that SetTwo has a catalogue in place and fails on
  // its signature alone.
  WriteBytes(www_ / "SetTwo.zml.sig", std::string(64, '\0'));
  TDLProgramCollection run(publicKey_);
  run.Context = &context_;
  run.Add().Name = "SetOne";
  run.Add().Name = "SetTwo";
  EXPECT_EQ(run.LoadCatalogue(0, www_ / "SetOne.zml"), CatalogueLoadResult::Loaded);
  EXPECT_EQ(run.LoadCatalogue(1, www_ / "SetTwo.zml"), CatalogueLoadResult::SignatureRefused);
  EXPECT_TRUE(run.Items(1).Items.Items.empty());
  // Merge returns the number of catalogues it joined, so the refused set is left out without
  // stopping the other.
  EXPECT_EQ(run.Merge(), 1);
}

TEST(FileComparison, ModesAndPlatformConditions) {
  TFile a, b;
  a.CRC = 1;
  b.CRC = 2;
  a.MajorNumber = 1;
  b.MajorNumber = 2;
  // The result is 1 when the second file should replace the first and -1 when it is the older one:
  // version 2 against 1 gives 1 here, and the swapped call below gives -1.
  EXPECT_EQ(CompareFileInfo(a, b, TFileCompareMode::fcmDefault), 1);
  EXPECT_EQ(CompareFileInfo(b, a, TFileCompareMode::fcmVersion), -1);
  // fcmNone does not look at the values at all; even a file compared with itself gives 1.
  EXPECT_EQ(CompareFileInfo(a, a, TFileCompareMode::fcmNone), 1);
  EXPECT_EQ(CompareFileInfo(a, b, TFileCompareMode::fcmCheckSum), 1);
  a.Time = 5;
  b.Time = 4;
  // The second file's time 4 lies before the first one's 5, so the result is -1, although its
  // version is higher.
  EXPECT_EQ(CompareFileInfo(a, b, TFileCompareMode::fcmDate), -1);
  EXPECT_EQ(CompareFileInfo(a, b, TFileCompareMode::fcmAttrib), 0);  // no owners

  TOSDep dep;
  EXPECT_TRUE(OSDepApplies(nullptr));
  // A condition with no system ticked restricts nothing and counts like a missing one; ticking
  // WinNT alone excludes this platform.
  EXPECT_TRUE(OSDepApplies(&dep));
  dep.WinNT = true;
  EXPECT_FALSE(OSDepApplies(&dep));
  // Every occurrence is replaced, whatever its case.
  EXPECT_EQ(ReplaceTemplate("a%Program%b%PROGRAM%", "%PROGRAM%", "X"), "aXbX");
}

}  // namespace
}  // namespace setupcenter
