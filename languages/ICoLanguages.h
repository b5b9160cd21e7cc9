#pragma once
// Interface of the language texts server (type library LanguagePackLib): the
// class CoLanguages hands out each language's complete text table.

#include "platform/Variant.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

namespace languages {

using platform::com::HRESULT;

inline constexpr platform::com::Guid LIBID_LanguagePackLib{
    0xA2957EC3, 0xA800, 0x415F, {0xA5, 0x60, 0x6B, 0x1C, 0xCC, 0x5F, 0xF2, 0x30}};
inline constexpr platform::com::CLSID CLASS_CoLanguages{
    0xC142F5EC, 0x21AB, 0x484B, {0xBA, 0x96, 0xC3, 0x9E, 0xC3, 0x4B, 0x31, 0x5B}};
inline constexpr const char* kCoLanguagesProgId = "LanguagePackLib.CoLanguages";

// Dual interface. Every method sets its out parameter `LangUL` to the table of
// one language in the wire format of TLangList::ToVariant and returns S_OK.
// Dispatch members (name, DISPID), in interface order:
//   getResUL_DEU 301 (German), getResUL_ENG 302 (English),
//   getResUL_ESP 303 (Spanish), getResUL_ITA 304 (Italian),
//   getResUL_FRA 305 (French)
class ICoLanguages : public platform::com::IDispatch {
 public:
  static constexpr platform::com::IID Iid{
      0xD1F24EEF, 0xE1CB, 0x4920, {0xB2, 0x6F, 0xFC, 0x94, 0xBC, 0xB5, 0xA6, 0x2F}};

  virtual HRESULT getResUL_DEU(platform::Variant* LangUL) = 0;
  virtual HRESULT getResUL_ENG(platform::Variant* LangUL) = 0;
  virtual HRESULT getResUL_ESP(platform::Variant* LangUL) = 0;
  virtual HRESULT getResUL_ITA(platform::Variant* LangUL) = 0;
  virtual HRESULT getResUL_FRA(platform::Variant* LangUL) = 0;

 protected:
  ~ICoLanguages() = default;
};

// The in-process class: creates a CoLanguages object through the class
// registry. A class that is not registered or does not serve ICoLanguages
// raises platform::com::ComError.
struct CoCoLanguages {
  static platform::com::ComPtr<ICoLanguages> Create();
};

}  // namespace languages
