#pragma once
// The registry the programs keep their settings in: the hives HKEY_CURRENT_USER,
// HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT, each kept as a JSON file (see
// HiveFile.h for how writes stay atomic and concurrent writers safe).
//
// Keys are paths of names separated by backslashes ("Software\Trelmar Calc"),
// relative to the hive; a leading backslash is allowed, the empty path is the
// hive itself. Key and value names compare case-insensitively; the value name
// "" is the key's default value. Every call reads or writes the file, so other
// processes see a change as soon as the call returns.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegistryTree.h"

namespace platform {

enum class RegistryHive { CurrentUser, LocalMachine, ClassesRoot };

class Registry {
 public:
  // The registry of this process: with ROOFPLAN_ROOT set, all hives in
  // $ROOFPLAN_ROOT/registry; otherwise HKCU in $XDG_CONFIG_HOME/roofplan/registry
  // and the machine-wide HKLM and HKCR in /var/lib/roofplan/registry.
  static Registry ForThisProcess();
  // All three hives as HKCU.json, HKLM.json and HKCR.json in one folder.
  static Registry InFolder(const std::filesystem::path& folder);

  Registry(std::filesystem::path currentUserFile, std::filesystem::path localMachineFile,
           std::filesystem::path classesRootFile);

  const std::filesystem::path& HiveFilePath(RegistryHive hive) const;

  // Keys. CreateKey creates the missing keys of the path. DeleteKey removes a
  // key with its values but refuses (false) while it has subkeys; DeleteKeyTree
  // removes everything below too. Both return false when the key is missing.
  bool KeyExists(RegistryHive hive, std::string_view key) const;
  void CreateKey(RegistryHive hive, std::string_view key);
  bool DeleteKey(RegistryHive hive, std::string_view key);
  bool DeleteKeyTree(RegistryHive hive, std::string_view key);
  // Names as created, ordered case-insensitively; empty when the key is missing.
  std::vector<std::string> SubkeyNames(RegistryHive hive, std::string_view key) const;
  std::vector<std::string> ValueNames(RegistryHive hive, std::string_view key) const;

  // Values. A read gives nothing when the key or the value is missing. The
  // typed reads raise ERegistryError when the value holds the other type.
  // Writes create the key when it is missing.
  std::optional<RegistryValue> ReadValue(RegistryHive hive, std::string_view key, std::string_view name) const;
  std::optional<std::string> ReadString(RegistryHive hive, std::string_view key, std::string_view name) const;
  // A REG_DWORD as a signed 32-bit integer.
  std::optional<int32_t> ReadInteger(RegistryHive hive, std::string_view key, std::string_view name) const;
  // A REG_DWORD, non-zero being true.
  std::optional<bool> ReadBool(RegistryHive hive, std::string_view key, std::string_view name) const;

  void WriteValue(RegistryHive hive, std::string_view key, std::string_view name, const RegistryValue& value);
  void WriteString(RegistryHive hive, std::string_view key, std::string_view name, std::string_view text);
  void WriteInteger(RegistryHive hive, std::string_view key, std::string_view name, int32_t number);
  // Written as the REG_DWORD 1 or 0.
  void WriteBool(RegistryHive hive, std::string_view key, std::string_view name, bool flag);
  bool DeleteValue(RegistryHive hive, std::string_view key, std::string_view name);

 private:
  std::filesystem::path files_[3];
};

// Splits a key path into its names; raises ERegistryError for an empty name
// inside the path, a name the registry does not allow or a path deeper than
// 512 keys.
std::vector<std::string> SplitRegistryKeyPath(std::string_view key);

}  // namespace platform
