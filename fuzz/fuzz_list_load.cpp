// Loads an object list from arbitrary bytes: envelope, container, header,
// list section, object records and every property record below them. A load
// may fail, never crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "objectstore/StoreBase.h"
#include "objectstore/UniList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = [] {
    StoreMessageHook = [](const std::string&, platform::DialogType, unsigned, int) { return 1; };
    return true;
  }();
  (void)initialised;

  const platform::Variant bytes(std::vector<uint8_t>(data, data + size));
  TUniversalList list;
  if (list.LoadFromVariant(bytes, "") == kLoadOk) {
    // Whatever loaded must save again.
    list.SaveToVariant(true, "", 0);
  }
  // The legacy password form is tried for streams that are neither a list nor a container.
  TUniversalList withPassword;
  withPassword.LoadFromVariant(bytes, "ab");
  return 0;
}
