#pragma once
// The compound property kinds: link (17), picture (18), table (19), choice of
// integers (20), embedded byte stream (21), error record (22, long only),
// graphic link (23) and the multi-list of held number lists and objects (30).
// Each has a long and a short class on the bases of PropertyObject.h and
// PropertyShort.h; owned parts are freed with the property.
//
// One header per family; this one brings them all, and the scalar kinds
// with them.

#include "objectstore/ChoiceProperties.h"
#include "objectstore/ErrorProperties.h"
#include "objectstore/ImageProperties.h"
#include "objectstore/LinkProperties.h"
#include "objectstore/MultiListProperties.h"
#include "objectstore/StreamProperties.h"
#include "objectstore/TableProperties.h"

#include "objectstore/ScalarProperties.h"
