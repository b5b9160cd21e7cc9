#pragma once
// Client of the online endpoint: one HTTP POST per call to
// "https://HOST/Scripts/httpsrvr.dll" (or http where configured), carrying the server class, the member
// name and the arguments in the call envelope (CallEnvelope.h).

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Variant.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

namespace platform::remote {

inline constexpr const char* kEndpointPath = "/Scripts/httpsrvr.dll";
inline constexpr const char* kWriteTokenHeader = "Authorization";  // "Bearer <token>"
// How often a call without the write token is sent again when the connection
// broke before its answer was complete.
inline constexpr int kReadingCallRepeats = 2;

// The call did not reach the server or the server's answer was unusable.
class RemoteTransportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The server ran the call and it failed: the server's code and message.
class RemoteCallError : public com::ComError {
 public:
  using com::ComError::ComError;
};

struct WebConnectionOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds callTimeout{300'000};  // a calculation may take minutes
  size_t maxAnswerBytes = size_t{256} << 20;
  std::string agent = "DataSnap";
  std::string writeToken;  // sent only when set; gives write access
};

// The endpoint at an address: a host (with an optional ":port") becomes
// "https://" + host + "/Scripts/httpsrvr.dll", so calls are encrypted and the
// server's certificate is checked; an address that names its scheme
// ("http://127.0.0.1:8211" for a loopback server) keeps it.
std::string EndpointUrl(std::string_view address);

class WebConnection {
 public:
  WebConnection(std::string url, com::CLSID serverGuid, WebConnectionOptions options = {});

  // Raises RemoteCallError with the server's message when the call failed
  // there, RemoteTransportError when it did not get through. Redirects are
  // not followed. A call without the write token changes nothing, so it is
  // sent again (up to kReadingCallRepeats times) when the connection broke
  // before its whole answer came; a call with the token is sent once.
  com::CallResult Call(std::string_view member, std::vector<Variant> args = {},
                       com::InvokeKind kind = com::InvokeKind::Method) const;

  const std::string& Url() const { return url_; }

 private:
  std::string url_;
  com::CLSID serverGuid_;
  WebConnectionOptions options_;
};

}  // namespace platform::remote
