/*
 * Stores one number per program set for the current user; RememberReleaseOrder compares a new one
 * with the result of KnownReleaseOrder and writes it just when it is higher.
 */
#include "setupcenter/core/ReleaseOrders.h"

#include <charconv>
#include <exception>

namespace setupcenter {

namespace {

constexpr const char* kReleasesKey = "Software\\Trelmar Calc\\Releases";

}  // namespace

std::int64_t KnownReleaseOrder(const platform::Registry& registry, const std::string& programSet) {
  std::string text;
  try {
    text = registry.ReadString(platform::RegistryHive::CurrentUser, kReleasesKey, programSet).value_or("");
  } catch (const std::exception&) {
    return 0;
  }
  std::int64_t order = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), order);
  // The whole text must be a number: "12x", a negative value and one too large for 64 bits all
  // count as 0.
  if (ec != std::errc() || end != text.data() + text.size() || order < 0) return 0;
  return order;
}

void RememberReleaseOrder(platform::Registry& registry, const std::string& programSet, std::int64_t order) {
  if (order <= KnownReleaseOrder(registry, programSet)) return;
  registry.WriteString(platform::RegistryHive::CurrentUser, kReleasesKey, programSet, std::to_string(order));
}

}  // namespace setupcenter
