/*
 * Reads and writes article fields as short properties of a TUniversalObject, and converts the
 * set-valued fields to and from comma text. Readers turn a missing object or property into an
 * empty text, 0 or false, and writers ignore a null object, so callers can chain them with ItemAt
 * without checking. The enum functions build on the integer ones, and the plural writers repeat
 * the single one for a list of ids. Both set parsers split with the same rule but treat bad
 * entries differently.
 */
#include "productstore/ArticleFields.h"

#include <charconv>

#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "platform/CommaText.h"

namespace article {

std::string ReadText(const TUniversalObject* item, int32_t id) {
  std::string value;
  // The getter signals a missing property by returning null; the default is then returned whatever
  // it left in value.
  if (item == nullptr || item->GetShortText(id, value) == nullptr) return std::string();
  return value;
}

int32_t ReadLongInt(const TUniversalObject* item, int32_t id) {
  int32_t value = 0;
  if (item == nullptr || item->GetShortLongInt(id, value) == nullptr) return 0;
  return value;
}

double ReadDouble(const TUniversalObject* item, int32_t id) {
  double value = 0.0;
  if (item == nullptr || item->GetShortDouble(id, value) == nullptr) return 0.0;
  return value;
}

bool ReadBoolean(const TUniversalObject* item, int32_t id) {
  bool value = false;
  if (item == nullptr || item->GetShortBoolean(id, value) == nullptr) return false;
  return value;
}

uint8_t ReadEnum(const TUniversalObject* item, int32_t id) {
  // Keeps the low eight bits: a stored 300 reads as 44 and -1 as 255. The unsigned cast makes the
  // masking of negative numbers well defined.
  return static_cast<uint8_t>(static_cast<uint32_t>(ReadLongInt(item, id)) & 0xFFu);
}

void WriteText(TUniversalObject* item, int32_t id, const std::string& value) {
  if (item != nullptr) item->SetShortText(value, id);
}

void WriteLongInt(TUniversalObject* item, int32_t id, int32_t value) {
  if (item != nullptr) item->SetShortLongInt(value, id);
}

void WriteDouble(TUniversalObject* item, int32_t id, double value) {
  if (item != nullptr) item->SetShortDouble(value, id);
}

void WriteBoolean(TUniversalObject* item, int32_t id, bool value) {
  if (item != nullptr) item->SetShortBoolean(value, id);
}

void WriteEnum(TUniversalObject* item, int32_t id, int32_t value) {
  // Keeps only seven bits, one fewer than ReadEnum: 127 is stored unchanged, but 200 becomes 72.
  WriteLongInt(item, id, static_cast<int32_t>(static_cast<uint32_t>(value) & 0x7Fu));
}

void WriteTexts(TUniversalObject* item, std::initializer_list<int32_t> ids, const std::string& value) {
  for (const int32_t id : ids) WriteText(item, id, value);
}

void WriteLongInts(TUniversalObject* item, std::initializer_list<int32_t> ids, int32_t value) {
  for (const int32_t id : ids) WriteLongInt(item, id, value);
}

void WriteDoubles(TUniversalObject* item, std::initializer_list<int32_t> ids, double value) {
  for (const int32_t id : ids) WriteDouble(item, id, value);
}

void WriteBooleans(TUniversalObject* item, std::initializer_list<int32_t> ids, bool value) {
  for (const int32_t id : ids) WriteBoolean(item, id, value);
}

TUniversalObject* NewItem(TUniversalList& list, int32_t key, const char* name) {
  return list.Add(&list, key, name);
}

TUniversalObject* ItemAt(const TUniversalList* list, int32_t index) {
  // With three items the indexes 0 to 2 are valid; anything else, or a null list, gives null,
  // which the readers and writers above accept.
  if (list == nullptr || index < 0 || index >= list->Count()) return nullptr;
  return list->At(index);
}

namespace {

// Control characters and the space separate entries; bytes of multi-byte
// UTF-8 characters never do.
bool IsBlank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // The unsigned value matters for the upper bound: the UTF-8 lead byte 0xC3 counts as 195 and is
  // no blank. Byte 0 is no blank either.
  return byte >= 1 && byte <= ' ';
}

}  // namespace

std::vector<std::string> SplitCommaText(const std::string& text) { return platform::SplitCommaText(text, IsBlank); }

int32_t StrToInt(const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts a minus but no plus, so one leading plus is skipped: "+5" gives 5. A lone
  // "+" and "+-5" keep theirs and are refused below.
  if (first != last && *first == '+' && first + 1 != last && first[1] != '-') ++first;
  int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // The whole text must be one decimal number within int32_t. "", "12a", " 7" and "3000000000" all
  // raise.
  if (first == last || ec != std::errc() || ptr != last) {
    throw EConvertError("'" + text + "' is not a valid integer value");
  }
  return value;
}

TArtikelregionenSet ParseArtikelregionenSet(const std::string& text) {
  TArtikelregionenSet regions;
  for (const std::string& entry : SplitCommaText(text)) {
    const int32_t number = StrToInt(entry);
    // Numbers outside 0 to 7 are dropped silently, but an entry that is no number raises in
    // StrToInt: "1,9,3" gives regions 1 and 3, "1,x" an EConvertError.
    if (number >= 0 && number <= 7) regions.set(static_cast<size_t>(number));
  }
  return regions;
}

TAttachmentSystemSet ParseAttachmentSystemSet(const std::string& text) {
  TAttachmentSystemSet systems;
  for (const std::string& entry : SplitCommaText(text)) {
    for (size_t system = 0; system < systems.size(); ++system) {
      // Compares texts, not numbers, so "01" or "+1" matches nothing. Unknown entries are skipped
      // without raising, unlike in ParseArtikelregionenSet.
      if (entry == std::to_string(system)) systems.set(system);
    }
  }
  return systems;
}

// Writes the numbers in ascending order without blanks, in the form ParseAttachmentSystemSet reads
// back; systems 1 and 3 give "1,3" and an empty set gives an empty text.
std::string AttachmentSystemText(TAttachmentSystemSet systems) {
  std::string text;
  for (size_t system = 0; system < systems.size(); ++system) {
    if (!systems.test(system)) continue;
    if (!text.empty()) text.push_back(',');
    text += std::to_string(system);
  }
  return text;
}

}  // namespace article
