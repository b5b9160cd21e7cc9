/*
 * Turns a source folder into a tree ready for publishing: one compressed container per file in
 * mirrored folders, and a signed catalogue describing them. The recursion writes containers and
 * fills the in-memory catalogue in the same pass, so the catalogue is saved only once the whole
 * tree has been packed. It is saved as XML, packed and signed, and the XML is then removed. The
 * first failure ends the run with its reason in the error string; containers written up to then
 * stay on disk.
 */
#include "setupcenter/core/UpdateTreePacker.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "setupcenter/core/DLCollections2009.h"
#include "setupcenter/core/SafePaths.h"
#include "setupcenter/core/ZlibHandler.h"
#include "setupcenter/core/stFileUtils2009.h"

namespace fs = std::filesystem;

namespace setupcenter {

namespace {

// Returns false so that a caller can record the reason and leave in one statement.
bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// Calls itself for subfolders. `relative` is the path below the source folder joined with "/",
// empty at the top, and serves to match files against the option lists. The target folder is made
// before the source is read, so empty folders appear in the output as well.
bool PackFolder(const fs::path& source, const fs::path& target, TStructInfoCollection& items,
                const UpdateTreeOptions& options, const std::string& relative, std::string& error) {
  std::error_code ec;
  fs::create_directories(target, ec);
  // The umask shapes the mode of a new folder, so the published permissions are set explicitly; a
  // folder that already existed gets them too.
  if (!ec) fs::permissions(target, kPublishedFolderPermissions, fs::perm_options::replace, ec);
  if (ec) return Fail(error, "cannot create " + target.string() + ": " + ec.message());
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
  // The loop above also stops on an error, so this test tells a partial listing from a complete
  // one. Without it, files could be absent from the catalogue unnoticed.
  if (ec) return Fail(error, "cannot read " + source.string() + ": " + ec.message());
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (!IsSinglePathComponent(name)) return Fail(error, "not a plain file name: " + name);
    const auto status = entry.symlink_status(ec);
    if (fs::is_symlink(status)) return Fail(error, "symbolic links are not packed: " + entry.path().string());
    const std::string rel = relative.empty() ? name : relative + "/" + name;
    if (fs::is_directory(status)) {
      // Directory iteration has no defined order, so the item goes in at the index the search for
      // its name reports instead of at the end.
      const FindResult at = FindEntry(items, TEntryComparison::FolderByName, name);
      TStructInfoItem& folder = InsertEmpty(items, at.index, false);
      folder.Name = name;
      folder.Attr = kAttrDirectory;
      folder.Dir = std::make_unique<TDir>();
      // The recursion fills the folder's own list and leaves `items` alone, so the entry made
      // above can be completed in place.
      if (!PackFolder(entry.path(), target / name, folder.Dir->Items, options, rel, error)) return false;
      continue;
    }
    if (!fs::is_regular_file(status)) return Fail(error, "not a regular file: " + entry.path().string());
    TZlibHandler zip;
    zip.Input = entry.path().string();
    const std::string containerName = ContainerNameOf(name);
    const fs::path container = target / containerName;
    zip.Output = container.string();
    // Has to run before the fields of FileInfo are copied into the catalogue entry further down.
    const ContainerResult packed = zip.Compress();
    if (packed != kContainerDone)
      return Fail(error, "cannot pack " + entry.path().string() + " (code " + std::to_string(packed) + ")");
    // The digest covers the container as it lies on disk, not the source file, because the
    // container is what gets downloaded and compared.
    const auto sha = Sha256OfFile(container);
    if (!sha) return Fail(error, "cannot read back " + container.string());

    const FindResult at = FindEntry(items, TEntryComparison::FileByName, name);
    TStructInfoItem& file = InsertEmpty(items, at.index, false);
    file.Name = name;
    file.Attr = zip.FileInfo.Attr;
    auto info = std::make_unique<TFile>();
    info->PName = containerName;
    info->Size = zip.FileInfo.Size;
    info->PSize = zip.FileInfo.PSize;
    info->Time = zip.FileInfo.Time;
    info->CRC = zip.FileInfo.CRC;
    info->PCRC = zip.FileInfo.PCRC;
    info->SHA256 = *sha;
    // The match is exact, including case: a file a.dll in the folder bin is found only as
    // "bin/a.dll". An option that names no packed file has no effect and raises no error.
    info->Optional = std::find(options.optionalFiles.begin(), options.optionalFiles.end(), rel) != options.optionalFiles.end();
    info->MajorNumber = zip.FileInfo.MajorNumber;
    info->MinorNumber = zip.FileInfo.MinorNumber;
    info->ReleaseNumber = zip.FileInfo.ReleaseNumber;
    info->BuildNumber = zip.FileInfo.BuildNumber;
    file.SetFileInfo(std::move(info));
    if (std::find(options.registerLibraries.begin(), options.registerLibraries.end(), rel) !=
        options.registerLibraries.end()) {
      // A listed library gets a module with a single call in its catalogue entry; nothing is
      // registered while packing.
      auto module = std::make_unique<TExecModule>();
      auto call = std::make_unique<TExecModuleItem>();
      call->Name = "RegCOMServer";
      module->Items.push_back(std::move(call));
      file.SetExecModule(std::move(module));
    }
  }
  return true;
}

}  // namespace

