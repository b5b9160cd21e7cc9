#pragma once
// The login name of the user the process runs as: the account's name from the
// password database, else $USER or $LOGNAME; empty when none can be read.

#include <string>

namespace platform {

std::string LoginName();

}  // namespace platform
