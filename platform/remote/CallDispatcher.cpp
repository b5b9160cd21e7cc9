/*
 * Turns one encoded call into a call on a registered class and encodes the outcome. Handle decodes
 * the request, checks that the class is registered and offered online, creates the object, looks
 * up the member and checks write access before it invokes anything. A refused or failed call still
 * gets an encoded answer with its error code, normally under HTTP status 200 and under 403 when
 * write access is missing. Malformed requests and exceptions are answered in plain text with 400
 * and 500.
 */
#include "platform/remote/CallDispatcher.h"

#include "platform/com/Dispatch.h"
#include "platform/com/ErrorInfo.h"
#include "platform/remote/CallEnvelope.h"

namespace platform::remote {

namespace {

// Fills the reply and moves it out: a copy would hold an answer of hundreds
// of megabytes twice.
DispatchReply Answer(DispatchReply& reply, CallAnswer&& answer, int status = 200) {
  reply.httpStatus = status;
  reply.contentType = kEnvelopeContentType;
  // Has to be read before the next line moves the answer away.
  reply.code = answer.code;
  reply.body = WriteAnswerPieces(std::move(answer));
  // The caller's reply is moved from after this, so Answer has to be the last use of it.
  return std::move(reply);
}

DispatchReply Refuse(DispatchReply& reply, com::HRESULT code, std::string message, int status = 200) {
  return Answer(reply, CallAnswer::Failure(code, std::move(message)), status);
}

// Prefers the description left by the failed call and falls back to the standard text for the
// code.
std::string LastErrorText(com::HRESULT hr) {
  std::optional<com::ErrorInfo> info = com::GetErrorInfo();
  return info && !info->description.empty() ? info->description : com::DefaultErrorText(hr);
}

}  // namespace

// Runs over the whole expected text without stopping at the first difference, so the time does not
// tell how many leading characters were right. A different length sets diff at the start: for
// "abc" against "abcd" all compared characters match, yet the result is false.
bool ConstantTimeEquals(std::string_view expected, std::string_view given) {
  unsigned char diff = expected.size() == given.size() ? 0 : 1;
  for (size_t i = 0; i < expected.size(); ++i) {
    const char g = i < given.size() ? given[i] : '\0';
    diff |= static_cast<unsigned char>(expected[i] ^ g);
  }
  return diff == 0;
}

CallDispatcher::CallDispatcher(com::ClassRegistry classes, std::string writeToken)
    : classes_(std::move(classes)), writeToken_(std::move(writeToken)) {}

bool CallDispatcher::MayWrite(std::string_view authorization) const {
  // An empty token turns writing off. Without this line a header of just "Bearer " would compare
  // equal to it.
  if (writeToken_.empty()) return false;
  constexpr std::string_view kScheme = "Bearer ";
  if (!authorization.starts_with(kScheme)) return false;
  return ConstantTimeEquals(writeToken_, authorization.substr(kScheme.size()));
}

DispatchReply CallDispatcher::Handle(std::string_view body, std::string_view authorization) const {
  DispatchReply reply;
  CallRequest request;
  try {
    request = ReadRequest(body);
  } catch (const EnvelopeError& e) {
    reply.httpStatus = 400;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = {std::string("Malformed call: ") + e.what() + "\n"};
    reply.code = com::E_INVALIDARG;
    return reply;
  }
  // Set before the checks, so later refusals also carry the class and member.
  reply.clsid = com::GuidToString(request.clsid);
  reply.member = request.member;

  try {
    if (!classes_.IsRegistered(request.clsid)) {
      return Refuse(reply, com::REGDB_E_CLASSNOTREG, "Class not registered: " + reply.clsid);
    }
    // Being registered is not enough: a class is reachable here only if its "Web" value is exactly
    // "1".
    if (classes_.ClassValue(request.clsid, "Web") != "1") {
      return Refuse(reply, com::CLASS_E_CLASSNOTAVAILABLE,
                    "Class " + reply.clsid + " is not available online");
    }

    com::ComPtr<com::IDispatch> object;
    if (const com::HRESULT hr = classes_.CreateInstance(request.clsid, com::IDispatch::Iid, object.Receive());
        com::Failed(hr)) {
      return Refuse(reply, hr, LastErrorText(hr));
    }

    com::DispId id = com::DISPID_UNKNOWN;
    if (com::Failed(object->GetIDOfName(request.member, id))) {
      return Refuse(reply, com::DISP_E_UNKNOWNNAME, "Unknown name: " + request.member);
    }
    com::MemberInfo member;
    if (com::Failed(object->GetMemberInfo(id, request.kind, member))) {
      return Refuse(reply, com::DISP_E_MEMBERNOTFOUND,
                    "Member " + request.member + " cannot be called this way");
    }
    // Must stay ahead of Invoke, since a refusal afterwards would come when the data is already
    // changed.
    if (member.changesData && !MayWrite(authorization)) {
      return Refuse(reply, com::E_ACCESSDENIED,
                    member.name + " changes data and needs write access to this endpoint", 403);
    }

    CallAnswer answer;
    com::ExcepInfo excep;
    const com::HRESULT hr = object->Invoke(id, request.kind, request.args, answer.result, excep);
    if (com::Failed(hr)) {
      return Refuse(reply, hr, excep.description.empty() ? com::DefaultErrorText(hr) : excep.description);
    }
    // Sends back each argument that is not purely input, paired with its position: for In, Out, In
    // with three arguments that is one pair with index 1. Both bounds are needed because the
    // caller may send fewer or more arguments than the member declares.
    for (size_t i = 0; i < member.params.size() && i < request.args.size(); ++i) {
      if (member.params[i].direction != com::ParamDirection::In) {
        answer.outArgs.emplace_back(static_cast<uint32_t>(i), std::move(request.args[i]));
      }
    }
    return Answer(reply, std::move(answer));
  } catch (const std::exception& e) {
    reply.httpStatus = 500;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = {std::string("Internal error: ") + e.what() + "\n"};
    reply.code = com::E_UNEXPECTED;
    return reply;
  }
}

}  // namespace platform::remote
