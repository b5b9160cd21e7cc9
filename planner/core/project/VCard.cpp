/*
 * Reads vCard files of versions 2.1, 3.0 and 4.0 into contacts with name, address, phone, fax and
 * e-mail. The bytes become text, then physical lines, which PendingLine joins into content lines;
 * Reader parses these, follows BEGIN and END and lets TakeProperty fill the current Card, which
 * END turns into a contact. An error at any depth throws a VCardFailure with its line number, and
 * ReadVCards turns that into a result without contacts. Joining depends on parsing: how a folded
 * line is put together follows from the version Reader has already seen.
 */
#include "planner/core/project/VCard.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>

#include "platform/CodePage.h"

namespace planner {

namespace {

// A failure at a line; caught at the top and turned into the result.
struct VCardFailure {
  int line;
  std::string text;
};

// Marked noreturn so that callers can end on it without returning a value, as DecodeText does.
[[noreturn]] void Fail(int line, std::string text) { throw VCardFailure{line, std::move(text)}; }

// The cast to unsigned char is needed because std::toupper is undefined for negative values, and
// bytes from 0x80 up can be negative in a char.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string ToUpper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Upper);
  return out;
}

// The sizes are compared first because std::equal with three iterators would otherwise read past
// the end of a shorter `b`.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Upper(x) == Upper(y);
         });
}

// Removes blanks and tabs but no line breaks. The result is a view into the argument and must not
// outlive it.
std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Checks the whole text strictly, because DecodeText uses the answer to tell UTF-8 from Windows
// text. A single 0xFC, "ü" in Windows-1252, fits none of the lead byte patterns and gives false.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
      extra = 1, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, cp = b0 & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    // i + extra is the index of the last continuation byte, so a sequence cut off at the end of
    // the text is refused before the loop reads it.
    if (i + static_cast<size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, values beyond Unicode and surrogates. C0 80, for example, decodes to
    // 0, which is below the minimum of 0x80 for two bytes.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Bytes to text and physical lines.

// The file's text: UTF-16 with a byte-order mark becomes UTF-8, a UTF-8 mark
// is dropped, anything else stays bytes (each value's charset decides).
std::string FileText(std::string_view bytes) {
  const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  const bool little = starts("\xFF\xFE");
  if (little || starts("\xFE\xFF")) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Starts behind the two mark bytes and takes whole pairs; an odd last byte is left out here
    // and reported below. For little-endian 41 00, lo is 0x41 and hi is 0, which gives "A".
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
      const auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
      units.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    std::string text = platform::Utf16ToUtf8(units);
    // Checked after the conversion so that the line breaks in the text can be counted for the line
    // number of the error.
    if (bytes.size() % 2 != 0) {
      Fail(1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')),
           "Die UTF-16-Daten enden mitten in einem Zeichen");
    }
    return text;
  }
  return std::string(bytes);
}

// The text is a view into the decoded file, which must live as long as the lines do.
struct PhysicalLine {
  std::string_view text;
  int number;
};

// Lines end in CR LF, LF or a lone CR.
std::vector<PhysicalLine> SplitLines(std::string_view text) {
  std::vector<PhysicalLine> lines;
  int number = 1;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A zero byte cannot belong to a text line. In UTF-16 data without a mark every Latin letter
    // brings one, hence the hint in the message.
    if (c == '\0') Fail(number, "Die Datei enthält Nullbytes (UTF-16 ohne Byte-Order-Mark?)");
    if (c != '\r' && c != '\n') continue;
    lines.push_back({text.substr(start, i - start), number++});
    // Skips the LF of a CR LF pair, which would otherwise count as an empty line of its own and
    // shift the line numbers that follow.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Takes a last line that has no line break. A text that ends in a break gets no extra empty
  // line.
  if (start < text.size()) lines.push_back({text.substr(start), number});
  return lines;
}

// ---------------------------------------------------------------------------
// Content lines: [group "."] name *(";" param) ":" value.

struct Param {
  std::string name;                 // upper case; empty for a bare 2.1 type such as WORK
  std::vector<std::string> values;  // as written (quotes removed)
};

struct Property {
  std::string name;  // upper case, without group
  std::vector<Param> params;
  std::string value;
  int line = 0;

