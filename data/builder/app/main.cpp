// productdata_builder DATA_FOLDER OUTPUT_FOLDER [PRICE_FILE]
//
// Checks the demo product data of DATA_FOLDER and writes the product data
// files and the embedded product database "trelmar.sqlite" into
// OUTPUT_FOLDER, and with PRICE_FILE the demo user's price list there. Every problem is printed as "file:line: text";
// with any problem nothing is written and the exit status is 1.

#include <cstdio>
#include <exception>

#include "data/builder/CatalogueBuilder.h"
#include "data/builder/DemoPriceList.h"
#include "data/builder/ProductDatabaseWriter.h"
#include "objectstore/StoreBase.h"
#include "productstore/database/ProductDbSettings.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT_FOLDER [PRICE_FILE]\n", argv[0]);
    return 2;
  }
  // A store error must fail the build, not wait for a dialog.
  ShowStoreErrors = false;
  try {
    productdata::CatalogueBuilder builder;
    const std::vector<productdata::SourceError> problems = builder.Build(argv[1]);
    for (const productdata::SourceError& problem : problems) std::fprintf(stderr, "%s\n", problem.Text().c_str());
    if (!problems.empty()) {
      std::fprintf(stderr, "demo product data: %zu problem(s), nothing written\n", problems.size());
      return 1;
    }
    builder.Write(argv[2]);
    productdata::WriteProductDatabase(builder, std::filesystem::path(argv[2]) / productstore::kEmbeddedDatabaseFile);
    if (argc == 4) productdata::WriteDemoPriceList(builder, argv[1], argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo product data: %s\n", e.what());
    return 1;
  }
  return 0;
}
