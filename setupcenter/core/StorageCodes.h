#pragma once
// Result codes of the container check and installation of a list entry.

#include "platform/com/HResult.h"

namespace setupcenter {

using platform::com::HRESULT;
using platform::com::MakeHResult;

inline constexpr HRESULT STG_E_INVALIDFUNCTION = MakeHResult(0x80030001);
inline constexpr HRESULT STG_E_FILENOTFOUND = MakeHResult(0x80030002);
inline constexpr HRESULT STG_E_ACCESSDENIED = MakeHResult(0x80030005);
inline constexpr HRESULT STG_E_INVALIDPOINTER = MakeHResult(0x80030009);
inline constexpr HRESULT STG_E_SEEKERROR = MakeHResult(0x80030019);
inline constexpr HRESULT STG_E_READFAULT = MakeHResult(0x8003001E);
inline constexpr HRESULT STG_E_INVALIDPARAMETER = MakeHResult(0x80030057);
inline constexpr HRESULT STG_E_INVALIDHEADER = MakeHResult(0x800300FB);
inline constexpr HRESULT STG_E_INCOMPLETE = MakeHResult(0x80030201);
// A container that does not match the SHA-256 its signed catalogue lists
// (or an entry that lists none).
inline constexpr HRESULT TRUST_E_BAD_DIGEST = MakeHResult(0x80096010);
// An index outside the download list.
inline constexpr HRESULT kListIndexOutOfRange = MakeHResult(0x80000585);

}  // namespace setupcenter
