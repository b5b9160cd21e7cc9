#pragma once
// Helpers of the article list tests: a scratch item, raw access to a short
// property by id, and the messages the engine shows. A hermetic shared data
// folder with the demo product data comes with testsupport::HermeticRoot.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "platform/UiHook.h"
#include "platform/tests/TestSupport.h"
#include "testing/HermeticRoot.h"

namespace articletest {

namespace fs = std::filesystem;

// A list with one bare item to write fields into.
struct ScratchItem {
  TUniversalList list;
  TUniversalObject* item = list.Add(&list, 1, "Probe");
};

// The ids of all short properties an object carries, probed over the id
// ranges the article lists and the module catalogue use.
inline std::vector<int32_t> ShortIds(const TUniversalObject* item) {
  std::vector<int32_t> ids;
  for (int32_t id = 1990; id <= 2030; ++id) {
    if (item->FindShortProperty(id) != nullptr) ids.push_back(id);
  }
  for (int32_t id = 9990; id <= 10140; ++id) {
    if (item->FindShortProperty(id) != nullptr) ids.push_back(id);
  }
  return ids;
}

// Collects the messages the engine shows while it lives.
class CapturedMessages {
 public:
  CapturedMessages() {
    previous_ = platform::SetMessageHandler([this](const std::string& text, platform::DialogType, unsigned, int) {
      texts_.push_back(text);
      return static_cast<int>(platform::ResultOK);
    });
  }
  ~CapturedMessages() { platform::SetMessageHandler(previous_); }
  CapturedMessages(const CapturedMessages&) = delete;
  CapturedMessages& operator=(const CapturedMessages&) = delete;
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
  platform::MessageHandler previous_;
};

}  // namespace articletest
