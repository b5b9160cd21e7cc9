#include "productstore/DBWlzSlz_.h"

#include "objectstore/UniObject.h"

TPLZList::TPLZList(TUniversalObject* owner) : TUniversalList(owner) {}

TPLZList::~TPLZList() { StopLoader(); }

void TPLZList::LoadInBackground(TPlzFetch fetch) {
  StopLoader();
  SetLoaded(false);
  loader_ = std::make_unique<std::jthread>([this, fetch = std::move(fetch)](std::stop_token stop) {
    TUniversalList answer;
    bool filled = false;
    try {
      filled = fetch && fetch(answer, stop);
    } catch (...) {
      filled = false;  // a failed background load ends quietly
    }
    if (!filled) return;
    const std::lock_guard<std::mutex> lock(handOverMutex_);
    if (stop.stop_requested()) return;
    HandOver(answer);
  });
}

void TPLZList::StopLoader() {
  if (!loader_) return;
  {
    const std::lock_guard<std::mutex> lock(handOverMutex_);
    loader_->request_stop();
  }
  loader_->join();
  loader_.reset();
}

void TPLZList::HandOver(const TUniversalList& answer) {
  Assign(&answer, /*noChildren=*/false, /*withProperties=*/true, /*depth=*/0, /*keepExisting=*/false);
  SetLoaded(true);
}

TUniversalObject* TPLZList::NewItem(TUniversalList& list) {
  TUniversalObject* item = article::NewItem(list, ItemKey, ItemName);
  if (item != nullptr) item->ProvideShortPropertyList();
  return item;
}
