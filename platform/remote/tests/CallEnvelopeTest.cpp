/*
 * Checks how remote calls, answers and single values become bytes and are read back. Values go
 * through a write and read pair and are compared, a request and a failed answer are also held
 * against their exact hex, and damaged or oversized input must raise EnvelopeError. Answers have a
 * second writer that returns pieces; its joined output is measured against the single-string
 * writer. The tests share a fixed class id and two small helpers but no changing state, so they
 * can run in any order.
 */
#include "platform/remote/CallEnvelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::remote {
namespace {

const com::CLSID kClsid = com::ParseGuid("{C93F6B79-C2DC-4430-B630-3E0BE5DA9FA6}");

// The loop variable has to be unsigned: a plain char may be negative above 0x7F, and its shifted
// value would then index before the digit table. Byte 0xC9 gives digits[12] and digits[9], so
// "C9".
std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : bytes) {
    s.push_back(digits[c >> 4]);
    s.push_back(digits[c & 15]);
  }
  return s;
}

// Depth counts the arrays around the string, not the string itself: 0 gives "leaf", 2 gives
// [["leaf"]]. The limit tests rely on this when they pass kMaxVariantDepth and one more.
Variant Nested(size_t depth) {
  Variant v("leaf");
  for (size_t i = 0; i < depth; ++i) v = Variant(VariantArray{v});
  return v;
}

