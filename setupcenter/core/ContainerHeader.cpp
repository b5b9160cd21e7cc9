/*
 * Converts container headers between TZlibFileInfo and their fixed byte image, and file times
 * between time_t and packed DOS form. Encoding and decoding share the header_offset constants and
 * must stay mirror images, field by field. Decoding accepts whatever bytes it gets; judging the
 * magic is a separate call to MagicMatches.
 */
#include "setupcenter/core/ContainerHeader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace setupcenter {

namespace {

void PutInt(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t GetInt(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// A length-prefixed string of at most `capacity` characters; longer text is cut
// at a character boundary.
void PutShortString(std::uint8_t* p, const std::string& text, std::size_t capacity) {
  // A 256-byte name ending in a two-byte character is first cut to 255; text[255] is a
  // continuation byte, so n drops to 254 and the whole character goes.
  std::size_t n = std::min(text.size(), capacity);
  while (n > 0 && n < text.size() && (std::uint8_t(text[n]) & 0xC0) == 0x80) --n;
  p[0] = std::uint8_t(n);
  std::memcpy(p + 1, text.data(), n);
}

std::string GetShortString(const std::uint8_t* p, std::size_t capacity) {
  // A stored length of 200 in the magic field yields 12 characters, so the copy stays inside the
  // field.
  const std::size_t n = std::min<std::size_t>(p[0], capacity);
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

}  // namespace

std::array<std::uint8_t, kContainerHeaderSize> EncodeContainerHeader(const TZlibFileInfo& info) {
  // Zero filling matters: string tails and the reserved area are not written below.
  std::array<std::uint8_t, kContainerHeaderSize> b{};
  using namespace header_offset;
  PutShortString(&b[Magic], info.Magic, 12);
  PutInt(&b[Version], std::uint32_t(info.Version));
  PutShortString(&b[Name], info.Name, 255);
  PutInt(&b[Size], std::uint32_t(info.Size));
  PutInt(&b[Time], std::uint32_t(info.Time));
  PutInt(&b[Attr], std::uint32_t(info.Attr));
  PutInt(&b[ExcludeAttr], std::uint32_t(info.ExcludeAttr));
  PutInt(&b[CRC], info.CRC);
  PutInt(&b[PSize], std::uint32_t(info.PSize));
  PutInt(&b[PCRC], info.PCRC);
  PutInt(&b[MajorNumber], std::uint32_t(info.MajorNumber));
  PutInt(&b[MinorNumber], std::uint32_t(info.MinorNumber));
  PutInt(&b[ReleaseNumber], std::uint32_t(info.ReleaseNumber));
  PutInt(&b[BuildNumber], std::uint32_t(info.BuildNumber));
  return b;
}

TZlibFileInfo DecodeContainerHeader(std::span<const std::uint8_t, kContainerHeaderSize> b) {
  using namespace header_offset;
  TZlibFileInfo info;
  info.Magic = GetShortString(&b[Magic], 12);
  info.Version = std::int32_t(GetInt(&b[Version]));
  info.Name = GetShortString(&b[Name], 255);
  info.Size = std::int32_t(GetInt(&b[Size]));
  info.Time = std::int32_t(GetInt(&b[Time]));
  info.Attr = std::int32_t(GetInt(&b[Attr]));
  info.ExcludeAttr = std::int32_t(GetInt(&b[ExcludeAttr]));
  info.CRC = GetInt(&b[CRC]);
  info.PSize = std::int32_t(GetInt(&b[PSize]));
  info.PCRC = GetInt(&b[PCRC]);
  info.MajorNumber = std::int32_t(GetInt(&b[MajorNumber]));
  info.MinorNumber = std::int32_t(GetInt(&b[MinorNumber]));
  info.ReleaseNumber = std::int32_t(GetInt(&b[ReleaseNumber]));
  info.BuildNumber = std::int32_t(GetInt(&b[BuildNumber]));
  return info;
}

bool MagicMatches(const std::string& magic) {
  std::size_t first = magic.find_first_not_of(' ');
  std::size_t last = magic.find_last_not_of(' ');
  // Tested before substr, which would throw on a start of npos; an empty or all-blank magic does
  // not match.
  if (first == std::string::npos) return false;
  const std::string trimmed = magic.substr(first, last - first + 1);
  const std::string expected = kContainerMagic;
  // The sizes are compared first because std::equal reads as many characters from expected as
  // trimmed holds.
  return trimmed.size() == expected.size() &&
         std::equal(trimmed.begin(), trimmed.end(), expected.begin(),
                    [](char a, char b) { return std::toupper(std::uint8_t(a)) == std::toupper(std::uint8_t(b)); });
}

std::int32_t ToDosDateTime(std::time_t time) {
  std::tm local{};
  // Years before 1980 have no packed form, so they become midnight of the first representable day.
  if (!localtime_r(&time, &local) || local.tm_year < 80) return (1 << 5 | 1) << 16;  // 1980-01-01
  const std::uint32_t date = std::uint32_t((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  // Seconds are kept in steps of two: 59 is stored as 29 and comes back as 58.
  const std::uint32_t clock = std::uint32_t(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  return std::int32_t(date << 16 | clock);
}

std::time_t FromDosDateTime(std::int32_t dos) {
  // From 2044 on the year sets the top bit and the packed value is negative; unsigned shifts keep
  // that sign out of the date.
  const std::uint32_t v = std::uint32_t(dos);
  const std::uint32_t date = v >> 16, clock = v & 0xFFFFu;
  std::tm local{};
  local.tm_year = int(date >> 9) + 80;
  // A value of 0 gives month -1 and day 0, which mktime normalises to 1979-11-30.
  local.tm_mon = int((date >> 5) & 0x0F) - 1;
  local.tm_mday = int(date & 0x1F);
  local.tm_hour = int(clock >> 11);
  local.tm_min = int((clock >> 5) & 0x3F);
  local.tm_sec = int(clock & 0x1F) * 2;
  // Lets mktime work out whether daylight saving time applied on that date.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

}  // namespace setupcenter
