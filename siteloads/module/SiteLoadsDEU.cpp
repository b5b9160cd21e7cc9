// SiteLoadsDEU: the in-process server library of the German site loads. It
// serves one class, CoSiteLoadsDEU; no other part of the system creates it.

#include "platform/com/ServerModule.h"
#include "siteloads/InterfaceCoSiteLoadsDEU.h"

namespace {

using namespace platform::com;

[[maybe_unused]] const bool kRegistered = ThisServerModule().AddClass(ComClassInfo{
    siteloads::CLASS_CoSiteLoadsDEU,
    siteloads::kCoSiteLoadsDEUProgId,
    "SiteLoadsDEU: roof ranges with pressure coefficients and line loads",
    [] { return siteloads::TCoSiteLoadsDEU::Create().As<IUnknown>(); },
    // The socket and web transports may create the class for remote clients.
    {{"Sockets", "1"}, {"Web", "1"}}});

}  // namespace

ROOFPLAN_COM_SERVER_ENTRY_POINTS()
