/*
 * Converts the catalogue tree to and from XML, prunes it and searches its ordered entries. Each
 * persisted struct is described by a list of Property objects whose closures are bound to the live
 * fields, and the same lists drive both WriteProperties and ReadProperties. Loading checks the raw
 * text, parses it, clears the catalogue, fills it and prunes it; saving prunes first, escapes each
 * value and then takes back the XML writer's own escaping of "&". Entries own their sub-objects,
 * while files and module calls point back to their entry through raw Owner pointers that Relink
 * sets.
 */
#include "setupcenter/core/DLCollections2009.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace setupcenter {

namespace {

// Folders deeper than this are refused when reading: no install tree needs
// them and the reader recurses per level.
constexpr int kMaxDepth = 64;

// Indexed by the value of TFileCompareMode, so the order must match the enum. The count of six is
// repeated in ParseCompareMode and CompareModeName.
const char* const kCompareModeNames[] = {"fcmDefault", "fcmNone", "fcmCheckSum", "fcmVersion", "fcmDate", "fcmAttrib"};

// The set must not gain "&": SaveToText relies on the only ampersands in the document being those
// that start a reference. Line breaks and tabs are outside the set too, so a written value never
// spans lines.
bool IsSafeChar(std::uint32_t c) {
  if (c >= '0' && c <= '9') return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 'a' && c <= 'z') return true;
  switch (c) {
    case ' ': case '!': case ',': case '-': case '.': case '/': case ':': case ';': case '=':
    case '[': case '\\': case ']': case '_':
      return true;
    default:
      return false;
  }
}

// Next code point of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
  const auto b0 = std::uint8_t(s[i]);
  auto cont = [&](std::size_t k) { return i + k < s.size() && (std::uint8_t(s[i + k]) & 0xC0) == 0x80; };
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  // Lead bytes C0 and C1 are left out because they could only encode values below 0x80 in overlong
  // form. Example: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
  if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2 && cont(1)) {
    const std::uint32_t c = (b0 & 0x1Fu) << 6 | (std::uint8_t(s[i + 1]) & 0x3Fu);
    i += 2;
    return c;
  }
  if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    const std::uint32_t c = (b0 & 0x0Fu) << 12 | (std::uint8_t(s[i + 1]) & 0x3Fu) << 6 | (std::uint8_t(s[i + 2]) & 0x3Fu);
    // Overlong forms and surrogates fail here and drop to the single-byte case at the end.
    if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
      i += 3;
      return c;
    }
  }
  if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    const std::uint32_t c = (b0 & 0x07u) << 18 | (std::uint8_t(s[i + 1]) & 0x3Fu) << 12 |
                            (std::uint8_t(s[i + 2]) & 0x3Fu) << 6 | (std::uint8_t(s[i + 3]) & 0x3Fu);
    if (c >= 0x10000 && c <= 0x10FFFF) {
      i += 4;
      return c;
    }
  }
  // One byte is consumed even for a broken sequence, so a caller's loop moves on each time; a lone
  // FF comes back as 0xFF.
  ++i;
  return b0;
}

std::string IntText(std::int64_t v) { return std::to_string(v); }

// Accepts a decimal number that fills the whole text and lies within low..high. Empty text raises
// an error instead of standing for 0, so an element that is present but empty is refused, while an
// absent one leaves the default.
std::int64_t ParseInteger(const std::string& text, const char* property, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes a leading minus but no plus.
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  // ec reports missing digits and 64-bit overflow; end != last catches leftovers, as in "12x".
  if (text.empty() || ec != std::errc() || end != last || value < low || value > high)
    throw ECatalogueError(std::string("'") + text + "' is no valid value of " + property);
  return value;
}

std::int32_t ParseInt32(const std::string& text, const char* property) {
  return std::int32_t(ParseInteger(text, property, INT32_MIN, INT32_MAX));
}

// Written as signed 32-bit numbers; read back in either form.
std::uint32_t ParseUInt32(const std::string& text, const char* property) {
  // "-1" and "4294967295" both give 0xFFFFFFFF, since the range runs from INT32_MIN to UINT32_MAX
  // and the cast wraps.
  return std::uint32_t(ParseInteger(text, property, INT32_MIN, UINT32_MAX));
}
// The cast to signed makes 0xFFFFFFFF come out as "-1", while 0x7FFFFFFF stays 2147483647.
std::string UIntText(std::uint32_t v) { return IntText(std::int32_t(v)); }

