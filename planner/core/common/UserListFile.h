#pragma once
// The user's own lists (address books, price list) live as object-store files
// in "Trelmar" below the application-data folder. Saving goes through the
// object store's file save, which writes a temporary file and renames it, so a
// crash never leaves half a list behind. A file that no longer loads is
// renamed aside (never overwritten) and reported; the list then starts empty.

#include <string>

class TUniversalList;

namespace planner {

// The application-data folder + "/Trelmar/" + fileName.
std::string UserListPath(const std::string& fileName);

enum class UserListLoad {
  Loaded,    // the file was read into the list
  Missing,   // there is no file; the list is unchanged
  Damaged,   // the file did not load: the list is empty, the file set aside when possible
};

// Loads the list from its file (no password). A damaged file is renamed to
// "<path>.damaged" (numbered when that name is taken) and the user is told so
// through the platform's message hook, after the object store's own message.
UserListLoad LoadUserList(TUniversalList& list, const std::string& path);

// Writes the list atomically (compressed, current format); false on a refused
// or failed save, which the object store has reported.
bool SaveUserList(TUniversalList& list, const std::string& path);

// The first free name "<path>.damaged", "<path>.damaged.2", ... .
std::string SetAsideName(const std::string& path);

}  // namespace planner
