#pragma once
// Setup modules: classes that implement ISetupModule and are entered in the
// setup-module category, so other products add finishing steps to a setup run
// without the setup center knowing them in advance.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/com/ComponentCategories.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"

namespace setupcenter {

using platform::com::HRESULT;

inline constexpr platform::com::CATID CATID_SetupModules{
    0x0F77AB7A, 0x2EA3, 0x4305, {0xB6, 0x10, 0x3A, 0x2D, 0xF0, 0x62, 0xFE, 0x09}};
inline constexpr std::uint32_t kSetupModuleCategoryLocale = 2048;
inline constexpr const char* kSetupModuleCategoryDescription = "Download Client Setup Modules";

// The setup control's dual interface: what hosts and setup modules call.
class ISetupCenterX : public platform::com::IDispatch {
 public:
  static constexpr platform::com::IID Iid{0x46989861, 0x6A19, 0x4DD1, {0x80, 0xEF, 0x58, 0xB4, 0x42, 0x66, 0xC7, 0x03}};
  // Rereads the module list: S_OK, S_FALSE without modules, a failure code.
  virtual HRESULT RefreshModuleClasses() = 0;
  // Starts a run; `value` is always false.
  virtual HRESULT Execute(bool* value) = 0;

 protected:
  ~ISetupCenterX() = default;
};

class ISetupModule : public platform::com::IUnknown {
 public:
  static constexpr platform::com::IID Iid{0x243C9D93, 0xEEC4, 0x47B4, {0xB3, 0xE3, 0xD7, 0x85, 0x85, 0x3C, 0x35, 0x62}};

  virtual HRESULT get_Owner(platform::com::IUnknown** owner) = 0;
  // The owner must serve ISetupCenterX; any other object makes the call fail.
  virtual HRESULT put_Owner(platform::com::IUnknown* owner) = 0;
  virtual HRESULT get_ParentHandle(std::int32_t* handle) = 0;
  virtual HRESULT put_ParentHandle(std::int32_t handle) = 0;
  virtual HRESULT get_Name(std::string* name) = 0;
  virtual HRESULT get_Description(std::string* description) = 0;
  virtual HRESULT put_FileName(const std::string& fileName) = 0;
  virtual HRESULT put_TargetPath(const std::string& targetPath) = 0;
  // Param0 to Param9.
  virtual HRESULT put_Param(int index, const std::string& value) = 0;
  // out: 0 success, 1 failure told in ErrorText, a negative code for an error.
  virtual HRESULT Execute(std::int32_t* result) = 0;
  virtual HRESULT put_RefreshAfter(bool refresh) = 0;
  virtual HRESULT get_ErrorText(std::string* text) = 0;
  virtual HRESULT put_ErrorText(const std::string& text) = 0;

 protected:
  ~ISetupModule() = default;
};

struct TCatInfoItem {
  std::string Name;
  platform::com::CLSID ClassID;
  std::string DisplayName() const { return Name.empty() ? "TCatInfoItem" : Name; }
};
using TCatInfoCollection = std::vector<TCatInfoItem>;

// Enters a class in the setup-module category (registering the category
// itself first) or takes it out. Raises on a registry failure.
void RegisterModuleCategory(platform::Registry& registry, const platform::com::CLSID& clsid, bool doRegister);

// Adds every class of the category that can be created and serves
// ISetupModule, with its name. Any failure stops the reading and gives 0, the
// items read before it stay.
int ReadModuleClasses(TCatInfoCollection* list);

// Files that an update run of this process installed and verified below the
// install folder: the only libraries the registration module registers.
void RecordVerifiedInstall(const std::string& path);
bool IsVerifiedInstall(const std::string& path);
void ForgetVerifiedInstalls();

}  // namespace setupcenter
