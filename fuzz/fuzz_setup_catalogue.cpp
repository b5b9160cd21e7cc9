// Arbitrary text as a module catalogue: reading ends in a catalogue or a clean
// error, and what was read writes out to a text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "setupcenter/core/DLCollections2009.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace setupcenter;
  const std::string text(reinterpret_cast<const char*>(data), size);
  TMainStructInfoCollection catalogue;
  try {
    if (!catalogue.LoadFromText(text)) return 0;
  } catch (const ECatalogueError&) {
    return 0;
  }
  const std::string first = catalogue.SaveToText();
  TMainStructInfoCollection again;
  try {
    again.LoadFromText(first);
  } catch (const ECatalogueError&) {
    __builtin_trap();
  }
  if (again.SaveToText() != first) __builtin_trap();
  return 0;
}
