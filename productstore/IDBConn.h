#pragma once
// Interface of the product database server (type library ProductStore): the
// class DBConn serves every table of the product database as an object-store
// Variant of the kind's article list, and replaces a table with the list a
// Variant carries.

#include "platform/Variant.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

namespace productstore {

using platform::com::HRESULT;

inline constexpr platform::com::Guid LIBID_ProductStore{
    0x8546FB32, 0xA55E, 0x4277, {0x92, 0xE6, 0x19, 0x22, 0x70, 0xE4, 0xA5, 0xFA}};
inline constexpr platform::com::CLSID CLASS_DBConn{
    0xC93F6B79, 0xC2DC, 0x4430, {0xB6, 0x30, 0x3E, 0x0B, 0xE5, 0xDA, 0x9F, 0xA6}};
inline constexpr const char* kDBConnProgId = "ProductStore.DBConn";
inline constexpr const char* kDBConnDescription = "DBConn Objekt";

// Dual interface, "Dispatch-Interface für DBConn-Objekt". The members in slot
// order; each get takes one out Variant, each set one in Variant:
//
//   get (DISPID)                set (DISPID)               table
//   getBrackets 301             setBrackets 332            Brackets
//   getWoodscrews 302           setWoodscrews 333          WoodScrew
//   getHangerbolts 303          setHangerbolts 334         Hangerbolts
//   getLaminateClamps 305       setLaminateClamps 335      LaminateClamp
//   getLaminateEndClamps 306    setLaminateEndClamps 336   LaminateEndClamp
//   getModuleClamps 307         setModuleClamps 337        ModuleClamp
//   getModuleEndClamps 308      setModuleEndClamps 338     ModuleEndClamp
//   getRails 309                setRails 339               Rail
//   getRailFasteners 310        setRailFasteners 340       RailFastener
//   getRailSplices 311          setRailSplices 341         RailSplice
//   getRoofHooks 312            setRoofhooks 342           Roofhook
//   getSlippingProtections 313  setSlippingProtections 343 SlippingProtection
//   getTelescopeRails 314       setTelescopeRails 344      TelescopeRail
//   getBaseRails 304            setBaseRails 331           BaseRail
//   getPLZListe 345             setPLZListe 346            SlzWlz
//   getPavrocks 347             setPavrocks 348            Pavrock
//   getModule 350               setModule 351              Module
//   getQuarnBleche 352          setQuarnBleche 353         QuarnBleche
//   getNuts 354                 setNuts 355                Nuts
//   getAdapter 356              setAdapter 357             Adapter
//   getRailCaps 315             setRailCaps 316            RailCap
//   getSogsicherung 318         setSogsicherung 317        Sogsicherungen
//   getGummi 320                setGummi 319               (none)
//
// A get answers S_OK with a Variant holding the whole table as one list;
// getLaminateClamps and getLaminateEndClamps answer an empty Variant and
// getGummi a Variant holding an empty list, without a database. A set
// replaces the whole table with the list's items; setGummi fails (E_NOTIMPL).
// A failure returns its code with the message as error info.
class IDBConn : public platform::com::IDispatch {
 public:
  static constexpr platform::com::IID Iid{
      0x6B43F01D, 0x9229, 0x4421, {0xA4, 0x55, 0x92, 0xE7, 0x84, 0xA9, 0x5D, 0xAC}};

  virtual HRESULT getBrackets(platform::Variant* Brackets) = 0;
  virtual HRESULT getWoodscrews(platform::Variant* Woodscrews) = 0;
  virtual HRESULT getHangerbolts(platform::Variant* HangerBolts) = 0;
  virtual HRESULT getLaminateClamps(platform::Variant* LaminateClamps) = 0;
  virtual HRESULT getLaminateEndClamps(platform::Variant* LaminateEndClamps) = 0;
  virtual HRESULT getModuleClamps(platform::Variant* ModuleClamps) = 0;
  virtual HRESULT getModuleEndClamps(platform::Variant* ModuleEndClamps) = 0;
  virtual HRESULT getRails(platform::Variant* Rails) = 0;
  virtual HRESULT getRailFasteners(platform::Variant* RailFasteners) = 0;
  virtual HRESULT getRailSplices(platform::Variant* RailSplices) = 0;
  virtual HRESULT getRoofHooks(platform::Variant* RoofHooks) = 0;
  virtual HRESULT getSlippingProtections(platform::Variant* SlippingProtections) = 0;
  virtual HRESULT getTelescopeRails(platform::Variant* TelescopeRails) = 0;
  virtual HRESULT getBaseRails(platform::Variant* Value) = 0;
  virtual HRESULT setBaseRails(const platform::Variant& Value) = 0;
  virtual HRESULT setBrackets(const platform::Variant& Value) = 0;
  virtual HRESULT setWoodscrews(const platform::Variant& Value) = 0;
  virtual HRESULT setHangerbolts(const platform::Variant& Value) = 0;
  virtual HRESULT setLaminateClamps(const platform::Variant& Value) = 0;
  virtual HRESULT setLaminateEndClamps(const platform::Variant& Value) = 0;
  virtual HRESULT setModuleClamps(const platform::Variant& Value) = 0;
  virtual HRESULT setModuleEndClamps(const platform::Variant& Value) = 0;
  virtual HRESULT setRails(const platform::Variant& Value) = 0;
  virtual HRESULT setRailFasteners(const platform::Variant& Value) = 0;
  virtual HRESULT setRailSplices(const platform::Variant& Value) = 0;
  virtual HRESULT setRoofhooks(const platform::Variant& Value) = 0;
  virtual HRESULT setSlippingProtections(const platform::Variant& Value) = 0;
  virtual HRESULT setTelescopeRails(const platform::Variant& Value) = 0;
  virtual HRESULT getPLZListe(platform::Variant* Value) = 0;
  virtual HRESULT setPLZListe(const platform::Variant& Value) = 0;
  virtual HRESULT getPavrocks(platform::Variant* Value) = 0;
  virtual HRESULT setPavrocks(const platform::Variant& Value) = 0;
  virtual HRESULT getModule(platform::Variant* Value) = 0;
  virtual HRESULT setModule(const platform::Variant& Value) = 0;
  virtual HRESULT getQuarnBleche(platform::Variant* Value) = 0;
  virtual HRESULT setQuarnBleche(const platform::Variant& Value) = 0;
  virtual HRESULT getNuts(platform::Variant* Value) = 0;
  virtual HRESULT setNuts(const platform::Variant& Value) = 0;
  virtual HRESULT getAdapter(platform::Variant* Value) = 0;
  virtual HRESULT setAdapter(const platform::Variant& Value) = 0;
  virtual HRESULT getRailCaps(platform::Variant* Value) = 0;
  virtual HRESULT setRailCaps(const platform::Variant& Value) = 0;
  virtual HRESULT setSogsicherung(const platform::Variant& Value) = 0;
  virtual HRESULT getSogsicherung(platform::Variant* Value) = 0;
  virtual HRESULT setGummi(const platform::Variant& Value) = 0;
  virtual HRESULT getGummi(platform::Variant* Value) = 0;

 protected:
  ~IDBConn() = default;
};

// The in-process class: creates a DBConn object through the class registry.
// A class that is not registered raises platform::com::ComError.
struct CoDBConn {
  static platform::com::ComPtr<IDBConn> Create();
};

}  // namespace productstore
