/*
 * Keeps one answer per table and returns it only while the database state is unchanged. The state
 * pairs SQLite's data_version, which does not move for commits made on the same connection, with a
 * process-wide counter raised by NoteProductTableWrite. Device and inode, remembered at
 * construction, show separately whether the file itself was exchanged.
 */
#include "productstore/database/AnswerCache.h"

#include <sys/stat.h>

#include <atomic>
#include <optional>

#include "platform/odbc/OdbcError.h"

namespace productstore {

using platform::Variant;
using platform::odbc::Connection;
using platform::odbc::Statement;

namespace {

std::atomic<uint64_t> productTableWrites{0};

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat info {};
  // A database without a file, such as one in memory, has an empty path and so no identity;
  // FileReplaced then answers false.
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

}  // namespace

void NoteProductTableWrite() { productTableWrites.fetch_add(1, std::memory_order_acq_rel); }

AnswerCache::AnswerCache(Connection& db) {
  Statement files = db.Prepare("PRAGMA database_list");
  files.Execute();
  while (files.Fetch()) {
    if (files.GetText("name") == "main") {
      path_ = files.IsNull("file") ? std::string() : files.GetText("file");
      break;
    }
  }
  if (const std::optional<FileIdentity> identity = IdentityOf(path_)) {
    fileKnown_ = true;
    device_ = identity->device;
    inode_ = identity->inode;
  }
}

DatabaseState AnswerCache::StateOf(Connection& db) {
  DatabaseState state;
  // Read first: a write noted after the version was read makes the next
  // state differ even when its commit came before the read.
  state.ownWrites = productTableWrites.load(std::memory_order_acquire);
  // SQLite's values can only be compared with others read on the same connection.
  Statement version = db.Prepare("PRAGMA data_version");
  version.Execute();
  if (!version.Fetch()) throw platform::odbc::OdbcError("PRAGMA data_version answered no row");
  state.dataVersion = version.GetInt64("data_version");
  return state;
}

bool AnswerCache::FileReplaced() const {
  if (!fileKnown_) return false;
  const std::optional<FileIdentity> now = IdentityOf(path_);
  // A path that cannot be examined now does not count as replaced; another file renamed onto it
  // does, through its different inode.
  return now && (now->device != device_ || now->inode != inode_);
}

const Variant* AnswerCache::Find(const TableDef& table, const DatabaseState& state) const {
  // Looked up by the definition's address, so callers must pass the same TableDef object each
  // time.
  const auto found = answers_.find(&table);
  return found != answers_.end() && found->second.state == state ? &found->second.answer : nullptr;
}

void AnswerCache::Keep(const TableDef& table, const DatabaseState& state, const Variant& answer) {
  // Overwrites the table's earlier answer, including the Variant that a pointer from Find refers
  // to.
  answers_[&table] = Kept{state, answer};
}

}  // namespace productstore
