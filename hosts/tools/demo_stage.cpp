// demo_stage PRICE_FILE MODULE_FILE: prepares the demo user of scripts/run.
//
// Copies the demo price list and the module catalogue to the places where the
// planner looks for the user's own price file and module file, each only when
// the user has none yet (what the user changed stays), and sets the user's
// "Supervisor" value to 1, which enables the countries that are only for
// supervisors. Paths come from the hermetic registry (ROOFPLAN_ROOT).

#include <cstdio>
#include <filesystem>
#include <string>

#include "planner/core/common/UserListFile.h"
#include "planner/core/project/DBPrices_.h"
#include "planner/core/project/ModulKatalog.h"
#include "planner/core/shell/StartParameters.h"
#include "platform/Registry.h"

namespace {

namespace fs = std::filesystem;

// Copies through a temporary file beside the target, so the target is whole or absent.
bool StageCopy(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(to, ec)) return false;
  fs::create_directories(to.parent_path(), ec);
  const fs::path temporary = to.string() + ".staging";
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temporary, to, ec);
  if (ec) {
    fs::remove(temporary, ec);
    throw std::runtime_error("cannot copy " + from.string() + " to " + to.string());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PRICE_FILE MODULE_FILE\n", argv[0]);
    return 2;
  }
  try {
    for (const char* source : {argv[1], argv[2]}) {
      if (!fs::is_regular_file(source)) throw std::runtime_error(std::string("no file ") + source);
    }
    const fs::path prices = planner::UserListPath(planner::TPreisListe::FileName);
    const fs::path modules = planner::UserModulFilePath();
    if (StageCopy(argv[1], prices)) std::fprintf(stderr, "demo: price list staged as %s\n", prices.c_str());
    if (StageCopy(argv[2], modules)) std::fprintf(stderr, "demo: module file staged as %s\n", modules.c_str());
    platform::Registry::ForThisProcess().WriteInteger(platform::RegistryHive::CurrentUser, planner::kSettingsKey,
                                                      "Supervisor", 1);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo_stage: %s\n", e.what());
    return 1;
  }
  return 0;
}