std::string ContainerNameOf(const std::string& fileName) { return fileName + ".z"; }

bool PackUpdateTree(const UpdateTreeOptions& options, std::string& error) {
  std::error_code ec;
  // The options are checked before anything is written, so a wrong folder or name leaves the
  // output untouched.
  if (!fs::is_directory(options.sourceFolder, ec)) return Fail(error, "no such folder: " + options.sourceFolder.string());
  if (!IsSinglePathComponent(options.topLevelName)) return Fail(error, "not a plain folder name: " + options.topLevelName);
  if (!IsSinglePathComponent(options.programSet)) return Fail(error, "not a plain catalogue name: " + options.programSet);
  // An output folder that already exists keeps its permissions; only a newly made one gets the
  // published ones.
  if (!fs::exists(options.outputFolder, ec)) {
    fs::create_directories(options.outputFolder, ec);
    if (!ec) fs::permissions(options.outputFolder, kPublishedFolderPermissions, fs::perm_options::replace, ec);
    if (ec) return Fail(error, "cannot create " + options.outputFolder.string() + ": " + ec.message());
  }

  TMainStructInfoCollection catalogue;
  catalogue.MainURL = options.mainURL;
  // Without a positive order from the options, the seconds since the clock's epoch are used, so a
  // later run gets a higher number as long as the clock moves forward.
  catalogue.ReleaseOrder =
      options.releaseOrder > 0
          ? options.releaseOrder
          : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  auto top = std::make_unique<TStructInfoItem>(true);
  top->Name = options.topLevelName;
  top->SpecialDir = options.specialDir;
  top->Dir = std::make_unique<TDir>();
  // Clearing these three parts leaves the top item as a plain folder entry with a name, a special
  // folder and its contents.
  top->FileInfo.reset();
  top->Inst.reset();
  top->ExecModule.reset();
  if (!PackFolder(options.sourceFolder, options.outputFolder / options.topLevelName, top->Dir->Items, options, "", error))
    return false;
  catalogue.Items.push_back(std::move(top));

  const fs::path xml = options.outputFolder / (options.programSet + ".xml");
  if (!catalogue.SaveToFile(xml.string())) return Fail(error, "cannot write " + xml.string());
  const fs::path zml = options.outputFolder / (options.programSet + ".zml");
  // The outcome is kept first so that the XML is removed after success and failure alike. An error
  // in that removal does not change the result.
  const bool signedOk = PackSignedFile(xml, zml, options.secretKey, error);
  fs::remove(xml, ec);
  return signedOk;
}

bool PackSignedFile(const fs::path& source, const fs::path& container, const UpdateSecretKey& secretKey,
                    std::string& error) {
  TZlibHandler zip;
  zip.Input = source.string();
  zip.Output = container.string();
  const ContainerResult packed = zip.Compress();
  if (packed != kContainerDone)
    return Fail(error, "cannot pack " + source.string() + " (code " + std::to_string(packed) + ")");
  // Signing comes after packing because the signature covers the bytes of the finished container,
  // not those of the source.
  if (!WriteSignatureFile(container, secretKey)) return Fail(error, "cannot sign " + container.string());
  return true;
}

}  // namespace setupcenter
