#pragma once
// The ranges of a roof face as the system's roof load areas: one zone of a
// TUDachLasten list per range, and that list as an object-store Variant.

#include <memory>

#include "platform/Variant.h"
#include "statics/Lasten/BereichsTypen.h"
#include "statics/model/LastenList.h"

namespace siteloads {

// One zone per range, in list order: its name, its corners (x, y, z) in
// polygon order, then its coefficients, wind loads, design and characteristic
// loads, each under its property id. A range without a polygon gets a zone
// without corner points.
std::unique_ptr<statics::TUDachLasten> RangesToDachLasten(const statics::TBereichList& ranges);

// The object-store Variant of that list: compressed, without a password, in
// the current format. Raises when the object store refuses to write it.
platform::Variant RangesToVariant(const statics::TBereichList& ranges);

}  // namespace siteloads
