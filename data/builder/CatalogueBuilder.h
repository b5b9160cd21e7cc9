#pragma once
// Turns the text sources of the demo product data into the product data files
// of the shared data folder. Every row is checked before anything is written:
// each column for its kind and range, each reference to another article for
// its target, each pack for its single article. A problem is reported with
// its file and line, and no file is written while any problem remains.

#include <filesystem>
#include <memory>
#include <vector>

#include "data/builder/CsvTable.h"
#include "data/builder/KindSchemas.h"

namespace productdata {

class CatalogueBuilder {
 public:
  // Reads and checks every source of the data folder and builds the lists in
  // memory. Returns every problem found; an empty result means the catalogue
  // is complete and consistent.
  std::vector<SourceError> Build(const std::filesystem::path& dataFolder);

  // Saves every list as its product data file (compressed object-store file,
  // no password) into the folder, creating it when missing. Raises
  // std::runtime_error when a file cannot be written.
  void Write(const std::filesystem::path& outputFolder) const;

  // The list built from a source, by the schema's kind; nil when unknown.
  const TUniversalList* List(const std::string& kind) const;

 private:
  struct BuiltKind {
    const KindSchema* schema = nullptr;
    std::unique_ptr<TUniversalList> list;
  };
  std::vector<BuiltKind> kinds_;
};

}  // namespace productdata
