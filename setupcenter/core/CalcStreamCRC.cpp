/*
 * Computes the container checksum over memory or over a seekable stream. Calculate reads the
 * stream in blocks and passes each one to UpdateStreamCrc, which takes eight bytes at a time from
 * shared lookup tables and finishes the tail bytewise. The CRC member is both the starting
 * register and the result, so consecutive runs chain unless Reset is called between them.
 */
#include "setupcenter/core/CalcStreamCRC.h"

#include <cmath>
#include <vector>

namespace setupcenter {

namespace {

// Eight tables for the slice-by-eight update; table 0 is the ordinary one.
struct SliceTables {
  std::uint32_t t[8][256];
  SliceTables() {
    const auto base = BuildCrcTable(kCrcPolynomial);
    for (int i = 0; i < 256; ++i) t[0][i] = base[i];
    // Entry t[k][i] is the register left by byte i followed by k zero bytes. Table 0 must be
    // complete first, since each step looks up t[0].
    for (int i = 0; i < 256; ++i)
      for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
  }
};

const SliceTables& Slices() {
  static const SliceTables tables;
  return tables;
}

}  // namespace

std::array<std::uint32_t, 256> BuildCrcTable(std::uint32_t polynomial) {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? (c >> 1) ^ polynomial : c >> 1;
    table[i] = c;
  }
  return table;
}

std::uint32_t UpdateStreamCrc(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
  const auto& t = Slices().t;
  const std::uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  // Eight bytes per step give the same register as eight single-byte steps.
  while (n >= 8) {
    // Assembled by shifts, so the host's byte order does not matter. The first byte uses t[7]
    // because seven more bytes follow it in the step.
    const std::uint32_t lo = crc ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                    std::uint32_t(p[3]) << 24);
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
          t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    p += 8;
    n -= 8;
  }
  while (n--) crc = t[0][(crc ^ *p++) & 0xFFu] ^ (crc >> 8);
  return crc;
}

TCalcStreamCRC::TCalcStreamCRC() : table_(BuildCrcTable(kCrcPolynomial)) {}

void TCalcStreamCRC::SetStream(std::istream* stream) {
  if (stream != stream_) Reset();
  stream_ = stream;
}

bool TCalcStreamCRC::CalcFromPosition() {
  if (!stream_) return false;
  // An end-of-file flag left by earlier reading would make tellg return -1.
  stream_->clear();
  const std::streamoff start = stream_->tellg();
  if (start < 0) return false;
  return Calculate(start);
}

bool TCalcStreamCRC::CalcFromStart() {
  if (!stream_) return false;
  stream_->clear();
  const std::streamoff back = stream_->tellg();
  if (back < 0) return false;
  const bool ok = Calculate(0);
  // Calculate leaves the stream at offset 0, so the caller's position is restored here, after a
  // failed run too.
  stream_->clear();
  stream_->seekg(back);
  return ok && !stream_->fail();
}

bool TCalcStreamCRC::Calculate(std::streamoff start) {
  std::istream& s = *stream_;
  if (OnProgress) OnProgress(*this, 0);
  s.seekg(0, std::ios::end);
  const std::streamoff size = s.tellg();
  s.seekg(start);
  if (size < 0 || s.fail()) {
    s.clear();
    s.seekg(start);
    return false;
  }
  // Large blocks: the register is the same whatever the block size.
  std::vector<std::uint8_t> buffer(65536);
  std::streamoff position = start;
  bool ok = true;
  // Progress receivers still see the old CRC, which is replaced only after a complete run.
  std::uint32_t crc = CRC;
  while (position < size) {
    const auto n = static_cast<std::size_t>(std::min<std::streamoff>(size - position, std::streamoff(buffer.size())));
    s.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(n));
    if (static_cast<std::size_t>(s.gcount()) != n) {
      ok = false;
      break;
    }
    crc = UpdateStreamCrc(crc, std::span(buffer.data(), n));
    position += std::streamoff(n);
    if (OnProgress) {
      const double span = double(size - start);
      // With 200000 bytes to read, the first block reports 32.768, rounded to 33.
      OnProgress(*this, span < 1 ? 100 : int(std::nearbyint(double(position - start) * 100.0 / span)));
    }
  }
  // An empty range skips the loop, yet still reports completion.
  if (ok && OnProgress && position == start) OnProgress(*this, 100);
  if (ok) CRC = crc;
  s.clear();
  s.seekg(start);
  return ok && !s.fail();
}

}  // namespace setupcenter