// Letter case is free, but nothing else passes: "1" or empty text raises an error.
bool ParseBool(const std::string& text, const char* property) {
  if (SameText(text, "True")) return true;
  if (SameText(text, "False")) return false;
  throw ECatalogueError(std::string("'") + text + "' is no valid value of " + property);
}
std::string BoolText(bool v) { return v ? "True" : "False"; }

TFileCompareMode ParseCompareMode(const std::string& text) {
  for (int i = 0; i < 6; ++i)
    if (SameText(text, kCompareModeNames[i])) return TFileCompareMode(i);
  throw ECatalogueError("'" + text + "' is no valid value of CompareMode");
}

// One persisted property of an object: how it is written into its element and
// read back from it.
struct Property {
  std::string name;
  // Both closures refer into the described object, so a list may be used only while that object
  // lives. The callers build it on the spot for a single pass.
  std::function<void(pugi::xml_node)> write;
  // depth is the folder level of the entry being read; simple properties ignore it.
  std::function<void(pugi::xml_node, int depth)> read;
};

// The value goes in with its references already made, so the XML writer escapes their "&" a second
// time; SaveToText reverts that.
void SetValueText(pugi::xml_node node, const std::string& value) {
  node.append_child(pugi::node_pcdata).set_value(EscapeCatalogueText(value).c_str());
}

// The text of a simple property's element: its text, or empty text for an
// element without content; none for an element holding only elements.
bool ValueText(pugi::xml_node node, std::string& out) {
  const pugi::xml_node first = node.first_child();
  if (!first) {
    out.clear();
    return true;
  }
  // The first text or CDATA child wins. When there is none, out is untouched and the caller leaves
  // its field as it was.
  for (pugi::xml_node child = first; child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out = child.value();
      return true;
    }
  }
  return false;
}

Property Text(const char* name, std::string& field) {
  return {name, [&field](pugi::xml_node n) { SetValueText(n, field); },
          [&field](pugi::xml_node n, int) {
            std::string v;
            if (ValueText(n, v)) field = v;
          }};
}
// The read closure keeps name as a bare pointer for the error message, so it must be a string
// literal or live as long.
Property Int(const char* name, std::int32_t& field) {
  return {name, [&field](pugi::xml_node n) { SetValueText(n, IntText(field)); },
          [&field, name](pugi::xml_node n, int) {
            std::string v;
            if (ValueText(n, v)) field = ParseInt32(v, name);
          }};
}
// Reads with a lower bound of 0, so a negative order raises an error.
Property Order(const char* name, std::int64_t& field) {
  return {name, [&field](pugi::xml_node n) { SetValueText(n, IntText(field)); },
          [&field, name](pugi::xml_node n, int) {
            std::string v;
            if (ValueText(n, v)) field = ParseInteger(v, name, 0, INT64_MAX);
          }};
}
Property UInt(const char* name, std::uint32_t& field) {
  return {name, [&field](pugi::xml_node n) { SetValueText(n, UIntText(field)); },
          [&field, name](pugi::xml_node n, int) {
            std::string v;
            if (ValueText(n, v)) field = ParseUInt32(v, name);
          }};
}
Property Bool(const char* name, bool& field) {
  return {name, [&field](pugi::xml_node n) { SetValueText(n, BoolText(field)); },
          [&field, name](pugi::xml_node n, int) {
            std::string v;
            if (ValueText(n, v)) field = ParseBool(v, name);
          }};
}

// Takes the list by value in order to sort it, so the order inside the property lists does not
// matter for the file. Example: Params, PCRC, PName, compared as upper case.
void WriteProperties(pugi::xml_node node, std::vector<Property> properties) {
  std::stable_sort(properties.begin(), properties.end(),
                   [](const Property& a, const Property& b) { return CompareText(a.name, b.name) < 0; });
  for (const auto& p : properties) {
    // The element is created before write runs, so a sub-object that is null still leaves an empty
    // element. Reading such an element changes nothing.
    pugi::xml_node child = node.append_child(p.name.c_str());
    p.write(child);
  }
}

