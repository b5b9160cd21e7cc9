#pragma once
// The binary envelope of an online call: the request (server class, member
// name, invoke kind, Variant arguments) and the answer (result Variant and out
// arguments, or the failure's code and text).
//
// All integers are little-endian. Request:
//   "RPCQ"  u16 version=1  u16 flags=0  clsid[16]  u8 kind(1 method, 2 get, 4 put)
//   u32 name length, name (letters, digits, '_')  u32 argument count, Variants
// Answer:
//   "RPCA"  u16 version=1  u16 flags=0  u8 status
//   status 0: Variant result, u32 count, count x (u32 argument position, Variant)
//   status 1: i32 HRESULT, u32 text length, UTF-8 text
// Variant: u8 tag, then by tag: 0 empty, 1 null, 2 i64 integer, 3 f64 double,
//   4 i64 currency (ten-thousandths), 5 f64 date, 6 u8 boolean (0 or 1),
//   7 u32 length + UTF-8 string, 8 u32 length + bytes, 9 u32 count + Variants.
//
// The reader checks every length against the bytes left, nests arrays at most
// kMaxVariantDepth deep, holds at most kMaxVariantCount values, and refuses
// trailing bytes.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Variant.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

namespace platform::remote {

inline constexpr uint16_t kEnvelopeVersion = 1;
inline constexpr size_t kMaxVariantDepth = 32;
inline constexpr size_t kMaxVariantCount = size_t{1} << 20;
inline constexpr size_t kMaxMemberNameLength = 256;
inline constexpr const char* kEnvelopeContentType = "application/x-roofplan-call";

class EnvelopeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CallRequest {
  com::CLSID clsid;
  std::string member;
  com::InvokeKind kind = com::InvokeKind::Method;
  std::vector<Variant> args;
};

struct CallAnswer {
  com::HRESULT code = com::S_OK;  // failing: the call failed with `message`
  std::string message;
  Variant result;
  std::vector<std::pair<uint32_t, Variant>> outArgs;  // argument position, value

  bool Succeeded() const { return com::Succeeded(code); }
  static CallAnswer Failure(com::HRESULT code, std::string message);
};

std::string WriteRequest(const CallRequest& request);
CallRequest ReadRequest(std::string_view bytes);
std::string WriteAnswer(const CallAnswer& answer);
// The same bytes in consecutive pieces, for answers that may be hundreds of
// megabytes: a long string value is moved out of the answer into a piece of
// its own rather than copied into one buffer with the rest.
std::vector<std::string> WriteAnswerPieces(CallAnswer&& answer);
size_t PiecesSize(const std::vector<std::string>& pieces);
std::string JoinPieces(const std::vector<std::string>& pieces);
CallAnswer ReadAnswer(std::string_view bytes);

// One Variant alone, in the form above (used by tests and the fuzz target).
std::string WriteVariantBytes(const Variant& value);
Variant ReadVariantBytes(std::string_view bytes);

// A member name the envelope accepts: 1 to 256 ASCII letters, digits or '_'.
bool IsValidMemberName(std::string_view name);

}  // namespace platform::remote
