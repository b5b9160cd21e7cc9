/*
 * Makes one unsynchronised sqlite3_config call under call_once, so concurrent first callers wait
 * for it.
 */
#include "productstore/database/SqliteEngine.h"

#include <sqlite3.h>

#include <mutex>

namespace productstore {

void SwitchOffSqliteMemoryStatistics() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace productstore
