/*
 * Carries failures across a component's edge as an HRESULT plus a text held in one thread-local
 * slot. On the server side HandleCurrentException turns the exception in flight into a code and
 * fills the slot; on the caller's side CheckResult takes the text and raises it as ComError.
 * Taking the text empties the slot, and a later failure on the same thread replaces it, so a
 * result should be checked before the next call.
 */
#include "platform/com/ErrorInfo.h"

#include <exception>

namespace platform::com {

namespace {
thread_local std::optional<ErrorInfo> tLastErrorInfo;
}

void SetErrorInfo(std::optional<ErrorInfo> info) { tLastErrorInfo = std::move(info); }

std::optional<ErrorInfo> GetErrorInfo() { return std::exchange(tLastErrorInfo, std::nullopt); }

HRESULT HandleCurrentException(const std::string& source) noexcept {
  HRESULT code = E_UNEXPECTED;
  std::string message;
  try {
    // Rethrows the exception being handled so that the clauses below can sort it by type. With no
    // exception in flight, this statement would end the program through std::terminate.
    throw;
  } catch (const ComError& e) {
    // A ComError holding a success code would look like a call that worked, so such a code is
    // replaced.
    code = Failed(e.Code()) ? e.Code() : E_UNEXPECTED;
    message = e.what();
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown exception";
  }
  try {
    SetErrorInfo(ErrorInfo{std::move(message), source});
  } catch (...) {
    // Out of memory while storing the text: the code alone must do.
  }
  return code;
}

std::string DefaultErrorText(HRESULT hr) {
  const char* text = nullptr;
  switch (hr) {
    case E_NOTIMPL: text = "Not implemented"; break;
    case E_NOINTERFACE: text = "Interface not supported"; break;
    case E_POINTER: text = "Invalid pointer"; break;
    case E_FAIL: text = "Unspecified error"; break;
    case E_UNEXPECTED: text = "Catastrophic failure"; break;
    case E_ACCESSDENIED: text = "Access denied"; break;
    case E_OUTOFMEMORY: text = "Out of memory"; break;
    case E_INVALIDARG: text = "Invalid argument"; break;
    case CLASS_E_NOAGGREGATION: text = "Class does not support aggregation"; break;
    case CLASS_E_CLASSNOTAVAILABLE: text = "Class not available"; break;
    case REGDB_E_CLASSNOTREG: text = "Class not registered"; break;
    case CO_E_DLLNOTFOUND: text = "Server library not found"; break;
    case CO_E_ERRORINDLL: text = "Error in the server library"; break;
    case SELFREG_E_CLASS: text = "Class registration failed"; break;
    case DISP_E_MEMBERNOTFOUND: text = "Member not found"; break;
    case DISP_E_TYPEMISMATCH: text = "Type mismatch"; break;
    case DISP_E_UNKNOWNNAME: text = "Unknown name"; break;
    case DISP_E_EXCEPTION: text = "Exception occurred"; break;
    case DISP_E_BADPARAMCOUNT: text = "Invalid number of parameters"; break;
    case RPC_E_SERVERCALL_RETRYLATER: text = "The server is busy; try again later"; break;
    default: break;
  }
  // Codes not listed above still get a usable text, since the number is appended in either case.
  std::string result = text ? text : "Call failed";
  return result + " (" + FormatHResult(hr) + ")";
}

void CheckResult(HRESULT hr, IUnknown* source) {
  if (Succeeded(hr)) return;
  std::optional<ErrorInfo> info;
  if (source) {
    ComPtr<IErrorInfoSource> errors = ComPtr<IUnknown>(source).As<IErrorInfoSource>();
    ErrorInfo taken;
    // Compared with S_OK because S_FALSE, the answer for no error info, is a success code too.
    if (errors && errors->TakeErrorInfo(taken) == S_OK) info = std::move(taken);
  }
  if (!info) info = GetErrorInfo();
  // An empty description counts as none and gives way to the default text.
  if (info && !info->description.empty()) throw ComError(hr, info->description);
  throw ComError(hr, DefaultErrorText(hr));
}

}  // namespace platform::com
