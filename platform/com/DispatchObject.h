#pragma once
// Base of a server class: IUnknown, IDispatch through the class's dispatch
// table, and its error info, for an object that implements `Interface`
// (IDispatch itself or a dual interface derived from it).
//
//   class TDBConn : public DispatchObject<TDBConn, IDBConn> {
//    public:
//     static const DispatchTable<TDBConn>& Dispatch();
//     ...
//   };

#include <atomic>
#include <string>

#include "platform/com/Dispatch.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ServerModule.h"

namespace platform::com {

template <class Derived, class Interface = IDispatch>
class DispatchObject : public Interface, public IErrorInfoSource {
 public:
  DispatchObject() { ThisServerModule().ObjectCreated(); }
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;
  virtual ~DispatchObject() { ThisServerModule().ObjectDestroyed(); }

  // A new object holding the caller's one reference.
  template <class... Args>
  static ComPtr<Derived> Create(Args&&... args) {
    return ComPtr<Derived>(new Derived(std::forward<Args>(args)...));
  }

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IUnknown::Iid || iid == IDispatch::Iid || iid == Interface::Iid) {
      *out = static_cast<Interface*>(this);
    } else if (iid == IErrorInfoSource::Iid) {
      *out = static_cast<IErrorInfoSource*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    const uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetIDOfName(std::string_view name, DispId& id) override {
    return Derived::Dispatch().Core().GetIDOfName(name, id);
  }
  HRESULT GetMemberInfo(DispId id, InvokeKind kind, MemberInfo& info) override {
    const MemberInfo* found = Derived::Dispatch().Core().Find(id, kind);
    if (!found) return DISP_E_MEMBERNOTFOUND;
    info = *found;
    return S_OK;
  }
  HRESULT Invoke(DispId id, InvokeKind kind, std::vector<Variant>& args, Variant& result,
                 ExcepInfo& excep) override {
    return Derived::Dispatch().Core().Invoke(static_cast<Derived*>(this), id, kind, args, result, excep,
                                             ErrorSource());
  }

  HRESULT TakeErrorInfo(ErrorInfo& info) override {
    std::optional<ErrorInfo> taken = GetErrorInfo();
    if (!taken) return S_FALSE;
    info = std::move(*taken);
    return S_OK;
  }

 protected:
  // Names the component in error info; a class may give its ProgID.
  virtual std::string ErrorSource() const { return {}; }
  // Runs a typed interface method the way every member runs (see SafeCall).
  template <class Body>
  HRESULT Safe(Body&& body) noexcept {
    return SafeCall(std::forward<Body>(body), ErrorSource());
  }

 private:
  std::atomic<uint32_t> refs_{0};
};

}  // namespace platform::com