// Reads child elements as properties; returns the children that matched none
// (a collection reads its items from them).
void ReadProperties(pugi::xml_node node, const std::vector<Property>& properties, int depth,
                    const char* itemElement = nullptr, const std::function<void(pugi::xml_node)>& onItem = {}) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    // Item elements are matched first and by exact case, unlike property names. onItem must be
    // given whenever itemElement is.
    if (itemElement && std::string(child.name()) == itemElement) {
      onItem(child);
      continue;
    }
    // Unknown elements are skipped without an error. A repeated property is read again, so the
    // later value replaces the earlier one.
    for (const auto& p : properties) {
      if (SameText(p.name, child.name())) {
        p.read(child, depth);
        break;
      }
    }
  }
}

// The strings here and in the lists below are the file format. After a renaming, existing
// catalogues would still load, but the value would silently fall back to its default.
std::vector<Property> OSDepProperties(TOSDep& d) {
  return {Bool("Win9x", d.Win9x),
          UInt("Win9xBuildVersion", d.Win9xBuildVersion),
          Int("Win9xCompareMode", d.Win9xCompareMode),
          UInt("Win9xMajorVersion", d.Win9xMajorVersion),
          UInt("Win9xMinorVersion", d.Win9xMinorVersion),
          Bool("WinNT", d.WinNT),
          UInt("WinNTBuildVersion", d.WinNTBuildVersion),
          Int("WinNTCompareMode", d.WinNTCompareMode),
          UInt("WinNTMajorVersion", d.WinNTMajorVersion),
          UInt("WinNTMinorVersion", d.WinNTMinorVersion)};
}

std::vector<Property> FileProperties(TFile& f) {
  std::vector<Property> p = {Int("BuildNumber", f.BuildNumber),
                             UInt("CRC", f.CRC),
                             Int("ExcludeAttr", f.ExcludeAttr),
                             Bool("HoldLocal", f.HoldLocal),
                             Bool("IsModule", f.IsModule),
                             Int("MajorNumber", f.MajorNumber),
                             Int("MinorNumber", f.MinorNumber),
                             Bool("Optional", f.Optional),
                             Text("Params", f.Params),
                             UInt("PCRC", f.PCRC),
                             Text("PName", f.PName),
                             Int("PSize", f.PSize),
                             Int("ReleaseNumber", f.ReleaseNumber),
                             Text("SHA256", f.SHA256),
                             Int("Size", f.Size),
                             Int("Time", f.Time)};
  // Stored by name rather than by number, so it cannot use Int.
  p.push_back({"CompareMode", [&f](pugi::xml_node n) { SetValueText(n, CompareModeName(f.CompareMode)); },
               [&f](pugi::xml_node n, int) {
                 std::string v;
                 if (ValueText(n, v)) f.CompareMode = ParseCompareMode(v);
               }});
  p.push_back({"OSDep",
               [&f](pugi::xml_node n) {
                 if (f.OSDep) WriteProperties(n, OSDepProperties(*f.OSDep));
               },
               [&f](pugi::xml_node n, int depth) {
                 // Reading fills an existing TOSDep and creates none; a new TFile starts with one
                 // for this purpose.
                 if (f.OSDep) ReadProperties(n, OSDepProperties(*f.OSDep), depth);
               }});
  return p;
}

std::vector<Property> InstProperties(TInst& i) {
  return {Text("SourceFile", i.SourceFile), Text("TargetPath", i.TargetPath)};
}

std::vector<Property> ModuleCallProperties(TExecModuleItem& m) {
  std::vector<Property> p = {Text("Name", m.Name), Int("Order", m.Order), Text("Path", m.Path)};
  static const char* const names[] = {"Param0", "Param1", "Param2", "Param3", "Param4",
                                      "Param5", "Param6", "Param7", "Param8", "Param9"};
  // The text sort keeps these in numeric order only because the index has one digit: a Param10
  // would land between Param1 and Param2.
  for (int i = 0; i < 10; ++i) p.push_back(Text(names[i], m.Param[i]));
  return p;
}

// Declared ahead because entries and folders recurse into each other.
void WriteEntry(pugi::xml_node node, TStructInfoItem& e);
void ReadEntry(pugi::xml_node node, TStructInfoItem& e, int depth);

void WriteItems(pugi::xml_node node, TStructInfoCollection& items, const char* element) {
  for (auto& item : items) WriteEntry(node.append_child(element), *item);
}

