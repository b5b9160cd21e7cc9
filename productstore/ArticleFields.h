#pragma once
// The typed field access that every article list shares. Fields are short
// properties of the article object under a fixed id; these helpers read and
// write them and never fail: a missing item or field, or a field of another
// value kind, reads as its zero value and is never overwritten.
//
// The ROOFPLAN_*_FIELD macros declare the Get<Name>/Set<Name> pair of one field
// inside a list class, so each kind's header reads as its field table.

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ConvertError.h"

class TUniversalList;
class TUniversalObject;

// Region numbers 0 to 7 of the comma text Artikelregionen.
using TArtikelregionenSet = std::bitset<8>;
// Mounting systems (product lines) 0 Pendix, 1 Quarn, 2 Vorn.
using TAttachmentSystemSet = std::bitset<3>;

// The integer conversion failed: the text is no decimal integer of 32 bits.
using platform::EConvertError;

namespace article {

std::string ReadText(const TUniversalObject* item, int32_t id);
int32_t ReadLongInt(const TUniversalObject* item, int32_t id);
double ReadDouble(const TUniversalObject* item, int32_t id);
bool ReadBoolean(const TUniversalObject* item, int32_t id);
// An enumerated field: the low byte of the stored integer.
uint8_t ReadEnum(const TUniversalObject* item, int32_t id);

void WriteText(TUniversalObject* item, int32_t id, const std::string& value);
void WriteLongInt(TUniversalObject* item, int32_t id, int32_t value);
void WriteDouble(TUniversalObject* item, int32_t id, double value);
void WriteBoolean(TUniversalObject* item, int32_t id, bool value);
// An enumerated field keeps the low seven bits of the value.
void WriteEnum(TUniversalObject* item, int32_t id, int32_t value);

// The same value into several fields, in the order given (item factories).
void WriteTexts(TUniversalObject* item, std::initializer_list<int32_t> ids, const std::string& value);
void WriteLongInts(TUniversalObject* item, std::initializer_list<int32_t> ids, int32_t value);
void WriteDoubles(TUniversalObject* item, std::initializer_list<int32_t> ids, double value);
void WriteBooleans(TUniversalObject* item, std::initializer_list<int32_t> ids, bool value);

// Appends an item with the key and name and the list's next automatic id.
TUniversalObject* NewItem(TUniversalList& list, int32_t key, const char* name);
// The item at a 0-based index; nil (and no message) for a nil list or an index
// outside 0 .. Count-1.
TUniversalObject* ItemAt(const TUniversalList* list, int32_t index);

// Splits a comma text: entries end at commas and at blanks (any control or
// space character), blanks around a comma are skipped, and a double-quoted
// entry may hold both ("" is one quote). An empty entry between two commas,
// or after a trailing comma, is kept.
std::vector<std::string> SplitCommaText(const std::string& text);
// A decimal integer of 32 bits with an optional sign; anything else raises
// EConvertError.
int32_t StrToInt(const std::string& text);

// The set form of a region text: every entry converted to an integer
// (EConvertError for an entry that is none), numbers 0 to 7 taken, others
// ignored.
TArtikelregionenSet ParseArtikelregionenSet(const std::string& text);
// The set form of an attachment text: system i is in the set when an entry
// equals the decimal text of i exactly; other entries are ignored.
TAttachmentSystemSet ParseAttachmentSystemSet(const std::string& text);
// The members of the set as comma text in ascending order ("0,2"; "" when empty).
std::string AttachmentSystemText(TAttachmentSystemSet systems);

}  // namespace article

// ---------------------------------------------------------------------------
// Accessor pairs of one field, declared inside a list class.

#define ROOFPLAN_TEXT_GETTER(Name, Id) \
  static std::string Get##Name(const TUniversalObject* item) { return article::ReadText(item, Id); }
#define ROOFPLAN_TEXT_SETTER(Name, Id) \
  static void Set##Name(TUniversalObject* item, const std::string& value) { article::WriteText(item, Id, value); }
#define ROOFPLAN_TEXT_FIELD(Name, Id) \
  ROOFPLAN_TEXT_GETTER(Name, Id)      \
  ROOFPLAN_TEXT_SETTER(Name, Id)

#define ROOFPLAN_LONGINT_GETTER(Name, Id) \
  static int32_t Get##Name(const TUniversalObject* item) { return article::ReadLongInt(item, Id); }
#define ROOFPLAN_LONGINT_SETTER(Name, Id) \
  static void Set##Name(TUniversalObject* item, int32_t value) { article::WriteLongInt(item, Id, value); }
#define ROOFPLAN_LONGINT_FIELD(Name, Id) \
  ROOFPLAN_LONGINT_GETTER(Name, Id)      \
  ROOFPLAN_LONGINT_SETTER(Name, Id)

#define ROOFPLAN_DOUBLE_GETTER(Name, Id) \
  static double Get##Name(const TUniversalObject* item) { return article::ReadDouble(item, Id); }
#define ROOFPLAN_DOUBLE_SETTER(Name, Id) \
  static void Set##Name(TUniversalObject* item, double value) { article::WriteDouble(item, Id, value); }
#define ROOFPLAN_DOUBLE_FIELD(Name, Id) \
  ROOFPLAN_DOUBLE_GETTER(Name, Id)      \
  ROOFPLAN_DOUBLE_SETTER(Name, Id)

#define ROOFPLAN_BOOLEAN_GETTER(Name, Id) \
  static bool Get##Name(const TUniversalObject* item) { return article::ReadBoolean(item, Id); }
#define ROOFPLAN_BOOLEAN_SETTER(Name, Id) \
  static void Set##Name(TUniversalObject* item, bool value) { article::WriteBoolean(item, Id, value); }
#define ROOFPLAN_BOOLEAN_FIELD(Name, Id) \
  ROOFPLAN_BOOLEAN_GETTER(Name, Id)      \
  ROOFPLAN_BOOLEAN_SETTER(Name, Id)

// An enumerated field: the setter keeps the low seven bits, the getter returns
// the low byte as Type.
#define ROOFPLAN_ENUM_FIELD(Name, Id, Type)                                     \
  static Type Get##Name(const TUniversalObject* item) {                        \
    return static_cast<Type>(article::ReadEnum(item, Id));                     \
  }                                                                            \
  static void Set##Name(TUniversalObject* item, int32_t value) { article::WriteEnum(item, Id, value); }
