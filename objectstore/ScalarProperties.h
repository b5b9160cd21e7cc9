#pragma once
// The scalar property kinds: text (kinds 0-7), integers (10, 11, 12, 29),
// reals and money (13, 14, 15), dates and times (8, 9, 27) and truth values
// (16, 28). Each has a long class, which carries the value with its range and
// serves as a definition, and a short class, which carries the value only and
// checks it against the range of its linked definition.
//
// One header per family; this one brings them all.

#include "objectstore/DateProperties.h"
#include "objectstore/NumberProperties.h"
#include "objectstore/TextProperties.h"
#include "objectstore/TruthProperties.h"
