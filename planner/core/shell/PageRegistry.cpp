/*
 * Keeps page factories and load resets in two maps and looks them up by page kind and country.
 * Registration and lookup reduce the country by the same rule, so both must keep using it to meet
 * at the same key.
 */
#include "planner/core/shell/PageRegistry.h"

#include "planner/core/shell/ShellTables.h"
#include "statics/model/LastParameterList.h"

namespace planner {

namespace {
// Kinds other than WindSchnee share the key -1, whatever country the caller passes.
int Variant(PageKind kind, int country) {
  if (kind != PageKind::WindSchnee) return -1;
  return country == kLandUSA2 ? kLandUSA : country;
}
}  // namespace

void PageRegistry::Register(PageKind kind, Factory factory, int country) {
  factories_[{kind, Variant(kind, country)}] = std::move(factory);
}

bool PageRegistry::Has(PageKind kind, int country) const {
  return factories_.count({kind, Variant(kind, country)}) != 0;
}

std::unique_ptr<PlannerPage> PageRegistry::Create(PageKind kind, const PageContext& context, int country) const {
  const auto found = factories_.find({kind, Variant(kind, country)});
  if (found == factories_.end() || !found->second) return nullptr;
  return found->second(context);
}

void PageRegistry::RegisterLoadReset(int country, LoadReset reset) {
  resets_[country == kLandUSA2 ? kLandUSA : country] = std::move(reset);
}

PageRegistry::LoadReset PageRegistry::LoadResetFor(int country) const {
  // A country outside the range yields an empty function, which the caller must test before
  // calling.
  if (country < 0 || country > kLandUSA2) return nullptr;
  const auto found = resets_.find(country == kLandUSA2 ? kLandUSA : country);
  // An empty registered reset counts as none and falls through to the shared one.
  if (found != resets_.end() && found->second) return found->second;
  return [](TUniversalObject* lasten) { statics::LastParameterList::ResetLastParameter(lasten); };
}

PageRegistry& PageRegistry::Global() {
  static PageRegistry registry;
  return registry;
}

}  // namespace planner
