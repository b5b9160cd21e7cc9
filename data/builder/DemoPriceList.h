#pragma once
// The demo's own price list: every article of the catalogue with the price its
// source row gives, and the articles the catalogue sells without a price with
// the demo user's price from "demo_prices.csv", in the form of the planner's
// price file ("cprices.cdb"), so the demo prices its parts lists from the
// first calculation.

#include <filesystem>

#include "data/builder/CatalogueBuilder.h"

namespace productdata {

inline constexpr const char* kDemoPricesSource = "demo_prices.csv";

// Writes the price file of a built catalogue (atomically, through the object
// store); an article number that repeats keeps its first price. Raises
// ESourceError for a row of the demo prices that names no unpriced article
// of the catalogue or no price from 0 to 100000, and std::runtime_error when
// the file cannot be written; nothing is written then.
void WriteDemoPriceList(const CatalogueBuilder& catalogue, const std::filesystem::path& dataFolder,
                        const std::filesystem::path& file);

}  // namespace productdata
