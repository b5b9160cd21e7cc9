#pragma once
// The password layer of the stream envelope.
//
// Enciphered form, version 1 (all of it one byte string):
//   offset  0  4 bytes   magic "KSPW"
//           4  1 byte    version (1)
//           5 16 bytes   salt of the key derivation
//          21 12 bytes   nonce
//          33  n bytes   cipher text (as long as the plain text)
//        33+n 16 bytes   authentication tag
// The cipher is AES-256-GCM; the bytes 0..32 are authenticated with the
// cipher text. The key is scrypt (N = 2^14, r = 8, p = 1) of the password's
// UTF-16LE bytes under the salt. Salt and nonce are fresh for every call.
//
// The legacy form, which older files may carry, is a plain exclusive or with
// the password's characters; it is only ever read.
//
// Passwords are UTF-8; invalid sequences count as U+FFFD.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Enciphers `plain` under `password` into the form above.
std::vector<std::uint8_t> EncipherWithPassword(std::span<const std::uint8_t> plain,
                                               const std::string& password);

// The plain bytes, or nothing when `form` is not our enciphered form (see
// IsPasswordForm) or does not verify under `password` (wrong password or
// altered bytes).
std::optional<std::vector<std::uint8_t>> DecipherWithPassword(std::span<const std::uint8_t> form,
                                                              const std::string& password);

// True when `bytes` has the magic and a known version of the enciphered
// form and is long enough to hold its header and tag.
bool IsPasswordForm(std::span<const std::uint8_t> bytes);

// Removes the legacy password form: byte i is combined by exclusive or with
// the low byte of one UTF-16 code unit of the password, the characters taken
// 1, 2, ..., n, n-1, ..., 1, 2, ... (a one-character password is first
// extended by "*"). An empty password leaves the bytes as they are.
std::vector<std::uint8_t> RemoveLegacyPasswordForm(std::span<const std::uint8_t> bytes,
                                                   const std::string& password);

