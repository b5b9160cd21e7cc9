#include "statics/model/Konfigurationen.h"

namespace statics {

TUniversalObject* TKonfigurationen::AddKonfiguration() { return Add(nullptr, ItemKey, ItemName); }

TUniversalObject* GetKonfiguration(const TUniversalList* konfigurationen, int32_t index) {
  if (!konfigurationen || index < 0 || index >= konfigurationen->Count()) return nullptr;
  return konfigurationen->At(index);
}

}  // namespace statics