  // Returns the first parameter of that name, or null. The name must be given in upper case, as
  // the parser stores it.
  const Param* Find(std::string_view paramName) const {
    for (const Param& p : params) {
      if (p.name == paramName) return &p;
    }
    return nullptr;
  }
  // Looks at the first value alone and gives it trimmed and in upper case. A missing parameter and
  // an empty one both come back as an empty string.
  std::string ParamValue(std::string_view paramName) const {
    const Param* p = Find(paramName);
    return p && !p->values.empty() ? ToUpper(Trim(p->values.front())) : std::string();
  }
  // A type given as TYPE=a,b, TYPE="a,b" or as a bare 2.1 parameter.
  bool HasType(std::string_view type) const {
    for (const Param& p : params) {
      if (!p.name.empty() && p.name != "TYPE") continue;
      for (const std::string& v : p.values) {
        size_t start = 0;
        // A quoted list such as "home,fax" was stored as one value, so it is split here. The loop
        // also runs at start == size, where the piece is empty, and ends as soon as start passes
        // the size.
        while (start <= v.size()) {
          size_t comma = v.find(',', start);
          if (comma == std::string::npos) comma = v.size();
          if (EqualsNoCase(Trim(std::string_view(v).substr(start, comma - start)), type)) return true;
          start = comma + 1;
        }
      }
    }
    return false;
  }
  // ENCODING=... comes first; otherwise the bare 2.1 forms count, as in "NOTE;QUOTED-PRINTABLE:".
  // An empty result means plain text.
  std::string Encoding() const {
    std::string encoding = ParamValue("ENCODING");
    if (!encoding.empty()) return encoding;
    if (HasType("QUOTED-PRINTABLE")) return "QUOTED-PRINTABLE";
    if (HasType("BASE64")) return "BASE64";
    return {};
  }
  // Lower is preferred: PREF=n (4.0), a PREF type 100, no mark 1000.
  int Rank() const {
    const std::string pref = ParamValue("PREF");
    if (!pref.empty()) {
      int n = 0;
      for (char c : pref) {
        // Anything but digits ranks like a plain PREF type. The check n > 1000 stops long numbers
        // early, so n cannot exceed 10009 and does not overflow; clamp then brings the result into
        // 1 to 100, and PREF=0 counts as 1.
        if (c < '0' || c > '9' || n > 1000) return 100;
        n = n * 10 + (c - '0');
      }
      return std::clamp(n, 1, 100);
    }
    return HasType("PREF") ? 100 : 1000;
  }
};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// Reads the name, then the parameters, then takes the rest as the value.
// "item1.TEL;TYPE=home,fax:+49 89" gives the name TEL, one parameter TYPE with the values "home"
// and "fax", and the value "+49 89". The index i moves forward through all three steps and stands
// on the delimiter between them.
Property ParseContentLine(const std::string& text, int line) {
  Property prop;
  prop.line = line;
  size_t i = 0;
  while (i < text.size() && text[i] != ';' && text[i] != ':') ++i;
  std::string_view name = Trim(std::string_view(text).substr(0, i));
  // Drops a group prefix such as "item1." so that grouped properties are recognised by their plain
  // name.
  if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(dot + 1);
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameChar)) {
    if (i == text.size()) Fail(line, "Die Zeile hat keinen Doppelpunkt zwischen Name und Wert");
    Fail(line, "Ungültiger Name einer Eigenschaft: \"" + std::string(name) + "\"");
  }
  prop.name = ToUpper(name);
  while (i < text.size() && text[i] == ';') {
    ++i;
    Param param;
    const size_t start = i;
    while (i < text.size() && text[i] != '=' && text[i] != ';' && text[i] != ':') ++i;
    const std::string_view token = Trim(std::string_view(text).substr(start, i - start));
    if (i < text.size() && text[i] == '=') {
      param.name = ToUpper(token);
      ++i;
      // One pass per value of a comma-separated list; the loop ends at the first character that is
      // not a comma.
      for (;;) {
        std::string value;
        if (i < text.size() && text[i] == '"') {
          // Inside quotes a comma, semicolon or colon is part of the value, so the closing quote
          // is searched for directly. Other characters after that quote stop the parameter loop
          // and lead to the missing-colon error below.
          const size_t close = text.find('"', i + 1);
          if (close == std::string::npos) Fail(line, "Ein Anführungszeichen in den Parametern wird nicht geschlossen");
          value = text.substr(i + 1, close - i - 1);
          i = close + 1;
        } else {
          const size_t begin = i;
          while (i < text.size() && text[i] != ',' && text[i] != ';' && text[i] != ':') ++i;
          value = text.substr(begin, i - begin);
        }
        param.values.push_back(std::move(value));
        if (i < text.size() && text[i] == ',') {
          ++i;
          continue;
        }
        break;
      }
    } else if (!token.empty()) {
      param.values.emplace_back(token);
    }
    prop.params.push_back(std::move(param));
  }
  if (i >= text.size() || text[i] != ':') Fail(line, "Die Zeile hat keinen Doppelpunkt zwischen Name und Wert");
  // Further colons stay in the value, so "TEL:tel:+49" keeps its "tel:" for WithoutScheme.
  prop.value = text.substr(i + 1);
  return prop;
}

