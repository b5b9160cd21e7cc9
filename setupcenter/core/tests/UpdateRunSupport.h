/*
 * Drives catalogue loading, staging and commit against files that were really packed and signed,
 * with a file copy in place of the network. A test writes its sources, calls Pack, may alter the
 * catalogue through Resign, and then passes a collection to Stage or Install. Pack and Resign sign
 * with the fixture's one key pair. The collection is given pointers to the fixture's context,
 * checksum and unpacking objects, so it must not be used after the fixture is gone.
 */
#pragma once
// An update run against a packed update tree, all below one temporary folder:
// the hermetic registry and shell folders, an install folder, the update
// server's files, and a folder "outside" that nothing may touch.

#include <gtest/gtest.h>

#include <functional>

#include "platform/Registry.h"
#include "setupcenter/core/DLSetupDirs.h"
#include "setupcenter/core/UpdateTreePacker.h"
#include "setupcenter/core/VURECollections.h"
#include "setupcenter/core/tests/SetupTestSupport.h"

namespace setupcenter::test {

namespace fs = std::filesystem;

class UpdateRun : public ::testing::Test {
 public:
  void SetUp() override {
    // Destroys an earlier guard before the next is built. A plain assignment would construct the
    // new one first and destroy the old one after it.
    hermetic_.reset();
    hermetic_ = std::make_unique<platform::test::ScopedEnvironment>("ROOFPLAN_ROOT", (dir_.Path() / "root").string());
    GenerateUpdateKeyPair(publicKey_, secretKey_);
    install_ = dir_.Path() / "install";
    outside_ = dir_.Path() / "outside";
    www_ = dir_.Path() / "www";
    fs::create_directories(install_);
    WriteBytes(outside_ / "keep.txt", "outside the install");
    // Has to follow the change of ROOFPLAN_ROOT, which keeps this write inside the temporary
    // folder, and comes before the setup folders are created.
    platform::Registry::ForThisProcess().WriteString(platform::RegistryHive::CurrentUser, "Software\\Trelmar Calc",
                                                     "Installdir", install_.string());
    dirs_ = std::make_unique<TDLSetupDirs>();
    context_.IPAddress = "updates.example";
    context_.Programs = "RPUpdate";
    context_.Dirs = dirs_.get();
  }

  // Files of the source tree, by relative path.
  void Source(const std::string& relative, const std::string& content) { WriteBytes(dir_.Path() / "src" / relative, content); }

  void Pack(const std::string& set = "RPUpdate", std::vector<std::string> registerLibraries = {},
            std::int64_t releaseOrder = 0) {
    UpdateTreeOptions options;
    options.releaseOrder = releaseOrder;
    options.sourceFolder = dir_.Path() / "src";
    options.outputFolder = www_;
    options.programSet = set;
    options.secretKey = secretKey_;
    options.registerLibraries = std::move(registerLibraries);
    std::string error;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(PackUpdateTree(options, error)) << error;
  }

  // Opens the signed catalogue, lets `change` edit it and signs it again.
  void Resign(const std::function<void(TMainStructInfoCollection&)>& change, const std::string& set = "RPUpdate") {
    // Needs an earlier Pack of the same set, whose container and signature are replaced at the
    // end.
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(ReadSignedFile(www_ / (set + ".zml"), publicKey_, bytes), SignedFileResult::Valid);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    TZlibFileInfo info;
    std::ostringstream xml;
    ASSERT_EQ(CheckContainer(in, info), kContainerDone);
    ASSERT_EQ(InflateContainer(in, info, xml), kContainerDone);
    TMainStructInfoCollection catalogue;
    catalogue.LoadFromText(xml.str());
    change(catalogue);
    const fs::path file = dir_.Path() / (set + ".xml");
    ASSERT_TRUE(catalogue.SaveToFile(file.string()));
    std::string error;
    ASSERT_TRUE(PackSignedFile(file, www_ / (set + ".zml"), secretKey_, error)) << error;
  }

  // The workflow's transfer: every entry of the download list from the server's files.
  void Download(TDLProgramCollection& c) {
    const std::string prefix = "https://updates.example/";
    for (TStructInfoItem* e : c.DownloadList) {
      // The URL must start with the prefix; the rest, such as RoofPlan/Data/cschiene.cdb.z, is the
      // path below www_.
      ASSERT_EQ(e->URL.rfind(prefix, 0), 0u) << e->URL;
      const fs::path from = www_ / e->URL.substr(prefix.size());
      fs::create_directories(fs::path(e->Inst->SourceFile).parent_path());
      fs::copy_file(from, e->Inst->SourceFile, fs::copy_options::overwrite_existing);
    }
  }

  // A run up to the staged entries: true when everything was staged.
  bool Stage(TDLProgramCollection& c, const std::vector<std::string>& sets = {"RPUpdate"},
             const std::function<void()>& afterDownload = {}) {
    c.Context = &context_;
    c.CRC = &crc_;
    c.ZIP = &zip_;
    for (std::size_t i = 0; i < sets.size(); ++i) {
      c.Add().Name = sets[i];
      // The collection must be empty on entry, since i serves as the index of the program just
      // added.
      if (c.LoadCatalogue(i, www_ / (sets[i] + ".zml")) != CatalogueLoadResult::Loaded) return false;
    }
    if (c.Merge() != int(sets.size())) return false;
    if (!c.Reduce()) return false;
    // First lists what to fetch; the second call, after the transfer, builds the list to extract
    // from. The hook between them lets a test alter downloaded files.
    c.BuildDownloadList(false);
    Download(c);
    if (afterDownload) afterDownload();
    c.BuildDownloadList(true);
    for (int i = 0; i < int(c.DownloadList.size()); ++i) {
      std::string path;
      int code = 0;
      if (c.ExtractItem(i, path, code) != platform::com::S_OK) {
        // The first failure undoes what was staged so far. The earlier returns need no rollback
        // because nothing has been extracted yet.
        c.RollbackInstall();
        return false;
      }
    }
    return true;
  }

  bool Install(TDLProgramCollection& c, const std::vector<std::string>& sets = {"RPUpdate"},
               const std::function<void()>& afterDownload = {}) {
    // Commits only when everything was staged.
    return Stage(c, sets, afterDownload) && c.CommitInstall();
  }

  // Declared first and so destroyed last, after the members that work inside this folder.
  TempFolder dir_;
  std::unique_ptr<platform::test::ScopedEnvironment> hermetic_;
  UpdatePublicKey publicKey_{};
  UpdateSecretKey secretKey_{};
  fs::path install_, outside_, www_;
  std::unique_ptr<TDLSetupDirs> dirs_;
  TSetupRunContext context_;
  TCalcStreamCRC crc_;
  TZlibHandler zip_;
};

}  // namespace setupcenter::test
