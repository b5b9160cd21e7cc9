/*
 * Answers the calls of the German site-loads server, both directly through the interface and late
 * bound by name or dispatch id. There are two ways to the ranges. On the first, the setters fill
 * the stored inputs, CalcRanges builds a list from them, and the getters read that list by index.
 * On the second, getRanges takes the inputs as arguments and hands back the whole list as one
 * Variant, without touching the stored state. Work that can raise runs inside Safe, which turns an
 * exception into a failed HRESULT, and the dispatch table at the end forwards to these same
 * methods.
 */
#include "siteloads/InterfaceCoSiteLoadsDEU.h"

#include <stdexcept>
#include <utility>

#include "siteloads/DachLastenExport.h"

namespace siteloads {

using platform::Variant;
using namespace platform::com;

// ---- Inputs -------------------------------------------------------------------------

HRESULT TCoSiteLoadsDEU::Set_DachForm(std::int32_t Value) {
  // The form is stored unchecked; a number outside 0 to 4 shows up in CalcRanges, as a list
  // without ranges.
  input_.DachForm = Value;
  return S_OK;
}

// Name serves both as the end of the method name and as the field of TSiteLoadsInput, so property
// and field must be spelled alike. DachForm and WLZ are written out by hand because they take
// integers.
#define SITELOADS_DOUBLE_INPUT(Name)                  \
  HRESULT TCoSiteLoadsDEU::Set_##Name(double Value) { \
    input_.Name = Value;                              \
    return S_OK;                                      \
  }

// These sixteen lines cover the sixteen double fields of TSiteLoadsInput. A new double input needs
// a line here, a field, a declaration in the class and an entry in the dispatch table.
SITELOADS_DOUBLE_INPUT(Gebaeudelaenge)
SITELOADS_DOUBLE_INPUT(Gebaeudebreite)
SITELOADS_DOUBLE_INPUT(Gebaeudehoehe)
SITELOADS_DOUBLE_INPUT(Dachwinkel)
SITELOADS_DOUBLE_INPUT(Giebelwinkel)
SITELOADS_DOUBLE_INPUT(TopoBeiwert)
SITELOADS_DOUBLE_INPUT(BoeengeschwDruck)
SITELOADS_DOUBLE_INPUT(Modullaenge)
SITELOADS_DOUBLE_INPUT(Modulgewicht)
SITELOADS_DOUBLE_INPUT(Schneelast)
SITELOADS_DOUBLE_INPUT(Modulbreite)
SITELOADS_DOUBLE_INPUT(UeberhangTraufe)
SITELOADS_DOUBLE_INPUT(UeberhangOrt)
SITELOADS_DOUBLE_INPUT(UeberhangFirst)
SITELOADS_DOUBLE_INPUT(Gelaendehoehe)
SITELOADS_DOUBLE_INPUT(aussergewoehlicheLast)

#undef SITELOADS_DOUBLE_INPUT

HRESULT TCoSiteLoadsDEU::Set_WLZ(std::int32_t Value) {
  // Kept apart from input_, so BuildRanges never receives it.
  wlz_ = Value;
  return S_OK;
}

// Reading does not return the written number: after Set_WLZ(2) this gives 3, and the stored value
// stays 2. A caller that writes back what it read therefore raises the zone by one each time.
HRESULT TCoSiteLoadsDEU::Get_WLZ(std::int32_t* Value) {
  if (!Value) return E_POINTER;
  // Wraps at the top of the range instead of overflowing.
  *Value = static_cast<std::int32_t>(static_cast<std::uint32_t>(wlz_) + 1u);
  return S_OK;
}

// ---- The ranges of the stored inputs ------------------------------------------------

HRESULT TCoSiteLoadsDEU::CalcRanges() {
  // The list is emptied before the inputs are examined, so a refused calculation does not leave
  // the previous ranges standing. The list object itself remains, and Get_RangeCount then answers
  // 0 instead of failing as it does before the first calculation.
  return Safe([&] {
    if (ranges_) {
      // BuildRanges appends; without this a second CalcRanges would add its ranges behind those of
      // the first.
      ranges_->Clear();
    } else {
      ranges_ = std::make_unique<statics::TBereichList>();
    }
    BuildRanges(input_, *ranges_);
  });
}

