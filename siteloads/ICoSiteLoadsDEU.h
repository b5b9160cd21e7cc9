#pragma once
// Interface of the German site-loads server (type library SiteLoadsDEU): the
// class CoSiteLoadsDEU computes the wind-load ranges of one roof face with
// their polygons, external pressure coefficients and line loads on one rail.
//
// Two ways of use: write the input properties, call CalcRanges and read the
// ranges back by index; or pass every input to getRanges, which answers all
// ranges at once as an object-store Variant (a TUDachLasten list) and leaves
// the object's properties and ranges alone.
//
// Every member returns S_OK or a failure code with its message as error info.
// Indexes are zero-based. Units: see siteloads/SiteLoadsRanges.h.

#include <cstdint>
#include <string>

#include "platform/Variant.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

namespace siteloads {

using platform::com::HRESULT;

inline constexpr platform::com::CLSID CLASS_CoSiteLoadsDEU{
    0x7D767B61, 0xEF5F, 0x46E4, {0x94, 0xE1, 0xA5, 0xC4, 0xAD, 0x15, 0xF0, 0x70}};
inline constexpr const char* kCoSiteLoadsDEUProgId = "SiteLoadsDEU.CoSiteLoadsDEU";

// Dual interface. Dispatch members (name, DISPID), in interface order:
//   RangeCount 304 (get), CalcRanges 301, DachForm 302 (put),
//   Gebaeudelaenge 303, Gebaeudebreite 306, Gebaeudehoehe 307, Dachwinkel 308,
//   Giebelwinkel 309 (put), getMinCpe 305, getMaxCpe 313, getRangeName 314,
//   getRangePoint_X 315, getRangePointCount 316, getRangePoint_Y 317,
//   getRanges 310, TopoBeiwert 311, BoeengeschwDruck 312, Modullaenge 318,
//   Modulgewicht 319, Schneelast 320, Modulbreite 321 (put), WLZ 322 (get and
//   put), UeberhangTraufe 323, UeberhangOrt 324, UeberhangFirst 325,
//   Gelaendehoehe 326, aussergewoehlicheLast 327 (put).
// The getters by index answer their value as the call's result; getRanges
// fills its last argument `Value`.
class ICoSiteLoadsDEU : public platform::com::IDispatch {
 public:
  static constexpr platform::com::IID Iid{
      0x50635342, 0x6B76, 0x484D, {0x80, 0x86, 0x60, 0x70, 0x7C, 0x2A, 0x61, 0xC4}};

  virtual HRESULT Get_RangeCount(std::int32_t* Value) = 0;
  virtual HRESULT CalcRanges() = 0;
  virtual HRESULT Set_DachForm(std::int32_t Value) = 0;
  virtual HRESULT Set_Gebaeudelaenge(double Value) = 0;
  virtual HRESULT Set_Gebaeudebreite(double Value) = 0;
  virtual HRESULT Set_Gebaeudehoehe(double Value) = 0;
  virtual HRESULT Set_Dachwinkel(double Value) = 0;
  virtual HRESULT Set_Giebelwinkel(double Value) = 0;
  virtual HRESULT getMinCpe(std::int32_t RangeIndex, double* Value) = 0;
  virtual HRESULT getMaxCpe(std::int32_t RangeIndex, double* Value) = 0;
  virtual HRESULT getRangeName(std::int32_t RangeIndex, std::string* Value) = 0;
  virtual HRESULT getRangePoint_X(std::int32_t RangeIndex, std::int32_t PointIndex, double* Value) = 0;
  virtual HRESULT getRangePointCount(std::int32_t RangeIndex, std::int32_t* Value) = 0;
  virtual HRESULT getRangePoint_Y(std::int32_t RangeIndex, std::int32_t PointIndex, double* Value) = 0;
  virtual HRESULT getRanges(std::int32_t Dachtyp, double Gebaeudelaenge, double Gebaeudebreite, double Gebaeudehoehe,
                            double Traufwinkel, double Giebelwinkel, double UeberhangTraufe, double UeberhangOrt,
                            double UeberhangFirst, double TopoBeiwert, double BoeengeschwDruck, double Schneelast,
                            double aussergewLast, std::int32_t Gelaendehoehe, double Modulgewicht,
                            double Modulbreite, double Modullaenge, platform::Variant* Value) = 0;
  virtual HRESULT Set_TopoBeiwert(double Value) = 0;
  virtual HRESULT Set_BoeengeschwDruck(double Value) = 0;
  virtual HRESULT Set_Modullaenge(double Value) = 0;
  virtual HRESULT Set_Modulgewicht(double Value) = 0;
  virtual HRESULT Set_Schneelast(double Value) = 0;
  virtual HRESULT Set_Modulbreite(double Value) = 0;
  virtual HRESULT Get_WLZ(std::int32_t* Value) = 0;
  virtual HRESULT Set_WLZ(std::int32_t Value) = 0;
  virtual HRESULT Set_UeberhangTraufe(double Value) = 0;
  virtual HRESULT Set_UeberhangOrt(double Value) = 0;
  virtual HRESULT Set_UeberhangFirst(double Value) = 0;
  virtual HRESULT Set_Gelaendehoehe(double Value) = 0;
  virtual HRESULT Set_aussergewoehlicheLast(double Value) = 0;

 protected:
  ~ICoSiteLoadsDEU() = default;
};

// The in-process class: creates a CoSiteLoadsDEU object through the class
// registry. A class that is not registered or does not serve ICoSiteLoadsDEU
// raises platform::com::ComError.
struct CoCoSiteLoadsDEU {
  static platform::com::ComPtr<ICoSiteLoadsDEU> Create();
};

}  // namespace siteloads
