// StaticsEngine: the in-process server library of the calculation service.
// It serves one class, Calculation, which in-process clients create through
// the class registry and the online endpoint creates for remote clients.

#include <array>
#include <span>
#include <unordered_map>

#include "languages/ResLang.h"
#include "objectstore/StoreBase.h"
#include "platform/com/ServerModule.h"
#include "statics/construction/MeldungsTexte.h"
#include "statics/service/ICalculation_Impl.h"

namespace {

using namespace platform::com;

// The messages of the construction steps take their texts from the language
// tables compiled into the library; a language outside 0..4 reads German.
std::string SprachText(int32_t id, uint8_t sprache) {
  using Tabelle = std::unordered_map<int32_t, std::string>;
  static const std::array<Tabelle, 5> tabellen = [] {
    const std::array<std::span<const languages::TextRow>, 5> zeilen{
        languages::TextTable_DEU(), languages::TextTable_ENG(), languages::TextTable_FRA(),
        languages::TextTable_ESP(), languages::TextTable_ITA()};
    std::array<Tabelle, 5> t;
    for (size_t i = 0; i < zeilen.size(); ++i) {
      for (const languages::TextRow& row : zeilen[i]) t[i].emplace(row.id, std::string(row.text));
    }
    return t;
  }();
  const Tabelle& tabelle = tabellen[sprache < tabellen.size() ? sprache : 0];
  const auto it = tabelle.find(id);
  return it == tabelle.end() ? std::string() : it->second;
}

[[maybe_unused]] const bool kRegistered = [] {
  // A calculation never shows the object store's read and write errors in a
  // window: they end the call as a failure carrying their text. The object
  // store is shared by the process, so a host that loads this library
  // in-process gets raised store errors as well.
  ShowStoreErrors = false;
  statics::SetTextQuelle(SprachText);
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
