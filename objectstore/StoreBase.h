#pragma once
// What every class of the object store shares: the process-wide switches that
// choose between raising and showing an error, the exception family, the
// message texts, the property kinds and the small checks and helpers.

#include <climits>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/UiHook.h"

// ---------------------------------------------------------------------------
// Process-wide switches. Set once at start; the deliverables keep the defaults.
// Defined in the shared object store, so a server library loaded in-process
// reads and writes the same switches as its host (never a copy of its own).

// true: read, write, list and growth errors are shown and the operation returns
// its failure result; false: they raise the matching EKellset exception.
extern bool ShowStoreErrors;
// The same choice for CheckIndex.
extern bool ShowIndexErrors;
// true: refused values and ranges are explained in a warning; false: silent.
extern bool ShowRangeMessages;
// Compression handed to the container: 1 LZRW1/KH, 2 automatic, other LZH.
extern uint8_t CompressionMethod;
// Highest object type that IsObjectTypeAllowed accepts (type 7 always passes).
extern uint8_t ObjectTypeLimit;

using TStoreMessageHook =
    std::function<int(const std::string& text, platform::DialogType type, unsigned buttons, int helpContext)>;
// Replaces the message dialog when set.
extern TStoreMessageHook StoreMessageHook;

// ---------------------------------------------------------------------------
// Exceptions.

class EKellsetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EKellsetIndexError : public EKellsetError {
 public:
  using EKellsetError::EKellsetError;
};
class EKellsetReadError : public EKellsetError {
 public:
  using EKellsetError::EKellsetError;
};
class EKellsetVersionError : public EKellsetError {
 public:
  using EKellsetError::EKellsetError;
};
class EKellsetWriteError : public EKellsetError {
 public:
  using EKellsetError::EKellsetError;
};

// A read failure whose text has already been shown (ShowStoreErrors on). It
// travels up to the load that started the reading, which then fails as a
// whole instead of answering success with a partial list.
class EKellsetReported : public EKellsetReadError {
 public:
  using EKellsetReadError::EKellsetReadError;
};

// Reports a failed read: with ShowStoreErrors on, shows the text and raises
// EKellsetReported; with it off, raises EKellsetReadError with the text.
[[noreturn]] void ReportReadFailure(const std::string& text);

// A stream that ends before the bytes a record needs, or holds a size that
// cannot be true. Not of the EKellset family: the readers report it with their
// own texts.
class EStreamReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------
// Message texts.

namespace storemsg {
inline constexpr const char* IndexOutOfBounds =
    "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: %d, Maximal möglicher Wert: %d";
inline constexpr const char* SaveVersionNotSupported =
    "Die angegebene Version %d, unter der die Liste gespeichert werden soll, wird nicht unterstützt.";
inline constexpr const char* ListBusy = "Diese Aktion ist zur Zeit nicht möglich, da die Liste beschäftigt ist!";
inline constexpr const char* EmptyFileName = "Ein Dateiname muß mindestens aus einem Buchstaben bestehen!";
inline constexpr const char* FileReadOnly =
    "Die Datei >%s< ist schreibgeschützt vorhanden und kann nicht überschrieben werden.";
inline constexpr const char* SaveFailed =
    "Die Daten der Universalliste wurden nicht ordnungsgemäß in die Datei %s gespeichert.";
inline constexpr const char* FileNotFound = "Die Datei >%S< wurde nicht gefunden!";
inline constexpr const char* FileLoadFailed = "Die Daten der Datei >%s< wurden nicht ordnungsgemäß geladen.";
inline constexpr const char* DataLoadFailed = "Die Daten wurden nicht ordnungsgemäß geladen.";
inline constexpr const char* VersionTooOld =
    "Die zu öffnende Kellset-Datei (Version: %d) hat ein älteres Format als benötigt wird (Version: %d).\r\n"
    "Die Datei wird nicht eingelesen.";
inline constexpr const char* VersionUnknown =
    "Die zu öffnende Kellset-Datei (Version: %d) hat ein nicht bekanntes Format (MaxVersion: %d).\r\n"
    "Die Datei wird nicht eingelesen.";
inline constexpr const char* NoListSection = "Die zu öffnende Datei ist keine gültige Kellsete!";
inline constexpr const char* BadMagic = "Diese Datei ist keine gültige UniversalListe !";
inline constexpr const char* WrongPassword = "Das angegebene Paßwort ist falsch!";
inline constexpr const char* EnvelopeFailed =
    "Beim entschlüsseln bzw. entpacken des Streams ist ein Fehler aufgetreten.";
inline constexpr const char* ListSectionFailed =
    "Beim Laden des Memory-Streams ist im Kellsetenabschnitt ein Fehler aufgetreten.";
inline constexpr const char* ObjectRecordFailed =
    "Beim Einlesen des Memory-Streams eines Objektes ist ein Fehler aufgetreten.";
inline constexpr const char* ToDoRetired = "ToDoListe wird nicht mehr unterstützt!";
inline constexpr const char* TerminRetired = "TerminListe wird nicht mehr unterstützt!";
inline constexpr const char* RowLength =
    "Das gegebene Listenelement hat nicht die richtige Länge! ( %d Spalten sind erforderlich)";
inline constexpr const char* BelowMinimum =
    "Der neue Wert (%S) ist kleiner als der minimal erforderliche Wert von %S. Der Wert wird nicht übernommen.";
inline constexpr const char* AboveMaximum =
    "Der neue Wert (%S) ist größer als der maximal zulässige Wert von %S. Der Wert wird nicht übernommen.";
inline constexpr const char* StreamReadError = "Stream-Lesefehler";
}  // namespace storemsg

