#pragma once
// Class factories: what a server library hands out for each of its classes.

#include <functional>

#include "platform/com/Unknown.h"

namespace platform::com {

class IClassFactory : public IUnknown {
 public:
  static constexpr IID Iid{0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

  // A new object, queried for `iid`. Aggregation is not supported
  // (CLASS_E_NOAGGREGATION when `outer` is given).
  virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;
  // Keeps the server library loaded while locked.
  virtual HRESULT LockServer(bool lock) = 0;

 protected:
  ~IClassFactory() = default;
};

using ObjectCreator = std::function<ComPtr<IUnknown>()>;

class ServerModule;

// A multi-instance factory: every CreateInstance makes a new object.
// The returned factory holds one reference for the caller; its locks count in
// `module`, the server library that hands it out.
ComPtr<IClassFactory> MakeClassFactory(ObjectCreator create, std::string source, ServerModule& module);

}  // namespace platform::com
