/*
 * Turns calls and answers into bytes and back. Writer appends fields to a buffer and Reader takes
 * them off a borrowed view in the same order, so a Write function and its Read partner have to
 * change together. WriteVariant and ReadVariant handle single values, recursing for arrays; the
 * request and answer functions put a header and counts around them. Input that breaks the format
 * raises EnvelopeError. A Reader runs forward once and carries the position and the value count
 * for a whole message. Answers can also leave as several pieces, so that a long string is moved
 * rather than copied.
 */
#include "platform/remote/CallEnvelope.h"

#include <bit>
#include <cstring>
#include <limits>

namespace platform::remote {

namespace {

// Four characters without a terminating zero: WriteHeader and ReadHeader take a reference to an
// array of exactly four. The two signatures differ so that a request cannot be read as an answer.
constexpr char kRequestMagic[4] = {'R', 'P', 'C', 'Q'};
constexpr char kAnswerMagic[4] = {'R', 'P', 'C', 'A'};

// These numbers go over the wire, so renumbering one breaks peers that use the old value. A new
// tag needs a case in both WriteVariant and ReadVariant.
enum Tag : uint8_t {
  TagEmpty = 0,
  TagNull = 1,
  TagInteger = 2,
  TagDouble = 3,
  TagCurrency = 4,
  TagDate = 5,
  TagBoolean = 6,
  TagString = 7,
  TagBytes = 8,
  TagArray = 9,
};

// Bytes collect in out_ until Own closes it off as a piece; the message is pieces_ followed by
// out_. Take and TakePieces move the content out, so call one of them once, at the end.
class Writer {
 public:
  void Raw(const void* data, size_t size) { out_.append(static_cast<const char*>(data), size); }
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) { Little(v, 2); }
  void U32(uint32_t v) { Little(v, 4); }
  void U64(uint64_t v) { Little(v, 8); }
  // Lengths travel as u32. Throwing here keeps a larger size from being cut to its low 32 bits,
  // which would make the reader lose its place.
  void Length(size_t n) {
    if (n > std::numeric_limits<uint32_t>::max()) throw EnvelopeError("envelope: value too large to send");
    U32(static_cast<uint32_t>(n));
  }
  void Text(std::string_view s) {
    Length(s.size());
    Raw(s.data(), s.size());
  }
  // A long text becomes a piece of its own, moved instead of copied.
  void Own(std::string&& s) {
    if (s.size() < kOwnPieceBytes) return Raw(s.data(), s.size());
    // The bytes gathered so far must go in first to keep the order. For an answer whose result is
    // a 100 KiB string, the first piece is 14 bytes (8 header, 1 status, 1 tag, 4 length), the
    // second is the string, and the out argument count starts the third.
    pieces_.push_back(std::move(out_));
    out_ = std::string();
    pieces_.push_back(std::move(s));
  }
  std::string Take() { return pieces_.empty() ? std::move(out_) : JoinPieces(TakePieces()); }
  std::vector<std::string> TakePieces() {
    pieces_.push_back(std::move(out_));
    // Nothing may have been written after the last long string, which leaves out_ empty; empty
    // pieces are dropped.
    std::erase_if(pieces_, [](const std::string& piece) { return piece.empty(); });
    return std::move(pieces_);
  }

 private:
  static constexpr size_t kOwnPieceBytes = size_t{64} << 10;
  void Little(uint64_t v, int bytes) {
    // Shifting gives the low byte first whatever the host's byte order: U32(0x01020304) appends 04
    // 03 02 01.
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::string out_;
  std::vector<std::string> pieces_;  // written before out_
};

// Every read goes through Need before it touches data_ or moves pos_, so pos_ never passes the
// end. The caller's bytes are not copied and must outlive the Reader.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : data_(bytes) {}

