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

// Whether every byte is below 0x80; an OR over the whole text, which the
// compiler turns into wide operations.
bool IsAscii(const char* text, size_t size) {
  unsigned char any = 0;
  for (size_t i = 0; i < size; ++i) any |= static_cast<unsigned char>(text[i]);
  return any < 0x80;
}

// Whether count UTF-16LE code units are all ASCII.
bool IsAsciiUtf16(const uint8_t* units, size_t count) {
  uint16_t any = 0;
  for (size_t i = 0; i < count; ++i) {
    uint16_t unit;
    std::memcpy(&unit, units + 2 * i, 2);
    any |= unit;
  }
  return any < 0x80;
}

}  // namespace

void WriteStoreString(TMemoryStream& stream, const std::string& text, int version) {
  if (version >= kUnicodeStringVersion) {
    // Nearly every stored text is ASCII, whose UTF-16 code units are its
    // bytes: widened straight into the stream instead of a converted copy.
    if (IsAscii(text.data(), text.size())) {
      const size_t count = text.size();
      uint8_t* at = PutValue(stream.Claim(4 + 2 * count), static_cast<int32_t>(count));
      for (size_t i = 0; i < count; ++i) {
        at[2 * i] = static_cast<uint8_t>(text[i]);
        at[2 * i + 1] = 0;
      }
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
    stream.RequireItems(count, 2);
    const size_t units = static_cast<size_t>(count);
    // ASCII code units are their UTF-8 bytes: no converted copy for them.
    const uint8_t* wide = stream.Bytes().data() + stream.Position();
    if (IsAsciiUtf16(wide, units)) {
      text.resize(units);
      char* out = text.data();
      for (size_t i = 0; i < units; ++i) out[i] = static_cast<char>(wide[2 * i]);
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
