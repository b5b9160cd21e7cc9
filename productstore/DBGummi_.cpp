#include "productstore/DBGummi_.h"

#include <cmath>

namespace {

// The highest module a part serves; a limit of (about) zero means none.
double HighestModule(const TUniversalObject* item) {
  const double height = TGummis::GetMaxModuleHeight(item);
  return std::fabs(height) <= 1e-12 ? 1.7e308 : height;
}

}  // namespace

TUniversalObject* SelectGummi(const TUniversalList* list, int32_t gummiType) {
  if (list == nullptr) return nullptr;
  TUniversalObject* choice = nullptr;
  for (int32_t i = 0; i < list->Count(); ++i) {
    TUniversalObject* item = list->At(i);
    if (TGummis::GetGummiType(item) != gummiType) continue;
    if (choice == nullptr || HighestModule(item) < HighestModule(choice)) choice = item;
  }
  return choice;
}
