#pragma once
// Helpers of the number-list and property tests: a capture of shown store
// messages, switches restored after each test, and a builder for hand-written
// little-endian records.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

}  // namespace proptest
