#pragma once
// The interface of the test server library: what the tests know of it.

#include <cstdint>
#include <string>

#include "platform/com/Dispatch.h"

namespace testserver {

using platform::com::Guid;
using platform::com::HRESULT;

// Web-enabled class "RoofPlanTest.Calc".
inline constexpr Guid kCalcClsid{0x2A8F4ACB, 0x4854, 0x4987, {0x84, 0x05, 0x21, 0x75, 0x21, 0xFC, 0x5D, 0xAA}};
inline constexpr const char* kCalcProgId = "RoofPlanTest.Calc";
// Class "RoofPlanTest.Local", registered without the "Web" value.
inline constexpr Guid kLocalClsid{0x33C63560, 0xBA54, 0x4287, {0x9A, 0x93, 0x76, 0xE7, 0xAA, 0x39, 0xBF, 0x32}};
inline constexpr const char* kLocalProgId = "RoofPlanTest.Local";

// Dual interface of the Calc class. Dispatch members (DISPID):
//   Add(A: Integer, B: Integer, out Sum)        301
//   Echo(Value) -> Value                        302
//   Fail(Message: String)                       303  raises Message
//   FailWithCode(Code: Integer, Message: String) 304 raises with that HRESULT
//   Store(Value)                                305  marked as changing data
//   Counter (get: stored + 1, put: Integer)     306
//   Swap(inout A, inout B)                      307
//   Sleep(Milliseconds: Integer)                308
//   LiveObjects -> objects of the library       309
//   Ask(Text: String) -> modal result          310  a Yes/No question through the UI hook
//   ShowProgress(Caption, Steps) -> position    311  a progress window stepped to Steps
class ITestCalc : public platform::com::IDispatch {
 public:
  static constexpr platform::com::IID Iid{
      0xA873E301, 0x2B4A, 0x4F6A, {0xB6, 0x70, 0x2F, 0xFB, 0x6E, 0xB1, 0xDB, 0xBA}};

  virtual HRESULT Add(int32_t a, int32_t b, int32_t* sum) = 0;
  virtual HRESULT Fail(const std::string& message) = 0;

 protected:
  ~ITestCalc() = default;
};

}  // namespace testserver
