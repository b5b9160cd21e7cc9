#pragma once
// Failures of the database layer, with the driver's diagnostic text. Texts
// never carry the connection's password.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::odbc {

class OdbcError : public std::runtime_error {
 public:
  OdbcError(const std::string& message, std::string sqlState = {})
      : std::runtime_error(message), sqlState_(std::move(sqlState)) {}
  // The first diagnostic record's SQLSTATE ("42S02"), empty when none.
  const std::string& SqlState() const { return sqlState_; }

 private:
  std::string sqlState_;
};

// The values of the secret keys (PWD, PASSWORD) of a connection string, in
// the form "KEY=value;KEY={value with ;};".
std::vector<std::string> ConnectionSecrets(std::string_view connectionString);

// `text` with every given secret, and the value of every "PWD=" or
// "PASSWORD=" written in it, replaced by "***".
std::string RedactSecrets(std::string text, const std::vector<std::string>& secrets);

}  // namespace platform::odbc