// ---------------------------------------------------------------------------
// Values.

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Turns "=XX" into one byte and copies everything else. The result is still in the charset of the
// property; DecodeText converts it afterwards.
std::string DecodeQuotedPrintable(std::string_view text, int line) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '=') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 1 == text.size()) break;  // a soft break at the very end
    // Both digits must be present: hi is -1 if fewer than two characters follow, and lo is then -1
    // as well. "=41" gives 4 and 1, hence 65, the letter "A".
    const int hi = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int lo = hi >= 0 ? HexDigit(text[i + 2]) : -1;
    if (lo < 0) Fail(line, "Ungültige Quoted-Printable-Kodierung");
    out.push_back(static_cast<char>(hi * 16 + lo));
    // Together with the loop's own step this passes the three characters of the code.
    i += 2;
  }
  return out;
}

// Collects six bits per character and writes a byte whenever eight are there. For "TW" the values
// 19 and 22 make 1238 in 12 bits; shifted right by 4 this is 77, the letter "M", and four bits
// remain. Old bits shifted out of the unsigned buffer do not matter, since each byte is masked.
std::string DecodeBase64(std::string_view text, int line) {
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  int padding = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else if (c == '=') { ++padding; continue; }
    else if (c == ' ' || c == '\t') continue;
    else Fail(line, "Ungültige Base64-Kodierung");
    // A data character after "=" is an error, as padding may stand only at the end.
    if (padding > 0) Fail(line, "Ungültige Base64-Kodierung");
    buffer = (buffer << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  // Two or four bits left over are normal for a short last group; six mean a single character that
  // cannot form a byte. Missing padding is accepted, more than two "=" are not.
  if (padding > 2 || bits >= 6) Fail(line, "Ungültige Base64-Kodierung");
  return out;
}

// The value's text in UTF-8, after its transfer encoding and charset.
std::string DecodeText(const Property& prop) {
  std::string bytes;
  const std::string encoding = prop.Encoding();
  if (encoding == "QUOTED-PRINTABLE") {
    bytes = DecodeQuotedPrintable(prop.value, prop.line);
  } else if (encoding == "BASE64" || encoding == "B") {
    bytes = DecodeBase64(prop.value, prop.line);
  } else if (encoding.empty() || encoding == "8BIT" || encoding == "7BIT") {
    bytes = prop.value;
  } else {
    Fail(prop.line, "Die Kodierung " + encoding + " wird nicht unterstützt");
  }
  const std::string charset = prop.ParamValue("CHARSET");
  if (charset.empty() || charset == "UTF-8" || charset == "UTF8") {
    // Old writers leave out the charset of Windows text: take it as such.
    return IsValidUtf8(bytes) ? bytes : platform::AnsiToUtf8(bytes);
  }
  static constexpr std::string_view kWesternCharsets[] = {"ISO-8859-1", "ISO8859-1", "LATIN1",   "WINDOWS-1252",
                                                          "CP1252",     "US-ASCII",  "ASCII"};
  // These charsets all go through the same ANSI conversion. Other names end in an error that
  // refuses the file.
  if (std::find(std::begin(kWesternCharsets), std::end(kWesternCharsets), charset) != std::end(kWesternCharsets)) {
    return platform::AnsiToUtf8(bytes);
  }
  Fail(prop.line, "Der Zeichensatz " + charset + " wird nicht unterstützt");
}

// Splits at every `separator` that no backslash escapes; the parts keep their escapes.
std::vector<std::string> SplitUnescaped(std::string_view text, char separator) {
  // Starts with one part, so an empty text gives one empty part. A backslash takes the next
  // character along unread: "a;b\;c" splits at ";" into "a" and "b\;c", ready for Unescape.
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      parts.back().append(text.substr(i, 2));
      ++i;
    } else if (text[i] == separator) {
      parts.emplace_back();
    } else {
      parts.back().push_back(text[i]);
    }
  }
  return parts;
}