const statics::TBereichList& TCoSiteLoadsDEU::Ranges() const {
  // A null pointer means that CalcRanges was never called, which is a different state from an
  // empty list. The getters reach the list through here and run inside Safe, so this exception
  // comes out of them as a failed HRESULT.
  if (!ranges_) {
    throw std::logic_error("Es sind noch keine Bereiche berechnet: zuerst CalcRanges aufrufen.");
  }
  return *ranges_;
}

const statics::TBereich& TCoSiteLoadsDEU::Range(std::int32_t RangeIndex) const {
  return Ranges().GetItem(RangeIndex);
}

const statics::TPunktListItem& TCoSiteLoadsDEU::Point(std::int32_t RangeIndex, std::int32_t PointIndex) const {
  // The range index is resolved first, so a wrong RangeIndex is reported before PointIndex is
  // looked at.
  const statics::TBereich& range = Range(RangeIndex);
  // A range without a polygon has no points.
  static const statics::TPunktList kNoPoints;
  // A missing polygon goes through the same GetItem as a present one, so asking it for a point
  // ends in the list's index error and not in a null dereference.
  return (range.PunktList ? *range.PunktList : kNoPoints).GetItem(PointIndex);
}

HRESULT TCoSiteLoadsDEU::Get_RangeCount(std::int32_t* Value) {
  // The null test stands outside Safe because it needs no exception: the caller gets E_POINTER and
  // no message text. The other getters follow the same pattern.
  if (!Value) return E_POINTER;
  // Count is obtained before the assignment, so when Ranges raises, the caller's variable keeps
  // its old content.
  return Safe([&] { *Value = Ranges().Count(); });
}

HRESULT TCoSiteLoadsDEU::getMinCpe(std::int32_t RangeIndex, double* Value) {
  if (!Value) return E_POINTER;
  return Safe([&] { *Value = Range(RangeIndex).CpeMin; });
}

HRESULT TCoSiteLoadsDEU::getMaxCpe(std::int32_t RangeIndex, double* Value) {
  if (!Value) return E_POINTER;
  return Safe([&] { *Value = Range(RangeIndex).CpeMax; });
}

HRESULT TCoSiteLoadsDEU::getRangeName(std::int32_t RangeIndex, std::string* Value) {
  if (!Value) return E_POINTER;
  Value->clear();
  return Safe([&] { *Value = Range(RangeIndex).Name; });
}

HRESULT TCoSiteLoadsDEU::getRangePointCount(std::int32_t RangeIndex, std::int32_t* Value) {
  if (!Value) return E_POINTER;
  // A range without a polygon reports 0 points here, which keeps a loop from 0 to the count from
  // ever calling getRangePoint_X or getRangePoint_Y for it.
  return Safe([&] {
    const statics::TBereich& range = Range(RangeIndex);
    *Value = range.PunktList ? range.PunktList->Count() : 0;
  });
}

HRESULT TCoSiteLoadsDEU::getRangePoint_X(std::int32_t RangeIndex, std::int32_t PointIndex, double* Value) {
  if (!Value) return E_POINTER;
  return Safe([&] { *Value = Point(RangeIndex, PointIndex).X; });
}

HRESULT TCoSiteLoadsDEU::getRangePoint_Y(std::int32_t RangeIndex, std::int32_t PointIndex, double* Value) {
  if (!Value) return E_POINTER;
  return Safe([&] { *Value = Point(RangeIndex, PointIndex).Y; });
}

// ---- All ranges in one call ---------------------------------------------------------

