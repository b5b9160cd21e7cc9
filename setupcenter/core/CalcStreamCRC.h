#pragma once
// The checksum of the setup center's containers: a table-driven, bit-reflected
// 32-bit CRC with its own constants (polynomial 0x7DB88320, start value
// 0x7FFFFFFF, no final inversion). It is not the CRC-32 of zip or zlib.
//
// TCalcStreamCRC runs it over a seekable stream from the current position or
// from the start and puts the stream back where it was.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <span>

namespace setupcenter {

inline constexpr std::uint32_t kCrcPolynomial = 0x7DB88320u;
inline constexpr std::uint32_t kCrcStart = 0x7FFFFFFFu;

// The 256 entries of the table for a polynomial.
std::array<std::uint32_t, 256> BuildCrcTable(std::uint32_t polynomial);

// Feeds `bytes` into the register `crc` (start with kCrcStart) and returns the new value.
std::uint32_t UpdateStreamCrc(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// The checksum of a whole buffer.
inline std::uint32_t StreamCrc(std::span<const std::uint8_t> bytes) { return UpdateStreamCrc(kCrcStart, bytes); }

class TCalcStreamCRC {
 public:
  using ProgressEvent = std::function<void(TCalcStreamCRC& sender, int percent)>;

  TCalcStreamCRC();

  std::uint32_t Polynomial = kCrcPolynomial;
  std::uint32_t CRC = kCrcStart;
  ProgressEvent OnProgress;

  const std::array<std::uint32_t, 256>& Table() const { return table_; }
  std::uint32_t UpdateCRC(std::uint8_t byte, std::uint32_t current) const {
    return table_[(current ^ byte) & 0xFFu] ^ (current >> 8);
  }

  // Attaches a stream (not owned); a different stream resets the register first.
  void SetStream(std::istream* stream);
  std::istream* Stream() const { return stream_; }
  // CRC := 0x7FFFFFFF. Callers reset before each computation.
  void Reset() { CRC = kCrcStart; }

  // The checksum from the stream's current position (or from offset 0) to its
  // end into CRC. False without a stream or on a read error. The stream's
  // position is the same afterwards.
  bool CalcFromPosition();
  bool CalcFromStart();

 private:
  bool Calculate(std::streamoff start);

  std::array<std::uint32_t, 256> table_;
  std::istream* stream_ = nullptr;
};

}  // namespace setupcenter