  size_t Left() const { return data_.size() - pos_; }
  void Need(size_t n, const char* what) const {
    // Compared with the bytes left rather than as pos_ + n, a sum that a huge n could wrap around.
    if (n > Left()) {
      throw EnvelopeError(std::string("envelope truncated: ") + what + " needs " + std::to_string(n) +
                          " bytes, " + std::to_string(Left()) + " left");
    }
  }
  uint8_t U8(const char* what) {
    Need(1, what);
    return static_cast<uint8_t>(data_[pos_++]);
  }
  uint16_t U16(const char* what) { return static_cast<uint16_t>(Little(2, what)); }
  uint32_t U32(const char* what) { return static_cast<uint32_t>(Little(4, what)); }
  uint64_t U64(const char* what) { return Little(8, what); }
  // The view points into the caller's buffer; whoever keeps the bytes has to copy them, as
  // ReadText does.
  std::string_view Bytes(size_t n, const char* what) {
    Need(n, what);
    std::string_view s = data_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  void ExpectEnd() const {
    if (Left() != 0) throw EnvelopeError("envelope has " + std::to_string(Left()) + " bytes after its end");
  }
  size_t values = 0;  // Variants read so far

 private:
  uint64_t Little(int bytes, const char* what) {
    Need(static_cast<size_t>(bytes), what);
    uint64_t v = 0;
    // The inner cast to uint8_t stops sign extension: where char is signed, a byte 0xFF would
    // otherwise become -1 and set all the higher bits of v.
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(data_[pos_ + i])) << (8 * i);
    pos_ += static_cast<size_t>(bytes);
    return v;
  }
  std::string_view data_;
  size_t pos_ = 0;
};

// Decodes each sequence to its code point, because the bit patterns alone do not rule out the
// forbidden forms. E2 82 AC starts with cp = 2, becomes 0x82 and then 0x20AC, which is at least
// 0x800 and passes.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<uint8_t>(s[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text
    // is refused before it is read.
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<uint8_t>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // C1 BF decodes to 0x7F, below the 0x80 minimum for two bytes, and ED A0 80 decodes to the
    // surrogate 0xD800; both are refused.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string ReadText(Reader& in, const char* what) {
  const uint32_t n = in.U32(what);
  std::string_view s = in.Bytes(n, what);
  if (!IsValidUtf8(s)) throw EnvelopeError(std::string("envelope: ") + what + " is not UTF-8");
  return std::string(s);
}

// Callers pass depth 0 for a top value and each array adds one. An array at depth 31 is the 32nd
// level and still goes out; one at depth 32 throws, the same limit ReadVariant applies.
void WriteVariant(Writer& out, const Variant& v, size_t depth) {
  switch (v.Type()) {
    case VariantType::Empty: out.U8(TagEmpty); break;
    case VariantType::Null: out.U8(TagNull); break;
    case VariantType::Integer:
      out.U8(TagInteger);
      out.U64(static_cast<uint64_t>(v.AsInteger()));
      break;
    case VariantType::Double:
      out.U8(TagDouble);
      // The bit pattern is sent, not a text form, so the double comes back exactly.
      out.U64(std::bit_cast<uint64_t>(v.AsDouble()));
      break;
    case VariantType::Currency:
      out.U8(TagCurrency);
      out.U64(static_cast<uint64_t>(v.Currency().value));
      break;
    case VariantType::Date:
      out.U8(TagDate);
      out.U64(std::bit_cast<uint64_t>(v.Date().value));
      break;
    case VariantType::Boolean:
      out.U8(TagBoolean);
      out.U8(v.AsBoolean() ? 1 : 0);
      break;
    case VariantType::String:
      out.U8(TagString);
      out.Text(v.String());
      break;
    case VariantType::Bytes: {
      const ByteArray& bytes = v.Bytes();
      out.U8(TagBytes);
      out.Length(bytes.size());
      out.Raw(bytes.data(), bytes.size());
      break;
    }
    case VariantType::Array: {
      if (depth >= kMaxVariantDepth) throw EnvelopeError("envelope: arrays nested too deep to send");
      const VariantArray& items = v.Array();
      out.U8(TagArray);
      out.Length(items.size());
      for (const Variant& item : items) WriteVariant(out, item, depth + 1);
      break;
    }
  }
}

