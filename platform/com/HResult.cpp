/*
 * Turns result codes into text for logs and messages: a symbolic name where the table has one,
 * otherwise eight hexadecimal digits.
 */
#include "platform/com/HResult.h"

#include <cstdio>

namespace platform::com {

std::string FormatHResult(HRESULT hr) {
  char text[16];
  // Going through uint32_t keeps the bit pattern of a negative code, so E_FAIL, -2147467259 as a
  // signed number, prints as 0x80004005. The text needs eleven bytes with its terminator.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(static_cast<uint32_t>(hr)));
  return text;
}

std::string HResultName(HRESULT hr) {
  struct Entry {
    HRESULT code;
    const char* name;
  };
  static const Entry kNames[] = {
      {S_OK, "S_OK"},
      {S_FALSE, "S_FALSE"},
      {E_NOTIMPL, "E_NOTIMPL"},
      {E_NOINTERFACE, "E_NOINTERFACE"},
      {E_POINTER, "E_POINTER"},
      {E_FAIL, "E_FAIL"},
      {E_UNEXPECTED, "E_UNEXPECTED"},
      {E_ACCESSDENIED, "E_ACCESSDENIED"},
      {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {E_INVALIDARG, "E_INVALIDARG"},
      {CLASS_E_NOAGGREGATION, "CLASS_E_NOAGGREGATION"},
      {CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE"},
      {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
      {CO_E_DLLNOTFOUND, "CO_E_DLLNOTFOUND"},
      {CO_E_ERRORINDLL, "CO_E_ERRORINDLL"},
      {SELFREG_E_CLASS, "SELFREG_E_CLASS"},
      {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
      {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
      {DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME"},
      {DISP_E_EXCEPTION, "DISP_E_EXCEPTION"},
      {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT"},
      {RPC_E_SERVERCALL_RETRYLATER, "RPC_E_SERVERCALL_RETRYLATER"},
  };
  // The scan matches the exact code, so an unlisted success such as 5 falls through and comes out
  // as 0x00000005.
  for (const Entry& e : kNames) {
    if (e.code == hr) return e.name;
  }
  return FormatHResult(hr);
}

}  // namespace platform::com
