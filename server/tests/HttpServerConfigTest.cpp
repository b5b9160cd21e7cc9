/*
 * Checks how the settings are put together and refused, with no server running. Env takes the
 * place of the process environment, so the parser sees exactly the variables a test lists and
 * nothing from the machine. The token file test works on real files in a temporary folder, because
 * the permission check asks the file system.
 */
#include "server/HttpServerConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace server {
namespace {

// The map is captured by value, so the lookup stays valid after the caller's temporary is gone; a
// name that is not listed gives nullopt, as an unset variable does.
EnvironmentLookup Env(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

TEST(HttpServerConfig, DefaultsEnvironmentAndCommandLine) {
  HttpServerConfig c = ParseHttpServerConfig({}, Env({}));
  EXPECT_EQ(c.listenAddress, "127.0.0.1");
  EXPECT_EQ(c.port, 8080);
  EXPECT_GE(c.threads, 4u);
  EXPECT_EQ(c.maxBodyBytes, size_t{64} << 20);
  EXPECT_EQ(c.readTimeoutSeconds, 5);
  EXPECT_EQ(c.requestDeadlineSeconds, 60);
  EXPECT_EQ(c.stopGraceSeconds, 5);
  EXPECT_TRUE(c.writeToken.empty());

  // The port is given twice, 7000 in the environment and 9000 as an option, and 9000 must come
  // out. Two threads show that the minimum of 4 applies to the default alone.
  c = ParseHttpServerConfig({"--port", "9000", "--max-body", "2048", "--stop-grace", "0"},
                            Env({{"ROOFPLAN_HTTPSRVR_PORT", "7000"}, {"ROOFPLAN_HTTPSRVR_LISTEN", "0.0.0.0"},
                                 {"ROOFPLAN_HTTPSRVR_READ_TIMEOUT", "2"}, {"ROOFPLAN_HTTPSRVR_REQUEST_DEADLINE", "9"},
                                 {"ROOFPLAN_HTTPSRVR_THREADS", "2"}, {"ROOFPLAN_HTTPSRVR_WRITE_TOKEN", " abc \n"}}));
  EXPECT_EQ(c.port, 9000) << "the command line wins";
  EXPECT_EQ(c.listenAddress, "0.0.0.0");
  EXPECT_EQ(c.threads, 2u);
  EXPECT_EQ(c.maxBodyBytes, 2048u);
  EXPECT_EQ(c.readTimeoutSeconds, 2);
  EXPECT_EQ(c.requestDeadlineSeconds, 9);
  EXPECT_EQ(c.stopGraceSeconds, 0);
  EXPECT_EQ(c.writeToken, "abc");
}

TEST(HttpServerConfig, RefusesBadValuesWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--port", "70000"}, "the port must be a whole number from 0 to 65535, not \"70000\""},
      {{"--port", "80x"}, "the port must be"},
      {{"--threads", "0"}, "the thread count must be"},
      {{"--max-body", "-1"}, "the body limit must be"},
      {{"--timeout"}, "--timeout needs a value"},
      {{"--read-timeout", "0"}, "the read timeout must be a whole number from 1 to 600"},
      {{"--request-deadline", "0"}, "the request deadline must be a whole number from 1 to 3600"},
      {{"--stop-grace", "-1"}, "the stop grace must be"},
      {{"--write-token", "x"}, "unknown option --write-token"},
      {{"--listen", ""}, "the listen address is empty"},
  };
  for (const Case& c : cases) {
    try {
      ParseHttpServerConfig(c.args, Env({}));
      ADD_FAILURE() << c.message;
    } catch (const ConfigError& e) {
      // Just the start is compared, so a case may leave out the range and the quoted value.
      EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
    }
  }
}

TEST(HttpServerConfig, TokenFileMustBePrivate) {
  char pattern[] = "/tmp/roofplan-token-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  const std::filesystem::path file = folder / "token";
  // The temporary stream is closed at the end of the statement, so the text is written before the
  // file is read.
  std::ofstream(file) << "  s3cr3t  \nsecond line ignored\n";
  chmod(file.c_str(), 0644);
  EXPECT_THROW(ParseHttpServerConfig({"--write-token-file", file.string()}, Env({})), ConfigError);
  chmod(file.c_str(), 0600);
  EXPECT_EQ(ParseHttpServerConfig({"--write-token-file", file.string()}, Env({})).writeToken, "s3cr3t");
  // Rewriting an existing file keeps its mode 0600, so the refusal comes from the blank line and
  // not from the permissions.
  std::ofstream(file) << "\n";
  EXPECT_THROW(ReadWriteTokenFile(file.string()), ConfigError);
  EXPECT_THROW(ReadWriteTokenFile((folder / "missing").string()), ConfigError);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server
