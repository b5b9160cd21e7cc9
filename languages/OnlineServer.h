#pragma once
// Where the planner's online calls go: the address of the maker's online
// server and "/Scripts/httpsrvr.dll", over HTTPS with certificate checks
// unless the configured address says "http://" (a loopback server). The
// address is one setting of the process: the environment variable
// ROOFPLAN_ONLINE_HOST ("host", "host:port" or with a scheme) when set, else
// the maker's server; a host program may set it.

#include <string>

namespace languages {

inline constexpr const char* kDefaultOnlineServerHost = "online.trelmar.example";

std::string OnlineServerHost();
void SetOnlineServerHost(std::string hostAndPort);

// platform::remote::EndpointUrl of the configured address.
std::string OnlineServerUrl();

}  // namespace languages
