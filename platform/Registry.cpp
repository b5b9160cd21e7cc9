/*
 * Every operation on a key or value takes the same path: the key is split into checked names, the
 * hive's file is opened through HiveFile, and FindKey or MakeKey walks the tree from its root.
 * Reads copy their results out of the tree that Read returns; changes run as a callback inside
 * Update, which returns whether it altered the tree. The object holds three file paths and no
 * tree, so nothing is remembered between calls. Typed reads and writes go through ReadValue and
 * WriteValue. Names are checked before a file is touched, so a bad name raises ERegistryError and
 * changes nothing.
 */
#include "platform/Registry.h"

#include "platform/FileLocations.h"
#include "platform/HiveFile.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Indexed by HiveIndex, so the order must match the enumerators of RegistryHive and the order in
// which the constructor fills files_.
constexpr const char* kHiveFileNames[3] = {"HKCU.json", "HKLM.json", "HKCR.json"};

int HiveIndex(RegistryHive hive) { return static_cast<int>(hive); }

const char* HiveName(RegistryHive hive) {
  switch (hive) {
    case RegistryHive::CurrentUser: return "HKEY_CURRENT_USER";
    case RegistryHive::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case RegistryHive::ClassesRoot: return "HKEY_CLASSES_ROOT";
  }
  // Reached only for a number outside the enumerators; messages then still get a text.
  return "?";
}

// Goes down one level per name and gives null at the first missing one. An empty list gives the
// root itself, so the empty path counts as an existing key.
const RegistryKeyNode* FindKey(const RegistryKeyNode& root, const std::vector<std::string>& names) {
  const RegistryKeyNode* node = &root;
  for (const std::string& name : names) {
    node = node->FindSubkey(name);
    if (node == nullptr) return nullptr;
  }
  return node;
}

// Reuses the const walk. Casting the const away is allowed because the caller passed in a root it
// may change.
RegistryKeyNode* FindKey(RegistryKeyNode& root, const std::vector<std::string>& names) {
  return const_cast<RegistryKeyNode*>(FindKey(static_cast<const RegistryKeyNode&>(root), names));
}

// Creates the missing keys of the path; reports whether one was created.
RegistryKeyNode& MakeKey(RegistryKeyNode& root, const std::vector<std::string>& names, bool& created) {
  RegistryKeyNode* node = &root;
  for (const std::string& name : names) {
    // After the first missing name the rest are missing too, because a new node has no subkeys.
    // The flag is only ever set here, so the caller must start it at false.
    if (RegistryKeyNode* existing = node->FindSubkey(name)) {
      node = existing;
    } else {
      node = &node->AddSubkey(name);
      created = true;
    }
  }
  return *node;
}

std::string Describe(RegistryHive hive, std::string_view key, std::string_view name) {
  std::string text = HiveName(hive);
  // Drops a leading backslash, since the separator is added here: "\Software" and "Software" give
  // the same message.
  if (!key.empty()) text += "\\" + std::string(key[0] == '\\' ? key.substr(1) : key);
  return text + " value \"" + std::string(name) + "\"";
}

void CheckValueName(std::string_view name) {
  if (const std::string problem = ValueNameProblem(name); !problem.empty()) throw ERegistryError(problem);
}

// A missing value gives nothing while a text value raises, so ReadInteger and ReadBool let their
// callers tell the two cases apart.
std::optional<uint32_t> ReadDword(const Registry& registry, RegistryHive hive, std::string_view key,
                                  std::string_view name) {
  const std::optional<RegistryValue> value = registry.ReadValue(hive, key, name);
  if (!value) return std::nullopt;
  if (TypeOf(*value) != RegistryValueType::Dword) {
    throw ERegistryError(Describe(hive, key, name) + " is not of type REG_DWORD");
  }
  return std::get<uint32_t>(*value);
}

}  // namespace

