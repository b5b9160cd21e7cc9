// ProductStore: the in-process server library of the product database. It
// serves one class, DBConn, which in-process clients create through the class
// registry and the online endpoint creates for remote clients.

#include "objectstore/StoreBase.h"
#include "platform/com/ServerModule.h"
#include "productstore/database/IDBConn_Impl.h"

namespace {

using namespace platform::com;

// Inside the server nobody is there to answer a message dialog while a call
// waits: the object store raises its errors, and each operation turns them
// into its COM error. The object store is shared by the process, so a host
// that loads this library in-process gets raised store errors as well.
[[maybe_unused]] const bool kStoreRaises = [] {
  ShowStoreErrors = false;
  return true;
}();

[[maybe_unused]] const bool kRegistered = ThisServerModule().AddClass(ComClassInfo{
    productstore::CLASS_DBConn,
    productstore::kDBConnProgId,
    productstore::kDBConnDescription,
    [] { return productstore::TDBConn::Create().As<IUnknown>(); },
    // The socket and web transports may create the class for remote clients.
    {{"Sockets", "1"}, {"Web", "1"}}});

}  // namespace

ROOFPLAN_COM_SERVER_ENTRY_POINTS()
