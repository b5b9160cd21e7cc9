// Reads arbitrary text as an XML calculation request: parsing, the root,
// every value conversion, the module rows and (for the Quarn line) the
// article look-up. A request may be refused, never crash, hang or allocate
// without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "objectstore/StoreBase.h"
#include "statics/service/XmlRequestReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = [] {
    StoreMessageHook = [](const std::string&, platform::DialogType, unsigned, int) { return 1; };
    // No product files: the Quarn look-up fails like an unreadable file.
    ::setenv("ROOFPLAN_ROOT", "/nonexistent/roofplan-fuzz", 1);
    return true;
  }();
  (void)initialised;

  pugi::xml_document document;
  try {
    statics::XmlRequest request =
        statics::ReadXmlRequest(document, std::string_view(reinterpret_cast<const char*>(data), size));
    // A request that was read must serialise as the calculation receives it.
    request.ParamList->SaveToVariant(false, "", 0);
  } catch (const std::exception&) {
    // A reading failure: the answer is its message.
  }
  return 0;
}