TEST(CallEnvelope, EveryVariantTypeRoundTrips) {
  // Each type appears with its awkward values: empty string, byte array and array, bytes 0, 10, 13
  // and 255 that text handling could damage, and 1e-310, which lies below the smallest normal
  // double. The last entry has the deepest nesting still allowed; LimitsNestingAndValueCount takes
  // one level more.
  const Variant values[] = {
      Variant(),
      Variant::Null(),
      Variant(int64_t{-9'000'000'000'000'000'000}),
      Variant(0),
      Variant(-0.0),
      Variant(std::numeric_limits<double>::infinity()),
      Variant(1e-310),
      Variant(CurrencyValue{922'337'203'685'477'580}),
      Variant(DateValue{45291.75}),
      Variant(true),
      Variant(false),
      Variant(""),
      Variant("Dachhaken \"Süd\"; l'Aile ≥ 5 — 日本"),
      Variant(ByteArray{}),
      Variant(ByteArray{0, 255, 10, 13}),
      Variant(VariantArray{}),
      Variant(VariantArray{Variant("101000"), Variant("Modul einfügen"), Variant(VariantArray{Variant(ByteArray{7})}),
                           Variant::Null()}),
      Nested(kMaxVariantDepth),
  };
  for (const Variant& v : values) {
    EXPECT_EQ(ReadVariantBytes(WriteVariantBytes(v)), v);
  }
  // NaN is not equal to itself; its bits must survive.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(ReadVariantBytes(WriteVariantBytes(Variant(nan))).AsDouble()));
}

TEST(CallEnvelope, RequestBytesAreAsDocumented) {
  CallRequest request{kClsid, "getRails", com::InvokeKind::Method, {Variant(int32_t{5}), Variant("a"), Variant(true)}};
  const std::string bytes = WriteRequest(request);
  // Numbers go out lowest byte first, so the length 8 of "getRails" is 08000000. The first three
  // groups of the CLSID are swapped the same way (C93F6B79 becomes 796B3FC9) while its last eight
  // bytes keep their order. The int32_t argument is widened: every integer takes eight bytes after
  // its tag.
  EXPECT_EQ(Hex(bytes),
            "52504351"                          // "RPCQ"
            "0100" "0000"                       // version 1, flags 0
            "796B3FC9DCC23044B6303E0BE5DA9FA6"  // CLSID
            "01"                                // method
            "08000000" "6765745261696C73"       // "getRails"
            "03000000"                          // three arguments
            "02" "0500000000000000"             // integer 5
            "07" "01000000" "61"                // "a"
            "06" "01");                         // true
  const CallRequest back = ReadRequest(bytes);
  EXPECT_EQ(back.clsid, kClsid);
  EXPECT_EQ(back.member, "getRails");
  EXPECT_EQ(back.kind, com::InvokeKind::Method);
  EXPECT_EQ(back.args, request.args);
}

TEST(CallEnvelope, AnswersRoundTrip) {
  CallAnswer ok;
  ok.result = Variant(3.5);
  // Out arguments carry their own position, so the list may have gaps: 0 and 3 must come back as 0
  // and 3, not renumbered.
  ok.outArgs = {{0, Variant(ByteArray{1, 2})}, {3, Variant("x")}};
  const CallAnswer okBack = ReadAnswer(WriteAnswer(ok));
  EXPECT_TRUE(okBack.Succeeded());
  EXPECT_EQ(okBack.result, ok.result);
  EXPECT_EQ(okBack.outArgs, ok.outArgs);

  const std::string failed = WriteAnswer(CallAnswer::Failure(com::E_UNEXPECTED, "Tabelle fehlt"));
  // After the eight header bytes comes 01 for the failure, then E_UNEXPECTED (0x8000FFFF) lowest
  // byte first, then the message length 0D, the 13 bytes of "Tabelle fehlt".
  EXPECT_EQ(Hex(failed), "52504341" "0100" "0000" "01" "FFFF0080" "0D000000" "546162656C6C65206665686C74");
  const CallAnswer back = ReadAnswer(failed);
  EXPECT_EQ(back.code, com::E_UNEXPECTED);
  EXPECT_EQ(back.message, "Tabelle fehlt");
}

// A long string answer (the calculation's XML can be hundreds of megabytes)
// goes out as the very buffer the call produced, between pieces that hold the
// rest of the bytes: joined, the pieces are the bytes of the whole answer.
TEST(CallEnvelope, LongStringsOfAnAnswerTravelAsTheirOwnPieces) {
  // 204800 bytes, enough for a piece of its own. The collecting loop below also uses this size to
  // tell long strings from short ones.
  const std::string longText(size_t{200} << 10, 'x');
  struct Case {
    const char* name;
    Variant result;
    std::vector<std::pair<uint32_t, Variant>> outArgs;
    size_t ownPieces;  // strings long enough for a piece of their own
  };
  const Case cases[] = {
      {"short values only", Variant(3.5), {{0, Variant("kurz")}, {1, Variant(ByteArray(100000, 7))}}, 0},
      {"long out argument", Variant(int32_t{0}), {{0, Variant("Anfrage")}, {1, Variant(longText)}}, 1},
      {"long result and out arguments", Variant(longText), {{1, Variant(longText)}, {2, Variant(longText + "y")}}, 3},
      {"long text inside an array", Variant(VariantArray{Variant(longText)}), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallAnswer answer;
    answer.result = c.result;
    answer.outArgs = c.outArgs;
    // Has to be written before the move further down, which gives the contents of the answer away.
    const std::string whole = WriteAnswer(answer);
    // Buffer addresses are noted while the answer still owns its strings. Moving a long
    // std::string hands over its heap buffer, so a piece with the same address shows that the text
    // was not copied. Strings inside arrays are not collected.
    std::vector<const char*> buffers;
    if (answer.result.Type() == VariantType::String) buffers.push_back(answer.result.String().data());
    for (auto& [position, value] : answer.outArgs) {
      if (value.Type() == VariantType::String && value.String().size() >= longText.size()) {
        buffers.push_back(value.String().data());
      }
    }

    const std::vector<std::string> pieces = WriteAnswerPieces(std::move(answer));
    EXPECT_EQ(PiecesSize(pieces), whole.size());
    // A bare comparison keeps a mismatch from printing two texts of 200 KB and more.
    EXPECT_TRUE(JoinPieces(pieces) == whole);
    size_t own = 0;
    for (const std::string& piece : pieces) {
      EXPECT_FALSE(piece.empty());
      // Adds one for a piece that starts at a noted address. With a long result and two long out
      // arguments the sum must reach 3.
      own += std::count(buffers.begin(), buffers.end(), piece.data());
    }
    EXPECT_EQ(own, c.ownPieces);
    const CallAnswer back = ReadAnswer(JoinPieces(pieces));
    EXPECT_EQ(back.result, c.result);
    EXPECT_EQ(back.outArgs, c.outArgs);
  }
  const std::vector<std::string> failed = WriteAnswerPieces(CallAnswer::Failure(com::E_UNEXPECTED, longText));
  EXPECT_EQ(JoinPieces(failed), WriteAnswer(CallAnswer::Failure(com::E_UNEXPECTED, longText)));
}

TEST(CallEnvelope, EveryTruncationIsRefused) {
  const std::string request = WriteRequest(
      {kClsid, "Echo", com::InvokeKind::PropertyPut,
       {Variant(VariantArray{Variant(ByteArray{1, 2, 3}), Variant("xyz"), Variant(DateValue{1.0})})}});
  // Cuts at every length from 0 to one byte short, so the end falls inside the header, the name,
  // the counts and the nested values in turn.
  for (size_t n = 0; n < request.size(); ++n) {
    EXPECT_THROW(ReadRequest(std::string_view(request).substr(0, n)), EnvelopeError) << n;
  }
  // A surplus byte is refused as well: a request has to end exactly where its last argument ends.
  EXPECT_THROW(ReadRequest(request + '\0'), EnvelopeError);
  CallAnswer answer;
  answer.result = Variant("abc");
  answer.outArgs = {{1, Variant(2)}};
  const std::string bytes = WriteAnswer(answer);
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_THROW(ReadAnswer(std::string_view(bytes).substr(0, n)), EnvelopeError) << n;
  }
}

TEST(CallEnvelope, RefusesBadFieldsWithAClearText) {
  // 25 bytes: 4 of magic, 4 of version and flags, 16 of CLSID, 1 of invoke kind. The cases cut at
  // these offsets, so substr(8) keeps the CLSID and kind and substr(0, 24) drops only the kind.
  // The explicit length 8 is needed because the literal contains zero bytes, at which a plain
  // conversion would stop.
  const std::string header = std::string("RPCQ\x01\x00\x00\x00", 8) + std::string(16, '\x11') + "\x01";
  // The name stands in a literal of its own because a hex escape takes in all hex digits that
  // follow, and E and c are such digits.
  const std::string name = std::string("\x04\x00\x00\x00", 4) + "Echo";
  struct Case {
    std::string bytes;
    std::string message;
  };
  // Announced sizes are lowest byte first: 00 00 00 40 is 0x40000000, or 1073741824 bytes with
  // none left. An array is measured at one byte or more per element, so a count of 268435456 with
  // one byte left is refused up front. The name length 65535 must be reported as too long, not as
  // truncated.
  const Case cases[] = {
      {"RPCA" + header.substr(4) + name + std::string(4, '\0'), "not a call request"},
      {std::string("RPCQ\x02\x00\x00\x00", 8) + header.substr(8) + name + std::string(4, '\0'),
       "unsupported envelope version 2"},
      {header.substr(0, 24) + "\x03" + name + std::string(4, '\0'), "envelope: invoke kind 3"},
      {header + std::string("\x04\x00\x00\x00", 4) + "Ec\nx" + std::string(4, '\0'), "invalid member name"},
      {header + std::string("\xFF\xFF\x00\x00", 4) + "x", "member name too long"},
      // A count of 2^32-1 arguments in a few bytes.
      {header + name + std::string("\xFF\xFF\xFF\xFF", 4) + std::string(1, '\0'), "envelope truncated: arguments needs 4294967295"},
      {header + name + std::string("\x01\x00\x00\x00", 4) + "\x0A", "unknown value tag 10"},
      {header + name + std::string("\x01\x00\x00\x00", 4) + "\x06\x02", "boolean value 2"},
      {header + name + std::string("\x01\x00\x00\x00", 4) + "\x07" + std::string("\x02\x00\x00\x00", 4) + "\xC3\x28",
       "string is not UTF-8"},
      {header + name + std::string("\x01\x00\x00\x00", 4) + "\x08" + std::string("\x00\x00\x00\x40", 4),
       "byte array needs 1073741824 bytes, 0 left"},
      {header + name + std::string("\x01\x00\x00\x00", 4) + "\x09" + std::string("\x00\x00\x00\x10", 4) + std::string(1, '\0'),
       "array elements needs 268435456 bytes, 1 left"},
  };
  for (const Case& c : cases) {
    try {
      ReadRequest(c.bytes);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const EnvelopeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(CallEnvelope, LimitsNestingAndValueCount) {
  EXPECT_THROW(WriteVariantBytes(Nested(kMaxVariantDepth + 1)), EnvelopeError);
  // Hand-made: one array more than allowed.
  std::string deep;
  // The <= makes kMaxVariantDepth + 1 headers, each a tag 09 and an element count of 1. The zero
  // byte added afterwards is the innermost value.
  for (size_t i = 0; i <= kMaxVariantDepth; ++i) deep += std::string("\x09\x01\x00\x00\x00", 5);
  deep += '\0';
  try {
    ReadVariantBytes(deep);
    FAIL();
  } catch (const EnvelopeError& e) {
    EXPECT_STREQ(e.what(), "envelope: arrays nested deeper than 32");
  }
  // Many tiny values: refused at the count limit, not after filling memory.
  std::string many = std::string("\x09", 1);
  const uint32_t count = kMaxVariantCount + 5;
  // Appends the count lowest byte first, as the reader expects it; 0x00012345 would go out as 45
  // 23 01 00.
  for (int i = 0; i < 4; ++i) many.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
  // One zero byte is one whole value, so the announced elements are all present. The input is not
  // truncated, and the count limit alone can refuse it.
  many += std::string(count, '\0');
  EXPECT_THROW(ReadVariantBytes(many), EnvelopeError);
}

TEST(CallEnvelope, MemberNames) {
  EXPECT_TRUE(IsValidMemberName("getPLZListe"));
  EXPECT_TRUE(IsValidMemberName("getRangePoint_X"));
  EXPECT_FALSE(IsValidMemberName(""));
  EXPECT_FALSE(IsValidMemberName("get Rails"));
  EXPECT_FALSE(IsValidMemberName(std::string(257, 'a')));
  // The writer applies the name rule too, so a bad name fails at the caller before any bytes
  // exist.
  EXPECT_THROW(WriteRequest({kClsid, "a.b", com::InvokeKind::Method, {}}), EnvelopeError);
}

}  // namespace
}  // namespace platform::remote
