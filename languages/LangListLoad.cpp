// TLangList::LoadLanguage: filling the dictionary from the language server,
// in-process through its class or through the online endpoint.

#include "languages/ICoLanguages.h"
#include "languages/LangList.h"
#include "languages/OnlineServer.h"
#include "platform/com/ClassRegistry.h"
#include "platform/remote/WebConnection.h"

namespace languages {

using platform::Variant;
using namespace platform::com;

namespace {

struct ServerMethod {
  const char* name;
  HRESULT (ICoLanguages::*call)(Variant*);
};

// By language number: German, English, French, Spanish, Italian.
const ServerMethod kMethods[] = {
    {"getResUL_DEU", &ICoLanguages::getResUL_DEU}, {"getResUL_ENG", &ICoLanguages::getResUL_ENG},
    {"getResUL_FRA", &ICoLanguages::getResUL_FRA}, {"getResUL_ESP", &ICoLanguages::getResUL_ESP},
    {"getResUL_ITA", &ICoLanguages::getResUL_ITA},
};

}  // namespace

ComPtr<ICoLanguages> CoCoLanguages::Create() { return CreateComObject<ICoLanguages>(CLASS_CoLanguages); }

void TLangList::LoadLanguage(bool local, uint8_t language) {
  Language = language;
  if (language >= std::size(kMethods)) return;
  const ServerMethod& method = kMethods[language];

  Variant pairs;
  if (local) {
    ComPtr<ICoLanguages> server = CoCoLanguages::Create();
    CheckResult((server.Get()->*method.call)(&pairs), server.Get());
  } else {
    const platform::remote::WebConnection connection(OnlineServerUrl(), CLASS_CoLanguages);
    CallResult answer = connection.Call(method.name);
    // The table comes back in the slot of the out parameter LangUL.
    if (!answer.args.empty()) pairs = std::move(answer.args[0]);
  }
  FillFromVariant(pairs);
}

}  // namespace languages
