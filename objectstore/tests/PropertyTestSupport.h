#pragma once
// Helpers of the number-list and property tests: a capture of shown store
// messages with the switches restored after each test, a builder for
// hand-written little-endian records, and readers of single property records.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/StoreBase.h"
#include "objectstore/StoreStream.h"
#include "platform/Locale.h"

namespace proptest {

struct ShownMessage {
  std::string text;
  platform::DialogType type;
};

// Captures every store message and restores the switches and the locale.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLocale_ = platform::SetCurrentLocale(platform::GermanLocale());
    StoreMessageHook = [this](const std::string& text, platform::DialogType type, unsigned, int) {
      shown.push_back({text, type});
      return static_cast<int>(platform::ResultOK);
    };
  }
  void TearDown() override {
    StoreMessageHook = nullptr;
    ShowStoreErrors = true;
    ShowIndexErrors = true;
    ShowRangeMessages = true;
    platform::SetCurrentLocale(savedLocale_);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& m : shown) out.push_back(m.text);
    return out;
  }

  std::vector<ShownMessage> shown;

 private:
  platform::LocaleSettings savedLocale_;
};

// Builds records byte by byte.
class Bytes {
 public:
  Bytes& U8(int v) {
    data_.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes& I16(int16_t v) { return Raw(&v, 2); }
  Bytes& U16(uint16_t v) { return Raw(&v, 2); }
  Bytes& I32(int32_t v) { return Raw(&v, 4); }
  Bytes& U32(uint32_t v) { return Raw(&v, 4); }
  Bytes& I64(int64_t v) { return Raw(&v, 8); }
  Bytes& F32(float v) { return Raw(&v, 4); }
  Bytes& F64(double v) { return Raw(&v, 8); }
  // A store string: ASCII text as UTF-16 (version 17) or one byte a character.
  Bytes& Str(const std::string& ascii, int version = 17) {
    I32(static_cast<int32_t>(ascii.size()));
    for (char c : ascii) {
      U8(c);
      if (version >= 17) U8(0);
    }
    return *this;
  }
  Bytes& Append(const std::vector<uint8_t>& more) {
    data_.insert(data_.end(), more.begin(), more.end());
    return *this;
  }
  const std::vector<uint8_t>& Data() const { return data_; }
  size_t Size() const { return data_.size(); }
  TMemoryStream Stream() const { return TMemoryStream(data_); }

 private:
  Bytes& Raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    data_.insert(data_.end(), b, b + n);
    return *this;
  }
  std::vector<uint8_t> data_;
};

// Header sizes at version 17 without extra values: the marker and the common
// header (23 bytes); a long property adds InfoWord, its name, four int32 and
// the end byte.
inline size_t HeaderSize(const TCustomPropertyObject& p) {
  if (const auto* l = dynamic_cast<const TPropertyObject*>(&p)) return 23 + 2 + 4 + 2 * l->Name.size() + 16 + 1;
  return 23;
}

// The payload a property writes behind its header.
inline std::vector<uint8_t> Payload(const TCustomPropertyObject& p, int version = 17) {
  TMemoryStream s;
  p.SaveToStream(s, version);
  const auto header = static_cast<std::ptrdiff_t>(HeaderSize(p));
  return std::vector<uint8_t>(s.Bytes().begin() + header, s.Bytes().end());
}

// The common header from the id on as a stream of the version holds it.
inline void CommonHeaderFromId(Bytes& b, int version) {
  b.I32(1).U8(0).U8(0);
  if (version >= 3) b.F64(36526.0).U16(0);
  if (version >= 11) {
    b.I32(0);
  } else if (version >= 4) {
    b.U8(0);
  }
  if (version >= 15) b.U8(0);
}

// Reads a long property of the kind from a header of the version and the payload.
inline std::unique_ptr<TPropertyObject> ReadLong(uint8_t kind, int version, const std::vector<uint8_t>& payload) {
  Bytes b;
  CommonHeaderFromId(b, version);
  if (version >= 3) b.I16(0);
  b.Str("", version).I32(0).I32(0);
  if (version >= 11) b.I32(0).I32(0);
  if (version >= 12 && version <= 14) b.I32(0).U8(0);  // legacy values
  if (version >= 13 && version <= 14) b.U8(0);
  if (version == 14) b.I32(0);
  b.U8(8).Append(payload);
  auto p = CreateLongProperty(kind, nullptr, 0, "");
  TMemoryStream s(b.Data());
  p->LoadFromStream(s, version);
  EXPECT_EQ(s.Remaining(), 0u);
  return p;
}

inline std::unique_ptr<TPropertyObject_Short> ReadShort(uint8_t kind, int version,
                                                        const std::vector<uint8_t>& payload) {
  Bytes b;
  CommonHeaderFromId(b, version);
  if (version == 3 || version == 14) b.I32(0);
  b.Append(payload);
  auto p = CreateShortProperty(kind, nullptr, nullptr);
  TMemoryStream s(b.Data());
  p->LoadFromStream(s, version);
  EXPECT_EQ(s.Remaining(), 0u);
  return p;
}

}  // namespace proptest