// Undoes the escapes; "\n" is a line break from version 3.0 on. Line breaks
// come out as LF whatever the file wrote.
std::string Unescape(std::string_view text, bool version21) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == '\\' || next == ';' || next == ',') {
        out.push_back(next);
        ++i;
        continue;
      }
      // In 2.1 a "\n" is left as it stands. Other unknown pairs also keep their backslash, because
      // it falls through to the plain copy below.
      if (!version21 && (next == 'n' || next == 'N')) {
        out.push_back('\n');
        ++i;
        continue;
      }
    }
    if (c == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    out.push_back(c);
  }
  return out;
}

// Gives the lines trimmed and without the empty ones, so the address and single-line fields built
// from it contain no blank lines.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    if (!line.empty()) lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

// Skipping empty parts keeps the separator from doubling: "80331", "" and "X" joined with a blank
// give "80331 X".
std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator) {
  std::string out;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!out.empty()) out.append(separator);
    out.append(line);
  }
  return out;
}

// A one-line field: line breaks become spaces.
std::string SingleLine(std::string_view text) { return JoinLines(Lines(text), " "); }

// ---------------------------------------------------------------------------
// Cards.

struct Ranked {
  std::string value;
  // One worse than the 1000 of an unmarked property, so the first candidate is accepted in any
  // case.
  int rank = 1001;

  void Offer(std::string candidate, int candidateRank) {
    // Strictly less, so among values of equal rank the first in the file stays.
    if (candidateRank < rank) {
      value = std::move(candidate);
      rank = candidateRank;
    }
  }
};

// Collects the properties of one card in file order; Contact chooses between them at the end, so
// the choice does not depend on that order.
struct Card {
  int beginLine = 0;
  bool version21 = false;
  std::string fn, nameFromParts, org, label;
  Ranked adr, phone, fax, email;

  VCardContact Contact() const {
    VCardContact contact;
    // The display name wins, then the name built from its parts, then the organisation. A company
    // card with nothing but ORG is therefore named after the company.
    contact.name = !fn.empty() ? fn : !nameFromParts.empty() ? nameFromParts : org;
    std::vector<std::string> lines;
    // The organisation becomes the first address line unless it already serves as the name.
    if (!org.empty() && org != contact.name) lines.push_back(org);
    // A structured address is preferred; the LABEL text is used only when no ADR gave one.
    for (std::string& line : Lines(!adr.value.empty() ? adr.value : label)) lines.push_back(std::move(line));
    contact.address = JoinLines(lines, "\r\n");
    contact.phone = phone.value;
    contact.fax = fax.value;
    contact.email = email.value;
    return contact;
  }
};

// The components of a structured value; lists within a component (3.0 and
// later) are joined with `listSeparator`.
std::vector<std::string> Components(const std::string& text, bool version21, std::string_view listSeparator) {
  // The split comes before the unescaping, otherwise an escaped ";" within a component would be
  // taken for a separator.
  std::vector<std::string> components;
  for (const std::string& part : SplitUnescaped(text, ';')) {
    // Commas are ordinary text in 2.1, so the component is not split any further.
    if (version21) {
      components.push_back(Unescape(part, true));
      continue;
    }
    std::vector<std::string> items;
    for (const std::string& item : SplitUnescaped(part, ',')) items.emplace_back(Trim(Unescape(item, false)));
    components.push_back(JoinLines(items, listSeparator));
  }
  return components;
}

// Writers may leave out trailing components; a missing one reads as empty.
std::string Component(const std::vector<std::string>& parts, size_t index) {
  return index < parts.size() ? parts[index] : std::string();
}

