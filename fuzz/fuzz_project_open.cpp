// Project files come from wherever the user found them: the planner's Open
// loads them through the store and takes only a whole project. A refused
// file is reported once and gives nothing; an accepted one holds every
// section the pages read and saves again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "objectstore/StoreBase.h"
#include "planner/core/project/ProjectOpen.h"

namespace {

class CountingSink final : public planner::MessageSink {
 public:
  int ShowMessage(const planner::Message&) override {
    ++shown;
    return planner::kResultOK;
  }
  int shown = 0;
};

const std::string& FilePath() {
  static const std::string path = [] {
    char name[] = "/tmp/fuzz_project_open_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    return std::string(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = [] {
    StoreMessageHook = [](const std::string&, platform::DialogType, unsigned, int) { return 1; };
    std::atexit([] { std::remove(FilePath().c_str()); });
    return true;
  }();
  (void)initialised;

  FILE* file = std::fopen(FilePath().c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  CountingSink sink;
  const std::unique_ptr<TProjectData> project = planner::LoadProjectForOpen(FilePath(), sink, "Datei");
  if (!project) return 0;
  // An accepted file was not refused, and its pages find what they read.
  if (sink.shown != 0 || !project->MissingSections().empty()) __builtin_trap();
  for (TUniversalObject* section : {project->GetProjectInfos(), project->GetExponierteLage(),
                                    project->GetLastparameter(), project->GetHausparameter(),
                                    project->GetPlanungsparameter(), project->GetStuecklistenparameter()}) {
    if (!section || !(section->ShortProperties() || section->Children())) __builtin_trap();
  }
  if (!project->GetKonfigurationen()) __builtin_trap();
  project->SaveToVariant(true, "", 0);
  return 0;
}
