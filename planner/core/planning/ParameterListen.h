#pragma once
// The article lists of the Quarn and Vorn parameter forms: the adapters
// ("clmhook.cdb", server member getAdapter) and the Quarn sheets
// ("cquarnblech.cdb", getQuarnBleche), read from the shared data folder in
// local mode, otherwise from the product database server.
//
// An answer of the server is checked before it is used: a byte array of at
// most kMaxParameterListeBytes that decodes to a list of the expected kind
// only. Anything else raises EParameterListe and leaves the list empty, so
// the calling command ends with a message and changes nothing.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/Variant.h"

class TLumoraHooks;
class TQuarnBleche;

namespace planner::planning {

class EParameterListe : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Far above the largest real list (a few hundred articles, well under 1 MiB).
inline constexpr size_t kMaxParameterListeBytes = size_t{16} << 20;

struct ParameterListenQuelle {
  // Connection mode 1: the files of the shared data folder.
  bool lokal = true;
  // Calls a member of the product database server and returns its answer;
  // raises when the call fails. Empty: the planner's online endpoint
  // (platform/remote, HTTPS unless the configured address names http).
  std::function<platform::Variant(const std::string& member)> abruf;
};

void LadeAdapter(TLumoraHooks& list, const ParameterListenQuelle& quelle);
void LadeQuarnBleche(TQuarnBleche& list, const ParameterListenQuelle& quelle);

}  // namespace planner::planning
