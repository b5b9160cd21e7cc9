#pragma once
// The two ways the roof zone units refuse a request.
//
// EAssertionFailed: an internal consistency check of the coefficient classes
// failed (a cell or zone code the class does not know, a pitch outside its
// table). The message is the system's own German text and names no source
// file or line: it reaches users of the calculation service.
//
// EZoneInputError: the request asks for something the tables and formulas do
// not cover (a height without exposure factor, an importance level outside 1 to
// 4, a roof form without coefficients, ...). The message is a German sentence
// for the user.
//
// The builders throw before they append any record, so a refused request leaves
// the zone list as it was.

#include <stdexcept>
#include <string>

namespace statics {

class EAssertionFailed : public std::runtime_error {
 public:
  explicit EAssertionFailed(const std::string& meldung);
  const std::string& Meldung() const { return meldung_; }

 private:
  std::string meldung_;
};

class EZoneInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Message texts of the coefficient classes, byte for byte.
inline constexpr const char* kUnerlaubterBereich = "unerlaubter Bereich";
inline constexpr const char* kUnerlaubterBereichDruck = " unerlaubter Bereich";
inline constexpr const char* kAssertionFehlgeschlagen = "Assertion fehlgeschlagen";

}  // namespace statics
