#include "objectstore/PasswordLayer.h"

#include <cryptopp/aes.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>
#include <cryptopp/scrypt.h>
#include <cryptopp/secblock.h>

#include <cstring>

namespace objectstore {
namespace {

constexpr std::uint8_t kMagic[4] = {'K', 'S', 'P', 'W'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kVersionOffset = 4;
constexpr std::size_t kSaltOffset = 5;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kNonceOffset = kSaltOffset + kSaltSize;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kHeaderSize = kNonceOffset + kNonceSize;  // 33
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kKeySize = 32;

// scrypt cost of version 1: about 16 MiB and a few tens of milliseconds.
// Fuzzing builds derive cheaply so that the fuzzer reaches the cipher at full
// speed; their forms do not open elsewhere, and they never ship.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr CryptoPP::word64 kScryptCost = 1u << 4;
#else
constexpr CryptoPP::word64 kScryptCost = 1u << 14;
#endif
constexpr CryptoPP::word64 kScryptBlockSize = 8;
constexpr CryptoPP::word64 kScryptParallelization = 1;

constexpr char16_t kReplacement = 0xFFFD;

CryptoPP::SecByteBlock DeriveKey(const std::string& password, const std::uint8_t* salt) {
  const std::u16string units = PasswordCodeUnits(password);
  CryptoPP::SecByteBlock secret(units.size() * 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    secret[2 * i] = std::uint8_t(units[i] & 0xFF);
    secret[2 * i + 1] = std::uint8_t(units[i] >> 8);
  }
  CryptoPP::SecByteBlock key(kKeySize);
  CryptoPP::Scrypt scrypt;
  scrypt.DeriveKey(key.data(), key.size(), secret.data(), secret.size(), salt, kSaltSize,
                   kScryptCost, kScryptBlockSize, kScryptParallelization);
  return key;
}

// Crypto++ wants a valid pointer even for zero bytes.
const std::uint8_t* DataOrEmpty(std::span<const std::uint8_t> bytes) {
  static const std::uint8_t kNothing = 0;
  return bytes.empty() ? &kNothing : bytes.data();
}

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out.push_back(char16_t(code));
  } else {
    code -= 0x10000;
    out.push_back(char16_t(0xD800 + (code >> 10)));
    out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
  }
}

}  // namespace

std::u16string PasswordCodeUnits(const std::string& utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned lead = std::uint8_t(utf8[i]);
    std::size_t extra = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      out.push_back(char16_t(lead));
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, code = lead & 0x07, minimum = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    std::size_t n = 1;
    while (n <= extra && i + n < utf8.size() && (std::uint8_t(utf8[i + n]) & 0xC0) == 0x80) {
      code = (code << 6) | (std::uint8_t(utf8[i + n]) & 0x3F);
      ++n;
    }
    const bool complete = n == extra + 1;
    if (!complete || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(kReplacement);  // for the lead byte and the continuation bytes read
      i += n;
      continue;
    }
    AppendUtf16(out, code);
    i += n;
  }
  return out;
}

bool IsPasswordForm(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kHeaderSize + kTagSize && std::memcmp(bytes.data(), kMagic, 4) == 0 &&
         bytes[kVersionOffset] == kVersion;
}

std::vector<std::uint8_t> EncipherWithPassword(std::span<const std::uint8_t> plain,
                                               const std::string& password) {
  std::vector<std::uint8_t> form(kHeaderSize + plain.size() + kTagSize);
  std::memcpy(form.data(), kMagic, 4);
  form[kVersionOffset] = kVersion;
  CryptoPP::AutoSeededRandomPool random;
  random.GenerateBlock(form.data() + kSaltOffset, kSaltSize + kNonceSize);

  const CryptoPP::SecByteBlock key = DeriveKey(password, form.data() + kSaltOffset);
  CryptoPP::GCM<CryptoPP::AES>::Encryption cipher;
  cipher.SetKeyWithIV(key.data(), key.size(), form.data() + kNonceOffset, kNonceSize);
  cipher.EncryptAndAuthenticate(form.data() + kHeaderSize, form.data() + kHeaderSize + plain.size(),
                                kTagSize, form.data() + kNonceOffset, int(kNonceSize), form.data(),
                                kHeaderSize, DataOrEmpty(plain), plain.size());
  return form;
}

std::optional<std::vector<std::uint8_t>> DecipherWithPassword(std::span<const std::uint8_t> form,
                                                              const std::string& password) {
  if (!IsPasswordForm(form)) return std::nullopt;
  const std::size_t cipherSize = form.size() - kHeaderSize - kTagSize;
  const CryptoPP::SecByteBlock key = DeriveKey(password, form.data() + kSaltOffset);
  CryptoPP::GCM<CryptoPP::AES>::Decryption cipher;
  cipher.SetKeyWithIV(key.data(), key.size(), form.data() + kNonceOffset, kNonceSize);

  // Deciphered into wiped memory first: nothing unverified leaves this function.
  CryptoPP::SecByteBlock plain(cipherSize);
  const bool verified = cipher.DecryptAndVerify(
      plain.data(), form.data() + kHeaderSize + cipherSize, kTagSize, form.data() + kNonceOffset,
      int(kNonceSize), form.data(), kHeaderSize, form.data() + kHeaderSize, cipherSize);
  if (!verified) return std::nullopt;
  return std::vector<std::uint8_t>(plain.begin(), plain.end());
}

std::vector<std::uint8_t> RemoveLegacyPasswordForm(std::span<const std::uint8_t> bytes,
                                                   const std::string& password) {
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  std::u16string units = PasswordCodeUnits(password);
  if (units.empty()) return out;
  if (units.size() == 1) units.push_back(u'*');

  // Characters numbered from 1, walked up to the last and back down to the first.
  std::size_t index = 1;
  bool upward = true;
  for (std::uint8_t& byte : out) {
    byte ^= std::uint8_t(units[index - 1] & 0xFF);
    if (upward) {
      if (++index == units.size()) upward = false;
    } else {
      if (--index == 1) upward = true;
    }
  }
  return out;
}

}  // namespace objectstore
