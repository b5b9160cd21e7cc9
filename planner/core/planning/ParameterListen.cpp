/*
 * Loads an article list from local files or from a server answer and reports standard exceptions
 * as one type. The two entry points just bind a list type to a member name; Lade empties the list,
 * picks the source and, for the server, passes the answer from RufeServer through the checks of
 * DekodiereAntwort.
 */
#include "planner/core/planning/ParameterListen.h"

#include <exception>

#include "languages/OnlineServer.h"
#include "objectstore/UniObject.h"
#include "platform/remote/WebConnection.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/IDBConn.h"
#include "productstore/ProductDataFolder.h"

namespace planner::planning {

namespace {

platform::Variant RufeServer(const ParameterListenQuelle& quelle, const std::string& member) {
  if (quelle.abruf) return quelle.abruf(member);
  const platform::remote::WebConnection connection(languages::OnlineServerUrl(), productstore::CLASS_DBConn);
  platform::com::CallResult answer = connection.Call(member);
  // The list comes back in the slot of the out parameter.
  if (answer.args.empty()) return {};
  return std::move(answer.args[0]);
}

template <class TList>
void DekodiereAntwort(TList& list, const platform::Variant& answer, const std::string& member) {
  const std::string prefix = "Die Artikelliste des Servers (" + member + ") ";
  if (!answer.IsBytes()) throw EParameterListe(prefix + "fehlt.");
  // Checked before decoding, so an oversized answer is never parsed.
  if (answer.Bytes().size() > kMaxParameterListeBytes) throw EParameterListe(prefix + "ist zu groß.");
  int32_t result = -1;
  try {
    result = list.LoadFromVariant(answer, "");
  } catch (const std::exception&) {
    result = -1;
  }
  bool passend = result == kLoadOk;
  for (int32_t i = 0; passend && i < list.Count(); ++i) {
    // One null or foreign item rejects the whole list, while an empty list with kLoadOk passes.
    passend = list.At(i) != nullptr && list.At(i)->Key == TList::ItemKey;
  }
  if (!passend) {
    list.Clear();
    throw EParameterListe(prefix + "konnte nicht gelesen werden.");
  }
}

template <class TList>
void Lade(TList& list, const ParameterListenQuelle& quelle, const std::string& member) {
  // Emptied first, so a failure before decoding leaves no articles from an earlier load.
  list.Clear();
  try {
    if (quelle.lokal) {
      LoadFromDataFolder(list);
      return;
    }
    const platform::Variant answer = RufeServer(quelle, member);
    DekodiereAntwort(list, answer, member);
  } catch (const EParameterListe&) {
    // Must stay ahead of the std::exception handler, which would otherwise catch this derived type
    // too and wrap it again.
    throw;
  } catch (const std::exception& e) {
    // A loader that throws midway may leave items behind.
    list.Clear();
    throw EParameterListe(e.what());
  }
}

}  // namespace

void LadeAdapter(TLumoraHooks& list, const ParameterListenQuelle& quelle) { Lade(list, quelle, "getAdapter"); }

void LadeQuarnBleche(TQuarnBleche& list, const ParameterListenQuelle& quelle) {
  Lade(list, quelle, "getQuarnBleche");
}

}  // namespace planner::planning
