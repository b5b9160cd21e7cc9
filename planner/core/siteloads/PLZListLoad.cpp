#include "planner/core/siteloads/PLZListLoad.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "languages/OnlineServer.h"
#include "objectstore/StoreBase.h"
#include "planner/core/common/MessageSink.h"
#include "platform/UiHook.h"
#include "platform/remote/WebConnection.h"
#include "productstore/IDBConn.h"
#include "productstore/ProductDataFolder.h"

namespace planner {

namespace {

constexpr const char* kTabelleFehlerhaft =
    "Die Postleitzahlentabelle des Servers ist fehlerhaft und wurde nicht übernommen.";

// One online call on a thread of its own, so that the loader that waits for
// it can give up at once when asked; the call ends by its own timeout and
// its late answer is dropped.
struct OnlineAbruf {
  std::mutex mutex;
  std::condition_variable fertig;
  bool beendet = false;
  bool gelesen = false;
  TUniversalList tabelle;
};

bool HoleImHintergrund(const std::function<platform::Variant()>& online, TUniversalList& answer,
                       const std::stop_token& stop) {
  auto abruf = std::make_shared<OnlineAbruf>();
  std::thread([abruf, online] {
    TUniversalList tabelle;
    bool gelesen = false;
    try {
      const platform::Variant antwort = online();
      std::string fehler;
      gelesen = LesePLZAntwort(antwort, tabelle, fehler);
      if (!gelesen && !fehler.empty()) {
        platform::ShowUserMessage(fehler, platform::DialogType::Error, platform::ButtonOK);
      }
    } catch (...) {
      gelesen = false;  // a server that cannot be reached ends the load quietly
    }
    const std::lock_guard<std::mutex> lock(abruf->mutex);
    if (gelesen) abruf->tabelle.Assign(&tabelle, false, true, 0, false);
    abruf->gelesen = gelesen;
    abruf->beendet = true;
    abruf->fertig.notify_all();
  }).detach();

  // The callback takes the mutex: it is registered before the lock is taken
  // (a stop already requested runs it here at once) and unregistered after
  // the lock is released (its destructor waits for a run on another thread).
  std::stop_callback wecken(stop, [abruf] {
    const std::lock_guard<std::mutex> guard(abruf->mutex);
    abruf->fertig.notify_all();
  });
  std::unique_lock<std::mutex> lock(abruf->mutex);
  abruf->fertig.wait(lock, [&] { return abruf->beendet || stop.stop_requested(); });
  if (!abruf->beendet || !abruf->gelesen) return false;
  answer.Assign(&abruf->tabelle, false, true, 0, false);
  return true;
}

}  // namespace

bool LesePLZAntwort(const platform::Variant& antwort, TUniversalList& table, std::string& fehler) {
  fehler.clear();
  table.Clear();
  if (!antwort.IsBytes()) {
    fehler = kTabelleFehlerhaft;
    return false;
  }
  int32_t result = kLoadReadFailed;
  try {
    result = table.LoadFromVariant(antwort, "");
  } catch (const EKellsetReported&) {
    result = kLoadReadFailed;  // the store has shown its text
  } catch (const std::exception& e) {
    fehler = std::string(kTabelleFehlerhaft) + "\n" + e.what();
    table.Clear();
    return false;
  }
  if (result != kLoadOk) {
    table.Clear();
    fehler = ShowStoreErrors ? "" : kTabelleFehlerhaft;
    return false;
  }
  for (int32_t i = 0; i < table.Count(); ++i) {
    if (table.At(i)->Key != TPLZList::ItemKey) {
      table.Clear();
      fehler = kTabelleFehlerhaft;
      return false;
    }
  }
  return true;
}

PLZListQuellen StandardPLZListQuellen(TPLZList::TPost post) {
  PLZListQuellen quellen;
  quellen.lokal = [](TUniversalList& list) {
    LoadProductDataFile(list, ProductDataFilePath(TPLZList::DataFileName), TPLZList::ItemKey);
  };
  quellen.online = [] {
    platform::remote::WebConnectionOptions options;
    options.connectTimeout = kPLZVerbindungsTimeout;
    options.callTimeout = kPLZAntwortTimeout;
    const platform::remote::WebConnection connection(languages::OnlineServerUrl(), productstore::CLASS_DBConn,
                                                     options);
    platform::com::CallResult answer = connection.Call("getplzliste");
    // The table comes back in the slot of the out parameter Value.
    return answer.args.empty() ? answer.result : std::move(answer.args[0]);
  };
  quellen.post = std::move(post);
  return quellen;
}

void LoadPLZList(TPLZList& list, bool local, bool background, const PLZListQuellen& quellen, MessageSink& sink) {
  list.StopLoader();
  list.SetLoaded(false);
  if (local) {
    try {
      if (quellen.lokal) quellen.lokal(list);
    } catch (const std::exception& e) {
      list.Clear();
      ShowMessageDialogEx(sink, "", e.what(), platform::DialogType::Error, kButtonsOK);
    }
    list.SetLoaded(true);
    return;
  }
  if (background) {
    list.LoadInBackground(
        [online = quellen.online](TUniversalList& answer, const std::stop_token& stop) {
          return online && HoleImHintergrund(online, answer, stop);
        },
        quellen.post);
    return;
  }
  if (!quellen.online) throw EPLZListError(kTabelleFehlerhaft);
  platform::Variant antwort;
  try {
    antwort = quellen.online();
  } catch (const std::exception& e) {
    throw EPLZListError(e.what());
  }
  TUniversalList tabelle;
  std::string fehler;
  if (!LesePLZAntwort(antwort, tabelle, fehler)) throw EPLZListError(fehler);
  list.Clear();
  list.Assign(&tabelle, false, true, 0, false);
  list.SetLoaded(true);
}

}  // namespace planner
