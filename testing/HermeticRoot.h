#pragma once
// ROOFPLAN_ROOT pointed at a fresh temporary folder for the object's lifetime:
// the registry hives, the shell folders and the shared data folder of the
// process all live below it, so a test reads and writes nothing of the machine.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Registry.h"

namespace testsupport {

class HermeticRoot {
 public:
  HermeticRoot() {
    char pattern[] = "/tmp/roofplan-test-XXXXXX";
    root_ = mkdtemp(pattern);
    if (const char* old = std::getenv("ROOFPLAN_ROOT")) previous_ = old, hadPrevious_ = true;
    setenv("ROOFPLAN_ROOT", root_.c_str(), 1);
  }
  ~HermeticRoot() {
    if (hadPrevious_) {
      setenv("ROOFPLAN_ROOT", previous_.c_str(), 1);
    } else {
      unsetenv("ROOFPLAN_ROOT");
    }
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  HermeticRoot(const HermeticRoot&) = delete;
  HermeticRoot& operator=(const HermeticRoot&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  platform::Registry Registry() const { return platform::Registry::ForThisProcess(); }

  // The shared data folder of the product files below the root.
  std::filesystem::path DataFolder() const { return root_ / "machine" / "CommonFiles" / "Trelmar Shared" / "Data"; }
  // Makes the data folder (empty).
  void CreateDataFolder() const { std::filesystem::create_directories(DataFolder()); }
#ifdef ROOFPLAN_DEMO_DATA_DIR
  // Makes the data folder a link to the demo product data of the build.
  void LinkDemoData() const {
    std::filesystem::create_directories(DataFolder().parent_path());
    std::filesystem::create_directory_symlink(ROOFPLAN_DEMO_DATA_DIR, DataFolder());
  }
#endif

 private:
  std::filesystem::path root_;
  std::string previous_;
  bool hadPrevious_ = false;
};

}  // namespace testsupport
