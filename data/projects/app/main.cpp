// demo_projects DATA_FOLDER OUTPUT_FOLDER
//
// Writes the demo project of every product line into OUTPUT_FOLDER, planned
// on the product data files of DATA_FOLDER (the demo catalogue). Any problem
// is printed and ends with exit status 1; a project is written whole or not
// at all.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "data/projects/DemoProjects.h"
#include "objectstore/ProjectDataList.h"
#include "objectstore/StoreBase.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  // A store error must fail the build, not wait for a dialog.
  ShowStoreErrors = false;
  namespace fs = std::filesystem;
  try {
    const fs::path out = argv[2];
    fs::create_directories(out);
    for (const demoprojects::DemoProjectFile& file : demoprojects::DemoProjectFiles()) {
      const std::unique_ptr<TProjectData> project = demoprojects::BuildDemoProject(file.productLine, argv[1]);
      const fs::path target = out / file.fileName;
      fs::path building = target;
      building += ".building";
      if (!project->SaveToFile(building.string(), true, "", false, 0)) {
        std::fprintf(stderr, "demo projects: cannot write %s\n", building.c_str());
        return 1;
      }
      fs::rename(building, target);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo projects: %s\n", e.what());
    return 1;
  }
  return 0;
}
