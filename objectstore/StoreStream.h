#pragma once
// The memory stream every record is written to and read from, and the stream
// primitives shared by all records: store strings, embedded sub-streams and
// pictures. All numbers are little-endian.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/StoreBase.h"

static_assert(std::endian::native == std::endian::little, "the stream format is little-endian");

class TMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

  const std::vector<uint8_t>& Bytes() const { return data_; }
  std::vector<uint8_t>& Bytes() { return data_; }
  std::vector<uint8_t> TakeBytes() {
    pos_ = 0;
    return std::move(data_);
  }

  size_t Size() const { return data_.size(); }
  size_t Position() const { return pos_; }
  size_t Remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
  // Positions the stream; a position past the end is clamped to the end.
  void Seek(size_t position) { pos_ = position < data_.size() ? position : data_.size(); }
  // Cuts or extends (with zeros) the content; the position is kept within it.
  void SetSize(size_t size);
  void Clear() {
    data_.clear();
    pos_ = 0;
  }
  void Reserve(size_t capacity) { data_.reserve(capacity); }

  // Writes at the position, overwriting and extending the content.
  void Write(const void* source, size_t count) {
    if (count != 0) std::memcpy(Claim(count), source, count);
  }
  // The count bytes at the position, for the caller to fill at once; the
  // position moves past them. The content grows as needed (geometrically when
  // appending), so a record of fixed fields costs one bounds check.
  uint8_t* Claim(size_t count) {
    if (count > data_.size() - pos_) Extend(pos_ + count);
    uint8_t* at = data_.data() + pos_;
    pos_ += count;
    return at;
  }
  // Reads count bytes; raises EStreamReadError when fewer are left.
  void Read(void* target, size_t count) {
    Require(count);
    if (count != 0) std::memcpy(target, data_.data() + pos_, count);
    pos_ += count;
  }
  // The count bytes at the position, for the caller to take apart; the
  // position moves past them. Raises EStreamReadError when fewer are left.
  const uint8_t* Consume(size_t count) {
    Require(count);
    const uint8_t* at = data_.data() + pos_;
    pos_ += count;
    return at;
  }
  // Raises EStreamReadError unless at least count bytes are left.
  void Require(size_t count) const {
    if (count > Remaining()) FailRead();
  }
  // Raises EStreamReadError unless count items of itemSize bytes can still follow.
  void RequireItems(int64_t count, size_t itemSize) const;

  template <class T>
  void WriteValue(T value) {
    Write(&value, sizeof(T));
  }
  template <class T>
  T ReadValue() {
    T value;
    Read(&value, sizeof(T));
    return value;
  }

  void WriteU8(uint8_t v) { WriteValue(v); }
  void WriteI16(int16_t v) { WriteValue(v); }
  void WriteU16(uint16_t v) { WriteValue(v); }
  void WriteI32(int32_t v) { WriteValue(v); }
  void WriteU32(uint32_t v) { WriteValue(v); }
  void WriteI64(int64_t v) { WriteValue(v); }
  void WriteF32(float v) { WriteValue(v); }
  void WriteF64(double v) { WriteValue(v); }

  uint8_t ReadU8() { return ReadValue<uint8_t>(); }
  int16_t ReadI16() { return ReadValue<int16_t>(); }
  uint16_t ReadU16() { return ReadValue<uint16_t>(); }
  int32_t ReadI32() { return ReadValue<int32_t>(); }
  uint32_t ReadU32() { return ReadValue<uint32_t>(); }
  int64_t ReadI64() { return ReadValue<int64_t>(); }
  float ReadF32() { return ReadValue<float>(); }
  double ReadF64() { return ReadValue<double>(); }

 private:
  void Extend(size_t size);
  [[noreturn]] static void FailRead();

  std::vector<uint8_t> data_;
  size_t pos_ = 0;
};

// Puts a number into a claimed block and answers the place behind it.
template <class T>
inline uint8_t* PutValue(uint8_t* at, T value) {
  std::memcpy(at, &value, sizeof(T));
  return at + sizeof(T);
}
// Takes a number from a consumed block and advances the place past it.
template <class T>
inline T TakeValue(const uint8_t*& at) {
  T value;
  std::memcpy(&value, at, sizeof(T));
  at += sizeof(T);
  return value;
}

// A picture as the store keeps it: the bytes of the graphic and its type byte
// (1 bitmap, 2 metafile, 3 JPEG, 4 icon, 10 any other graphic). The store does
// not decode pictures.
struct TStorePicture {
  std::vector<uint8_t> Data;
  uint8_t GraphicType = 1;
  bool operator==(const TStorePicture&) const = default;
};

// The first format version whose strings are UTF-16; older ones are ANSI.
constexpr int kUnicodeStringVersion = 17;
// The newest format version, written by default.
constexpr int kStoreVersion = 17;

// int32 character count, then UTF-16LE (version above 16) or Windows-1252 bytes.
void WriteStoreString(TMemoryStream& stream, const std::string& text, int version);
// Returns the stored count; a count of 0 or less gives the empty text.
int32_t ReadStoreString(TMemoryStream& stream, std::string& text, int version);

// int32 size (-1 without source), then the bytes.
void WriteSubStream(TMemoryStream& stream, const TMemoryStream* source);
// -1 at once for an empty stream or a stored size of -1 (target untouched);
// otherwise appends the bytes to the target (created when missing), rewinds it
// and returns the size.
int32_t ReadSubStream(TMemoryStream& stream, std::unique_ptr<TMemoryStream>& target);

void WritePicture(TMemoryStream& stream, const TStorePicture* picture);
void ReadPicture(TMemoryStream& stream, std::unique_ptr<TStorePicture>& picture);

// Skips a retired block (section marker 20).
void SkipLegacyBlock(TMemoryStream& stream, int version);
