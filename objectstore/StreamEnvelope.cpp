/*
 * Wraps a serialised list for storage and takes the wrapping off again. Packing compresses first
 * and enciphers second, so unpacking removes the password layer before it looks for a container.
 * Both directions replace the stream's contents in place and turn standard exceptions into the
 * store's own read or write errors.
 */
#include "objectstore/StreamEnvelope.h"

#include "objectstore/Lzrw1.h"
#include "objectstore/PasswordLayer.h"
#include "objectstore/UniList.h"

namespace {

uint8_t ContainerMethod() {
  switch (CompressionMethod) {
    case 1: return Tlzrw1::kMethodLzrw1;
    case 2: return Tlzrw1::kMethodAutomatic;
    default: return Tlzrw1::kMethodLzh;
  }
}

// A serialised list starts with byte 1 and the header magic.
bool HasListMagic(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 5 && bytes[1] == 0x45 && bytes[2] == 0xAD && bytes[3] == 0xF4 && bytes[4] == 0x4E;
}

}  // namespace

void PackStream(TMemoryStream& stream, bool compress, const std::string& password) {
  try {
    if (compress) {
      std::vector<uint8_t> packed;
      // Packed into a separate vector, because the input is still the stream's own buffer.
      Tlzrw1(ContainerMethod()).Compress(stream.Bytes(), packed);
      stream = TMemoryStream(std::move(packed));
    }
    if (!password.empty()) stream = TMemoryStream(EncipherWithPassword(stream.Bytes(), password));
  } catch (const std::exception& e) {
    throw EKellsetWriteError(JoinLines(storemsg::EnvelopeFailed, e.what()));
  }
}

bool UnpackBytes(const std::vector<uint8_t>& source, TMemoryStream& stream, const std::string& password) {
  try {
    // The bytes still to undo: the source until a layer has been removed.
    const std::vector<uint8_t>* bytes = &source;
    if (IsPasswordForm(*bytes)) {
      if (password.empty()) return false;
      auto plain = DecipherWithPassword(*bytes, password);
      if (!plain) return false;
      stream = TMemoryStream(std::move(*plain));
      bytes = &stream.Bytes();
    } else if (!password.empty() && !HasListMagic(*bytes) && !IsContainer(*bytes)) {
      stream = TMemoryStream(RemoveLegacyPasswordForm(*bytes, password));
      // From here bytes points into stream itself, which the last branch uses to tell that no copy
      // is needed.
      bytes = &stream.Bytes();
    }
    if (IsContainer(*bytes)) {
      // Unpacked straight from where the bytes lie, without a copy first.
      std::vector<uint8_t> unpacked;
      Tlzrw1().Decompress(*bytes, unpacked);
      stream = TMemoryStream(std::move(unpacked));
    } else if (bytes != &stream.Bytes()) {
      stream = TMemoryStream(*bytes);
    }
    stream.Seek(0);
    return true;
  } catch (const std::exception& e) {
    throw EKellsetReadError(JoinLines(storemsg::EnvelopeFailed, e.what()));
  }
}

bool UnpackStream(TMemoryStream& stream, const std::string& password) {
  return UnpackBytes(stream.Bytes(), stream, password);
}