// Fills %d, %s and %S of a message text in order with the given texts.
std::string StoreFormat(std::string_view pattern, std::initializer_list<std::string> args);
inline std::string StoreFormat(std::string_view pattern) { return StoreFormat(pattern, {}); }
// Two texts joined by a line break, as combined store messages are.
std::string JoinLines(const std::string& first, const std::string& second);

// ---------------------------------------------------------------------------
// Property kinds.

enum TPropertyKind : uint8_t {
  pkText = 0,
  pkChar5 = 1,
  pkChar10 = 2,
  pkChar20 = 3,
  pkChar35 = 4,
  pkChar50 = 5,
  pkChar75 = 6,
  pkChar100 = 7,
  pkDate = 8,
  pkTime = 9,
  pkByte = 10,
  pkSmallInt = 11,
  pkLongInt = 12,
  pkSingle = 13,
  pkDouble = 14,
  pkMoney = 15,
  pkBoolean = 16,
  pkLink = 17,
  pkImage = 18,
  pkTable = 19,
  pkChoose = 20,
  pkStream = 21,
  pkError = 22,
  pkGraphicLink = 23,
  pkMovoUser = 24,
  pkMultiBit = 25,
  pkRetired26 = 26,
  pkDateTime = 27,
  pkCondition = 28,
  pkCardinal = 29,
  pkMultiList = 30,
  pkWideString = 31,
};

// The name text of a kind; empty for 26 and above 31.
std::string PropertyKindName(int kind);
// The character limit of a kind; 0 for all but the CharN kinds.
int PropertyKindLength(int kind);

// ---------------------------------------------------------------------------
// Reporting.

// Shows a message through the hook or the platform's dialog and returns the
// dialog result. Never throws: a failing hook gives 0.
int ShowStoreMessage(const std::string& text, platform::DialogType type, unsigned buttons, int helpContext = 0);

// The raise-or-show pattern: with the switch on, shows the text as an error and
// returns; with it off, raises E with the text.
template <class E>
void ReportStoreError(bool showSwitch, const std::string& text) {
  if (showSwitch) {
    ShowStoreMessage(text, platform::DialogType::Error, platform::ButtonOK);
    return;
  }
  throw E(text);
}

// ---------------------------------------------------------------------------
// Checks and helpers.

bool CheckIndex(int32_t index, int32_t maxIndex);
// 0 becomes 17; 0 and 15 and up pass; others are refused and reported.
bool CheckSaveVersion(int32_t& version);
bool IsFileReadOnly(const std::string& fileName);

// Range checks with a warning while ShowRangeMessages is on. formatKind: 1 date,
// 2 time, 3 date-time, any other value numbers with three decimals.
bool CheckMinimum(int formatKind, double value, double minimum);
bool CheckMaximum(int formatKind, double value, double maximum);
// The text of a value in a range message.
std::string RangeValueText(int formatKind, double value);

bool IsByteValue(double value);
bool IsSmallIntValue(double value);
bool IsSingleValue(double value);
bool IsMoneyValue(double value);

// 0 when |a - b| < 1e-15, 1 when a > b, -1 otherwise, -2 when not comparable.
int CompareFloat(double a, double b);

bool IsObjectTypeAllowed(int type, int32_t typeBits);

std::string BooleanToJaNein(bool value);
bool TextToBoolean(const std::string& text);

bool IsByteBitSet(uint8_t set, int bit);
void SetByteBit(uint8_t& set, int bit, bool on);
bool IsBitSet(int32_t set, int bit);
void SetBit(int32_t& set, int bit, bool on);

// Size estimates only pre-size buffers; sums are taken in 64 bits and capped
// so that no content, however large or damaged, makes them overflow.
inline int32_t ClampStreamSize(int64_t size) {
  return size > INT32_MAX ? INT32_MAX : (size < 0 ? 0 : static_cast<int32_t>(size));
}

inline int BooleanToInteger(bool value) { return value ? 1 : 0; }
inline bool IntegerToBoolean(int value) { return value != 0; }

// Keeps hours, minutes and seconds; drops the date part and milliseconds.
void ClearMilliseconds(double& time);
// Drops the milliseconds; keeps the date part.
void ClearMillisecondsOfDateTime(double& dateTime);
