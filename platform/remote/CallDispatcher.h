#pragma once
// The server side of the online transport: reads a call envelope, creates one
// object of the named class through the class registry (only classes whose
// registry value "Web" is "1"), invokes the member through its dispatch table,
// releases the object and writes the answer.
//
// Members marked as changing data run only for a request that carries the
// endpoint's write token ("Authorization: Bearer <token>"); without a
// configured token they never run online.

#include <string>
#include <string_view>
#include <vector>

#include "platform/com/ClassRegistry.h"
#include "platform/com/HResult.h"

namespace platform::remote {

struct DispatchReply {
  int httpStatus = 200;
  std::string contentType;
  std::vector<std::string> body;  // consecutive pieces of the answer's bytes
  // For the endpoint's log line: never argument values.
  std::string clsid = "-";
  std::string member = "-";
  com::HRESULT code = com::S_OK;
};

class CallDispatcher {
 public:
  CallDispatcher(com::ClassRegistry classes, std::string writeToken);

  // `authorization` is the request's Authorization header, empty when absent.
  DispatchReply Handle(std::string_view body, std::string_view authorization) const;

 private:
  bool MayWrite(std::string_view authorization) const;

  com::ClassRegistry classes_;
  std::string writeToken_;
};

// Compares without an early exit, so the time taken does not tell how much of
// a guessed token was right.
bool ConstantTimeEquals(std::string_view expected, std::string_view given);

}  // namespace platform::remote
