#pragma once
// Interface of the calculation server StaticsEngine: the class Calculation
// takes one planning request per call and answers configurations, loads or
// product listings.
//
// Variants named ParamList, Konfigurationen and the Variant results carry one
// serialised object list (the object store's Variant form). Every method
// returns an HRESULT; a failed call carries its message as error info and
// leaves a Variant or text result empty.

#include <cstdint>
#include <string>

#include "platform/Variant.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

namespace statics {

using platform::com::HRESULT;

inline constexpr platform::com::Guid LIBID_StaticsEngine{
    0x907B1EC0, 0x90D0, 0x48AF, {0xA6, 0x92, 0xF3, 0xB4, 0x40, 0x84, 0xE0, 0x3E}};
inline constexpr platform::com::CLSID CLASS_Calculation{
    0x14363B08, 0x0B60, 0x404C, {0xA2, 0xF1, 0x97, 0x4F, 0x7D, 0xFC, 0xC3, 0x7E}};
inline constexpr const char* kCalculationProgId = "StaticsEngine.Calculation";

// Dual interface; dispatch members (name, DISPID) in interface order:
//   calcAllPosibilities 301, calcAllPosibilitiesByParamString 302,
//   calcSlDEU 303, calcWlDEU 304, calcAlDEU 305, calcSlDEUbyZIP 306,
//   calcWlDEUbyZIP 307, calcAlDEUbyZIP 308, getAllItems 309, getQAdapter 310,
//   getQBleche 311, CalcSingleConfiguration 312,
//   createAllPendixPosibilities 313,
//   calcAllPosibilitiesByParamstringAsProjectfile 314.
class ICalculation : public platform::com::IDispatch {
 public:
  static constexpr platform::com::IID Iid{
      0xE9A03F6F, 0x3A98, 0x4370, {0x85, 0xA1, 0xF6, 0xCD, 0x67, 0xCD, 0x50, 0x33}};

  virtual HRESULT calcAllPosibilities(const platform::Variant& ParamList, int32_t IsLocal, int32_t Language,
                                      int32_t BefSystem, int32_t Land, int32_t Costumer, platform::Variant* Value) = 0;
  virtual HRESULT calcAllPosibilitiesByParamString(const std::string& ParamString, std::string* Value) = 0;
  virtual HRESULT calcSlDEU(int32_t Zone, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung,
                            double* Value) = 0;
  virtual HRESULT calcWlDEU(int32_t Zone, int32_t Gebaeudehoehe, double* Value) = 0;
  virtual HRESULT calcAlDEU(int32_t Zone, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung,
                            double* Value) = 0;
  virtual HRESULT calcSlDEUbyZIP(const std::string& ZIP, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung,
                                 double* Value) = 0;
  virtual HRESULT calcWlDEUbyZIP(const std::string& ZIP, int32_t Gebaeudehoehe, double* Value) = 0;
  virtual HRESULT calcAlDEUbyZIP(const std::string& ZIP, int32_t Dachtyp, int32_t Gelaendehoehe, double Dachneigung,
                                 double* Value) = 0;
  virtual HRESULT getAllItems(std::string* Value) = 0;
  virtual HRESULT getQAdapter(int32_t Modulausrichtung, std::string* Value) = 0;
  virtual HRESULT getQBleche(int32_t Position, std::string* Value) = 0;
  virtual HRESULT CalcSingleConfiguration(const platform::Variant& ParamList, const platform::Variant& Konfigurationen,
                                          int32_t BefestigungsSystem, int32_t Language, int32_t IsLocal,
                                          int32_t Artikelzugehoerigkeit, platform::Variant* Value) = 0;
  virtual HRESULT createAllPendixPosibilities(const platform::Variant& ParamList, int32_t IsLocal, int32_t Language,
                                              int32_t BefSystem, int32_t Land, int32_t Customer,
                                              platform::Variant* Value) = 0;
  virtual HRESULT calcAllPosibilitiesByParamstringAsProjectfile(const std::string& ParamString,
                                                                platform::Variant* Value) = 0;

 protected:
  ~ICalculation() = default;
};

// The form of a Calculation object's object-store answers (calcAllPosibilities,
// createAllPendixPosibilities, CalcSingleConfiguration). They are packed for
// the wire; a caller in the same process, which reads them at once, may take
// them unpacked. An object that is not asked answers packed.
class ICalculationAnswerForm : public platform::com::IUnknown {
 public:
  static constexpr platform::com::IID Iid{
      0x0089AC2B, 0xD975, 0x44EB, {0x8A, 0x08, 0x1F, 0xBE, 0x36, 0x7B, 0xA8, 0xD0}};

  virtual HRESULT SetPackedAnswers(bool packed) = 0;

 protected:
  ~ICalculationAnswerForm() = default;
};

// The in-process class: a new Calculation object through the class registry.
// A class that is not registered raises platform::com::ComError.
// Header-only, so a client (the planner) creates it without linking the server.
struct CoCalculation {
  static platform::com::ComPtr<ICalculation> Create() {
    return platform::com::CreateComObject<ICalculation>(CLASS_Calculation);
  }
};

}  // namespace statics
