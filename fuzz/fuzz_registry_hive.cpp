// Registry hive files are read from disk, where anything may have been left.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/RegistryTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto root = platform::ParseRegistryHive(text);
    // Whatever reads as a hive writes out and reads back as the same hive.
    const auto again = platform::ParseRegistryHive(platform::SerializeRegistryHive(*root));
    if (!(*again == *root)) __builtin_trap();
  } catch (const platform::ERegistryDamaged&) {
  }
  return 0;
}
