#pragma once
// The keys and values of one registry hive in memory, and the JSON text that
// keeps a hive on disk. Key and value names compare case-insensitively and keep
// the case they were created with.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A registry operation that cannot be carried out (bad name, wrong value type,
// file that cannot be read or written).
class ERegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A hive file whose content is not a hive.
class ERegistryDamaged : public ERegistryError {
 public:
  using ERegistryError::ERegistryError;
};

// The value types the system stores: text (REG_SZ) and 32-bit numbers (REG_DWORD,
// which also carries integers and Booleans).
enum class RegistryValueType { String, Dword };
using RegistryValue = std::variant<std::string, uint32_t>;

inline RegistryValueType TypeOf(const RegistryValue& value) {
  return value.index() == 0 ? RegistryValueType::String : RegistryValueType::Dword;
}

// Longest key name, longest value name and deepest key path the hives hold;
// names beyond them are refused, so a hive stays readable by every tool.
constexpr std::size_t kMaxRegistryKeyNameLength = 255;
constexpr std::size_t kMaxRegistryValueNameLength = 16383;
constexpr std::size_t kMaxRegistryKeyDepth = 512;

// Why a name cannot be a key name (empty text when it can).
std::string KeyNameProblem(std::string_view name);
// Why a name cannot be a value name (empty text when it can; "" is the key's default value).
std::string ValueNameProblem(std::string_view name);
// Why a text cannot be string data (empty text when it can).
std::string StringDataProblem(std::string_view text);

// The form under which two names are the same name.
std::string FoldRegistryName(std::string_view name);

class RegistryKeyNode {
 public:
  explicit RegistryKeyNode(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  RegistryKeyNode* FindSubkey(std::string_view name);
  const RegistryKeyNode* FindSubkey(std::string_view name) const;
  // The subkey of that name, created when missing (an existing one keeps its case).
  RegistryKeyNode& AddSubkey(std::string_view name);
  bool RemoveSubkey(std::string_view name);
  bool HasSubkeys() const { return !subkeys_.empty(); }
  // Names as created, ordered case-insensitively.
  std::vector<std::string> SubkeyNames() const;

  const RegistryValue* FindValue(std::string_view name) const;
  // Sets a value; an existing value of the same name keeps the case of its name.
  void SetValue(std::string_view name, RegistryValue value);
  bool RemoveValue(std::string_view name);
  std::vector<std::string> ValueNames() const;

  bool operator==(const RegistryKeyNode& other) const;

 private:
  struct NamedValue {
    std::string name;
    RegistryValue value;
    bool operator==(const NamedValue&) const = default;
  };

  std::string name_;
  std::map<std::string, std::unique_ptr<RegistryKeyNode>> subkeys_;  // by folded name
  std::map<std::string, NamedValue> values_;                        // by folded name
};

// Reads the JSON text of a hive; raises ERegistryDamaged with the reason when
// the text is not a well-formed hive. The root node has an empty name.
std::unique_ptr<RegistryKeyNode> ParseRegistryHive(std::string_view text);

// The JSON text of a hive, readable by people: every key is an object with the
// members "keys" (subkeys by name) and "values" (each {"type": "REG_SZ" or
// "REG_DWORD", "data": text or number}), empty members left out.
std::string SerializeRegistryHive(const RegistryKeyNode& root);

}  // namespace platform
