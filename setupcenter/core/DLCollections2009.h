#pragma once
// The module catalogue of a program set: per install location the folders and
// files that belong to the set, with sizes, versions, checksums, the SHA-256 of
// each file's container and how to compare them with what is installed, plus
// the setup modules to run afterwards.
//
// Persisted as XML: every persisted property is one child element named like
// the property, in case-insensitive name order; items are elements named by
// their class ("STRUCTUREITEM", "STRUCTITEM", "EXECMODULE"); the root is
// "STRUCT". Texts escape every character outside a small safe set as "&#xHH;".

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace setupcenter {

// An XML syntax error or a value holding a NUL character (the catalogue is
// unchanged), a value that does not
// convert or a tree deeper than the reader accepts (the catalogue is cleared).
class ECatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TFileCompareMode { fcmDefault = 0, fcmNone, fcmCheckSum, fcmVersion, fcmDate, fcmAttrib };

inline constexpr std::int32_t HKEY_CURRENT_USER_VALUE = std::int32_t(0x80000001u);
inline constexpr std::int32_t HKEY_LOCAL_MACHINE_VALUE = std::int32_t(0x80000002u);

struct TStructInfoItem;

struct TOSDep {
  bool Win9x = false, WinNT = false;
  std::uint32_t Win9xMajorVersion = 0, Win9xMinorVersion = 0, Win9xBuildVersion = 0;
  std::uint32_t WinNTMajorVersion = 0, WinNTMinorVersion = 0, WinNTBuildVersion = 0;
  std::int32_t Win9xCompareMode = 0, WinNTCompareMode = 0;
};

struct TFile {
  std::string PName;
  std::int32_t ExcludeAttr = 0;
  std::int32_t Size = -1;
  std::int32_t PSize = -1;
  std::int32_t Time = 0;
  std::int32_t MajorNumber = 0, MinorNumber = 0, ReleaseNumber = 0, BuildNumber = 0;
  std::uint32_t CRC = 0x7FFFFFFFu;
  std::uint32_t PCRC = 0x7FFFFFFFu;
  // Lower-case hex SHA-256 of the container as served; empty in old catalogues.
  std::string SHA256;
  std::string Params;
  bool Optional = false;
  TFileCompareMode CompareMode = TFileCompareMode::fcmDefault;
  std::unique_ptr<TOSDep> OSDep = std::make_unique<TOSDep>();
  bool IsModule = false;
  bool HoldLocal = false;

  // Working fields, not persisted.
  bool Needed = true;
  bool Selected = true;
  bool Ready = false;
  bool HoldLocalReg = false;
  TStructInfoItem* Owner = nullptr;
};

struct TInst {
  std::string SourceFile;
  std::string TargetPath;
  std::string TargetFile;  // working field: the resolved target
};

struct TExecModuleItem {
  std::int32_t Order = 0;
  std::string Name;
  std::string Path;
  std::array<std::string, 10> Param;
  // Working fields.
  std::string ModuleFileName;
  std::string ModuleTargetPath;
  TStructInfoItem* Owner = nullptr;
};

using TStructInfoCollection = std::vector<std::unique_ptr<TStructInfoItem>>;
using TExecModuleCollection = std::vector<std::unique_ptr<TExecModuleItem>>;

struct TDir {
  TStructInfoCollection Items;
};

struct TExecModule {
  TExecModuleCollection Items;
};

// A folder or file entry; a top-level entry (IsMain) adds SpecialDir and
// starts as a folder.
struct TStructInfoItem {
  explicit TStructInfoItem(bool isMain = false);

  bool IsMain = false;
  std::string Name;
  std::int32_t Attr = 0;
  std::unique_ptr<TFile> FileInfo;
  std::unique_ptr<TDir> Dir;
  std::string URL;
  std::unique_ptr<TInst> Inst;
  std::unique_ptr<TExecModule> ExecModule;
  bool DeleteMe = false;
  std::string SpecialDir;

  // Setting a sub-object through these re-links its back references.
  void SetFileInfo(std::unique_ptr<TFile> file);
  void SetExecModule(std::unique_ptr<TExecModule> module);
  void Relink();
};

bool IsDirectory(const TStructInfoItem& item);
void SetIsDirectory(TStructInfoItem& item, bool directory);

class TMainStructInfoCollection {
 public:
  std::string MainURL;
  std::int32_t HoldLocalRegKey = HKEY_CURRENT_USER_VALUE;
  std::string HoldLocalRegPath;
  std::string HoldLocalRegReadValue;
  std::string HoldLocalRegWriteValue;
  // The release this catalogue belongs to; a later release has a higher
  // order. 0 in catalogues made before releases were ordered.
  std::int64_t ReleaseOrder = 0;
  TStructInfoCollection Items;

  void Clear();
  // False when the file does not exist (nothing changes). Raises ECatalogueError.
  bool LoadFromFile(const std::string& fileName);
  // Reads a whole XML document; raises ECatalogueError.
  bool LoadFromStream(std::istream& stream);
  bool LoadFromText(const std::string& xml);
  // Prunes, then writes the document (ASCII, CR LF). The file is replaced
  // through a staging file; false when it cannot be written.
  bool SaveToFile(const std::string& fileName);
  std::string SaveToText();
};

// Removes what has no content, from the last entry to the first.
void Prune(TStructInfoCollection& items);
void Prune(TMainStructInfoCollection& catalogue);

// A new entry at `index` without its four sub-objects.
TStructInfoItem& InsertEmpty(TStructInfoCollection& items, std::size_t index, bool isMain);

enum class TEntryComparison { BySpecialDir, FolderByName, FileByName };
struct FindResult {
  std::size_t index = 0;
  bool found = false;
};
// The ordered (binary) search; without a match `index` is where to insert.
FindResult FindEntry(const TStructInfoCollection& items, TEntryComparison comparison, const std::string& key);
int CompareEntry(const TStructInfoItem& entry, TEntryComparison comparison, const std::string& key);

// Case-insensitive comparison of ASCII letters (as upper case).
int CompareText(const std::string& a, const std::string& b);
bool SameText(const std::string& a, const std::string& b);

// The escaping of written values and its reverse (for tests and the writer).
std::string EscapeCatalogueText(const std::string& text);
const char* CompareModeName(TFileCompareMode mode);

// Deep copies.
std::unique_ptr<TExecModuleItem> CopyModuleCall(const TExecModuleItem& call);
std::unique_ptr<TOSDep> CopyOSDep(const TOSDep& dep);

}  // namespace setupcenter
