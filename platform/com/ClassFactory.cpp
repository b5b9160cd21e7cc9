/*
 * Wraps a creator function in a reference-counted COM class factory. CreateInstance runs the
 * creator through SafeCall and then queries the new object for the requested interface. When that
 * fails, the client can ask the same factory for IErrorInfoSource and fetch the error text held on
 * the server library's side. The factory refers to its ServerModule without owning it, so the
 * module must outlive it.
 */
#include "platform/com/ClassFactory.h"

#include <atomic>

#include "platform/com/ErrorInfo.h"
#include "platform/com/ServerModule.h"

namespace platform::com {

namespace {

// Also an IErrorInfoSource: a failed construction leaves its text in this module.
class ClassFactory final : public IClassFactory, public IErrorInfoSource {
 public:
  ClassFactory(ObjectCreator create, std::string source, ServerModule& module)
      : create_(std::move(create)), source_(std::move(source)), module_(module) {}

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    // IUnknown is answered with the IClassFactory pointer, so repeated queries give one address,
    // as COM's identity rule requires.
    if (iid == IUnknown::Iid || iid == IClassFactory::Iid) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    if (iid == IErrorInfoSource::Iid) {
      *out = static_cast<IErrorInfoSource*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    // The count is copied first because refs_ no longer exists once the object has deleted itself.
    const uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    ComPtr<IUnknown> object;
    const HRESULT hr = SafeCall([&] { object = create_(); }, source_);
    if (Failed(hr)) return hr;
    if (!object) return E_OUTOFMEMORY;
    // The local reference ends on return: after a failed query the new object is released, after a
    // successful one the caller's reference keeps it.
    return object->QueryInterface(iid, out);
  }

  HRESULT TakeErrorInfo(ErrorInfo& info) override {
    std::optional<ErrorInfo> taken = GetErrorInfo();
    // S_FALSE is not a failure code, so callers must compare with S_OK before reading info, which
    // is left untouched here.
    if (!taken) return S_FALSE;
    info = std::move(*taken);
    return S_OK;
  }

  HRESULT LockServer(bool lock) override {
    module_.Lock(lock);
    return S_OK;
  }

 private:
  ObjectCreator create_;
  std::string source_;
  ServerModule& module_;
  // Starts at zero; the ComPtr built in MakeClassFactory takes the first reference.
  std::atomic<uint32_t> refs_{0};
};

}  // namespace

ComPtr<IClassFactory> MakeClassFactory(ObjectCreator create, std::string source, ServerModule& module) {
  return ComPtr<IClassFactory>(new ClassFactory(std::move(create), std::move(source), module));
}

}  // namespace platform::com
