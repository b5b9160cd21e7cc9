// vCard files come from wherever the user found them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "planner/core/project/VCard.h"
#include "platform/CodePage.h"

namespace {

// Valid UTF-8 survives the trip through UTF-16 unchanged; anything else does not.
bool IsUtf8(const std::string& text) { return platform::Utf16ToUtf8(platform::Utf8ToUtf16(text)) == text; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const planner::VCardResult result = planner::ReadVCards(bytes);
  if (!result.Ok()) {
    // A refused file gives nothing and says where it failed.
    if (!result.contacts.empty() || result.errorLine < 1) __builtin_trap();
    return 0;
  }
  // What is read goes into the contact list and onto the screen as text.
  for (const planner::VCardContact& c : result.contacts) {
    for (const std::string* field : {&c.name, &c.address, &c.phone, &c.fax, &c.email}) {
      if (!IsUtf8(*field)) __builtin_trap();
    }
  }
  return 0;
}