std::vector<Property> EntryProperties(TStructInfoItem& e) {
  std::vector<Property> p = {Int("Attr", e.Attr), Bool("DeleteMe", e.DeleteMe), Text("Name", e.Name),
                             Text("URL", e.URL)};
  // For a nested entry the property does not exist, so a SpecialDir element found there is
  // ignored.
  if (e.IsMain) p.push_back(Text("SpecialDir", e.SpecialDir));
  p.push_back({"Dir",
               [&e](pugi::xml_node n) {
                 if (e.Dir) WriteItems(n.append_child("Items"), e.Dir->Items, "STRUCTITEM");
               },
               [&e](pugi::xml_node n, int depth) {
                 if (!e.Dir) return;
                 // A top-level entry is read at depth 0 and its children at 1. An entry at depth
                 // 64 is refused as soon as it has a Dir element, even an empty one.
                 if (depth >= kMaxDepth) throw ECatalogueError("the catalogue's folders are nested too deeply");
                 for (pugi::xml_node items = n.first_child(); items; items = items.next_sibling()) {
                   if (items.type() != pugi::node_element || !SameText(items.name(), "Items")) continue;
                   // A second Items element replaces the list of the first instead of adding to
                   // it.
                   e.Dir->Items.clear();
                   ReadProperties(items, {}, depth + 1, "STRUCTITEM", [&](pugi::xml_node child) {
                     auto item = std::make_unique<TStructInfoItem>(false);
                     ReadEntry(child, *item, depth + 1);
                     e.Dir->Items.push_back(std::move(item));
                   });
                 }
               }});
  p.push_back({"ExecModule",
               [&e](pugi::xml_node n) {
                 if (!e.ExecModule) return;
                 pugi::xml_node items = n.append_child("Items");
                 for (auto& call : e.ExecModule->Items)
                   WriteProperties(items.append_child("EXECMODULE"), ModuleCallProperties(*call));
               },
               [&e](pugi::xml_node n, int depth) {
                 if (!e.ExecModule) return;
                 for (pugi::xml_node items = n.first_child(); items; items = items.next_sibling()) {
                   if (items.type() != pugi::node_element || !SameText(items.name(), "Items")) continue;
                   e.ExecModule->Items.clear();
                   ReadProperties(items, {}, depth, "EXECMODULE", [&](pugi::xml_node child) {
                     auto call = std::make_unique<TExecModuleItem>();
                     ReadProperties(child, ModuleCallProperties(*call), depth);
                     // ModuleCallProperties does not cover Owner, so it is set by hand. The entry
                     // lives on the heap, and its address stays the same when it is moved into its
                     // collection.
                     call->Owner = &e;
                     e.ExecModule->Items.push_back(std::move(call));
                   });
                 }
               }});
  p.push_back({"FileInfo",
               [&e](pugi::xml_node n) {
                 if (e.FileInfo) WriteProperties(n, FileProperties(*e.FileInfo));
               },
               [&e](pugi::xml_node n, int depth) {
                 if (e.FileInfo) ReadProperties(n, FileProperties(*e.FileInfo), depth);
               }});
  p.push_back({"Inst",
               [&e](pugi::xml_node n) {
                 if (e.Inst) WriteProperties(n, InstProperties(*e.Inst));
               },
               [&e](pugi::xml_node n, int depth) {
                 if (e.Inst) ReadProperties(n, InstProperties(*e.Inst), depth);
               }});
  return p;
}

void WriteEntry(pugi::xml_node node, TStructInfoItem& e) { WriteProperties(node, EntryProperties(e)); }

// Expects an entry fresh from the constructor: the readers fill only sub-objects that exist, and
// Prune later removes those that stayed unused.
void ReadEntry(pugi::xml_node node, TStructInfoItem& e, int depth) {
  ReadProperties(node, EntryProperties(e), depth);
  e.Relink();
}

// The release order is written only when the catalogue has one, so a catalogue
// without it (and the merged tree) keeps its former text.
std::vector<Property> CatalogueProperties(TMainStructInfoCollection& c, bool writing) {
  std::vector<Property> p = {Int("HoldLocalRegKey", c.HoldLocalRegKey), Text("HoldLocalRegPath", c.HoldLocalRegPath),
                             Text("HoldLocalRegReadValue", c.HoldLocalRegReadValue),
                             Text("HoldLocalRegWriteValue", c.HoldLocalRegWriteValue), Text("MainURL", c.MainURL)};
  // When reading, the property is always offered, because the value is not known yet.
  if (!writing || c.ReleaseOrder != 0) p.push_back(Order("ReleaseOrder", c.ReleaseOrder));
  return p;
}

