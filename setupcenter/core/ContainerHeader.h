#pragma once
// The 352-byte header of a single-file container, packed, little-endian:
//
//   0 Magic (13: length byte 11, "ZorZLIBFILE", spare 0)   13 Version (always 1)
//  17 Name (256: length byte, up to 255 bytes)             273 Size   277 Time (DOS)
// 281 Attr   285 ExcludeAttr   289 CRC   293 PSize   297 PCRC
// 301 MajorNumber 305 MinorNumber 309 ReleaseNumber 313 BuildNumber 317 Reserved (35 zeros)
//
// The header is followed by one zlib stream (RFC 1950) of the packed file.
// Names are UTF-8, the code page of this system.

#include <array>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>

namespace setupcenter {

inline constexpr std::size_t kContainerHeaderSize = 352;
inline constexpr const char* kContainerMagic = "ZorZLIBFILE";
inline constexpr std::int32_t kContainerVersion = 1;

// Byte offsets of the fields.
namespace header_offset {
inline constexpr std::size_t Magic = 0, Version = 13, Name = 17, Size = 273, Time = 277, Attr = 281,
                             ExcludeAttr = 285, CRC = 289, PSize = 293, PCRC = 297, MajorNumber = 301,
                             MinorNumber = 305, ReleaseNumber = 309, BuildNumber = 313, Reserved = 317;
}

// File attribute bits that the containers and catalogues carry.
inline constexpr std::int32_t kAttrReadOnly = 0x01;
inline constexpr std::int32_t kAttrDirectory = 0x10;
inline constexpr std::int32_t kAttrArchive = 0x20;
inline constexpr std::int32_t kAttrNormal = 0x80;

struct TZlibFileInfo {
  std::string Magic = kContainerMagic;
  std::int32_t Version = kContainerVersion;
  std::string Name;
  std::int32_t Size = 0;
  std::int32_t Time = 0;
  std::int32_t Attr = 0;
  std::int32_t ExcludeAttr = 0;
  std::uint32_t CRC = 0x7FFFFFFFu;
  std::int32_t PSize = 0;
  std::uint32_t PCRC = 0;
  std::int32_t MajorNumber = 0, MinorNumber = 0, ReleaseNumber = 0, BuildNumber = 0;

  bool operator==(const TZlibFileInfo&) const = default;
};

std::array<std::uint8_t, kContainerHeaderSize> EncodeContainerHeader(const TZlibFileInfo& info);
// Reads the fields of exactly 352 bytes; lengths above the field sizes are cut to them.
TZlibFileInfo DecodeContainerHeader(std::span<const std::uint8_t, kContainerHeaderSize> bytes);

// The magic compared as the reader does: surrounding blanks trimmed, letter case ignored.
bool MagicMatches(const std::string& magic);

// Packed DOS date and time of the local time zone (date in the high word).
std::int32_t ToDosDateTime(std::time_t time);
std::time_t FromDosDateTime(std::int32_t dos);

}  // namespace setupcenter
