/*
 * Fetches the articles of one material kind and drops those that the rules for customer, country
 * and activity exclude. One table, indexed by kind, names both the local file and the server
 * method. LoadMaterialList fills a list from either source, and FilterMaterialList then narrows it
 * in place by asking Keeps about each article, so loading has to come first. Unreadable data ends
 * in a message dialog, while a failed server call is passed on as an exception.
 */
#include "planner/core/results/MaterialListe.h"

#include <exception>
#include <filesystem>

#include "languages/OnlineServer.h"
#include "planner/core/common/MessageSink.h"
#include "platform/ShellFolders.h"
#include "platform/remote/WebConnection.h"
#include "productstore/DBCustom_.h"
#include "productstore/IDBConn.h"

namespace planner {
namespace {

// A row carries no kind number: its position in kTables is the kind, so row 7 is crail.cdb with
// getRails. Inserting or reordering rows would shift the kinds behind them.
struct MaterialTable {
  const char* file;
  const char* method;
};

// The calculation server reads the same file names.
constexpr MaterialTable kTables[kMaterialKinds] = {
    {"cbracket.cdb", "getBrackets"},
    {"cwoodscrew.cdb", "getWoodscrews"},
    {"changerbolt.cdb", "getHangerbolts"},
    {"claminateclamp.cdb", "getLaminateClamps"},
    {"claminateendclamp.cdb", "getLaminateEndClamps"},
    {"cmoduleclamp.cdb", "getModuleClamps"},
    {"cmoduleendclamp.cdb", "getModuleEndClamps"},
    {"crail.cdb", "getRails"},
    {"crailfastener.cdb", "getRailFasteners"},
    {"crailsplice.cdb", "getRailSplices"},
    {"croofhook.cdb", "getRoofHooks"},
    {"cslippingprotection.cdb", "getSlippingProtections"},
    {"ctelescoperail.cdb", "getTelescopeRails"},
    {"cbaserail.cdb", "getBaseRails"},
    {"cpavrock.cdb", "getPavrocks"},
    {"clmhook.cdb", "getAdapter"},
    {"cquarnblech.cdb", "getQuarnBleche"},
    {"cnut.cdb", "getNuts"},
    {"crailcap.cdb", "getRailCaps"},
    {"csogsicherung.db", "getSogsicherung"},
    {"cgummi.db", "getGummi"},
};

// The customer test comes first and applies to every kind; the kind's own rule can only narrow
// further. With customer code 1 an article of assignment 2 is dropped at once, while one of
// assignment 3 goes on to the switch.
bool Keeps(const TUniversalObject* article, uint8_t kind, int customerCode, uint8_t country) {
  const uint8_t assignment = TCustomArtikelList::GetArtikelZugehoerigkeit(article);
  if (customerCode == 1 && assignment != 1 && assignment != 3) return false;
  if (customerCode == 2 && assignment != 2 && assignment != 3) return false;
  int region = -1;
  switch (kind) {
    case kKindWoodScrews:
    case kKindSogsicherungen:
    case kKindGummi:
      return TCustomArtikelList::GetIsActive(article);
    case kKindRails:
      region = country <= 2 ? 1 : 0;
      break;
    case kKindQuarnBleche: {
      constexpr int kRegionOfCountry[] = {3, 5, 6, 4};
      // This must precede the lookup, as the array covers countries 0 to 3 only.
      if (country > 3) return true;
      region = kRegionOfCountry[country];
      break;
    }
    default:
      return true;
  }
  try {
    return TCustomArtikelList::GetArtikelregionenSet(article).test(static_cast<size_t>(region));
  } catch (const std::exception&) {
    return false;  // a region list that does not read names no region
  }
}

}  // namespace

std::string MaterialTableFile(uint8_t kind) { return kind < kMaterialKinds ? kTables[kind].file : ""; }
std::string MaterialServerMethod(uint8_t kind) { return kind < kMaterialKinds ? kTables[kind].method : ""; }

std::string MaterialFileName(uint8_t kind, const std::string& commonFilesFolder) {
  if (kind >= kMaterialKinds) return {};
  std::string path = commonFilesFolder;
  if (path.empty() || path.back() != '/') path += '/';
  return path + "Trelmar Shared/Data/" + kTables[kind].file;
}

std::string MaterialFileName(uint8_t kind) { return MaterialFileName(kind, platform::CommonFilesFolder()); }

MaterialServerCall DefaultMaterialServer() {
  // Nothing connects until the returned function is called; each call sets up its own connection
  // and asks for the server address again.
  return [](const std::string& method) -> platform::Variant {
    const platform::remote::WebConnection connection(languages::OnlineServerUrl(), productstore::CLASS_DBConn);
    platform::com::CallResult answer = connection.Call(method);
    // The list comes back in the slot of the out parameter.
    if (answer.args.empty()) return {};
    return std::move(answer.args[0]);
  };
}

void LoadMaterialList(TMaterialList& list, bool local, uint8_t kind, const MaterialServerCall& server) {
  if (local) {
    const std::string path = MaterialFileName(kind);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;
    try {
      list.LoadFromFile(path, "", false);
    } catch (const std::exception& e) {
      ShowMessageDialog(e.what(), kMessageError, kButtonsOK);
    }
    return;
  }
  // Cleared ahead of the check below, so an unserved kind comes back empty instead of with earlier
  // articles.
  list.Clear();
  // The server serves no rubber parts; the template goes on without them.
  if (kind >= kMaterialKinds || kind == kKindGummi) return;
  const MaterialServerCall call = server ? server : DefaultMaterialServer();
  // The call stands outside the try, so its exceptions reach the caller; only errors in reading
  // the answer become a dialog.
  platform::Variant answer = call(kTables[kind].method);
  try {
    list.LoadFromVariant(answer, "");
  } catch (const std::exception& e) {
    ShowMessageDialog(e.what(), kMessageError, kButtonsOK);
  }
}

void FilterMaterialList(TMaterialList& list, uint8_t kind, int customerCode, uint8_t country) {
  // Runs backwards because a deletion moves later items down: removing item 4 puts item 5 at index
  // 4, which has already been checked.
  for (int32_t i = list.Count() - 1; i >= 0; --i) {
    if (!Keeps(list.At(i), kind, customerCode, country)) list.Delete(i, true);
  }
}

}  // namespace planner