// The count lives in the Reader, so it covers all values of a message together, arrays and their
// elements included, and not one argument at a time.
Variant ReadVariant(Reader& in, size_t depth) {
  if (++in.values > kMaxVariantCount) {
    throw EnvelopeError("envelope holds more than " + std::to_string(kMaxVariantCount) + " values");
  }
  const uint8_t tag = in.U8("value tag");
  switch (tag) {
    case TagEmpty: return Variant();
    case TagNull: return Variant::Null();
    case TagInteger: return Variant(static_cast<int64_t>(in.U64("integer")));
    case TagDouble: return Variant(std::bit_cast<double>(in.U64("double")));
    case TagCurrency: return Variant(CurrencyValue{static_cast<int64_t>(in.U64("currency"))});
    case TagDate: return Variant(DateValue{std::bit_cast<double>(in.U64("date"))});
    case TagBoolean: {
      const uint8_t b = in.U8("boolean");
      // Only 0 and 1 are accepted, which leaves one encoding for each boolean.
      if (b > 1) throw EnvelopeError("envelope: boolean value " + std::to_string(b));
      return Variant(b == 1);
    }
    case TagString: return Variant(ReadText(in, "string"));
    case TagBytes: {
      const uint32_t n = in.U32("byte array length");
      std::string_view bytes = in.Bytes(n, "byte array");
      return Variant(ByteArray(bytes.begin(), bytes.end()));
    }
    case TagArray: {
      if (depth >= kMaxVariantDepth) {
        throw EnvelopeError("envelope: arrays nested deeper than " + std::to_string(kMaxVariantDepth));
      }
      // The count is checked against the bytes left before reserve, so a short message that claims
      // billions of elements fails without a large allocation.
      const uint32_t count = in.U32("array count");
      // Every element takes at least its tag byte.
      in.Need(count, "array elements");
      VariantArray items;
      items.reserve(count);
      for (uint32_t i = 0; i < count; ++i) items.push_back(ReadVariant(in, depth + 1));
      return Variant(std::move(items));
    }
    default: throw EnvelopeError("envelope: unknown value tag " + std::to_string(tag));
  }
}

// The signature is checked first and the version before the flags, so an envelope of another
// version is reported as such, whatever its flags hold.
void ReadHeader(Reader& in, const char (&magic)[4], const char* kind) {
  std::string_view m = in.Bytes(4, "envelope signature");
  if (std::memcmp(m.data(), magic, 4) != 0) throw EnvelopeError(std::string("not a call ") + kind);
  const uint16_t version = in.U16("envelope version");
  if (version != kEnvelopeVersion) {
    throw EnvelopeError("unsupported envelope version " + std::to_string(version));
  }
  if (in.U16("envelope flags") != 0) throw EnvelopeError("envelope flags not supported");
}

void WriteHeader(Writer& out, const char (&magic)[4]) {
  out.Raw(magic, 4);
  out.U16(kEnvelopeVersion);
  out.U16(0);
}

}  // namespace