// ADR: post office box; extended address; street; locality; region; postal code; country.
std::string FormatAddress(const std::vector<std::string>& parts) {
  std::vector<std::string> lines;
  // Puts the street first, then the extended address, then the post office box, the reverse of
  // their order in the file.
  for (size_t index : {size_t{2}, size_t{1}, size_t{0}}) {
    for (std::string& line : Lines(Component(parts, index))) lines.push_back(std::move(line));
  }
  // Postal code and town share a line: ";;Hauptstr. 1;Berlin;;10115;Deutschland" gives "Hauptstr.
  // 1", "10115 Berlin" and "Deutschland". Empty parts leave no line behind.
  lines.push_back(SingleLine(JoinLines({Component(parts, 5), Component(parts, 3)}, " ")));
  lines.push_back(SingleLine(Component(parts, 4)));
  lines.push_back(SingleLine(Component(parts, 6)));
  return JoinLines(lines, "\n");
}

// Removes the scheme in any letter case, so "TEL:+49 89" and "tel:+49 89" both give "+49 89";
// other texts come back unchanged.
std::string WithoutScheme(std::string text, std::string_view scheme) {
  if (text.size() >= scheme.size() && EqualsNoCase(std::string_view(text).substr(0, scheme.size()), scheme)) {
    text.erase(0, scheme.size());
  }
  return text;
}

void TakeProperty(Card& card, const Property& prop) {
  const std::string& name = prop.name;
  // Leaves before the value is decoded, so a property that is not used, such as a picture, cannot
  // make the file fail through its encoding or charset.
  if (name != "FN" && name != "N" && name != "ORG" && name != "ADR" && name != "LABEL" && name != "TEL" &&
      name != "EMAIL") {
    return;
  }
  const std::string text = DecodeText(prop);
  if (name == "FN") {
    // The first non-empty value counts, here and for N, ORG and LABEL; the fields with a rank go
    // through Offer instead.
    if (card.fn.empty()) card.fn = SingleLine(Unescape(text, card.version21));
  } else if (name == "N") {
    if (!card.nameFromParts.empty()) return;
    const std::vector<std::string> parts = Components(text, card.version21, " ");
    // family; given; additional; prefix; suffix
    card.nameFromParts = SingleLine(JoinLines({Component(parts, 3), Component(parts, 1), Component(parts, 2),
                                               Component(parts, 0), Component(parts, 4)},
                                              " "));
  } else if (name == "ORG") {
    if (card.org.empty()) card.org = SingleLine(JoinLines(Components(text, card.version21, ", "), ", "));
  } else if (name == "ADR") {
    std::string address = FormatAddress(Components(text, card.version21, ", "));
    // 4.0 may carry the formatted label as a parameter of an empty ADR.
    const Param* label = prop.Find("LABEL");
    if (address.empty() && label && !label->values.empty()) {
      // A parameter value has not passed through DecodeText, which handles the property's value
      // alone, so its bytes are checked and converted here.
      const std::string& raw = label->values.front();
      address = Unescape(IsValidUtf8(raw) ? raw : platform::AnsiToUtf8(raw), false);
    }
    if (!address.empty()) card.adr.Offer(std::move(address), prop.Rank());
  } else if (name == "LABEL") {
    if (card.label.empty()) card.label = Unescape(text, card.version21);
  } else if (name == "TEL") {
    std::string number = SingleLine(WithoutScheme(Unescape(text, card.version21), "tel:"));
    if (number.empty()) return;
    (prop.HasType("FAX") ? card.fax : card.phone).Offer(std::move(number), prop.Rank());
  } else {
    std::string address = SingleLine(WithoutScheme(Unescape(text, card.version21), "mailto:"));
    if (!address.empty()) card.email.Offer(std::move(address), prop.Rank());
  }
}

