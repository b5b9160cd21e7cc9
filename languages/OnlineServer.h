#pragma once
// Where the planner's online calls go: "http://", the host of the maker's
// online server and "/Scripts/httpsrvr.dll". The host is one setting of the
// process: the environment variable ROOFPLAN_ONLINE_HOST ("host" or
// "host:port") when set, else the maker's server; a host program may set it.

#include <string>

namespace languages {

inline constexpr const char* kDefaultOnlineServerHost = "online.trelmar.example";

std::string OnlineServerHost();
void SetOnlineServerHost(std::string hostAndPort);

// "http://" + host + "/Scripts/httpsrvr.dll".
std::string OnlineServerUrl();

}  // namespace languages
