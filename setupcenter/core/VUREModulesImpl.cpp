/*
 * Enters classes in the setup-module category or takes them out, lists the modules by creating
 * each one and asking its name, and keeps a process-wide set of installed paths. Recording and
 * querying both pass the path through Normal, so two spellings of one path meet. The set lives in
 * memory only, behind its own mutex, so a new process starts with none.
 */
#include "setupcenter/core/VUREModulesImpl.h"

#include <filesystem>
#include <mutex>
#include <set>

#include "platform/com/ClassRegistry.h"

namespace setupcenter {

namespace {

struct VerifiedSet {
  std::mutex lock;
  std::set<std::string> paths;
};

VerifiedSet& Verified() {
  static VerifiedSet set;
  return set;
}

// Works on the text alone, so the file need not exist: with the working directory /w, "a/../b"
// becomes "/w/b".
std::string Normal(const std::string& path) {
  std::error_code ec;
  return std::filesystem::absolute(path, ec).lexically_normal().string();
}

}  // namespace

void RegisterModuleCategory(platform::Registry& registry, const platform::com::CLSID& clsid, bool doRegister) {
  if (doRegister) {
    platform::com::RegisterCategories(
        registry, {{CATID_SetupModules, kSetupModuleCategoryLocale, kSetupModuleCategoryDescription}});
    platform::com::RegisterClassImplCategories(registry, clsid, {CATID_SetupModules});
  } else {
    // Only the class leaves the category; the category's own entry stays for other modules.
    platform::com::UnRegisterClassImplCategories(registry, clsid, {CATID_SetupModules});
  }
}

int ReadModuleClasses(TCatInfoCollection* list) {
  if (!list) return 0;
  int count = 0;
  try {
    const auto classes = platform::com::ClassRegistry::ForThisProcess();
    for (const auto& clsid : platform::com::EnumClassesOfCategories(classes.GetRegistry(), {CATID_SetupModules})) {
      platform::com::ComPtr<ISetupModule> module;
      if (platform::com::Failed(classes.CreateInstance(clsid, ISetupModule::Iid, module.Receive())) || !module) return 0;
      std::string name;
      if (platform::com::Failed(module->get_Name(&name))) return 0;
      list->push_back({name, clsid});
      ++count;
    }
  } catch (const std::exception&) {
    return 0;
  }
  return count;
}

void RecordVerifiedInstall(const std::string& path) {
  std::lock_guard guard(Verified().lock);
  Verified().paths.insert(Normal(path));
}

bool IsVerifiedInstall(const std::string& path) {
  std::lock_guard guard(Verified().lock);
  return Verified().paths.count(Normal(path)) != 0;
}

void ForgetVerifiedInstalls() {
  std::lock_guard guard(Verified().lock);
  Verified().paths.clear();
}

}  // namespace setupcenter
