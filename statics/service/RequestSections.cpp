/*
 * Turns a request list into four section pointers, refusing a shorter list before indexing it.
 */
#include "statics/service/RequestSections.h"

#include <stdexcept>

namespace statics {

RequestSections SectionsOf(TUniversalList& request) {
  if (request.Count() < 4) throw std::invalid_argument(kRequestIncomplete);
  return {request.At(0), request.At(1), request.At(2), request.At(3)};
}

}  // namespace statics
