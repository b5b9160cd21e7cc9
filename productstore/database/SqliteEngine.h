#pragma once
// Process-wide settings of the SQLite engine behind the embedded product
// database's ODBC driver.

namespace productstore {

// SQLite counts every allocation in process-wide statistics guarded by one
// mutex; with a connection per server thread that mutex serialises the
// threads (8 clients were slower than 1). Nothing reads those statistics, so
// they are switched off, once, before the engine starts. Called before the
// first connection; when the engine has already started in this process,
// SQLite refuses the change and everything works as before.
void SwitchOffSqliteMemoryStatistics();

}  // namespace productstore
