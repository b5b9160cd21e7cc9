#pragma once
// Loading and saving the module catalogue in the planner. The catalogue is
// the maker's (the shared file "Module.db" of the shared data folder in local
// mode, the product database server's getModule online) merged by GUID with
// the user's own "Module.db" in Documents/Trelmar/RovennaIII: a user module
// whose GUID the maker's catalogue holds is dropped, the maker's record wins.
//
// Every user of the catalogue (module table, module choice, planning page)
// keeps its own TModulListe and loads it with LoadLocal or LoadOnline by the
// planner's local flag. Saves are atomic (the object store writes a temporary
// file and renames it), so a failed save leaves the old file as it was.
//
// A catalogue received online is checked record by record before anything
// takes it: a module with a foreign key, without a valid GUID or with a
// number outside its range is left out and logged, so it can never reach the
// user's file.

#include <functional>
#include <string>

#include "planner/core/common/MessageSink.h"
#include "planner/core/project/Captions.h"
#include "platform/Variant.h"

class TModulListe;
class TUniversalObject;

namespace planner {

// Text ids of the catalogue's messages.
inline constexpr int32_t kTextNoUserModuleFile = 113007;

// What loading needs besides the list; every member may stay empty: the
// process's message sink, the planner's dictionary and the online endpoint.
struct ModulKatalogEnv {
  MessageSink* sink = nullptr;
  TextSource texts;
  // Calls getModule of the product database server and returns its answer,
  // an object-store Variant of a module list. Raises when the call fails.
  std::function<platform::Variant()> getModule;

  MessageSink& Sink() const { return sink ? *sink : CurrentMessageSink(); }
  std::string Text(int32_t id) const;
  platform::Variant GetModule() const;
};

// The maker's catalogue file; raises EProductDataError when the shared data
// folder cannot be resolved.
std::string SharedModulFilePath();
// The user's catalogue file: Documents/Trelmar/RovennaIII/Module.db.
std::string UserModulFilePath();

// Local mode: the shared file replaces the list's content when it exists (the
// list keeps what it holds otherwise); then the user's modules are merged,
// each marked as a user module. Without a user file the user is asked (text
// 113007) whether to create it from the list. A damaged user file is set
// aside and reported; nothing of it is merged.
void LoadLocal(TModulListe& list, const ModulKatalogEnv& env = {});

// Online: the list is rebuilt from getModule's answer (checked as above; an
// unreadable answer is shown as an error and the list stays empty), then the
// user's modules are merged with the flag they have; question 113007 as in
// LoadLocal. A failed call raises before anything changed.
void LoadOnline(TModulListe& list, const ModulKatalogEnv& env = {});

// Loads by the local flag and shows what went wrong in an error message.
// True when the load ran to its end (the user's modules were merged), so the
// list may be written back to the user's file.
bool LoadModulKatalog(TModulListe& list, bool local, const ModulKatalogEnv& env = {});

// Writes the whole list to the user's catalogue file; false when the object
// store refused or failed (it has said why).
bool SaveUserFile(TModulListe& list);
// Writes the list to a file of the user's choice.
bool SaveAs(TModulListe& list, const std::string& path);

// Why a module received online may not be taken; empty when it may.
std::string CheckReceivedModule(const TUniversalObject* module);

}  // namespace planner
