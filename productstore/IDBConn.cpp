/*
 * Creates the database server object by its class id.
 */
#include "productstore/IDBConn.h"

#include "platform/com/ClassRegistry.h"

namespace productstore {

platform::com::ComPtr<IDBConn> CoDBConn::Create() {
  return platform::com::CreateComObject<IDBConn>(CLASS_DBConn);
}

}  // namespace productstore
