/*
 * Works out which host the online calls go to and builds the endpoint URL from it. A host stored
 * by the program wins over the environment variable, which wins over the built-in default. One
 * mutex guards the stored host.
 */
#include "languages/OnlineServer.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "platform/remote/WebConnection.h"

namespace languages {

namespace {
std::mutex& HostMutex() {
  static std::mutex mutex;
  return mutex;
}
std::optional<std::string>& HostSetting() {
  static std::optional<std::string> host;
  return host;
}
}  // namespace

std::string OnlineServerHost() {
  std::lock_guard<std::mutex> lock(HostMutex());
  // A stored empty string also counts as set and ends the search here.
  if (HostSetting()) return *HostSetting();
  const char* fromEnvironment = std::getenv("ROOFPLAN_ONLINE_HOST");
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  return kDefaultOnlineServerHost;
}

void SetOnlineServerHost(std::string hostAndPort) {
  std::lock_guard<std::mutex> lock(HostMutex());
  HostSetting() = std::move(hostAndPort);
}

std::string OnlineServerUrl() { return platform::remote::EndpointUrl(OnlineServerHost()); }

}  // namespace languages
