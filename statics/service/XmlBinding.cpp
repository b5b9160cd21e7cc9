/*
 * Loads and saves the XML documents and converts between element text and typed values for the
 * binding classes. A typed read finds or creates the child, takes its character data and passes it
 * to a converter that throws BadValue without knowing the element; Convert turns that into an
 * EXmlReadError naming value and element. Writes go the other way: the value is formatted and
 * WriteText replaces the child's content. BindRoot supplies the root of a loaded or still empty
 * document, and SaveDocument and AppendNodeText turn nodes back into text.
 */
#include "statics/service/XmlBinding.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cmath>

#include "objectstore/StoreBase.h"
#include "platform/NumberFormat.h"

namespace statics::xml {

namespace {

// The three value patterns must keep the wording " (Element": Convert cuts the message there when
// no element is known.
constexpr const char* kNoInteger = "'%s' ist kein gültiger ganzzahliger Wert (Element >%s<).";
constexpr const char* kNoNumber = "'%s' ist kein gültiger Gleitkommawert (Element >%s<).";
constexpr const char* kNoBoolean = "'%s' ist kein gültiger boolescher Wert (Element >%s<).";
constexpr const char* kHasChildren = "Das Element >%s< enthält Unterelemente statt eines Werts.";
constexpr const char* kTooLarge = "Das XML-Dokument ist mit %s Bytes größer als die zulässigen %s Bytes.";
constexpr const char* kNotWellFormed = "Das XML-Dokument ist fehlerhaft: %s (Position %s).";
constexpr const char* kWrongRoot = "Das Wurzelelement >%s< ist nicht das erwartete >%s<.";

// A value conversion that failed, before the element's name is known.
struct BadValue {};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text is [sign] (digits [. digits*] | . digits) [e [sign] digits].
bool IsDecimalNumber(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts the digits on both sides of the point, so "5." and ".5" pass while "." alone does not.
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    // An exponent mark needs at least one digit after it: "1e" and "1e+" are no numbers.
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

// Only `a` is folded to lower case, so `b` must be given in lower case.
bool EqualsIgnoringCase(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  // Both texts must end together; otherwise "tru" or "truex" would match "true".
  return i == a.size() && b[i] == '\0';
}

// The value text of an element: its character data; an element child makes it
// no value element.
std::string ValueText(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element) throw EXmlReadError(StoreFormat(kHasChildren, {element.name()}));
    // Pieces are joined without a separator: character data "1" followed by a CDATA section "2"
    // reads as "12".
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
  }
  return text;
}

// ValueText without a copy when the value is one piece of character data, as
// nearly every value is; otherwise the joined text, kept in `joined`.
std::string_view ValueView(pugi::xml_node element, std::string& joined) {
  const pugi::xml_node first = element.first_child();
  if (!first) return {};
  const pugi::xml_node_type type = first.type();
  // This view points into the document's own memory, so it holds only while the node's value is
  // unchanged.
  if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !first.next_sibling()) return first.value();
  // Here the view points into the caller's string, which must outlive it. ValueText also raises
  // the error for element children.
  joined = ValueText(element);
  return joined;
}

// The message quotes at most the start of an overlong value.
std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 64;
  return text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
}

int32_t IntegerOrBad(std::string_view text) {
  std::string_view s = Trim(text);
  // std::from_chars accepts a minus sign but no plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') throw BadValue{};
  int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  // An overflow such as 2147483648 comes back as an error code; text left over, as in "12a" or
  // "1.5", shows in ptr.
  if (ec != std::errc() || ptr != s.data() + s.size()) throw BadValue{};
  return value;
}

double NumberOrBad(std::string_view text) {
  std::string_view s = Trim(text);
  // Checked before the conversion because std::from_chars alone would also take "inf" and "nan".
  // It also rules out an empty text, so front() below is valid.
  if (!IsDecimalNumber(s)) throw BadValue{};
  if (s.front() == '+') s.remove_prefix(1);
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // The syntax check does not limit the magnitude: "1e999" is well formed but fails here as out of
  // range.
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value)) throw BadValue{};
  return value;
}

bool BooleanOrBad(std::string_view text) {
  const std::string_view s = Trim(text);
  if (EqualsIgnoringCase(s, "true")) return true;
  if (EqualsIgnoringCase(s, "false")) return false;
  // "2" is true and "0.0" is false; an empty or other text throws BadValue from the number
  // conversion, and the caller's boolean pattern words the message.
  return NumberOrBad(s) != 0.0;
}

// Converts with the element's name in the message (none for a bare value).
template <class F>
auto Convert(F&& convert, const char* pattern, std::string_view text, const char* element) {
  try {
    return convert(text);
  } catch (const BadValue&) {
    std::string message = StoreFormat(pattern, {Quoted(text), element ? element : ""});
    // Without an element the ending is replaced by a full stop: "abc" gives "'abc' ist kein
    // gültiger ganzzahliger Wert." The search runs from the back because the quoted value may hold
    // the same wording.
    if (!element) message = message.substr(0, message.rfind(" (Element")) + ".";
    throw EXmlReadError(message);
  }
}

}  // namespace

int32_t ParseInteger(std::string_view text) { return Convert(IntegerOrBad, kNoInteger, text, nullptr); }
double ParseNumber(std::string_view text) { return Convert(NumberOrBad, kNoNumber, text, nullptr); }
bool ParseBoolean(std::string_view text) { return Convert(BooleanOrBad, kNoBoolean, text, nullptr); }

