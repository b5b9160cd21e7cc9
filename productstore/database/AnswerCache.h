#pragma once
// The answers of the server's gets on the embedded database, kept with the
// connection they were read on. Reading and storing the postcode table takes
// tens of milliseconds, and product tables change rarely; an answer is handed
// out again only while the database is as it was when the answer was built:
// - the connection's data_version is unchanged: SQLite moves it whenever
//   another connection, of this process or another, commits a change;
// - no set of this process has written since (a connection's own commits
//   leave its data_version as it is);
// - the database file is still the file the connection opened: a file put in
//   its place (by rename, as an update does) is not what the connection reads,
//   so the connection is then taken anew rather than the answer reused.

#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>

#include "platform/Variant.h"
#include "platform/odbc/OdbcConnection.h"
#include "productstore/database/ProductTables.h"

namespace productstore {

// What an answer was built from, as the connection sees it.
struct DatabaseState {
  int64_t dataVersion = 0;
  uint64_t ownWrites = 0;
  bool operator==(const DatabaseState&) const = default;
};

// Counts the writes of this process's sets; a set notes itself before and
// after it writes, whether or not it succeeds.
void NoteProductTableWrite();

class AnswerCache {
 public:
  // For an SQLite connection: notes which file it opened. Raises OdbcError.
  explicit AnswerCache(platform::odbc::Connection& db);

  // The state of the database as `db` (the connection of the constructor)
  // sees it now. Raises OdbcError.
  static DatabaseState StateOf(platform::odbc::Connection& db);

  // Another file now stands at the path the connection opened. A path that
  // cannot be looked at (removed, no file database) counts as unchanged: the
  // connection still reads what it opened.
  bool FileReplaced() const;

  // The answer kept for the table while the state is unchanged; nil otherwise.
  const platform::Variant* Find(const TableDef& table, const DatabaseState& state) const;
  void Keep(const TableDef& table, const DatabaseState& state, const platform::Variant& answer);

 private:
  struct Kept {
    DatabaseState state;
    platform::Variant answer;
  };
  std::string path_;
  bool fileKnown_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::map<const TableDef*, Kept> answers_;
};

}  // namespace productstore
