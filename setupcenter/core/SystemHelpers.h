#pragma once
// System helpers of the setup center: deleting a folder tree and registering
// a server library. Neither follows a symbolic link.

#include <cstdint>
#include <string>

namespace setupcenter {

// Deletes the files of a folder (read-only ones too) and, when recursive, its
// subfolders, then the folder itself when it is empty. A symbolic link is
// removed as a link. Files whose attributes meet `skipped` stay
// (0x01 read-only, 0x02 hidden: a name beginning with "."). Reports nothing.
void DeleteDirTree(const std::string& folder, bool recursive, std::uint8_t skipped);

// Loads the library, calls its DllRegisterServer and unloads it. True only
// when the library loads, exports the entry point and the call succeeds.
bool RegisterServerDll(const std::string& file);

}  // namespace setupcenter
