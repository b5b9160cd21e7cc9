/*
 * Seals byte strings under a password, opens them again, and undoes the older exclusive-or form.
 * Enciphering fills the header first, derives the key from the salt just written there, and then
 * encrypts the data and authenticates it with the header. Deciphering checks the layout, derives
 * the key from the stored salt and hands out data once the tag matches. Both directions share
 * DeriveKey and the offsets below, so changing either makes existing forms unreadable.
 */
#include "objectstore/PasswordLayer.h"

#include <cryptopp/aes.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>
#include <cryptopp/scrypt.h>
#include <cryptopp/secblock.h>

#include <cstring>

#include "platform/CodePage.h"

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

// The units are split by hand, low byte first, so the key does not depend on the machine's byte
// order: U+20AC gives AC 20. `salt` must point to kSaltSize readable bytes.
CryptoPP::SecByteBlock DeriveKey(const std::string& password, const std::uint8_t* salt) {
  const std::u16string units = platform::Utf8ToUtf16(password);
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

}  // namespace

// The length test comes first so that the reads of magic and version stay inside the bytes. The
// shortest accepted form has 33 + 16 = 49 bytes and holds empty data.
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
  // Salt and nonce lie side by side, so one draw of 28 bytes fills offsets 5 to 32. It must
  // precede DeriveKey and SetKeyWithIV, which read them from `form`.
  random.GenerateBlock(form.data() + kSaltOffset, kSaltSize + kNonceSize);

  const CryptoPP::SecByteBlock key = DeriveKey(password, form.data() + kSaltOffset);
  CryptoPP::GCM<CryptoPP::AES>::Encryption cipher;
  cipher.SetKeyWithIV(key.data(), key.size(), form.data() + kNonceOffset, kNonceSize);
  // The header is passed as associated data and must be complete by now. For 10 plain bytes the
  // cipher text takes offsets 33 to 42 and the tag 43 to 58.
  cipher.EncryptAndAuthenticate(form.data() + kHeaderSize, form.data() + kHeaderSize + plain.size(),
                                kTagSize, form.data() + kNonceOffset, int(kNonceSize), form.data(),
                                kHeaderSize, DataOrEmpty(plain), plain.size());
  return form;
}

std::optional<std::vector<std::uint8_t>> DecipherWithPassword(std::span<const std::uint8_t> form,
                                                              const std::string& password) {
  if (!IsPasswordForm(form)) return std::nullopt;
  // Cannot wrap below zero, because IsPasswordForm has already required room for header and tag.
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
  std::u16string units = platform::Utf8ToUtf16(password);
  if (units.empty()) return out;
  // The walk below needs two ends: with a single unit, ++index would give 2, never meet the size 1
  // and run past the password.
  if (units.size() == 1) units.push_back(u'*');

  // Characters numbered from 1, walked up to the last and back down to the first.
  std::size_t index = 1;
  bool upward = true;
  // The ends are not repeated when the walk turns: for "abc" the bytes meet a, b, c, b, a, b, c, a
  // cycle of 2 * (3 - 1) = 4.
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