HRESULT TCoSiteLoadsDEU::getRanges(std::int32_t Dachtyp, double Gebaeudelaenge, double Gebaeudebreite,
                                   double Gebaeudehoehe, double Traufwinkel, double Giebelwinkel,
                                   double UeberhangTraufe, double UeberhangOrt, double UeberhangFirst,
                                   double TopoBeiwert, double BoeengeschwDruck, double Schneelast,
                                   double aussergewLast, std::int32_t Gelaendehoehe, double Modulgewicht,
                                   double Modulbreite, double Modullaenge, Variant* Value) {
  // Must come first, since the next statement already writes through the pointer.
  if (!Value) return E_POINTER;
  *Value = Variant();
  return Safe([&] {
    // The arguments arrive in another order than the fields of TSiteLoadsInput and nearly all are
    // doubles, so the assignment by name is what keeps them apart; a swapped pair would compile
    // without complaint.
    TSiteLoadsInput input;
    input.DachForm = Dachtyp;
    input.Gebaeudelaenge = Gebaeudelaenge;
    input.Gebaeudebreite = Gebaeudebreite;
    input.Gebaeudehoehe = Gebaeudehoehe;
    // The argument is called Traufwinkel and the field Dachwinkel, but both are the pitch of the
    // face; RoofGeometry hands it to the builder as Traufwinkel again.
    input.Dachwinkel = Traufwinkel;
    input.Giebelwinkel = Giebelwinkel;
    input.UeberhangTraufe = UeberhangTraufe;
    input.UeberhangOrt = UeberhangOrt;
    input.UeberhangFirst = UeberhangFirst;
    input.TopoBeiwert = TopoBeiwert;
    input.BoeengeschwDruck = BoeengeschwDruck;
    input.Schneelast = Schneelast;
    input.aussergewoehlicheLast = aussergewLast;
    // The altitude is a whole number of metres in this call, while the property of the same name
    // takes a double. An altitude of 1000.5 m can thus be given only through the property.
    input.Gelaendehoehe = static_cast<double>(Gelaendehoehe);
    input.Modulgewicht = Modulgewicht;
    input.Modulbreite = Modulbreite;
    input.Modullaenge = Modullaenge;
    // A list of its own keeps the ranges of the last CalcRanges readable through the getters. It
    // is packed into the Variant after BuildRanges has succeeded, so a refusal leaves the Variant
    // empty.
    statics::TBereichList ranges;
    BuildRanges(input, ranges);
    *Value = RangesToVariant(ranges);
  });
}

// ---- Late binding -------------------------------------------------------------------

