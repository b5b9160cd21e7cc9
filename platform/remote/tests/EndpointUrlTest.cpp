// The online endpoint's address: HTTPS unless the configured address names
// plain HTTP, always the fixed path.

#include <gtest/gtest.h>

#include "platform/remote/WebConnection.h"

namespace platform::remote {
namespace {

TEST(EndpointUrlTest, SchemeByConfiguration) {
  const std::pair<const char*, const char*> cases[] = {
      {"online.trelmar.example", "https://online.trelmar.example/Scripts/httpsrvr.dll"},
      {"online.trelmar.example:8443", "https://online.trelmar.example:8443/Scripts/httpsrvr.dll"},
      {"http://127.0.0.1:8211", "http://127.0.0.1:8211/Scripts/httpsrvr.dll"},
      {"https://calc.example/", "https://calc.example/Scripts/httpsrvr.dll"},
      // Only a scheme at the start counts: a host named like one is still a host.
      {"http.example", "https://http.example/Scripts/httpsrvr.dll"},
  };
  for (const auto& [address, url] : cases) EXPECT_EQ(EndpointUrl(address), url) << address;
}

}  // namespace
}  // namespace platform::remote
