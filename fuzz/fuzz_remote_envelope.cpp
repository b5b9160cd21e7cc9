// The reader of online call envelopes: any bytes give a value or an
// EnvelopeError, never a crash, a hang or a huge allocation; what it reads
// writes back to bytes that read the same.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/remote/CallEnvelope.h"

using namespace platform::remote;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const std::string again = WriteRequest(ReadRequest(bytes));
    if (WriteRequest(ReadRequest(again)) != again) std::abort();
  } catch (const EnvelopeError&) {
  }
  try {
    const std::string again = WriteAnswer(ReadAnswer(bytes));
    if (WriteAnswer(ReadAnswer(again)) != again) std::abort();
  } catch (const EnvelopeError&) {
  }
  try {
    const std::string again = WriteVariantBytes(ReadVariantBytes(bytes));
    if (WriteVariantBytes(ReadVariantBytes(again)) != again) std::abort();
  } catch (const EnvelopeError&) {
  }
  return 0;
}
