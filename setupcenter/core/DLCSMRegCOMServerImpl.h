#pragma once
// The registration module "RegCOMServer": registers a server library that the
// update run installed. It registers nothing else: the file must be one that
// this process installed and verified below the install folder, and a
// library whose own registration fails is a failure.

#include <array>
#include <atomic>
#include <string>

#include "setupcenter/core/VUREModulesImpl.h"

namespace setupcenter {

inline constexpr platform::com::CLSID CLASS_VXSMRegCOMServer{
    0x31CB01CF, 0x5B2A, 0x43B0, {0xA7, 0xF0, 0x9C, 0x76, 0xE1, 0xB6, 0x30, 0x00}};
inline constexpr platform::com::IID IID_IVXSMRegCOMServer{
    0xF1D6BE9E, 0x8ED2, 0x46C2, {0x80, 0x9C, 0x12, 0xE3, 0x95, 0xB9, 0xA0, 0xE3}};
inline constexpr const char* kVXSMRegCOMServerProgId = "SetupCenter.VXSMRegCOMServer";

class TDLCSMRegCOMServer final : public ISetupModule {
 public:
  static platform::com::ComPtr<ISetupModule> Create();

  HRESULT QueryInterface(const platform::com::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override;

  HRESULT get_Owner(platform::com::IUnknown** owner) override;
  HRESULT put_Owner(platform::com::IUnknown* owner) override;
  HRESULT get_ParentHandle(std::int32_t* handle) override;
  HRESULT put_ParentHandle(std::int32_t handle) override;
  HRESULT get_Name(std::string* name) override;
  HRESULT get_Description(std::string* description) override;
  HRESULT put_FileName(const std::string& fileName) override;
  HRESULT put_TargetPath(const std::string& targetPath) override;
  HRESULT put_Param(int index, const std::string& value) override;
  HRESULT Execute(std::int32_t* result) override;
  HRESULT put_RefreshAfter(bool refresh) override;
  HRESULT get_ErrorText(std::string* text) override;
  HRESULT put_ErrorText(const std::string& text) override;

 private:
  TDLCSMRegCOMServer();
  ~TDLCSMRegCOMServer();

  std::atomic<std::uint32_t> refs_{0};
  platform::com::ComPtr<ISetupCenterX> owner_;
  std::int32_t parentHandle_ = 0;
  std::string fileName_, targetPath_;
  std::array<std::string, 10> params_;
  bool refreshAfter_ = false;
  std::string errorText_;
};

}  // namespace setupcenter