class Reader {
 public:
  // Takes one complete content line and updates the state: outside a card only BEGIN:VCARD is
  // accepted, inside one the properties go to card_. Blank lines are ignored anywhere.
  void Take(const std::string& text, int line) {
    if (Trim(text).empty()) return;
    const Property prop = ParseContentLine(text, line);
    const std::string value = ToUpper(Trim(prop.value));
    if (prop.name == "BEGIN") {
      if (inCard_) {
        if (value != "VCARD") Fail(line, "Unerwartetes BEGIN:" + std::string(Trim(prop.value)) + " in einer Karte");
        // Counts the depth so that the END of an inner card does not close the outer one. The
        // inner lines are still parsed, and a malformed one is still an error, but their contents
        // are dropped.
        ++nested_;  // a card inside a card (2.1 AGENT): skipped
        return;
      }
      if (value != "VCARD") Fail(line, "Die Datei enthält keine vCard (BEGIN:" + std::string(Trim(prop.value)) + ")");
      inCard_ = true;
      // Starts from an empty card, so nothing from the previous one is carried over and the
      // version flag is back to false.
      card_ = Card{};
      card_.beginLine = line;
      return;
    }
    if (!inCard_) {
      if (prop.name == "END") Fail(line, "END ohne BEGIN:VCARD");
      Fail(line, "Die Eigenschaft " + prop.name + " steht außerhalb von BEGIN:VCARD und END:VCARD");
    }
    if (prop.name == "END") {
      if (value != "VCARD") Fail(line, "Unerwartetes END:" + std::string(Trim(prop.value)));
      if (nested_ > 0) {
        --nested_;
        return;
      }
      contacts_.push_back(card_.Contact());
      inCard_ = false;
      return;
    }
    if (nested_ > 0) return;
    if (prop.name == "VERSION") {
      if (value != "2.1" && value != "3.0" && value != "4.0") {
        Fail(line, "Die vCard-Version " + std::string(Trim(prop.value)) +
                       " wird nicht unterstützt (gelesen werden 2.1, 3.0 und 4.0)");
      }
      // Applies from the next line on, both to unescaping here and to unfolding in ReadAll through
      // Version21.
      card_.version21 = value == "2.1";
      return;
    }
    TakeProperty(card_, prop);
  }

  // Folding keeps the leading blank of a 2.1 continuation and drops it from
  // 3.0 on.
  bool Version21() const { return inCard_ && card_.version21; }

  std::vector<VCardContact> Finish() {
    // Reports the line of BEGIN, since the end of the file says nothing about which card was left
    // open.
    if (inCard_) Fail(card_.beginLine, "Die Karte, die hier beginnt, endet nicht mit END:VCARD");
    // Moves the contacts out, so this is meant as the last call on the reader.
    return std::move(contacts_);
  }

 private:
  bool inCard_ = false;
  int nested_ = 0;
  Card card_;
  std::vector<VCardContact> contacts_;
};

// One content line as it is being put together from its physical lines.
class PendingLine {
 public:
  bool Empty() const { return !active_; }
  int Number() const { return number_; }
  const std::string& Text() const { return text_; }

  // Begins a new content line and resets the header scan; without that, the colon position of the
  // previous line would be used. The text is copied, and the number of the first physical line is
  // the one errors report.
  void Start(std::string_view text, int number) {
    text_.assign(text);
    number_ = number;
    active_ = true;
    headerEnd_ = std::string::npos;
    scanned_ = 0;
    inQuote_ = false;
    FindHeaderEnd();
  }
  void Append(std::string_view text) {
    text_.append(text);
    FindHeaderEnd();
  }
  // The soft line break "=" at the end goes; the next line follows as it is.
  void JoinSoftBreak(std::string_view text) {
    // Requires a text ending in "=", which ContinuesQuotedPrintable has just confirmed.
    text_.pop_back();
    Append(text);
  }
  void Reset() { active_ = false; }

  // A 2.1 quoted-printable value that ends in "=" goes on in the next line.
  bool ContinuesQuotedPrintable() const {
    // The encoding is looked for only before the colon, so the words "quoted-printable" in a value
    // do not trigger joining.
    return headerEnd_ != std::string::npos && !text_.empty() && text_.back() == '=' &&
           ToUpper(std::string_view(text_).substr(0, headerEnd_)).find("QUOTED-PRINTABLE") != std::string::npos;
  }
  // A 2.1 base64 value goes on in the following lines of base64 characters.
  bool IsBase64() const {
    if (headerEnd_ == std::string::npos) return false;
    const std::string header = ToUpper(std::string_view(text_).substr(0, headerEnd_));
    // A short B must be followed by ";" or the end of the header, so that a longer name beginning
    // with B does not match.
    return header.find("BASE64") != std::string::npos || header.find("ENCODING=B;") != std::string::npos ||
           header.ends_with("ENCODING=B");
  }

 private:
  // The first colon outside quotes ends the name and the parameters; found
  // once, scanning only what was appended since the last look.
  void FindHeaderEnd() {
    // scanned_ and inQuote_ survive between calls, so a header folded over several lines, even
    // within quotes, is scanned once and in linear time.
    for (; headerEnd_ == std::string::npos && scanned_ < text_.size(); ++scanned_) {
      const char c = text_[scanned_];
      if (c == '"') inQuote_ = !inQuote_;
      if (c == ':' && !inQuote_) headerEnd_ = scanned_;
    }
  }

