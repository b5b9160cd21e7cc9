// StaticsEngine: the in-process server library of the calculation service.
// It serves one class, Calculation, which in-process clients create through
// the class registry and the online endpoint creates for remote clients.

#include "objectstore/StoreBase.h"
#include "platform/com/ServerModule.h"
#include "statics/ICalculation_Impl.h"

namespace {

using namespace platform::com;

[[maybe_unused]] const bool kRegistered = [] {
  // A calculation never shows the object store's read and write errors in a
  // window: they end the call as a failure carrying their text. The switch
  // is this library's own copy, so the host keeps its setting.
  ShowStoreErrors = false;
  return ThisServerModule().AddClass(ComClassInfo{
      statics::CLASS_Calculation,
      statics::kCalculationProgId,
      "StaticsEngine: calculation service",
      [] { return statics::TCalculation::Create().As<IUnknown>(); },
      // The socket and web transports may create the class for remote clients.
      {{"Sockets", "1"}, {"Web", "1"}}});
}();

}  // namespace

ROOFPLAN_COM_SERVER_ENTRY_POINTS()