// Strips the parts that do not fit the entry's kind or hold nothing, and returns true when the
// entry itself can go.
bool PruneEntry(TStructInfoItem& e) {
  if (IsDirectory(e)) {
    e.FileInfo.reset();
    if (e.Dir) {
      // Children are pruned before the emptiness test, so a chain of empty folders collapses from
      // the bottom up in one pass.
      Prune(e.Dir->Items);
      if (e.Dir->Items.empty()) e.Dir.reset();
    }
  } else {
    e.Dir.reset();
    // The two flags alone decide: version numbers without Win9x or WinNT are dropped with the
    // object.
    if (e.FileInfo && e.FileInfo->OSDep && !e.FileInfo->OSDep->Win9x && !e.FileInfo->OSDep->WinNT)
      e.FileInfo->OSDep.reset();
  }
  if (e.Inst && e.Inst->SourceFile.empty() && e.Inst->TargetPath.empty()) e.Inst.reset();
  if (e.ExecModule && e.ExecModule->Items.empty()) e.ExecModule.reset();
  // DeleteMe counts as content, so a marked entry survives even with no sub-objects left.
  return !e.FileInfo && !e.Dir && !e.Inst && !e.ExecModule && !e.DeleteMe;
}

bool LoadDocument(TMainStructInfoCollection& c, const pugi::xml_document& doc) {
  const pugi::xml_node root = doc.document_element();
  // Clearing first gives the defaults to each property the document leaves out.
  c.Clear();
  if (!root) return false;
  try {
    ReadProperties(root, CatalogueProperties(c, false), 0, "STRUCTUREITEM", [&](pugi::xml_node child) {
      auto item = std::make_unique<TStructInfoItem>(true);
      ReadEntry(child, *item, 0);
      c.Items.push_back(std::move(item));
    });
  } catch (...) {
    // Items read before the error must not remain as a half-filled catalogue.
    c.Clear();
    throw;
  }
  // Each entry was read with all four sub-objects present; this removes the superfluous ones, such
  // as FileInfo on a folder.
  Prune(c);
  return true;
}

// Whether the text holds a character reference to code point 0 ("&#0;",
// "&#x00;"): the parser would keep the NUL, and every value would end there,
// so a name like "a.txt&#x0;.evil" would silently become "a.txt".
bool HasNulReference(const std::string& xml) {
  // Example: in "&#x00;" the x is skipped, two zeros are counted and the ";" follows, so it
  // matches. "&#10;" has a digit other than 0 and passes.
  for (std::size_t at = xml.find("&#"); at != std::string::npos; at = xml.find("&#", at + 2)) {
    std::size_t i = at + 2;
    const bool hex = i < xml.size() && (xml[i] == 'x' || xml[i] == 'X');
    if (hex) ++i;
    const std::size_t digits = i;
    bool zero = true;
    for (; i < xml.size() && std::isxdigit(static_cast<unsigned char>(xml[i])); ++i)
      if (xml[i] != '0') zero = false;
    // Without at least one digit and the closing ";" the text is no complete reference.
    if (i > digits && i < xml.size() && xml[i] == ';' && zero) return true;
  }
  return false;
}

void ThrowParseError(const pugi::xml_parse_result& result) {
  throw ECatalogueError(std::string("the catalogue is no valid XML: ") + result.description() + " at offset " +
                        std::to_string(result.offset));
}

}  // namespace