std::vector<std::string> SplitRegistryKeyPath(std::string_view key) {
  // At most one backslash is dropped at each end. A second one stays and produces an empty name,
  // which KeyNameProblem refuses. The path "\" is already empty after this line, hence the
  // repeated test below.
  if (!key.empty() && key.front() == '\\') key.remove_prefix(1);
  if (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  std::vector<std::string> names;
  // The loop would take the empty path for one empty name and refuse it, although it stands for
  // the hive itself.
  if (key.empty()) return names;
  std::size_t start = 0;
  for (;;) {
    // After the last backslash find gives npos, which min turns into the end of the text. For
    // "Software\App" end is 8, then start is 9 and end is 12, the size, which ends the loop.
    const std::size_t end = std::min(key.find('\\', start), key.size());
    const std::string_view name = key.substr(start, end - start);
    if (const std::string problem = KeyNameProblem(name); !problem.empty()) {
      throw ERegistryError("key path \"" + std::string(key) + "\": " + problem);
    }
    names.emplace_back(name);
    // Tested after adding, so 512 names pass and the 513th raises. KeyFromJson keeps the same
    // limit, so a key created by an accepted path can be loaded again.
    if (names.size() > kMaxRegistryKeyDepth) {
      throw ERegistryError("key path \"" + std::string(key) + "\" is deeper than 512 keys");
    }
    if (end == key.size()) break;
    start = end + 1;
  }
  return names;
}

Registry Registry::ForThisProcess() {
  // Tested first, so that under a hermetic root neither the user's nor the machine's hive files
  // are used.
  if (const std::optional<fs::path> root = HermeticRoot()) return InFolder(*root / "registry");
  const fs::path user = XdgConfigHome() / "roofplan" / "registry";
  const fs::path machine = "/var/lib/roofplan/registry";
  return Registry(user / kHiveFileNames[0], machine / kHiveFileNames[1], machine / kHiveFileNames[2]);
}

Registry Registry::InFolder(const fs::path& folder) {
  return Registry(folder / kHiveFileNames[0], folder / kHiveFileNames[1], folder / kHiveFileNames[2]);
}

Registry::Registry(fs::path currentUserFile, fs::path localMachineFile, fs::path classesRootFile)
    : files_{std::move(currentUserFile), std::move(localMachineFile), std::move(classesRootFile)} {}

const fs::path& Registry::HiveFilePath(RegistryHive hive) const { return files_[HiveIndex(hive)]; }

bool Registry::KeyExists(RegistryHive hive, std::string_view key) const {
  const std::vector<std::string> names = SplitRegistryKeyPath(key);
  const auto root = HiveFile(HiveFilePath(hive)).Read();
  return FindKey(*root, names) != nullptr;
}

void Registry::CreateKey(RegistryHive hive, std::string_view key) {
  const std::vector<std::string> names = SplitRegistryKeyPath(key);
  HiveFile(HiveFilePath(hive)).Update([&](RegistryKeyNode& root) {
    bool created = false;
    MakeKey(root, names, created);
    // False when the whole path was already there, and for the empty path, since the tree is then
    // unchanged.
    return created;
  });
}

bool Registry::DeleteKey(RegistryHive hive, std::string_view key) {
  const std::vector<std::string> names = SplitRegistryKeyPath(key);
  // The code below needs a last name to remove and a parent to remove it from; the root has
  // neither.
  if (names.empty()) throw ERegistryError(std::string("the hive ") + HiveName(hive) + " itself cannot be deleted");
  bool deleted = false;
  HiveFile(HiveFilePath(hive)).Update([&](RegistryKeyNode& root) {
    // A node is owned by its parent's map, so the walk stops one level above it. For "A\B\C" the
    // parent is "A\B"; for "A" the list is empty and the parent is the root.
    RegistryKeyNode* parent = FindKey(root, std::vector<std::string>(names.begin(), names.end() - 1));
    const RegistryKeyNode* node = parent ? parent->FindSubkey(names.back()) : nullptr;
    // Tested inside the callback, on the very tree that is about to change, not on an earlier
    // reading of it.
    if (node == nullptr || node->HasSubkeys()) return false;
    deleted = parent->RemoveSubkey(names.back());
    return deleted;
  });
  return deleted;
}

bool Registry::DeleteKeyTree(RegistryHive hive, std::string_view key) {
  const std::vector<std::string> names = SplitRegistryKeyPath(key);
  if (names.empty()) throw ERegistryError(std::string("the hive ") + HiveName(hive) + " itself cannot be deleted");
  bool deleted = false;
  HiveFile(HiveFilePath(hive)).Update([&](RegistryKeyNode& root) {
    RegistryKeyNode* parent = FindKey(root, std::vector<std::string>(names.begin(), names.end() - 1));
    // Erasing the entry destroys the node and everything below it, because nodes own their
    // subkeys.
    deleted = parent != nullptr && parent->RemoveSubkey(names.back());
    return deleted;
  });
  return deleted;
}

std::vector<std::string> Registry::SubkeyNames(RegistryHive hive, std::string_view key) const {
  const std::vector<std::string> names = SplitRegistryKeyPath(key);
  const auto root = HiveFile(HiveFilePath(hive)).Read();
  const RegistryKeyNode* node = FindKey(*root, names);
  // A missing key and a key without subkeys look the same here; KeyExists tells them apart.
  return node ? node->SubkeyNames() : std::vector<std::string>();
}

std::vector<std::string> Registry::ValueNames(RegistryHive hive, std::string_view key) const {
  const std::vector<std::string> names = SplitRegistryKeyPath(key);
  const auto root = HiveFile(HiveFilePath(hive)).Read();
  const RegistryKeyNode* node = FindKey(*root, names);
  return node ? node->ValueNames() : std::vector<std::string>();
}

std::optional<RegistryValue> Registry::ReadValue(RegistryHive hive, std::string_view key,
                                                 std::string_view name) const {
  const std::vector<std::string> names = SplitRegistryKeyPath(key);
  CheckValueName(name);
  const auto root = HiveFile(HiveFilePath(hive)).Read();
  const RegistryKeyNode* node = FindKey(*root, names);
  const RegistryValue* value = node ? node->FindValue(name) : nullptr;
  if (value == nullptr) return std::nullopt;
  // The pointer leads into the tree that the local root holds, so the value is copied into the
  // result.
  return *value;
}

std::optional<std::string> Registry::ReadString(RegistryHive hive, std::string_view key,
                                                std::string_view name) const {
  std::optional<RegistryValue> value = ReadValue(hive, key, name);
  if (!value) return std::nullopt;
  if (TypeOf(*value) != RegistryValueType::String) {
    throw ERegistryError(Describe(hive, key, name) + " is not of type REG_SZ");
  }
  return std::move(std::get<std::string>(*value));
}

std::optional<int32_t> Registry::ReadInteger(RegistryHive hive, std::string_view key, std::string_view name) const {
  const std::optional<uint32_t> number = ReadDword(*this, hive, key, name);
  if (!number) return std::nullopt;
  // Takes the 32 bits as two's complement: a stored 4294967295 reads as -1, which reverses
  // WriteInteger.
  return static_cast<int32_t>(*number);
}

std::optional<bool> Registry::ReadBool(RegistryHive hive, std::string_view key, std::string_view name) const {
  const std::optional<uint32_t> number = ReadDword(*this, hive, key, name);
  if (!number) return std::nullopt;
  return *number != 0;
}

void Registry::WriteValue(RegistryHive hive, std::string_view key, std::string_view name,
                          const RegistryValue& value) {
  const std::vector<std::string> names = SplitRegistryKeyPath(key);
  CheckValueName(name);
  // Checked before the update, because a text with a NUL or invalid UTF-8 would make
  // ParseRegistryHive refuse the whole hive later. Numbers need no check: any uint32_t can be
  // stored.
  if (TypeOf(value) == RegistryValueType::String) {
    if (const std::string problem = StringDataProblem(std::get<std::string>(value)); !problem.empty()) {
      throw ERegistryError(Describe(hive, key, name) + ": " + problem);
    }
  }
  HiveFile(HiveFilePath(hive)).Update([&](RegistryKeyNode& root) {
    bool created = false;
    RegistryKeyNode& node = MakeKey(root, names, created);
    const RegistryValue* old = node.FindValue(name);
    // A value can only be found in a key that existed before, so created is false here and no
    // change is reported. The comparison includes the type: the text "1" and the number 1 differ,
    // and the new one replaces the old.
    if (old != nullptr && *old == value) return created;
    node.SetValue(name, value);
    return true;
  });
}

void Registry::WriteString(RegistryHive hive, std::string_view key, std::string_view name, std::string_view text) {
  WriteValue(hive, key, name, RegistryValue(std::string(text)));
}

void Registry::WriteInteger(RegistryHive hive, std::string_view key, std::string_view name, int32_t number) {
  // Negative numbers are stored as their unsigned bits, -1 as 4294967295, because the hive reader
  // refuses a negative REG_DWORD.
  WriteValue(hive, key, name, RegistryValue(static_cast<uint32_t>(number)));
}

void Registry::WriteBool(RegistryHive hive, std::string_view key, std::string_view name, bool flag) {
  WriteValue(hive, key, name, RegistryValue(flag ? 1u : 0u));
}

bool Registry::DeleteValue(RegistryHive hive, std::string_view key, std::string_view name) {
  const std::vector<std::string> names = SplitRegistryKeyPath(key);
  CheckValueName(name);
  bool deleted = false;
  HiveFile(HiveFilePath(hive)).Update([&](RegistryKeyNode& root) {
    RegistryKeyNode* node = FindKey(root, names);
    // Only the value goes; its key stays even when this was the last value in it.
    deleted = node != nullptr && node->RemoveValue(name);
    return deleted;
  });
  return deleted;
}

}  // namespace platform
