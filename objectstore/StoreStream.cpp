#include "objectstore/StoreStream.h"

#include "platform/CodePage.h"

void TMemoryStream::SetSize(size_t size) {
  data_.resize(size);
  if (pos_ > size) pos_ = size;
}

void TMemoryStream::Extend(size_t size) {
  // resize grows the capacity geometrically and zeroes only the new bytes,
  // which the caller overwrites at once.
  data_.resize(size);
}

void TMemoryStream::FailRead() { throw EStreamReadError(storemsg::StreamReadError); }

void TMemoryStream::RequireItems(int64_t count, size_t itemSize) const {
  if (count < 0) throw EStreamReadError(storemsg::StreamReadError);
  if (itemSize != 0 && static_cast<uint64_t>(count) > Remaining() / itemSize) {
    throw EStreamReadError(storemsg::StreamReadError);
  }
}

namespace {

// The texts of a store are short: they are checked and converted a word at a
// time, four or eight characters per step, which beats a vector loop whose
// setup outweighs the few characters.

// Whether every byte is below 0x80.
bool IsAscii(const char* text, size_t size) {
  uint64_t any = 0;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, text + i, 8);
    any |= word;
  }
  for (; i < size; ++i) any |= static_cast<unsigned char>(text[i]);
  return (any & 0x8080808080808080u) == 0;
}

// Whether count UTF-16LE code units are all ASCII.
bool IsAsciiUtf16(const uint8_t* units, size_t count) {
  uint64_t any = 0;
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    uint64_t word;
    std::memcpy(&word, units + 2 * i, 8);
    any |= word;
  }
  for (; i < count; ++i) {
    uint16_t unit;
    std::memcpy(&unit, units + 2 * i, 2);
    any |= unit;
  }
  return (any & 0xFF80FF80FF80FF80u) == 0;
}

// ASCII bytes to their UTF-16LE code units.
void Widen(const char* text, size_t count, uint8_t* out) {
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    uint32_t four;
    std::memcpy(&four, text + i, 4);
    uint64_t wide = four;
    wide = (wide | (wide << 16)) & 0x0000FFFF0000FFFFu;
    wide = (wide | (wide << 8)) & 0x00FF00FF00FF00FFu;
    std::memcpy(out + 2 * i, &wide, 8);
  }
  for (; i < count; ++i) {
    out[2 * i] = static_cast<uint8_t>(text[i]);
    out[2 * i + 1] = 0;
  }
}

// ASCII UTF-16LE code units to their bytes.
void Narrow(const uint8_t* units, size_t count, char* out) {
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    uint64_t wide;
    std::memcpy(&wide, units + 2 * i, 8);
    wide = (wide | (wide >> 8)) & 0x0000FFFF0000FFFFu;
    wide = (wide | (wide >> 16)) & 0x00000000FFFFFFFFu;
    const auto four = static_cast<uint32_t>(wide);
    std::memcpy(out + i, &four, 4);
  }
  for (; i < count; ++i) out[i] = static_cast<char>(units[2 * i]);
}

}  // namespace

void WriteStoreString(TMemoryStream& stream, const std::string& text, int version) {
  if (version >= kUnicodeStringVersion) {
    // Nearly every stored text is ASCII, whose UTF-16 code units are its
    // bytes: widened straight into the stream instead of a converted copy.
    if (IsAscii(text.data(), text.size())) {
      const size_t count = text.size();
      uint8_t* at = PutValue(stream.Claim(4 + 2 * count), static_cast<int32_t>(count));
      Widen(text.data(), count, at);
      return;
    }
    const std::u16string wide = platform::Utf8ToUtf16(text);
    stream.WriteI32(static_cast<int32_t>(wide.size()));
    stream.Write(wide.data(), wide.size() * 2);
  } else {
    const std::string ansi = platform::Utf8ToAnsi(text);
    stream.WriteI32(static_cast<int32_t>(ansi.size()));
    stream.Write(ansi.data(), ansi.size());
  }
}

int32_t ReadStoreString(TMemoryStream& stream, std::string& text, int version) {
  const int32_t count = stream.ReadI32();
  text.clear();
  if (count <= 0) return count;
  if (version >= kUnicodeStringVersion) {
    const auto units = static_cast<size_t>(count);
    if (units > stream.Remaining() / 2) stream.RequireItems(count, 2);
    // ASCII code units are their UTF-8 bytes: no converted copy for them.
    const uint8_t* wide = stream.Bytes().data() + stream.Position();
    if (IsAsciiUtf16(wide, units)) {
      constexpr size_t kStackUnits = 256;
      if (units <= kStackUnits) {
        // Narrowed on the stack and taken in one copy: no zero fill first.
        char narrow[kStackUnits];
        Narrow(wide, units, narrow);
        text.assign(narrow, units);
      } else {
        text.resize(units);
        Narrow(wide, units, text.data());
      }
      stream.Seek(stream.Position() + units * 2);
      return count;
    }
    std::u16string converted(units, u'\0');
    stream.Read(converted.data(), units * 2);
    text = platform::Utf16ToUtf8(converted);
  } else {
    stream.RequireItems(count, 1);
    std::string ansi(static_cast<size_t>(count), '\0');
    stream.Read(ansi.data(), ansi.size());
    text = platform::AnsiToUtf8(ansi);
  }
  return count;
}

void WriteSubStream(TMemoryStream& stream, const TMemoryStream* source) {
  if (!source) {
    stream.WriteI32(-1);
    return;
  }
  stream.WriteI32(static_cast<int32_t>(source->Size()));
  if (source->Size() > 0) stream.Write(source->Bytes().data(), source->Size());
}

int32_t ReadSubStream(TMemoryStream& stream, std::unique_ptr<TMemoryStream>& target) {
  if (stream.Size() == 0) return -1;
  const int32_t size = stream.ReadI32();
  if (size == -1) return -1;
  stream.RequireItems(size, 1);
  if (!target) target = std::make_unique<TMemoryStream>();
  target->Seek(target->Size());
  if (size > 0) {
    const size_t start = stream.Position();
    target->Write(stream.Bytes().data() + start, static_cast<size_t>(size));
    stream.Seek(start + static_cast<size_t>(size));
  }
  target->Seek(0);
  return size;
}

void WritePicture(TMemoryStream& stream, const TStorePicture* picture) {
  if (!picture || picture->Data.empty()) {
    stream.WriteI32(-1);
    return;
  }
  stream.WriteI32(static_cast<int32_t>(picture->Data.size()));
  stream.Write(picture->Data.data(), picture->Data.size());
  const uint8_t type = picture->GraphicType;
  stream.WriteU8((type >= 1 && type <= 4) ? type : 10);
}

void ReadPicture(TMemoryStream& stream, std::unique_ptr<TStorePicture>& picture) {
  picture.reset();
  std::unique_ptr<TMemoryStream> bytes;
  if (ReadSubStream(stream, bytes) < 1) return;
  const uint8_t type = stream.ReadU8();
  if (type < 1 || type > 4) return;
  picture = std::make_unique<TStorePicture>();
  picture->Data = bytes->TakeBytes();
  picture->GraphicType = type;
}

void SkipLegacyBlock(TMemoryStream& stream, int version) {
  const int32_t count = stream.ReadI32();
  if (count <= 0) return;
  const size_t entrySize = version > 7 ? 13 : 9;
  stream.RequireItems(count, entrySize);
  stream.Seek(stream.Position() + static_cast<size_t>(count) * entrySize);
}
