/*
 * Fills a module list from two sources: the maker's records, taken from a shared file or from a
 * server call, and the user's own file merged into them. LoadModulKatalog chooses the source and
 * turns an exception into an error message. Both paths end in MergeUserFile, which may write the
 * whole list to the user's file, so server records have to pass CheckReceivedModule before that
 * step.
 */
#include "planner/core/project/ModulKatalog.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "languages/OnlineServer.h"
#include "objectstore/UniObject.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/UserListFile.h"
#include "platform/Log.h"
#include "platform/ShellFolders.h"
#include "platform/remote/WebConnection.h"
#include "productstore/DBModulList.h"
#include "productstore/IDBConn.h"
#include "productstore/ProductDataFolder.h"

namespace planner {

namespace fs = std::filesystem;

namespace {

bool IsFile(const std::string& path) {
  std::error_code ec;
  // With the error_code overload a file system error counts as "no such file" instead of throwing.
  return fs::is_regular_file(path, ec);
}

// The user's modules merged into the list; then the question for a missing
// user file.
void MergeUserFile(TModulListe& list, bool markAsUser, const ModulKatalogEnv& env) {
  const std::string path = UserModulFilePath();
  TModulListe user;
  switch (LoadUserList(user, path)) {
    case UserListLoad::Loaded:
      TModulListe::MergeUserModules(list, user, markAsUser);
      return;
    case UserListLoad::Damaged:
      // Set aside and reported; the next load asks for a new file.
      return;
    case UserListLoad::Missing:
      break;
  }
  const int answer = env.Sink().ShowMessage(
      {platform::DialogType::Confirmation, kButtonsYesNo, "", env.Text(kTextNoUserModuleFile)});
  if (answer == kResultYes) SaveUserFile(list);
}

// Only the upper bound is kept here; CheckReceivedModule applies 0 as the lower bound to every
// entry.
struct NumberRange {
  int32_t id;
  double max;
};

// The ranges the module table's editors allow; clamp distances and
// tolerances at most the largest module dimension the table takes.
constexpr NumberRange kRanges[] = {
    {TModulListe::IdLength, 5000},           {TModulListe::IdWidth, 5000},
    {TModulListe::IdHeight, 500},            {TModulListe::IdPower, 10000},
    {TModulListe::IdWeight, 50000},          {TModulListe::IdMaxPressure, 50000},
    {TModulListe::IdKlemmenAbstandKurz, 5000}, {TModulListe::IdKlemmenAbstandLang, 5000},
    {TModulListe::IdKlemmDeltaKurz, 5000},   {TModulListe::IdKlemmDeltaLang, 5000},
};

}  // namespace

std::string ModulKatalogEnv::Text(int32_t id) const { return texts ? texts(id) : GetText(id); }

platform::Variant ModulKatalogEnv::GetModule() const {
  if (getModule) return getModule();
  const platform::remote::WebConnection connection(languages::OnlineServerUrl(), productstore::CLASS_DBConn);
  platform::com::CallResult answer = connection.Call("getModule");
  // The list comes back in the slot of the out parameter.
  if (answer.args.empty()) return {};
  return std::move(answer.args[0]);
}

std::string SharedModulFilePath() { return ProductDataFilePath(TModulListe::DataFileName).string(); }

std::string UserModulFilePath() {
  return (fs::path(platform::DocumentsFolder()) / "Trelmar" / "RovennaIII" / TModulListe::DataFileName).string();
}

// Returns the first reason found, so a record with several faults is logged with one of them.
std::string CheckReceivedModule(const TUniversalObject* module) {
  if (module == nullptr) return "kein Modul";
  if (module->Key != TModulListe::ItemKey) return "Schlüssel " + std::to_string(module->Key) + " statt 2000";
  std::string guid;
  module->GetShortText(TModulListe::IdGUID, guid);
  if (!platform::com::TryParseGuid(guid)) return "ungültige GUID >" + guid + "<";
  for (const NumberRange& range : kRanges) {
    double value = 0.0;
    // A null return means there is no number to judge, and the record is not rejected for it.
    if (module->GetShortDouble(range.id, value) == nullptr) continue;
    // NaN compares false with both bounds and would slip through, hence the separate finite test.
    // The bounds themselves are allowed: a width of 5000 passes, 5000.5 does not.
    if (!std::isfinite(value) || value < 0.0 || value > range.max) {
      return "Wert von " + std::to_string(range.id) + " außerhalb von 0 bis " + std::to_string(static_cast<int>(range.max));
    }
  }
  return {};
}

void LoadLocal(TModulListe& list, const ModulKatalogEnv& env) {
  const std::string shared = SharedModulFilePath();
  if (IsFile(shared)) list.LoadFromFile(shared, "", false);
  MergeUserFile(list, /*markAsUser=*/true, env);
}

void LoadOnline(TModulListe& list, const ModulKatalogEnv& env) {
  // Fetched before Clear, so a call that throws leaves the caller's list as it was.
  platform::Variant answer = env.GetModule();
  list.Clear();
  int32_t result = kLoadOk;
  std::string reason;
  // A thrown exception and a bad result code are brought together in result, so both take the same
  // error path below.
  try {
    result = list.LoadFromVariant(answer, "");
  } catch (const std::exception& e) {
    result = -1;
    reason = e.what();
  }
  answer = platform::Variant();
  if (result != kLoadOk) {
    // Drops whatever was read before the failure. The function then goes on: the check loop finds
    // nothing to do and the user's modules are still merged.
    list.Clear();
    env.Sink().ShowMessage({platform::DialogType::Error, kButtonsOK, "",
                            reason.empty() ? "Die Modulliste des Servers konnte nicht gelesen werden." : reason});
  }
  // Runs backwards because a deletion moves the later records down. Deleting index 1 of 3 moves
  // record 2 to index 1, and that record has already been checked.
  for (int32_t i = list.Count() - 1; i >= 0; --i) {
    const std::string why = CheckReceivedModule(list.At(i));
    if (why.empty()) continue;
    // Has to come before Delete, since it reads the maker and model from the record about to go.
    platform::LogLine("Modul des Servers übergangen (" + TModulListe::GetHersteller(list.At(i)) + " " +
                      TModulListe::GetModell(list.At(i)) + "): " + why);
    list.Delete(i, true);
  }
  MergeUserFile(list, /*markAsUser=*/false, env);
}

// The result is false only after an exception. An unreadable server answer is reported inside
// LoadOnline and still ends in true.
bool LoadModulKatalog(TModulListe& list, bool local, const ModulKatalogEnv& env) {
  try {
    if (local) {
      LoadLocal(list, env);
    } else {
      LoadOnline(list, env);
    }
    return true;
  } catch (const std::exception& e) {
    env.Sink().ShowMessage({platform::DialogType::Error, kButtonsOK, "", e.what()});
    return false;
  }
}

bool SaveUserFile(TModulListe& list) { return SaveAs(list, UserModulFilePath()); }

bool SaveAs(TModulListe& list, const std::string& path) {
  return list.SaveToFile(path, /*compress=*/true, /*password=*/"", /*rememberName=*/false, /*version=*/0);
}

}  // namespace planner
