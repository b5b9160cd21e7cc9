#pragma once
// The planner control's interfaces (type library XMainForm): ICoXForm, the
// dual interface a host calls, and IQtControl, how a host embeds the control's
// window and connects its event sink (the stand-in of the ActiveX site).
//
// Dispatch members of ICoXForm (DISPID): the form properties Visible 201,
// AutoScroll 202, AutoSize 203, AxBorderStyle 204, Caption -518, Color -501,
// Font -512, KeyPreview 205, PixelsPerInch 206, PrintScale 207, Scaled 208,
// Active 209, DropTarget 210, HelpFile 211, PopupMode 212, ScreenSnap 213,
// SnapBuffer 214, DockSite 215, DoubleBuffered 216, AlignDisabled 217,
// MouseInClient 218, VisibleDockClientCount 219, ParentDoubleBuffered 220,
// UseDockManager 221, Enabled -514, ExplicitLeft 222, ExplicitTop 223,
// ExplicitWidth 224, ExplicitHeight 225, AlignWithMargins 226,
// ParentCustomHint 227; the methods setParam 228, setBelocal 229,
// getBelocal 230, ParentHandle 231, setLanguage 232, setParamFile 233.
//
// Events (ICoXFormEvents, called on the connected sink by DISPID): OnActivate
// 201, OnClick 202, OnCreate 203, OnDblClick 204, OnDestroy 205, OnDeactivate
// 206, OnKeyPress 207 (key by reference), OnMouseEnter 208, OnMouseLeave 209,
// OnPaint 210.

#include <cstdint>
#include <string>

#include "platform/Variant.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

class QWidget;

namespace planner {

using platform::com::HRESULT;

inline constexpr platform::com::Guid LIBID_XMainForm{
    0x95526F1F, 0x2647, 0x4A31, {0x97, 0x30, 0x31, 0x88, 0x6A, 0x01, 0x6B, 0x2F}};
inline constexpr platform::com::IID DIID_ICoXFormEvents{
    0x671E5DD1, 0x14B5, 0x4D0C, {0x94, 0xEB, 0x18, 0x76, 0x31, 0xAC, 0x5C, 0x0C}};
inline constexpr const char* kCoXFormProgId = "XMainForm.CoXForm";

enum CoXFormEvent : platform::com::DispId {
  kOnActivate = 201,
  kOnClick = 202,
  kOnCreate = 203,
  kOnDblClick = 204,
  kOnDestroy = 205,
  kOnDeactivate = 206,
  kOnKeyPress = 207,
  kOnMouseEnter = 208,
  kOnMouseLeave = 209,
  kOnPaint = 210,
};

class ICoXForm : public platform::com::IDispatch {
 public:
  static constexpr platform::com::IID Iid{
      0x92776194, 0xDF19, 0x4DCB, {0x95, 0xF5, 0x72, 0x41, 0x1E, 0x06, 0x06, 0x6B}};

  virtual HRESULT setParam(const std::string& Name, const platform::Variant& Value) = 0;
  virtual HRESULT setBelocal(int32_t Value) = 0;
  virtual HRESULT getBelocal(int32_t* Value) = 0;
  virtual HRESULT get_ParentHandle(int32_t* Value) = 0;
  virtual HRESULT put_ParentHandle(int32_t Value) = 0;
  virtual HRESULT setLanguage(int32_t Language) = 0;
  virtual HRESULT setParamFile(const std::string& Value) = 0;

 protected:
  ~ICoXForm() = default;
};

class IQtControl : public platform::com::IUnknown {
 public:
  static constexpr platform::com::IID Iid{
      0x3C0F6E2A, 0x8B1D, 0x4F57, {0x9A, 0x41, 0x5E, 0x2B, 0x7D, 0x90, 0x13, 0xC4}};

  // The control's window; the host makes it a child of its own window. The
  // window lives as long as the control object or its parent window.
  virtual QWidget* Widget() = 0;
  // Connects the host's event sink (null disconnects).
  virtual HRESULT Advise(platform::com::IDispatch* sink) = 0;

 protected:
  ~IQtControl() = default;
};

}  // namespace planner