const DispatchTable<TCoSiteLoadsDEU>& TCoSiteLoadsDEU::Dispatch() {
  // The table is built once, on the first call, and shared by the objects of the class. For this
  // reason the handlers capture no object and receive it as self.
  static const DispatchTable<TCoSiteLoadsDEU> table = [] {
    using T = ParamType;
    using D = ParamDirection;
    using Self = TCoSiteLoadsDEU;
    DispatchTable<Self> t;

    // The ids are what a late-bound client may have stored, so they have to stay with their names;
    // their order here has no meaning.
    t.PropertyGet("RangeCount", 304, [](Self& self) {
      std::int32_t count = 0;
      // A handler has no HRESULT of its own to return. CheckResult raises the failure instead, and
      // the caller sees it with its code and message.
      CheckResult(self.Get_RangeCount(&count));
      return Variant(count);
    });
    t.Method("CalcRanges", 301, {}, [](Self& self, DispatchCall&) { CheckResult(self.CalcRanges()); });
    t.PropertyPut("DachForm", 302, T::Integer, [](Self& self, const Variant& v) {
      CheckResult(self.Set_DachForm(static_cast<std::int32_t>(v.AsInteger())));
    });

    struct DoubleInput {
      const char* name;
      DispId id;
      HRESULT (Self::*set)(double);
    };
    const DoubleInput doubles[] = {
        {"Gebaeudelaenge", 303, &Self::Set_Gebaeudelaenge},
        {"Gebaeudebreite", 306, &Self::Set_Gebaeudebreite},
        {"Gebaeudehoehe", 307, &Self::Set_Gebaeudehoehe},
        {"Dachwinkel", 308, &Self::Set_Dachwinkel},
        {"Giebelwinkel", 309, &Self::Set_Giebelwinkel},
        {"TopoBeiwert", 311, &Self::Set_TopoBeiwert},
        {"BoeengeschwDruck", 312, &Self::Set_BoeengeschwDruck},
        {"Modullaenge", 318, &Self::Set_Modullaenge},
        {"Modulgewicht", 319, &Self::Set_Modulgewicht},
        {"Schneelast", 320, &Self::Set_Schneelast},
        {"Modulbreite", 321, &Self::Set_Modulbreite},
        {"UeberhangTraufe", 323, &Self::Set_UeberhangTraufe},
        {"UeberhangOrt", 324, &Self::Set_UeberhangOrt},
        {"UeberhangFirst", 325, &Self::Set_UeberhangFirst},
        {"Gelaendehoehe", 326, &Self::Set_Gelaendehoehe},
        {"aussergewoehlicheLast", 327, &Self::Set_aussergewoehlicheLast},
    };
    // The setters share one signature, so a single handler shape serves them. It captures a copy
    // of the member pointer, because d is gone when the handler runs later.
    for (const DoubleInput& d : doubles) {
      t.PropertyPut(d.name, d.id, T::Double,
                    [set = d.set](Self& self, const Variant& v) { CheckResult((self.*set)(v.AsDouble())); });
    }

    struct DoubleByIndex {
      const char* name;
      DispId id;
      HRESULT (Self::*get)(std::int32_t, double*);
    };
    for (const DoubleByIndex& d : {DoubleByIndex{"getMinCpe", 305, &Self::getMinCpe},
                                   DoubleByIndex{"getMaxCpe", 313, &Self::getMaxCpe}}) {
      t.Method(d.name, d.id, {{"RangeIndex", T::Integer}}, [get = d.get](Self& self, DispatchCall& call) {
        double value = 0.0;
        // Arguments are addressed by position, counted from 0 in the order of the parameter list
        // above.
        CheckResult((self.*get)(call.Integer(0), &value));
        call.SetResult(Variant(value));
      });
    }
    t.Method("getRangeName", 314, {{"RangeIndex", T::Integer}}, [](Self& self, DispatchCall& call) {
      std::string name;
      CheckResult(self.getRangeName(call.Integer(0), &name));
      call.SetResult(Variant(std::move(name)));
    });

    struct PointCoordinate {
      const char* name;
      DispId id;
      HRESULT (Self::*get)(std::int32_t, std::int32_t, double*);
    };
    for (const PointCoordinate& p : {PointCoordinate{"getRangePoint_X", 315, &Self::getRangePoint_X},
                                     PointCoordinate{"getRangePoint_Y", 317, &Self::getRangePoint_Y}}) {
      t.Method(p.name, p.id, {{"RangeIndex", T::Integer}, {"PointIndex", T::Integer}},
               [get = p.get](Self& self, DispatchCall& call) {
                 double value = 0.0;
                 CheckResult((self.*get)(call.Integer(0), call.Integer(1), &value));
                 call.SetResult(Variant(value));
               });
    }
    t.Method("getRangePointCount", 316, {{"RangeIndex", T::Integer}}, [](Self& self, DispatchCall& call) {
      std::int32_t count = 0;
      CheckResult(self.getRangePointCount(call.Integer(0), &count));
      call.SetResult(Variant(count));
    });

    t.Method("getRanges", 310,
             {{"Dachtyp", T::Integer},
              {"Gebaeudelaenge", T::Double},
              {"Gebaeudebreite", T::Double},
              {"Gebaeudehoehe", T::Double},
              {"Traufwinkel", T::Double},
              {"Giebelwinkel", T::Double},
              {"UeberhangTraufe", T::Double},
              {"UeberhangOrt", T::Double},
              {"UeberhangFirst", T::Double},
              {"TopoBeiwert", T::Double},
              {"BoeengeschwDruck", T::Double},
              {"Schneelast", T::Double},
              {"aussergewLast", T::Double},
              {"Gelaendehoehe", T::Integer},
              {"Modulgewicht", T::Double},
              {"Modulbreite", T::Double},
              {"Modullaenge", T::Double},
              {"Value", T::Variant, D::Out}},
             [](Self& self, DispatchCall& call) {
               Variant ranges;
               // Positions 0 to 16 are the inputs in the order of the parameter list, and 17 is
               // the out argument. Positions 0 and 13 are integers, the rest doubles; list,
               // positions and the signature of getRanges must change together.
               CheckResult(self.getRanges(call.Integer(0), call.Double(1), call.Double(2), call.Double(3),
                                          call.Double(4), call.Double(5), call.Double(6), call.Double(7),
                                          call.Double(8), call.Double(9), call.Double(10), call.Double(11),
                                          call.Double(12), call.Integer(13), call.Double(14), call.Double(15),
                                          call.Double(16), &ranges));
               // Reached after a successful call, so a refused one does not write the out
               // argument.
               call.Out(17) = std::move(ranges);
             });

    t.PropertyGet("WLZ", 322, [](Self& self) {
      std::int32_t wlz = 0;
      CheckResult(self.Get_WLZ(&wlz));
      return Variant(wlz);
    });
    // Shares id 322 with the getter above: one property with two directions.
    t.PropertyPut("WLZ", 322, T::Integer, [](Self& self, const Variant& v) {
      CheckResult(self.Set_WLZ(static_cast<std::int32_t>(v.AsInteger())));
    });
    return t;
  }();
  return table;
}

}  // namespace siteloads
