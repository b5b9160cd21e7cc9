// LanguagePack: the in-process server library of the language texts. It
// serves one class, CoLanguages, which in-process clients create through the
// class registry and the online endpoint creates for remote clients.

#include "languages/ICoLanguages_Impl.h"
#include "platform/com/ServerModule.h"

namespace {

using namespace platform::com;

[[maybe_unused]] const bool kRegistered = ThisServerModule().AddClass(ComClassInfo{
    languages::CLASS_CoLanguages,
    languages::kCoLanguagesProgId,
    "LanguagePack: texts of the user interface",
    [] { return languages::TCoLanguages::Create().As<IUnknown>(); },
    // The socket and web transports may create the class for remote clients.
    {{"Sockets", "1"}, {"Web", "1"}}});

}  // namespace

ROOFPLAN_COM_SERVER_ENTRY_POINTS()
