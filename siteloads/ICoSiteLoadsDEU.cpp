/*
 * Creates the server object by its class id and hands it back as a counted pointer.
 */
#include "siteloads/ICoSiteLoadsDEU.h"

#include "platform/com/ClassRegistry.h"

namespace siteloads {

platform::com::ComPtr<ICoSiteLoadsDEU> CoCoSiteLoadsDEU::Create() {
  return platform::com::CreateComObject<ICoSiteLoadsDEU>(CLASS_CoSiteLoadsDEU);
}

}  // namespace siteloads