bool IsValidMemberName(std::string_view name) {
  if (name.empty() || name.size() > kMaxMemberNameLength) return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

CallAnswer CallAnswer::Failure(com::HRESULT code, std::string message) {
  CallAnswer a;
  // A succeeding code would make Succeeded() true and the answer would go out as a result, losing
  // the message. S_OK therefore becomes E_FAIL.
  a.code = com::Failed(code) ? code : com::E_FAIL;
  a.message = std::move(message);
  return a;
}

std::string WriteRequest(const CallRequest& request) {
  if (!IsValidMemberName(request.member)) throw EnvelopeError("invalid member name \"" + request.member + "\"");
  Writer out;
  WriteHeader(out, kRequestMagic);
  const auto guid = com::GuidToBytes(request.clsid);
  out.Raw(guid.data(), guid.size());
  out.U8(static_cast<uint8_t>(request.kind));
  out.Text(request.member);
  out.Length(request.args.size());
  for (const Variant& v : request.args) WriteVariant(out, v, 0);
  return out.Take();
}

CallRequest ReadRequest(std::string_view bytes) {
  Reader in(bytes);
  ReadHeader(in, kRequestMagic, "request");
  CallRequest request;
  std::string_view guid = in.Bytes(16, "server GUID");
  request.clsid = com::GuidFromBytes(reinterpret_cast<const uint8_t*>(guid.data()));
  const uint8_t kind = in.U8("invoke kind");
  // Checked before the cast, so that CallRequest holds only a known kind; 3, for instance, is
  // refused rather than taken as 1 and 2 combined.
  if (kind != 1 && kind != 2 && kind != 4) throw EnvelopeError("envelope: invoke kind " + std::to_string(kind));
  request.kind = static_cast<com::InvokeKind>(kind);
  const uint32_t nameLength = in.U32("member name length");
  if (nameLength > kMaxMemberNameLength) throw EnvelopeError("envelope: member name too long");
  request.member = std::string(in.Bytes(nameLength, "member name"));
  if (!IsValidMemberName(request.member)) throw EnvelopeError("envelope: invalid member name");
  const uint32_t count = in.U32("argument count");
  in.Need(count, "arguments");
  request.args.reserve(count);
  for (uint32_t i = 0; i < count; ++i) request.args.push_back(ReadVariant(in, 0));
  in.ExpectEnd();
  return request;
}

namespace {

// A value at the top of an answer; a string the answer gives up is moved.
void WriteAnswerValue(Writer& out, const Variant& v) { WriteVariant(out, v, 0); }
// Chosen when the answer is not const. Only a string standing directly as the result or an out
// argument is moved; strings inside an array are copied by WriteVariant. The length is written
// first because the move gives the text away.
void WriteAnswerValue(Writer& out, Variant& v) {
  if (v.Type() != VariantType::String) return WriteVariant(out, v, 0);
  out.U8(TagString);
  out.Length(v.String().size());
  out.Own(std::move(v.String()));
}

// Answer is deduced as const CallAnswer from WriteAnswer and as plain CallAnswer from
// WriteAnswerPieces. That constness picks the WriteAnswerValue overload, so both callers share one
// layout.
template <class Answer>
void WriteAnswerTo(Writer& out, Answer& answer) {
  WriteHeader(out, kAnswerMagic);
  if (answer.Succeeded()) {
    out.U8(0);
    WriteAnswerValue(out, answer.result);
    out.Length(answer.outArgs.size());
    for (auto& [position, value] : answer.outArgs) {
      out.U32(position);
      WriteAnswerValue(out, value);
    }
  } else {
    out.U8(1);
    out.U32(static_cast<uint32_t>(answer.code));
    out.Text(answer.message);
  }
}

}  // namespace

std::string WriteAnswer(const CallAnswer& answer) {
  Writer out;
  WriteAnswerTo(out, answer);
  return out.Take();
}

std::vector<std::string> WriteAnswerPieces(CallAnswer&& answer) {
  Writer out;
  WriteAnswerTo(out, answer);
  return out.TakePieces();
}

size_t PiecesSize(const std::vector<std::string>& pieces) {
  size_t size = 0;
  for (const std::string& piece : pieces) size += piece.size();
  return size;
}

std::string JoinPieces(const std::vector<std::string>& pieces) {
  std::string joined;
  joined.reserve(PiecesSize(pieces));
  for (const std::string& piece : pieces) joined += piece;
  return joined;
}

CallAnswer ReadAnswer(std::string_view bytes) {
  Reader in(bytes);
  ReadHeader(in, kAnswerMagic, "answer");
  CallAnswer answer;
  const uint8_t status = in.U8("answer status");
  if (status == 0) {
    answer.result = ReadVariant(in, 0);
    // The multiplication below is done in size_t: 858993460 times 5 is 4294967300, which would
    // wrap to 4 in 32 bits and pass the check.
    const uint32_t count = in.U32("out argument count");
    // Each takes its position and a tag.
    in.Need(static_cast<size_t>(count) * 5, "out arguments");
    answer.outArgs.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      // Read in a statement of its own, since the order in which function arguments are evaluated
      // is not fixed. The value is not limited here; WebConnection::Call bounds it when it places
      // the out arguments.
      const uint32_t position = in.U32("out argument position");
      answer.outArgs.emplace_back(position, ReadVariant(in, 0));
    }
  } else if (status == 1) {
    answer.code = static_cast<com::HRESULT>(in.U32("error code"));
    // With a succeeding code the caller would see Succeeded() true and take the empty result for a
    // real one.
    if (com::Succeeded(answer.code)) throw EnvelopeError("envelope: failure without a failing code");
    answer.message = ReadText(in, "error text");
  } else {
    throw EnvelopeError("envelope: answer status " + std::to_string(status));
  }
  in.ExpectEnd();
  return answer;
}

std::string WriteVariantBytes(const Variant& value) {
  Writer out;
  WriteVariant(out, value, 0);
  return out.Take();
}

// No signature or version stands in front, so the bytes must begin with a value tag and end with
// that one value.
Variant ReadVariantBytes(std::string_view bytes) {
  Reader in(bytes);
  Variant v = ReadVariant(in, 0);
  in.ExpectEnd();
  return v;
}

}  // namespace platform::remote