// Gives -1, 0 or 1, with a prefix before the longer text: "Param" comes before "Param0". The order
// of written properties and the binary search both depend on this function. The casts keep bytes
// above 0x7F non-negative, as toupper requires.
int CompareText(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = std::toupper(std::uint8_t(a[i]));
    const int cb = std::toupper(std::uint8_t(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(const std::string& a, const std::string& b) { return CompareText(a, b) == 0; }

// Example: "a&b" becomes "a&#x26;b", and the UTF-8 bytes C3 A9 become the single reference
// "&#xE9;".
std::string EscapeCatalogueText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const std::uint32_t c = NextCodePoint(text, i);
    if (IsSafeChar(c)) {
      out.append(text, start, i - start);
      continue;
    }
    char hex[16];
    // Pads to two digits, so a tab gives 09; the largest code point, 10FFFF, needs six and fits
    // the buffer.
    std::snprintf(hex, sizeof hex, "%02X", c);
    out += "&#x";
    out += hex;
    out += ';';
  }
  return out;
}

const char* CompareModeName(TFileCompareMode mode) {
  const int i = int(mode);
  // A value outside the enum is written as fcmDefault instead of reading past the table.
  return i >= 0 && i < 6 ? kCompareModeNames[i] : kCompareModeNames[0];
}

// Creates all four sub-objects so that the readers have something to fill; InsertEmpty takes them
// away again. The bit 0x10 is the one IsDirectory tests.
TStructInfoItem::TStructInfoItem(bool isMain)
    : IsMain(isMain),
      Attr(isMain ? 0x10 : 0),
      FileInfo(std::make_unique<TFile>()),
      Dir(std::make_unique<TDir>()),
      Inst(std::make_unique<TInst>()),
      ExecModule(std::make_unique<TExecModule>()) {
  Relink();
}

void TStructInfoItem::SetFileInfo(std::unique_ptr<TFile> file) {
  FileInfo = std::move(file);
  Relink();
}

void TStructInfoItem::SetExecModule(std::unique_ptr<TExecModule> module) {
  ExecModule = std::move(module);
  Relink();
}

// Has to run again after a sub-object or module call is attached directly, otherwise Owner stays
// null or names another entry.
void TStructInfoItem::Relink() {
  if (FileInfo) FileInfo->Owner = this;
  if (ExecModule)
    for (auto& call : ExecModule->Items) call->Owner = this;
}

bool IsDirectory(const TStructInfoItem& item) { return (item.Attr & 0x10) != 0; }

// Changes the flag only. A FileInfo or Dir that no longer fits stays until the next Prune.
void SetIsDirectory(TStructInfoItem& item, bool directory) {
  item.Attr = directory ? (item.Attr | 0x10) : (item.Attr & ~0x10);
}

// Must match the member initialisers in the class: a field added there but not here would carry
// its value from one loaded catalogue into the next.
void TMainStructInfoCollection::Clear() {
  MainURL.clear();
  HoldLocalRegKey = HKEY_CURRENT_USER_VALUE;
  HoldLocalRegPath.clear();
  HoldLocalRegReadValue.clear();
  HoldLocalRegWriteValue.clear();
  ReleaseOrder = 0;
  Items.clear();
}

bool TMainStructInfoCollection::LoadFromFile(const std::string& fileName) {
  std::error_code ec;
  // A folder also gives false, and the catalogue is untouched in both early returns.
  if (!std::filesystem::is_regular_file(fileName, ec)) return false;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  return LoadFromStream(in);
}

bool TMainStructInfoCollection::LoadFromStream(std::istream& stream) {
  std::ostringstream text;
  text << stream.rdbuf();
  return LoadFromText(text.str());
}

bool TMainStructInfoCollection::LoadFromText(const std::string& xml) {
  // Has to come before parsing, since afterwards the cut-off value looks like a normal one.
  if (HasNulReference(xml)) throw ECatalogueError("the catalogue holds a NUL character in a value");
  pugi::xml_document doc;
  const auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
  // LoadDocument clears the catalogue, so it is reached only after a successful parse.
  if (!result) ThrowParseError(result);
  return LoadDocument(*this, doc);
}

std::string TMainStructInfoCollection::SaveToText() {
  // Saving therefore changes the tree in memory, and references to entries or sub-objects held by
  // a caller may be invalid afterwards.
  Prune(*this);
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  pugi::xml_node root = doc.append_child("STRUCT");
  WriteProperties(root, CatalogueProperties(*this, true));
  for (auto& item : Items) WriteEntry(root.append_child("STRUCTUREITEM"), *item);
  std::ostringstream raw;
  // The flag makes empty elements come out as a start and an end tag, not as one self-closing tag.
  doc.save(raw, "  ", pugi::format_indent | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
  // The character references of the escaping survive the document's own
  // escaping of "&": no other "&" reaches the document.
  std::string out;
  std::istringstream lines(raw.str());
  std::string line;
  // Splitting at line ends touches layout only, because line breaks inside values are already
  // references. Each line then gets CR LF.
  while (std::getline(lines, line)) {
    std::size_t at = 0;
    while ((at = line.find("&amp;", at)) != std::string::npos) {
      // Example: "a&b" was escaped to "a&#x26;b" and written as "a&amp;#x26;b"; this restores the
      // middle form.
      line.replace(at, 5, "&");
      ++at;
    }
    out += line;
    out += "\r\n";
  }
  return out;
}

bool TMainStructInfoCollection::SaveToFile(const std::string& fileName) {
  const std::string text = SaveToText();
  // The staging file sits beside the target, so the rename stays within one folder and replaces
  // the old file in one step. Until then the old catalogue is intact.
  const std::string staging = fileName + ".part";
  {
    std::ofstream out(staging, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), std::streamsize(text.size()));
    // Flushing before the test brings out errors of buffered data, such as a full disk.
    out.flush();
    if (out.fail()) {
      out.close();
      std::remove(staging.c_str());
      return false;
    }
  }
  if (std::rename(staging.c_str(), fileName.c_str()) != 0) {
    std::remove(staging.c_str());
    return false;
  }
  return true;
}

void Prune(TStructInfoCollection& items) {
  // Going backwards keeps the indexes still to be visited valid when erase closes a gap. The test
  // comes before the decrement, so the unsigned index ends cleanly at 0.
  for (std::size_t i = items.size(); i-- > 0;)
    if (PruneEntry(*items[i])) items.erase(items.begin() + std::ptrdiff_t(i));
}

void Prune(TMainStructInfoCollection& catalogue) { Prune(catalogue.Items); }

// An index past the end appends. The entry is on the heap, so the returned reference survives
// growth of the collection, but not the removal of the entry. With nothing attached and DeleteMe
// unset, the next Prune removes it.
TStructInfoItem& InsertEmpty(TStructInfoCollection& items, std::size_t index, bool isMain) {
  auto item = std::make_unique<TStructInfoItem>(isMain);
  item->FileInfo.reset();
  item->Dir.reset();
  item->Inst.reset();
  item->ExecModule.reset();
  index = std::min(index, items.size());
  auto it = items.insert(items.begin() + std::ptrdiff_t(index), std::move(item));
  return **it;
}

// The sign tells where the entry stands relative to the key: negative means before it. For
// FolderByName files rank after any key, for FileByName folders rank before it, so a collection
// must hold its folders first, then its files, each group by name.
int CompareEntry(const TStructInfoItem& entry, TEntryComparison comparison, const std::string& key) {
  switch (comparison) {
    case TEntryComparison::BySpecialDir:
      return CompareText(entry.SpecialDir, key);
    case TEntryComparison::FolderByName:
      if (!IsDirectory(entry)) return 1;
      return CompareText(entry.Name, key);
    case TEntryComparison::FileByName:
      if (IsDirectory(entry)) return -1;
      return CompareText(entry.Name, key);
  }
  return 0;
}

// Needs items in the order of the chosen comparison; among equal entries it may return any one.
// Example: folders A, C, E and key D: middle 1 (C) is too low, middle 2 (E) too high, and the
// result is index 2, not found.
FindResult FindEntry(const TStructInfoCollection& items, TEntryComparison comparison, const std::string& key) {
  if (items.empty()) return {0, false};
  // Signed, because high becomes -1 when the key belongs before the first entry.
  std::ptrdiff_t low = 0, high = std::ptrdiff_t(items.size()) - 1, middle = 0;
  while (high >= low) {
    middle = (low + high) / 2;
    const int c = CompareEntry(*items[std::size_t(middle)], comparison, key);
    if (c < 0)
      low = middle + 1;
    else if (c == 0)
      break;
    else
      high = middle - 1;
  }
  // Compares the last probed entry once more to choose the side: for key F the last probe is E,
  // which is lower, so the index is 3.
  const int c = CompareEntry(*items[std::size_t(middle)], comparison, key);
  if (c == 0) return {std::size_t(middle), true};
  return {std::size_t(c < 0 ? middle + 1 : middle), false};
}

// Copies only the persisted fields. The resolved file name, target path and Owner stay empty until
// the copy is attached and linked.
std::unique_ptr<TExecModuleItem> CopyModuleCall(const TExecModuleItem& call) {
  auto copy = std::make_unique<TExecModuleItem>();
  copy->Order = call.Order;
  copy->Name = call.Name;
  copy->Path = call.Path;
  copy->Param = call.Param;
  return copy;
}

// TOSDep holds plain values only, so its copy constructor already makes an independent copy.
std::unique_ptr<TOSDep> CopyOSDep(const TOSDep& dep) { return std::make_unique<TOSDep>(dep); }

}  // namespace setupcenter
