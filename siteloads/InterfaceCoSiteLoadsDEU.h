#pragma once
// TCoSiteLoadsDEU: the server object of the German site-loads server. It keeps
// the inputs written through its properties and the ranges of its last
// CalcRanges for as long as it lives; getRanges works on its own arguments and
// a list of its own.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/DispatchObject.h"
#include "siteloads/ICoSiteLoadsDEU.h"
#include "siteloads/SiteLoadsRanges.h"
#include "statics/Lasten/BereichsTypen.h"

namespace siteloads {

class TCoSiteLoadsDEU final : public platform::com::DispatchObject<TCoSiteLoadsDEU, ICoSiteLoadsDEU> {
 public:
  // Number of ranges of the last CalcRanges; fails before the first one.
  HRESULT Get_RangeCount(std::int32_t* Value) override;
  // Replaces the ranges by those of the stored inputs. A roof form outside 0
  // to 4 leaves no range and succeeds; refused inputs fail with the builder's
  // message and leave no range.
  HRESULT CalcRanges() override;

  // Writing an input stores it; nothing is computed.
  HRESULT Set_DachForm(std::int32_t Value) override;
  HRESULT Set_Gebaeudelaenge(double Value) override;
  HRESULT Set_Gebaeudebreite(double Value) override;
  HRESULT Set_Gebaeudehoehe(double Value) override;
  HRESULT Set_Dachwinkel(double Value) override;
  HRESULT Set_Giebelwinkel(double Value) override;
  HRESULT Set_TopoBeiwert(double Value) override;
  HRESULT Set_BoeengeschwDruck(double Value) override;
  HRESULT Set_Modullaenge(double Value) override;
  HRESULT Set_Modulgewicht(double Value) override;
  HRESULT Set_Schneelast(double Value) override;
  HRESULT Set_Modulbreite(double Value) override;
  HRESULT Set_UeberhangTraufe(double Value) override;
  HRESULT Set_UeberhangOrt(double Value) override;
  HRESULT Set_UeberhangFirst(double Value) override;
  HRESULT Set_Gelaendehoehe(double Value) override;
  HRESULT Set_aussergewoehlicheLast(double Value) override;

  // The ranges of the last CalcRanges by index. They fail before the first
  // CalcRanges and with the list's index error outside a list; a failed call
  // leaves its out value as it was, except getRangeName, which empties it
  // first.
  HRESULT getMinCpe(std::int32_t RangeIndex, double* Value) override;
  HRESULT getMaxCpe(std::int32_t RangeIndex, double* Value) override;
  HRESULT getRangeName(std::int32_t RangeIndex, std::string* Value) override;
  HRESULT getRangePointCount(std::int32_t RangeIndex, std::int32_t* Value) override;
  HRESULT getRangePoint_X(std::int32_t RangeIndex, std::int32_t PointIndex, double* Value) override;
  HRESULT getRangePoint_Y(std::int32_t RangeIndex, std::int32_t PointIndex, double* Value) override;

  // All ranges of the given inputs at once, as the object-store Variant of a
  // TUDachLasten list (compressed, no password). `Value` is emptied first and
  // stays empty on failure. A roof form outside 0 to 4 gives an empty list.
  HRESULT getRanges(std::int32_t Dachtyp, double Gebaeudelaenge, double Gebaeudebreite, double Gebaeudehoehe,
                    double Traufwinkel, double Giebelwinkel, double UeberhangTraufe, double UeberhangOrt,
                    double UeberhangFirst, double TopoBeiwert, double BoeengeschwDruck, double Schneelast,
                    double aussergewLast, std::int32_t Gelaendehoehe, double Modulgewicht, double Modulbreite,
                    double Modullaenge, platform::Variant* Value) override;

  // The wind load zone: stored as written, read back plus 1. It takes part in
  // no computation.
  HRESULT Get_WLZ(std::int32_t* Value) override;
  HRESULT Set_WLZ(std::int32_t Value) override;

  static const platform::com::DispatchTable<TCoSiteLoadsDEU>& Dispatch();

 protected:
  std::string ErrorSource() const override { return kCoSiteLoadsDEUProgId; }

 private:
  // The ranges of the last CalcRanges; raises before the first one.
  const statics::TBereichList& Ranges() const;
  // The range at an index; raises the list's index error outside the list.
  const statics::TBereich& Range(std::int32_t RangeIndex) const;
  const statics::TPunktListItem& Point(std::int32_t RangeIndex, std::int32_t PointIndex) const;

  TSiteLoadsInput input_;
  // Created by the first CalcRanges.
  std::unique_ptr<statics::TBereichList> ranges_;
  std::int32_t wlz_ = 0;
};

}  // namespace siteloads
