#pragma once
// TPLZList: the German postcode table of the site loads. One item per
// postcode with its snow-load zone, wind-load zone, town, federal state,
// district and the footnote-3 (lowland) flag. The zone lookups walk the list
// themselves; the list keeps no index.
//
// A list may be filled in the background by a loader thread that it owns. The
// loader fills a list of its own and hands the rows over in one step, after
// which Loaded() is true; until then the items belong to the loader and must
// not be read or changed. The hand-over runs on the loader thread, or, when
// the load names a poster, on the thread the poster delivers to (the
// planner's user-interface thread), so the items change only there.
// Destroying the list, or starting another load, asks a running loader to
// stop and waits for its thread, so a loader never writes into a list that is
// gone; a hand-over posted before and run afterwards is dropped.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "objectstore/UniList.h"
#include "productstore/ArticleFields.h"

class TPLZList : public TUniversalList {
 public:
  static constexpr int32_t ItemKey = 10000;
  static constexpr const char* ItemName = "PLZ";
  static constexpr const char* DataFileName = "cplz.cdb";
  static constexpr const char* TableName = "SlzWlz";

  // Field ids (a separate number space from the item key).
  static constexpr int32_t IdPLZID = 10000;
  static constexpr int32_t IdPLZ = 10001;
  static constexpr int32_t IdSLZ = 10002;
  static constexpr int32_t IdWLZ = 10003;
  static constexpr int32_t IdStadt = 10004;
  static constexpr int32_t IdFussnote3 = 10005;
  static constexpr int32_t IdBL = 10006;
  static constexpr int32_t IdLandkreis = 10007;

  // Fills `answer` on the loader thread; true when it holds the whole table.
  // A long fetch checks `stop` between its steps and gives up when asked.
  using TPlzFetch = std::function<bool(TUniversalList& answer, const std::stop_token& stop)>;

  explicit TPLZList(TUniversalObject* owner = nullptr);
  // Stops and joins a running loader before the items are freed.
  ~TPLZList() override;

  using TUniversalList::GetItem;

  // The list has been filled. Set by a loader's hand-over, or by the owner
  // after a load of its own.
  bool Loaded() const { return loaded_.load(std::memory_order_acquire); }
  void SetLoaded(bool loaded) { loaded_.store(loaded, std::memory_order_release); }

  // Runs a closure later on the thread that owns the list.
  using TPost = std::function<void(std::function<void()>)>;

  // Starts a loader thread that runs `fetch` and, unless it was asked to stop
  // meanwhile, replaces the items with the answer and sets Loaded(): on the
  // loader thread, or through `post` when one is given. A failing fetch
  // (false or an exception) ends the thread quietly; Loaded() stays false. A
  // loader that is still running is stopped first.
  void LoadInBackground(TPlzFetch fetch, TPost post = nullptr);
  bool HasLoader() const { return loader_ != nullptr; }
  // Asks a running loader to stop and waits for its thread to end; a loader
  // that has already handed over its rows has nothing left to do.
  void StopLoader();

  // A new postcode row with its short property list and no field.
  static TUniversalObject* NewItem(TUniversalList& list);
  static TUniversalObject* GetItem(const TUniversalList* list, int32_t index) { return article::ItemAt(list, index); }

  ROOFPLAN_LONGINT_SETTER(PLZID, IdPLZID)
  ROOFPLAN_TEXT_FIELD(PLZ, IdPLZ)
  // Snow-load zone: "1", "1a", "2", "2a" or "3".
  ROOFPLAN_TEXT_FIELD(SLZ, IdSLZ)
  // Wind-load zone: "1", "2", "2a", "3", "3a", "4", "4a" or "4b".
  ROOFPLAN_TEXT_FIELD(WLZ, IdWLZ)
  ROOFPLAN_TEXT_FIELD(Stadt, IdStadt)
  ROOFPLAN_BOOLEAN_FIELD(Fussnote3, IdFussnote3)
  ROOFPLAN_TEXT_FIELD(BL, IdBL)
  ROOFPLAN_TEXT_FIELD(Landkreis, IdLandkreis)

 private:
  // Shared by the list, its loader and a posted hand-over: whether the
  // loader's answer is still wanted. Taken by the hand-over and by the stop
  // request, so that a loader that has been asked to stop never touches the
  // items afterwards.
  struct LoadTicket {
    std::mutex mutex;
    TPLZList* list = nullptr;  // null once the loader was stopped
  };

  void HandOver(const TUniversalList& answer);

  std::atomic<bool> loaded_{false};
  std::shared_ptr<LoadTicket> ticket_;
  std::unique_ptr<std::jthread> loader_;
};
