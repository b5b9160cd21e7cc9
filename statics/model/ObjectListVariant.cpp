#include "statics/model/ObjectListVariant.h"

#include "objectstore/StoreBase.h"

namespace statics {

std::unique_ptr<TUniversalList> LoadObjectList(const platform::Variant& value) {
  auto list = std::make_unique<TUniversalList>();
  // With the object store's messages switched on the reason has been shown
  // already; the call fails all the same.
  if (list->LoadFromVariant(value, "") != kLoadOk) throw EKellsetReadError(storemsg::DataLoadFailed);
  return list;
}

platform::Variant SaveObjectList(TUniversalList& list, bool compress) {
  platform::Variant answer = list.SaveToVariant(compress, "", 0);
  if (!answer.IsBytes()) throw EKellsetWriteError(storemsg::SaveFailed);
  return answer;
}

}  // namespace statics
