/*
 * Fills the postcode list on an owned thread. The loader reads into a private list, then hands the
 * rows over under the ticket's mutex, directly or through the poster. StopLoader takes the same
 * mutex to clear the ticket's list pointer, so a hand-over either finishes first or finds null and
 * does nothing.
 */
#include "productstore/DBWlzSlz_.h"

#include "objectstore/UniObject.h"

TPLZList::TPLZList(TUniversalObject* owner) : TUniversalList(owner) {}

TPLZList::~TPLZList() { StopLoader(); }

void TPLZList::LoadInBackground(TPlzFetch fetch, TPost post) {
  StopLoader();
  SetLoaded(false);
  // Each load gets its own ticket, so a closure still queued from an earlier load cannot deliver
  // old rows into this one.
  auto ticket = std::make_shared<LoadTicket>();
  ticket->list = this;
  ticket_ = ticket;
  loader_ = std::make_unique<std::jthread>(
      [ticket, fetch = std::move(fetch), post = std::move(post)](std::stop_token stop) {
        auto answer = std::make_shared<TUniversalList>();
        bool filled = false;
        try {
          filled = fetch && fetch(*answer, stop);
        } catch (...) {
          filled = false;  // a failed background load ends quietly
        }
        if (!filled || stop.stop_requested()) return;
        auto handOver = [ticket, answer] {
          const std::lock_guard<std::mutex> lock(ticket->mutex);
          if (ticket->list) ticket->list->HandOver(*answer);
        };
        if (post) {
          post(std::move(handOver));
        } else {
          handOver();
        }
      });
}

void TPLZList::StopLoader() {
  if (!loader_) return;
  {
    // The lock must end before join(): a loader waiting for it in handOver could otherwise never
    // finish.
    const std::lock_guard<std::mutex> lock(ticket_->mutex);
    ticket_->list = nullptr;
    loader_->request_stop();
  }
  loader_->join();
  loader_.reset();
  ticket_.reset();
}

void TPLZList::HandOver(const TUniversalList& answer) {
  Assign(&answer, /*noChildren=*/false, /*withProperties=*/true, /*depth=*/0, /*keepExisting=*/false);
  // Set after the rows are in place, so a thread that sees Loaded() true also sees them.
  SetLoaded(true);
}

TUniversalObject* TPLZList::NewItem(TUniversalList& list) {
  TUniversalObject* item = article::NewItem(list, ItemKey, ItemName);
  if (item != nullptr) item->ProvideShortPropertyList();
  return item;
}
