#pragma once
// The one error of a failed text-to-number conversion, shared by every reader
// of number texts (units of measure, article fields, language tables), so a
// caller catches it the same way whichever module converted.

#include <stdexcept>

namespace platform {

// A text that should be a number (or a feet-and-inches length) and is not.
class EConvertError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace platform
