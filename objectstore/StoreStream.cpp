#include "objectstore/StoreStream.h"

#include "platform/CodePage.h"

void TMemoryStream::SetSize(size_t size) {
  data_.resize(size);
  if (pos_ > size) pos_ = size;
}

void TMemoryStream::WriteBlock(const void* source, size_t count) {
  if (count == 0) return;
  if (pos_ == data_.size()) {
    // Appending, as every save does: no zeroing of bytes about to be overwritten.
    const auto* bytes = static_cast<const uint8_t*>(source);
    data_.insert(data_.end(), bytes, bytes + count);
    pos_ += count;
    return;
  }
  if (pos_ + count > data_.size()) data_.resize(pos_ + count);
  std::memcpy(data_.data() + pos_, source, count);
  pos_ += count;
}

void TMemoryStream::FailRead() { throw EStreamReadError(storemsg::StreamReadError); }

void TMemoryStream::RequireItems(int64_t count, size_t itemSize) const {
  if (count < 0) throw EStreamReadError(storemsg::StreamReadError);
  if (itemSize != 0 && static_cast<uint64_t>(count) > Remaining() / itemSize) {
    throw EStreamReadError(storemsg::StreamReadError);
  }
}

namespace {

bool IsAscii(const char* text, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
}

}  // namespace

void WriteStoreString(TMemoryStream& stream, const std::string& text, int version) {
  if (version >= kUnicodeStringVersion) {
    // Nearly every stored text is ASCII, whose UTF-16 code units are its
    // bytes: widened in a buffer on the stack instead of a converted copy.
    constexpr size_t kStackUnits = 256;
    if (text.size() <= kStackUnits && IsAscii(text.data(), text.size())) {
      uint8_t wide[kStackUnits * 2];
      for (size_t i = 0; i < text.size(); ++i) {
        wide[2 * i] = static_cast<uint8_t>(text[i]);
        wide[2 * i + 1] = 0;
      }
      stream.WriteI32(static_cast<int32_t>(text.size()));
      stream.Write(wide, text.size() * 2);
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
    // ASCII code units are their UTF-8 bytes: no converted copy for them.
    const uint8_t* units = stream.Bytes().data() + stream.Position();
    bool ascii = true;
    for (int32_t i = 0; i < count && ascii; ++i) ascii = units[2 * i + 1] == 0 && units[2 * i] < 0x80;
    if (ascii) {
      text.resize(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; ++i) text[static_cast<size_t>(i)] = static_cast<char>(units[2 * i]);
      stream.Seek(stream.Position() + static_cast<size_t>(count) * 2);
      return count;
    }
    std::u16string wide(static_cast<size_t>(count), u'\0');
    stream.Read(wide.data(), wide.size() * 2);
    text = platform::Utf16ToUtf8(wide);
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
