/*
 * Supplies the switches and small helpers that the object store relies on: message formatting,
 * error reporting, range checks and bit access. A failed check fills its text through StoreFormat
 * and then goes by a switch: index and version errors are shown or thrown, range refusals are
 * shown or stay silent. Everything shown passes through ShowStoreMessage, which prefers
 * StoreMessageHook over the platform dialog. The switches are plain globals read at the moment of
 * each failure, so changing one affects later calls at once.
 */
#include "objectstore/StoreBase.h"

#include <sys/stat.h>

#include <cfenv>
#include <cmath>

#include "platform/DateTime.h"
#include "platform/Locale.h"

bool ShowStoreErrors = true;
bool ShowIndexErrors = true;
bool ShowRangeMessages = true;
uint8_t CompressionMethod = 1;
uint8_t ObjectTypeLimit = 8;
TStoreMessageHook StoreMessageHook;

std::string StoreFormat(std::string_view pattern, std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      const char f = pattern[i + 1];
      if (f == 'd' || f == 's' || f == 'S') {
        // Texts are taken in order and not rescanned, so a percent sign inside one stays literal.
        // A placeholder with no text left vanishes: "%d/%d" with only "3" gives "3/".
        if (next != args.end()) out += *next++;
        ++i;
        continue;
      }
      if (f == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string JoinLines(const std::string& first, const std::string& second) { return first + "\r\n" + second; }

std::string PropertyKindName(int kind) {
  static const char* const kNames[32] = {
      "pkText",    "pkChar5",      "pkChar10",  "pkChar20",     "pkChar35",   "pkChar50",    "pkChar75",
      "pkChar100", "pkDate",       "pkTime",    "pkByte",       "pkSmallInt", "pkLongInt",   "pkSingle",
      "pkDouble",  "pkMoney",      "pkBoolean", "pkLink",       "pkImage",    "pkTable",     "pkChoose",
      "pkStream",  "pkError",      "pkGraphicLink", "pkMovoUser", "pkMultiBit", "",          "pkDateTime",
      "pkCondition", "pkCardinal", "pkMultiList", "pkWideString"};
  if (kind < 0 || kind > 31) return std::string();
  return kNames[kind];
}

int PropertyKindLength(int kind) {
  static const int kLengths[8] = {0, 5, 10, 20, 35, 50, 75, 100};
  if (kind >= 1 && kind <= 7) return kLengths[kind];
  return 0;
}

int ShowStoreMessage(const std::string& text, platform::DialogType type, unsigned buttons, int helpContext) {
  try {
    if (StoreMessageHook) return StoreMessageHook(text, type, buttons, helpContext);
    return platform::ShowUserMessage(text, type, buttons, helpContext);
  } catch (...) {
    // An exception from the hook would otherwise replace the EKellsetReported that
    // ReportReadFailure throws right after showing its text.
    return 0;
  }
}

void ReportReadFailure(const std::string& text) {
  if (ShowStoreErrors) {
    ShowStoreMessage(text, platform::DialogType::Error, platform::ButtonOK);
    throw EKellsetReported(text);
  }
  throw EKellsetReadError(text);
}

bool CheckIndex(int32_t index, int32_t maxIndex) {
  // maxIndex is the last valid index, not a count: 4 admits 0 to 4, and -1 refuses everything. The
  // false below is reached only while ShowIndexErrors is on, since otherwise the report throws.
  if (index >= 0 && index <= maxIndex) return true;
  ReportStoreError<EKellsetIndexError>(
      ShowIndexErrors, StoreFormat(storemsg::IndexOutOfBounds, {std::to_string(index), std::to_string(maxIndex)}));
  return false;
}

bool CheckSaveVersion(int32_t& version) {
  if (version == 0) {
    // Written back through the reference, so the caller goes on with 17 rather than 0; 1 to 14 and
    // negative numbers are refused.
    version = 17;
    return true;
  }
  if (version >= 15) return true;
  ReportStoreError<EKellsetWriteError>(ShowStoreErrors,
                                       StoreFormat(storemsg::SaveVersionNotSupported, {std::to_string(version)}));
  return false;
}

bool IsFileReadOnly(const std::string& fileName) {
  struct stat st {};
  // A file that is missing or cannot be queried counts as not read-only, so false does not prove
  // that it exists.
  if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::string RangeValueText(int formatKind, double value) {
  switch (formatKind) {
    case 1: return platform::FormatShortDate(value);
    case 2: return platform::FormatLongTime(value);
    case 3: return platform::FormatDateTime(value);
    default: return platform::FormatFixed(value, 3);
  }
}

namespace {
bool CheckLimit(bool passes, int formatKind, double value, double limit, const char* text) {
  // NaN fails both comparisons made by the callers, so it is refused by the minimum and the
  // maximum check alike.
  if (passes) return true;
  if (ShowRangeMessages) {
    ShowStoreMessage(StoreFormat(text, {RangeValueText(formatKind, value), RangeValueText(formatKind, limit)}),
                     platform::DialogType::Warning, platform::ButtonOK);
  }
  return false;
}
}  // namespace

bool CheckMinimum(int formatKind, double value, double minimum) {
  return CheckLimit(value >= minimum, formatKind, value, minimum, storemsg::BelowMinimum);
}

bool CheckMaximum(int formatKind, double value, double maximum) {
  return CheckLimit(value <= maximum, formatKind, value, maximum, storemsg::AboveMaximum);
}

bool IsByteValue(double value) { return value >= 0 && value <= 255; }
bool IsSmallIntValue(double value) { return value >= -32768 && value <= 32767; }
bool IsSingleValue(double value) { return value >= -3.3e38 && value <= 3.4e38; }
bool IsMoneyValue(double value) { return value >= -922337203685477.5807 && value <= 922337203685477.5807; }

int CompareFloat(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return -2;
  const double diff = a - b;
  if (std::isnan(diff)) return -2;  // inf - inf
  // The tolerance is absolute: 0.1 + 0.2 and 0.3 differ by about 5.6e-17 and count as equal, while
  // neighbouring doubles near 1000 lie about 1.1e-13 apart and compare as different.
  if (std::fabs(diff) < 1e-15) return 0;
  return a > b ? 1 : -1;
}

bool IsObjectTypeAllowed(int type, int32_t typeBits) {
  if (type < 0 || type > 31) return false;
  // Type 7 skips the limit but still needs its bit in typeBits.
  return (type == 7 || type <= ObjectTypeLimit) && IsBitSet(typeBits, type);
}

std::string BooleanToJaNein(bool value) { return value ? "Ja" : "Nein"; }

bool TextToBoolean(const std::string& text) {
  // Exact spelling counts: "true" or "ja" gives false, like any unknown text.
  return text == "True" || text == "Wahr" || text == "Ja" || text == "1";
}

bool IsByteBitSet(uint8_t set, int bit) { return bit >= 0 && bit < 8 && ((set >> bit) & 1u) != 0; }

void SetByteBit(uint8_t& set, int bit, bool on) {
  if (bit < 0 || bit >= 8) return;
  if (on) {
    set = static_cast<uint8_t>(set | (1u << bit));
  } else {
    set = static_cast<uint8_t>(set & ~(1u << bit));
  }
}

bool IsBitSet(int32_t set, int bit) {
  // Shifted as unsigned so that bit 31, the sign bit, is handled like the others.
  return bit >= 0 && bit < 32 && ((static_cast<uint32_t>(set) >> bit) & 1u) != 0;
}

void SetBit(int32_t& set, int bit, bool on) {
  if (bit < 0 || bit >= 32) return;
  uint32_t u = static_cast<uint32_t>(set);
  if (on) {
    u |= 1u << bit;
  } else {
    u &= ~(1u << bit);
  }
  set = static_cast<int32_t>(u);
}

void ClearMilliseconds(double& time) {
  platform::DateParts p = platform::DecodeDateTime(time);
  time = platform::EncodeTime(p.hour, p.minute, p.second, 0);
}

void ClearMillisecondsOfDateTime(double& dateTime) {
  platform::DateParts p = platform::DecodeDateTime(dateTime);
  p.millisecond = 0;
  dateTime = platform::EncodeDateTime(p);
}
