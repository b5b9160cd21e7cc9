// Property lists arrive in files and in Variants from other processes: any
// bytes must load or fail cleanly, and whatever loads must write out and read
// back as the same list.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "objectstore/PropertyShort.h"
#include "objectstore/StoreStream.h"

namespace {

// Reads a list section (marker consumed) from the bytes; false when it failed,
// in which case the list must be empty.
template <class List>
bool Load(List& list, const std::vector<uint8_t>& body, int version) {
  TMemoryStream stream(body);
  try {
    list.LoadFromStream(stream, version);
    return true;
  } catch (const EKellsetError&) {
    if (list.Count() != 0) __builtin_trap();
    return false;
  }
}

std::vector<uint8_t> Save(const auto& list) {
  TMemoryStream stream;
  list.SaveToStream(stream, 17);
  return stream.TakeBytes();
}

template <class List>
void RoundTrip(const std::vector<uint8_t>& body, int version) {
  List list(nullptr);
  if (!Load(list, body, version)) return;
  const std::vector<uint8_t> saved = Save(list);
  List again(nullptr);
  if (!Load(again, std::vector<uint8_t>(saved.begin() + 1, saved.end()), 17)) __builtin_trap();
  if (Save(again) != saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    StoreMessageHook = [](const std::string&, platform::DialogType, unsigned, int) { return 1; };
    return true;
  }();
  (void)quiet;
  if (size < 1) return 0;
  // The first byte chooses the format version (2 to 17) and the list form.
  const int version = 2 + (data[0] & 0x0F);
  const std::vector<uint8_t> body(data + 1, data + size);
  if (data[0] & 0x80) {
    RoundTrip<TPropertyList_Short>(body, version);
  } else {
    RoundTrip<TPropertyList>(body, version);
  }
  return 0;
}
