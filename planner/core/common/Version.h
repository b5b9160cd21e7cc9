#pragma once
// The planner's version as the start page, the About box and the report show
// it: the file version of the planner library that the registry names for the
// control's class. The version is compiled into the library as a marker text
// ("RoofPlanFileVersion " and four numbers) that GetFileVersion finds in the
// file, so the version is read from the very file that is loaded.

#include <cstdint>
#include <string>

#include "platform/Registry.h"
#include "platform/com/Guid.h"

namespace planner {

// CoXForm, the planner control.
inline constexpr platform::com::CLSID CLASS_CoXForm{
    0xD83EE31A, 0x1B99, 0x443F, {0x90, 0x16, 0x7A, 0x19, 0xEC, 0x33, 0x3A, 0xA4}};

inline constexpr const char* kFileVersionMarker = "RoofPlanFileVersion ";

// The default value of HKCR\CLSID\{CoXForm}\InprocServer32; empty when missing.
std::string GetLibraryFileName(const platform::Registry& registry);
// The four numbers of the file's version marker; false when the file cannot
// be read or holds none.
bool GetFileVersion(const std::string& fileName, uint16_t& major, uint16_t& minor, uint16_t& release,
                    uint16_t& build);
// "major.minor.release.build", or empty.
std::string GetFileVersionText(const std::string& fileName);

}  // namespace planner
