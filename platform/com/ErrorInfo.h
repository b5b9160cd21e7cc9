#pragma once
// Error information of failed calls.
//
// A server method that fails stores the failure's description in the
// thread's last error info before it returns its HRESULT; the caller takes it
// from there. A server library keeps its own copy of this state, so a caller
// in another module reads it through the object (IErrorInfoSource), which
// CheckResult does.

#include <optional>
#include <string>

#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"

namespace platform::com {

struct ErrorInfo {
  std::string description;
  std::string source;  // ProgID or name of the failing component, may be empty
};

// Replaces (or with nullopt clears) the calling thread's last error info.
void SetErrorInfo(std::optional<ErrorInfo> info);
// Takes the calling thread's last error info and clears it.
std::optional<ErrorInfo> GetErrorInfo();

// Implemented by every server object: hands out the last error info of the
// object's own module for the calling thread, and clears it.
class IErrorInfoSource : public IUnknown {
 public:
  static constexpr IID Iid{0x9126D2A7, 0x2A81, 0x49E3, {0x93, 0xFB, 0xDF, 0x7F, 0x15, 0x72, 0x4D, 0x21}};
  // S_OK and `info` filled, or S_FALSE when there is none.
  virtual HRESULT TakeErrorInfo(ErrorInfo& info) = 0;

 protected:
  ~IErrorInfoSource() = default;
};

// Server side: turns the exception being handled into an HRESULT and stores
// its message as error info. A ComError keeps its code; anything else becomes
// E_UNEXPECTED. Call only inside a catch block.
HRESULT HandleCurrentException(const std::string& source = {}) noexcept;

// Runs `body` as a server method: S_OK when it returns, otherwise the
// failure's code with its message as error info.
template <class Body>
HRESULT SafeCall(Body&& body, const std::string& source = {}) noexcept {
  try {
    body();
    return S_OK;
  } catch (...) {
    return HandleCurrentException(source);
  }
}

// Caller side: does nothing on success; on failure raises ComError with the
// error info's description, taken from `source` when given (the object that
// failed), else from this thread's last error info, else a text naming the code.
void CheckResult(HRESULT hr, IUnknown* source = nullptr);

// The description used when a failure carries no error info.
std::string DefaultErrorText(HRESULT hr);

}  // namespace platform::com