  std::string text_;
  int number_ = 0;
  bool active_ = false;
  size_t headerEnd_ = std::string::npos;
  size_t scanned_ = 0;
  bool inQuote_ = false;
};

// Also accepts ordinary words, so it is no proof of base64 by itself; ReadAll asks it only while a
// base64 value is pending and the line has no colon.
bool IsBase64Line(std::string_view line) {
  return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=' || c == ' ' || c == '\t';
  });
}

// Joins physical lines into content lines and passes each to the reader once the next line shows
// that it is complete. The decoded text is held here because the physical lines are views into it.
std::vector<VCardContact> ReadAll(std::string_view bytes) {
  const std::string text = FileText(bytes);
  Reader reader;
  PendingLine pending;
  const auto flush = [&] {
    if (!pending.Empty()) reader.Take(pending.Text(), pending.Number());
    pending.Reset();
  };
  for (const PhysicalLine& line : SplitLines(text)) {
    const std::string_view raw = line.text;
    // Checked first because after a soft break the next line belongs to the value whatever it
    // looks like: empty, indented or containing a colon.
    if (!pending.Empty() && pending.ContinuesQuotedPrintable()) {
      pending.JoinSoftBreak(raw);
      continue;
    }
    if (raw.empty()) {
      flush();
      continue;
    }
    const bool folded = raw.front() == ' ' || raw.front() == '\t';
    if (folded && !pending.Empty()) {
      // With "FN:Max" followed by " Muster", 2.1 gives "Max Muster" and later versions give
      // "MaxMuster". The VERSION line has been flushed by the time a later property is folded, so
      // the reader knows which rule holds.
      pending.Append(reader.Version21() ? raw : raw.substr(1));
      continue;
    }
    // Base64 lines of 2.1 may continue without indentation; a colon marks a new property instead.
    if (!pending.Empty() && pending.IsBase64() && raw.find(':') == std::string_view::npos && IsBase64Line(raw)) {
      pending.Append(Trim(raw));
      continue;
    }
    flush();
    // An indented line with nothing pending cannot be a continuation, so it is read as a new line
    // without its indentation.
    pending.Start(folded ? Trim(raw) : raw, line.number);
  }
  // The last content line has no successor to push it out and must be passed on before Finish
  // checks for an open card.
  flush();
  return reader.Finish();
}

}  // namespace

// All or nothing: after an error in the third card the first two are not returned either, and the
// result carries the line and the message.
VCardResult ReadVCards(std::string_view bytes) {
  VCardResult result;
  try {
    result.contacts = ReadAll(bytes);
  } catch (const VCardFailure& failure) {
    result.contacts.clear();
    result.errorLine = failure.line;
    result.error = failure.text;
  }
  return result;
}

// Reads the file in blocks and passes the bytes to ReadVCards. Errors raised here belong to the
// file as a whole, so they set no line number.
VCardResult ReadVCardFile(const std::string& path) {
  VCardResult result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "Die Datei kann nicht geöffnet werden";
    return result;
  }
  std::string bytes;
  char buffer[65536];
  // The last block is usually shorter than the buffer and makes read fail, so gcount decides
  // whether there are still bytes to take.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    // Checked after each block, so reading stops at most one buffer past the limit instead of
    // loading a huge file completely.
    if (bytes.size() > kMaxVCardFileBytes) {
      result.error = "Die Datei ist größer als 16 MB und wird nicht gelesen";
      return result;
    }
  }
  // The loop ends both at the end of the file and on a read error; bad() tells them apart, so a
  // partly read file is not parsed.
  if (in.bad()) {
    result.error = "Die Datei kann nicht gelesen werden";
    return result;
  }
  return ReadVCards(bytes);
}

std::string VCardErrorMessage(const std::string& path, const VCardResult& result) {
  std::string text = "Die vCard-Datei >" + path + "< ist fehlerhaft";
  // The line is named only when there is one; an error on opening or reading the file appears
  // without it.
  if (result.errorLine > 0) text += " (Zeile " + std::to_string(result.errorLine) + ")";
  text += ": " + result.error + ". Es wurde kein Kontakt übernommen.";
  return text;
}

}  // namespace planner