std::string FormatNumber(double value) { return platform::FloatToStrGeneral(value, '.', 15); }

std::string FormatInteger(int32_t value) { return std::to_string(value); }

size_t ParseMaxDocumentBytes(const char* setting) {
  // std::strtoull would skip leading blanks and accept a sign, turning "-1" into a huge number;
  // requiring a digit first keeps both out.
  if (!setting || !std::isdigit(static_cast<unsigned char>(*setting))) return kDefaultMaxDocumentBytes;
  char* end = nullptr;
  errno = 0;
  const unsigned long long bytes = std::strtoull(setting, &end, 10);
  // errno catches overflow, and the end check refuses units such as "64k". Both range limits are
  // included.
  const bool valid = errno == 0 && *end == '\0' && bytes >= 1024 && bytes <= (1ull << 30);
  return valid ? static_cast<size_t>(bytes) : kDefaultMaxDocumentBytes;
}

size_t MaxDocumentBytes() {
  // Initialised on the first call; a later change of the environment variable has no effect in
  // this process.
  static const size_t limit = ParseMaxDocumentBytes(std::getenv("ROOFPLAN_XML_MAX_BYTES"));
  return limit;
}

void LoadDocument(pugi::xml_document& document, std::string_view text) {
  // Done before the size check, so a refused text leaves an empty document rather than the
  // previous content.
  document.reset();
  if (text.size() > MaxDocumentBytes()) {
    throw EXmlReadError(
        StoreFormat(kTooLarge, {std::to_string(text.size()), std::to_string(MaxDocumentBytes())}));
  }
  // The default options skip a document type declaration without reading it
  // and expand only the predefined entities and character references.
  const pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  // Text without any element is an empty document; it gets its root on binding.
  if (result.status == pugi::status_no_document_element && Trim(text).empty()) return;
  if (!result) {
    // pugixml keeps the part of the tree it parsed before the error; dropping it leaves the caller
    // an empty document instead of a partial one.
    document.reset();
    throw EXmlReadError(StoreFormat(kNotWellFormed, {result.description(), std::to_string(result.offset)}));
  }
}

pugi::xml_node BindRoot(pugi::xml_document& document, const char* rootName) {
  // The first element at the top level; comments beside it do not count as the root.
  pugi::xml_node root = document.document_element();
  if (!root) return document.append_child(rootName);
  if (std::string_view(root.name()) != rootName) {
    throw EXmlReadError(StoreFormat(kWrongRoot, {Quoted(root.name()), rootName}));
  }
  return root;
}

namespace {

// Appends straight to the answer: an answer of many modules is hundreds of
// megabytes, and a stream would hold it twice more while it is copied out.
class StringWriter : public pugi::xml_writer {
 public:
  // Keeps a reference, so the string must outlive the writer.
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

}  // namespace

// Adds behind what `text` already holds; the caller can note the size beforehand to find where the
// element begins.
void AppendNodeText(pugi::xml_node node, std::string& text) {
  StringWriter writer(text);
  node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

std::string SaveDocument(const pugi::xml_document& document, bool declaration) {
  std::string text;
  if (declaration) text = R"(<?xml version="1.0" encoding="UTF-8"?>)";
  StringWriter writer(text);
  // pugixml's save would add a declaration of its own by default; the flag leaves the one set
  // above as the only source.
  document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return text;
}

pugi::xml_node TXMLNode::Child(const char* name) const {
  pugi::xml_node node = node_;  // a handle: the document, not the binding, changes
  pugi::xml_node c = node.child(name);
  return c ? c : node.append_child(name);
}

// Blanks are kept, and a missing element does not fail: Child creates it and its text is empty.
// The integer, number and boolean readers raise on that same empty text.
std::string TXMLNode::ReadText(const char* name) const { return ValueText(Child(name)); }

int32_t TXMLNode::ReadInteger(const char* name) const {
  // Must stay alive until Convert is done, because the view may point into it.
  std::string joined;
  return Convert(IntegerOrBad, kNoInteger, ValueView(Child(name), joined), name);
}

double TXMLNode::ReadNumber(const char* name) const {
  std::string joined;
  return Convert(NumberOrBad, kNoNumber, ValueView(Child(name), joined), name);
}

bool TXMLNode::ReadBoolean(const char* name) const {
  std::string joined;
  return Convert(BooleanOrBad, kNoBoolean, ValueView(Child(name), joined), name);
}

void TXMLNode::WriteText(const char* name, const std::string& value) const {
  // Every old child goes, elements and CDATA sections included, since a piece left behind would be
  // joined to the new value on the next read. An empty value leaves the element without children.
  pugi::xml_node c = Child(name);
  while (c.first_child()) c.remove_child(c.first_child());
  if (!value.empty()) c.append_child(pugi::node_pcdata).set_value(value.c_str());
}

void TXMLNode::WriteInteger(const char* name, int32_t value) const { WriteText(name, FormatInteger(value)); }

void TXMLNode::WriteNumber(const char* name, double value) const { WriteText(name, FormatNumber(value)); }

// BooleanOrBad reads both words back without going through the number conversion.
void TXMLNode::WriteBoolean(const char* name, bool value) const { WriteText(name, value ? "true" : "false"); }

}  // namespace statics::xml
