/*
 * Wraps the registration of one server library in a reference-counted module object. A caller gets
 * it from Create, fills in file name, target path and options through the put_ methods, then calls
 * Execute, which checks the joined path, registers the library and can ask the owner to refresh
 * its module classes. Past the null check Execute returns S_OK: the real outcome is in *result (0
 * done, 1 refused or not registered, E_FAIL for a failed refresh or an exception), with a message
 * in errorText_.
 */
#include "setupcenter/core/DLCSMRegCOMServerImpl.h"

#include <filesystem>

#include "platform/com/ServerModule.h"
#include "setupcenter/core/SetupLang.h"
#include "setupcenter/core/StatusTexts.h"
#include "setupcenter/core/SystemHelpers.h"

namespace setupcenter {

using namespace platform::com;

namespace {
constexpr const char* kModuleName = "RegCOMServer";
}

TDLCSMRegCOMServer::TDLCSMRegCOMServer() { ThisServerModule().ObjectCreated(); }
TDLCSMRegCOMServer::~TDLCSMRegCOMServer() { ThisServerModule().ObjectDestroyed(); }

ComPtr<ISetupModule> TDLCSMRegCOMServer::Create() { return ComPtr<ISetupModule>(new TDLCSMRegCOMServer()); }

HRESULT TDLCSMRegCOMServer::QueryInterface(const IID& iid, void** out) {
  if (!out) return E_POINTER;
  // The three ids share one pointer, so a caller sees the same identity whichever it asks for.
  if (iid == IUnknown::Iid || iid == ISetupModule::Iid || iid == IID_IVXSMRegCOMServer) {
    *out = static_cast<ISetupModule*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

std::uint32_t TDLCSMRegCOMServer::Release() {
  // Kept in a local because refs_ is gone once the object deletes itself.
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT TDLCSMRegCOMServer::get_Owner(IUnknown** owner) {
  if (!owner) return E_POINTER;
  *owner = owner_ ? static_cast<IUnknown*>(owner_.Get()) : nullptr;
  // The caller receives its own reference and has to release it.
  if (*owner) (*owner)->AddRef();
  return S_OK;
}

HRESULT TDLCSMRegCOMServer::put_Owner(IUnknown* owner) {
  if (!owner) {
    owner_.Reset();
    return S_OK;
  }
  ComPtr<ISetupCenterX> control;
  // An owner without ISetupCenterX is refused, and the former owner then stays, as owner_ is
  // assigned only after this check.
  const HRESULT hr = owner->QueryInterface(ISetupCenterX::Iid, control.Receive());
  if (Failed(hr) || !control) return Failed(hr) ? hr : E_NOINTERFACE;
  owner_ = control;
  return S_OK;
}

HRESULT TDLCSMRegCOMServer::get_ParentHandle(std::int32_t* handle) {
  if (!handle) return E_POINTER;
  *handle = parentHandle_;
  return S_OK;
}
HRESULT TDLCSMRegCOMServer::put_ParentHandle(std::int32_t handle) {
  parentHandle_ = handle;
  return S_OK;
}
HRESULT TDLCSMRegCOMServer::get_Name(std::string* name) {
  if (!name) return E_POINTER;
  *name = kModuleName;
  return S_OK;
}
HRESULT TDLCSMRegCOMServer::get_Description(std::string* description) {
  if (!description) return E_POINTER;
  *description = SetupText(113);
  return S_OK;
}
HRESULT TDLCSMRegCOMServer::put_FileName(const std::string& fileName) {
  fileName_ = fileName;
  return S_OK;
}
HRESULT TDLCSMRegCOMServer::put_TargetPath(const std::string& targetPath) {
  targetPath_ = targetPath;
  return S_OK;
}
HRESULT TDLCSMRegCOMServer::put_Param(int index, const std::string& value) {
  if (index < 0 || index > 9) return E_INVALIDARG;
  params_[std::size_t(index)] = value;
  return S_OK;
}
HRESULT TDLCSMRegCOMServer::put_RefreshAfter(bool refresh) {
  refreshAfter_ = refresh;
  return S_OK;
}
HRESULT TDLCSMRegCOMServer::get_ErrorText(std::string* text) {
  if (!text) return E_POINTER;
  *text = errorText_;
  return S_OK;
}
HRESULT TDLCSMRegCOMServer::put_ErrorText(const std::string& text) {
  errorText_ = text;
  return S_OK;
}

HRESULT TDLCSMRegCOMServer::Execute(std::int32_t* result) {
  if (!result) return E_POINTER;
  const std::string prefix = std::string(kModuleName) + ": ";
  *result = 1;
  bool failed = false;
  try {
    if (fileName_.empty()) {
      errorText_ = prefix + SetupText(110);
    } else {
      // Joined as given: the caller brings the closing separator.
      const std::string path = targetPath_ + fileName_;
      std::error_code ec;
      // symlink_status does not follow links, so a link to a regular file is refused just like a
      // missing file.
      if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
        errorText_ = prefix + FormatWithName(SetupText(39), path);
      } else if (!IsVerifiedInstall(path) || !RegisterServerDll(path)) {
        errorText_ = prefix + FormatWithName(SetupText(111), path);
      } else if (refreshAfter_) {
        // The library is already registered here; a missing owner or a failed refresh changes the
        // result but does not undo that.
        if (!owner_ || Failed(owner_->RefreshModuleClasses()))
          failed = true;
        else
          *result = 0;
      } else {
        *result = 0;
      }
    }
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed) {
    // A text that is already set is kept.
    if (errorText_.empty()) errorText_ = prefix + SetupText(112);
    *result = E_FAIL;
  }
  // Drops the reference to the control, so a later run with refresh needs put_Owner again.
  owner_.Reset();
  return S_OK;
}

}  // namespace setupcenter
