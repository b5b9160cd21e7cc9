/*
 * Keeps the message twice, for what() and for Meldung().
 */
#include "statics/Lasten/ZoneErrors.h"

namespace statics {

EAssertionFailed::EAssertionFailed(const std::string& meldung) : std::runtime_error(meldung), meldung_(meldung) {}

}  // namespace statics
