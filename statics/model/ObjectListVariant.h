#pragma once
// Object lists as they cross a COM or web call: the compressed object-store
// Variant that requests and results travel in. The calculation service and
// the planner that calls it convert with the same two functions.

#include <memory>

#include "objectstore/UniList.h"
#include "platform/Variant.h"

namespace statics {

// A list of any kind from an object-store Variant; raises with the object
// store's reason when the Variant holds none.
std::unique_ptr<TUniversalList> LoadObjectList(const platform::Variant& value);

// A list as the object-store Variant the calls answer, compressed unless
// `compress` is off (a caller in the same process); raises when the object
// store cannot write it.
platform::Variant SaveObjectList(TUniversalList& list, bool compress = true);

}  // namespace statics
