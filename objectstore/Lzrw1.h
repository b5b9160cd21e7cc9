#pragma once
// The compression container of the object store and its LZRW1/KH block codec.
//
// A container is the magic "WRZL" (LZRW1/KH) or "!HZL" (LZH), the uint32
// little-endian length of the unpacked data, then either a sequence of
// LZRW1/KH blocks (uint16 packed length + packed bytes, one block per 32768
// bytes of input) or one LZHUF bit stream (objectstore/Lzh.h).
//
// Everything here works on byte buffers and knows nothing of lists or files.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

// Failures of the container (reading, writing, damage).
class ELzrw1Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Failures of the block codec itself (its work memory).
class ELzrw1KHCompressor : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace lzrw1_text {
inline constexpr const char* kInvalidStart = "Packer - Eingabestream hat ungültigen Dateibeginn!";
inline constexpr const char* kReadError = "Packer - Fehler beim Einlesen des Streames!";
inline constexpr const char* kLengthMismatch =
    "Packer - Orginalgröße und gepackte Größe stimmen nicht überein!";
inline constexpr const char* kNoMemory = "Packer - Es ist nicht genügend Speicher vorhanden!";
inline constexpr const char* kNoHashMemory =
    "Packer - Für das Erstellen der HASH - Tabelle steht nicht genügend Speicher zur Verfügung";
inline constexpr const char* kInputSizeError =
    "Packer - Fehler bei Größenbestimmung des Eingabestreames!";
}  // namespace lzrw1_text

// LZRW1/KH block codec: packs one chunk of at most 32768 bytes into at most
// 32769 bytes, and unpacks such a block again. The packed form is fixed byte
// for byte (files written by older versions must compare equal), so the
// packer follows the classic algorithm exactly.
//
// A block is the flag 128 and the chunk as it stands (the stored form), or
// the flag 64 and groups of a big-endian control word and up to 16 items;
// bit 15 tells the first item: 0 a literal byte, 1 a reference. A reference
// is two bytes, a 12-bit offset (first byte, then the high half of the
// second) and in the low half of the second the length - 3: a copy of 3..18
// bytes from 1..4095 back. Offset 0 is a run instead: the 12-bit count - 16
// in the low half of the second byte and the third, then the byte repeated.
// Unused bits of the last control word are 0.
//
// The packer makes each item where the last one ended:
// - 16..4095 equal bytes (as many as there are, at most 4095) are a run;
// - otherwise, with 3 bytes b0 b1 b2 left, the hash slot is
//   (((b0 << 8) ^ (b1 << 4) ^ b2) * 40543 >> 4) & 0xFFF of a 4096-entry
//   table. The position the slot holds (the last item start of this chunk
//   that hashed there) is the candidate, and the slot takes this position.
//   A candidate 1..4095 back sharing 3..18 bytes (at most 18, never past the
//   chunk) gives a match of all it shares;
// - otherwise the byte is a literal.
// Positions inside a run or match never enter the table. When the packed
// form would be longer than the chunk, the block is the stored form.
class TLZR {
 public:
  static constexpr std::size_t kChunkSize = 32768;
  static constexpr std::size_t kMaxPackedSize = kChunkSize + 1;
  // Room a caller leaves behind a destination buffer: the packer may run a few
  // bytes past the chunk length before it notices, and the unpacker copies
  // matches in whole words.
  static constexpr std::size_t kSlack = 32;
  static constexpr std::uint8_t kFlagCompressed = 64;
  static constexpr std::uint8_t kFlagStored = 128;
  // Entries of the packer's hash table.
  static constexpr std::size_t kHashSlots = 4096;

  // The work memory is left as it is: packing fills what it uses.
  TLZR() {}

  // Packs src[0, length) (length <= kChunkSize) into dst, which must hold
  // kMaxPackedSize + kSlack bytes. Returns the packed length (<= length + 1).
  // Reads nothing of src beyond length.
  std::size_t Pack(const std::uint8_t* src, std::size_t length, std::uint8_t* dst);

  // Packs two chunks as Pack packs each, byte for byte, with the work of the
  // two interleaved: each fills the other's waits, so the pair takes far
  // less than twice the time of one. Returns both packed lengths.
  std::array<std::size_t, 2> PackPair(const std::uint8_t* firstSrc, std::size_t firstLength,
                                      std::uint8_t* firstDst, const std::uint8_t* secondSrc,
                                      std::size_t secondLength, std::uint8_t* secondDst);

  // Unpacks one block of `length` packed bytes into dst, which must hold
  // kChunkSize + kSlack bytes. Returns the unpacked length, or nothing when
  // the block is damaged: empty, cut inside an item, a match reaching before
  // the start of the block's output, or more than kChunkSize bytes of output.
  static std::optional<std::size_t> Unpack(const std::uint8_t* src, std::size_t length,
                                           std::uint8_t* dst);

 private:
  // The packer's work memory for each of two chunks: its hash table, then
  // every position's slot in it.
  std::array<std::array<std::uint16_t, kHashSlots + kChunkSize>, 2> work_;
};

// The container component. Method 1 writes LZRW1/KH, 2 chooses between
// LZRW1/KH and LZH by sampling the input, any other value writes LZH.
// Reading accepts both forms whatever the method.
class Tlzrw1 {
 public:
  static constexpr std::uint8_t kMethodLzrw1 = 1;
  static constexpr std::uint8_t kMethodAutomatic = 2;
  static constexpr std::uint8_t kMethodLzh = 0;

  explicit Tlzrw1(std::uint8_t method = kMethodLzrw1) : Method(method) {}

  std::uint8_t Method;

  // Replaces `output` with a container of `input`; returns the bytes written.
  // Throws ELzrw1Exception (input too large for the uint32 length) or
  // ELzrw1KHCompressor (out of memory).
  std::size_t Compress(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output) const;

  // Replaces `output` with the data unpacked from the container `input` and
  // returns its length. Damage of any kind (wrong magic, input cut short, a
  // damaged block, a total that differs from the stored length) throws
  // ELzrw1Exception with its German text and leaves `output` empty. Bytes
  // after the container's end are ignored.
  std::size_t Decompress(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output) const;

  // Which container form the automatic choice writes for `input`:
  // kMethodLzrw1 or kMethodLzh.
  static std::uint8_t ChooseMethod(std::span<const std::uint8_t> input);
};

// True when `bytes` starts with "WRZL" or "!HZL".
bool IsContainer(std::span<const std::uint8_t> bytes);

