// Runs the whole calculation on arbitrary text taken as an XML request: the
// reading, the range checks, the roof zones, the construction, the proofs,
// the parts lists and the answer document, for every product line, on the
// demo product files. Each input has a time budget of its own, so a request
// that would run for long is answered with an error instead of hanging the
// run; a crash, a sanitizer report or an input past libFuzzer's -timeout is a
// finding.
//
// The product files are those of the regular build, named by the environment
// variable ROOFPLAN_DEMO_DATA_DIR (scripts/test sets it); without it the
// calculation runs without product files and stops early.
#include <stdlib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "objectstore/StoreBase.h"
#include "statics/model/CallBudget.h"
#include "statics/service/ICalculation_Impl.h"

namespace {

void PrepareRoot() {
  StoreMessageHook = [](const std::string&, platform::DialogType, unsigned, int) { return 1; };
  char pattern[] = "/tmp/roofplan-fuzz-XXXXXX";
  const char* root = mkdtemp(pattern);
  if (!root) return;
  ::setenv("ROOFPLAN_ROOT", root, 1);
  const char* data = std::getenv("ROOFPLAN_DEMO_DATA_DIR");
  if (!data || !*data) return;
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(root) / "machine" / "CommonFiles" / "Trelmar Shared" / "Data";
  std::error_code ec;
  fs::create_directories(folder.parent_path(), ec);
  fs::create_directory_symlink(fs::absolute(data, ec), folder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = [] {
    PrepareRoot();
    return true;
  }();
  (void)prepared;

  const std::string text(reinterpret_cast<const char*>(data), size);
  // The call's own budget is longer; the earlier end holds.
  const statics::TCallBudget budget(std::chrono::seconds(2));
  platform::com::ComPtr<statics::TCalculation> server = statics::TCalculation::Create();
  std::string answer;
  // Refusals and failures are answers too; only what escapes is a finding.
  (void)server->calcAllPosibilitiesByParamString(text, &answer);
  return 0;
}
