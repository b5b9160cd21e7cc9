/*
 * Turns the text of a hive into a tree of RegistryKeyNode objects and back, and holds the rules
 * for names and string data. ParseRegistryHive parses the JSON and KeyFromJson fills the nodes
 * recursively, raising ERegistryDamaged where the shape is wrong; SerializeRegistryHive goes the
 * other way through KeyToJson. A node owns its subkeys and files subkeys and values under their
 * folded names, with the written spelling kept beside them, so lookups, insertions and removals
 * must all fold the name first. The node methods do not check names; their callers do that
 * beforehand.
 */
#include "platform/RegistryTree.h"

#include <nlohmann/json.hpp>

#include "platform/CodePage.h"

namespace platform {

namespace {

using Json = nlohmann::json;

constexpr const char* kTypeString = "REG_SZ";
constexpr const char* kTypeDword = "REG_DWORD";

// A text passes when converting it to UTF-16 and back gives the same bytes.
bool IsValidUtf8(std::string_view text) {
  const std::string s(text);
  return Utf16ToUtf8(Utf8ToUtf16(s)) == s;
}

std::string TextProblem(std::string_view text, const char* what) {
  // NUL is valid UTF-8, so it needs a test of its own.
  if (text.find('\0') != std::string_view::npos) return std::string(what) + " contains a NUL character";
  if (!IsValidUtf8(text)) return std::string(what) + " is not valid UTF-8";
  return {};
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

std::string KeyNameProblem(std::string_view name) {
  if (name.empty()) return "empty key name";
  // Counts bytes, not characters: 128 letters "é" take 256 bytes and are refused.
  if (name.size() > kMaxRegistryKeyNameLength) return "key name longer than 255 bytes";
  // The backslash separates names in a path, so no path could reach such a key.
  if (name.find('\\') != std::string_view::npos) return "key name " + Quoted(name) + " contains a backslash";
  return TextProblem(name, "key name");
}

// Unlike key names, value names may be empty and may contain backslashes, since they are never
// split.
std::string ValueNameProblem(std::string_view name) {
  if (name.size() > kMaxRegistryValueNameLength) return "value name longer than 16383 bytes";
  return TextProblem(name, "value name");
}

std::string StringDataProblem(std::string_view text) { return TextProblem(text, "string value"); }

std::string FoldRegistryName(std::string_view name) {
  // Upper and lower case of ASCII and Latin-1 letters are the same name; the
  // system's key and value names never use other letters.
  std::u16string u = Utf8ToUtf16(std::string(name));
  // In both ranges the lower-case letter lies 32 higher: U+00C9 becomes U+00E9. U+00D7 is the
  // multiplication sign, which sits among the letters but has no case.
  for (char16_t& c : u) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<char16_t>(c + 32);
  }
  return Utf16ToUtf8(u);
}

RegistryKeyNode* RegistryKeyNode::FindSubkey(std::string_view name) {
  const auto it = subkeys_.find(FoldRegistryName(name));
  return it == subkeys_.end() ? nullptr : it->second.get();
}

const RegistryKeyNode* RegistryKeyNode::FindSubkey(std::string_view name) const {
  const auto it = subkeys_.find(FoldRegistryName(name));
  return it == subkeys_.end() ? nullptr : it->second.get();
}

RegistryKeyNode& RegistryKeyNode::AddSubkey(std::string_view name) {
  // For a new name operator[] inserts a null pointer, so a null slot means the subkey was missing.
  auto& slot = subkeys_[FoldRegistryName(name)];
  if (!slot) slot = std::make_unique<RegistryKeyNode>(std::string(name));
  return *slot;
}

bool RegistryKeyNode::RemoveSubkey(std::string_view name) { return subkeys_.erase(FoldRegistryName(name)) > 0; }

std::vector<std::string> RegistryKeyNode::SubkeyNames() const {
  std::vector<std::string> names;
  names.reserve(subkeys_.size());
  for (const auto& [folded, node] : subkeys_) names.push_back(node->Name());
  return names;
}

const RegistryValue* RegistryKeyNode::FindValue(std::string_view name) const {
  const auto it = values_.find(FoldRegistryName(name));
  // The pointer leads into the map and must not be used after the value or its node is removed.
  return it == values_.end() ? nullptr : &it->second.value;
}

void RegistryKeyNode::SetValue(std::string_view name, RegistryValue value) {
  // The value is copied into the candidate, not moved, because the next line still needs it when
  // the name exists.
  const auto [it, inserted] = values_.try_emplace(FoldRegistryName(name), NamedValue{std::string(name), value});
  if (!inserted) it->second.value = std::move(value);
}

bool RegistryKeyNode::RemoveValue(std::string_view name) { return values_.erase(FoldRegistryName(name)) > 0; }

std::vector<std::string> RegistryKeyNode::ValueNames() const {
  std::vector<std::string> names;
  names.reserve(values_.size());
  for (const auto& [folded, value] : values_) names.push_back(value.name);
  return names;
}

bool RegistryKeyNode::operator==(const RegistryKeyNode& other) const {
  // Names are compared exactly here, so "App" and "APP" make two trees unequal although a lookup
  // treats them as one name.
  if (name_ != other.name_ || values_ != other.values_ || subkeys_.size() != other.subkeys_.size()) return false;
  // The map's own comparison would compare the addresses of the nodes, so the subkeys are compared
  // by content. As the sizes are equal, finding each one in the other map is enough.
  for (const auto& [folded, node] : subkeys_) {
    const auto it = other.subkeys_.find(folded);
    if (it == other.subkeys_.end() || !(*node == *it->second)) return false;
  }
  return true;
}

namespace {

[[noreturn]] void Damaged(const std::string& where, const std::string& reason) {
  throw ERegistryDamaged(where.empty() ? reason : "key " + Quoted(where) + ": " + reason);
}

RegistryValue ValueFromJson(const Json& entry, const std::string& where, const std::string& name) {
  const std::string what = "value " + Quoted(name);
  // This must come before the lookups below: operator[] on a const JSON object requires the member
  // to exist.
  if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("data")) {
    Damaged(where, what + " is not an object with the members \"type\" and \"data\"");
  }
  const Json& type = entry["type"];
  const Json& data = entry["data"];
  if (type == kTypeString) {
    if (!data.is_string()) Damaged(where, what + " of type REG_SZ holds no text");
    const std::string& text = data.get_ref<const std::string&>();
    if (const std::string problem = StringDataProblem(text); !problem.empty()) Damaged(where, what + ": " + problem);
    return text;
  }
  if (type == kTypeDword) {
    if (!data.is_number_unsigned() && !data.is_number_integer()) Damaged(where, what + " of type REG_DWORD holds no integer");
    // The parser stores integers written without a minus sign as unsigned, so one that is only
    // signed had a minus. Fractions such as 5.0 were already refused above.
    if (data.is_number_integer() && !data.is_number_unsigned()) Damaged(where, what + " of type REG_DWORD is negative");
    // Read as 64 bits first, so that 4294967296 is seen as too large and not cut down to 0.
    const uint64_t number = data.get<uint64_t>();
    if (number > 0xFFFFFFFFu) Damaged(where, what + " of type REG_DWORD exceeds 32 bits");
    return static_cast<uint32_t>(number);
  }
  Damaged(where, what + " has an unknown type");
}

// The path in where serves the error messages, and depth counts the keys above the children: 0 for
// the root.
void KeyFromJson(const Json& json, RegistryKeyNode& node, const std::string& where, std::size_t depth) {
  if (!json.is_object()) Damaged(where, "not a JSON object");
  for (const auto& [member, content] : json.items()) {
    // An unknown member is refused and not skipped, because the tree has no place for it and
    // writing the hive back would lose it.
    if (member != "keys" && member != "values") Damaged(where, "unknown member " + Quoted(member));
    if (!content.is_object()) Damaged(where, "member " + Quoted(member) + " is not an object");
  }
  if (const auto values = json.find("values"); values != json.end()) {
    for (const auto& [name, entry] : values->items()) {
      if (const std::string problem = ValueNameProblem(name); !problem.empty()) Damaged(where, problem);
      // "App" and "APP" are two JSON members but one registry name; without this test the second
      // would replace the first.
      if (node.FindValue(name)) Damaged(where, "value " + Quoted(name) + " appears twice");
      node.SetValue(name, ValueFromJson(entry, where, name));
    }
  }
  if (const auto keys = json.find("keys"); keys != json.end()) {
    // A key at depth 512 may exist but may not have subkeys; an empty "keys" object is still
    // accepted there.
    if (!keys->empty() && depth >= kMaxRegistryKeyDepth) Damaged(where, "keys nested deeper than 512 levels");
    for (const auto& [name, child] : keys->items()) {
      if (const std::string problem = KeyNameProblem(name); !problem.empty()) Damaged(where, problem);
      if (node.FindSubkey(name)) Damaged(where, "subkey " + Quoted(name) + " appears twice");
      KeyFromJson(child, node.AddSubkey(name), where.empty() ? name : where + "\\" + name, depth + 1);
    }
  }
}

Json KeyToJson(const RegistryKeyNode& node) {
  Json json = Json::object();
  const std::vector<std::string> valueNames = node.ValueNames();
  // A key with neither values nor subkeys becomes {}, which KeyFromJson reads back as an empty
  // key.
  if (!valueNames.empty()) {
    Json& values = json["values"];
    for (const std::string& name : valueNames) {
      const RegistryValue& value = *node.FindValue(name);
      if (TypeOf(value) == RegistryValueType::String) {
        values[name] = {{"type", kTypeString}, {"data", std::get<std::string>(value)}};
      } else {
        values[name] = {{"type", kTypeDword}, {"data", std::get<uint32_t>(value)}};
      }
    }
  }
  const std::vector<std::string> subkeyNames = node.SubkeyNames();
  if (!subkeyNames.empty()) {
    Json& keys = json["keys"];
    for (const std::string& name : subkeyNames) keys[name] = KeyToJson(*node.FindSubkey(name));
  }
  return json;
}

}  // namespace

std::unique_ptr<RegistryKeyNode> ParseRegistryHive(std::string_view text) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    throw ERegistryDamaged(std::string("not valid JSON: ") + e.what());
  }
  auto root = std::make_unique<RegistryKeyNode>();
  // The caller gets a tree only when the whole text passed; on an exception the partly filled one
  // is freed.
  KeyFromJson(json, *root, std::string(), 0);
  return root;
}

std::string SerializeRegistryHive(const RegistryKeyNode& root) {
  try {
    return KeyToJson(root).dump(2) + "\n";
  } catch (const Json::exception& e) {
    // Names and texts are checked when they enter the tree; this is the last guard.
    throw ERegistryError(std::string("hive cannot be written as JSON: ") + e.what());
  }
}

}  // namespace platform
