/*
 * Exercises two ways of covering bytes with a password. The newer form is a header, a salt, a
 * nonce, the cipher text and a tag; deciphering it gives back the exact plain text or nothing at
 * all. The older form is a plain XOR with a key run made from the password, so it has no header
 * and cannot notice a wrong password.
 */
#include "objectstore/PasswordLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "objectstore/Lzrw1.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kListStart = {0x01, 0x45, 0xAD, 0xF4, 0x4E, 0x00, 0x11};

TEST(PasswordLayer, RoundTripAndLayout) {
  const Bytes plain = {'W', 'R', 'Z', 'L', 3, 0, 0, 0, 4, 0, 128, 'a', 'b', 'c'};
  const Bytes form = EncipherWithPassword(plain, "geheim");
  // Magic 4, version 1, salt 16, nonce 12 and tag 16 make 49 bytes around the plain text, so these
  // 14 bytes become 63.
  ASSERT_EQ(form.size(), 4 + 1 + 16 + 12 + plain.size() + 16);
  EXPECT_EQ(Bytes(form.begin(), form.begin() + 5), (Bytes{'K', 'S', 'P', 'W', 1}));
  EXPECT_TRUE(IsPasswordForm(form));
  // Neither a container nor a serialised list in the clear.
  EXPECT_FALSE(IsContainer(form));
  EXPECT_NE(Bytes(form.begin() + 1, form.begin() + 5), (Bytes{0x45, 0xAD, 0xF4, 0x4E}));

  EXPECT_EQ(DecipherWithPassword(form, "geheim"), plain);
  EXPECT_EQ(DecipherWithPassword(form, "Geheim"), std::nullopt);
  EXPECT_EQ(DecipherWithPassword(form, ""), std::nullopt);
}

TEST(PasswordLayer, EmptyPlainTextAndNonAsciiPassword) {
  const Bytes form = EncipherWithPassword({}, "Paßwort €");
  EXPECT_EQ(form.size(), 49u);
  EXPECT_EQ(DecipherWithPassword(form, "Paßwort €"), Bytes{});
  EXPECT_EQ(DecipherWithPassword(form, "Passwort €"), std::nullopt);
}

TEST(PasswordLayer, SaltAndNonceAreFreshEachTime) {
  const Bytes first = EncipherWithPassword(kListStart, "pw");
  const Bytes second = EncipherWithPassword(kListStart, "pw");
  // Bytes 5 to 32 are the salt (16) and the nonce (12).
  EXPECT_NE(Bytes(first.begin() + 5, first.begin() + 33), Bytes(second.begin() + 5, second.begin() + 33));
  EXPECT_NE(first, second);
}

TEST(PasswordLayer, AnyChangedByteIsRefused) {
  const Bytes form = EncipherWithPassword(kListStart, "pw");
  // One offset inside each part. The 7 plain bytes give a form of 56 bytes, with cipher text at 33
  // to 39 and the tag from 40 on.
  const struct {
    const char* name;
    std::size_t offset;
  } places[] = {{"magic", 0}, {"version", 4}, {"salt", 10}, {"nonce", 25}, {"cipher text", 35}, {"tag", form.size() - 1}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    Bytes altered = form;
    altered[place.offset] ^= 0x01;
    EXPECT_EQ(DecipherWithPassword(altered, "pw"), std::nullopt);
  }
  Bytes shortened(form.begin(), form.end() - 1);
  EXPECT_EQ(DecipherWithPassword(shortened, "pw"), std::nullopt);
}

TEST(PasswordLayer, OtherBytesAreNotOurForm) {
  EXPECT_FALSE(IsPasswordForm(kListStart));
  EXPECT_FALSE(IsPasswordForm(Bytes{'W', 'R', 'Z', 'L', 0, 0, 0, 0, 1, 0, 128}));
  Bytes tooShort = {'K', 'S', 'P', 'W', 1};
  // Padding with zeros shows that the check looks at length, magic and version only: 48 bytes are
  // one too few, 49 are enough without a valid tag.
  tooShort.resize(48);
  EXPECT_FALSE(IsPasswordForm(tooShort));
  tooShort.resize(49);
  EXPECT_TRUE(IsPasswordForm(tooShort));
  tooShort[4] = 2;  // a version we do not know
  EXPECT_FALSE(IsPasswordForm(tooShort));
  EXPECT_EQ(DecipherWithPassword(kListStart, "pw"), std::nullopt);
}

// Each stored byte is XORed with the next key byte, for example 0x60 ^ 0x61 = 0x01.
TEST(LegacyPasswordForm, WalksThePasswordUpAndDown) {
  const struct {
    const char* name;
    const char* password;
    Bytes stored;
    Bytes plain;
  } cases[] = {
      // "abc" = 61 62 63, taken a b c b a b c.
      {"three characters", "abc", {0x60, 0x27, 0xCE, 0x96, 0x2F, 0x62, 0x72}, kListStart},
      // "x" becomes "x*" = 78 2A, taken x * x *.
      {"one character", "x", {0x79, 0x6F, 0xD5, 0xDE}, {0x01, 0x45, 0xAD, 0xF4}},
      // "ä€" = U+00E4 U+20AC: low bytes E4 AC.
      {"low bytes of UTF-16", "ä€", {0xE4, 0xAC, 0xE4, 0xAC}, {0, 0, 0, 0}},
      {"empty password", "", {1, 2, 3}, {1, 2, 3}},
      {"empty stream", "abc", {}, {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(RemoveLegacyPasswordForm(test.stored, test.password), test.plain);
  }
}

}  // namespace
