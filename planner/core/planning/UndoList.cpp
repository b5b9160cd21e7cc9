/*
 * Keeps serialized copies of the planning object and loads the newest one back. Push appends at
 * the back, Pop and DropLast take from the back, and Trim drops from the front. Together they keep
 * bytes_ equal to the sum of the record sizes held.
 */
#include "planner/core/planning/UndoList.h"

#include "objectstore/StoreStream.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "planner/core/planning/PlanungsZugriff.h"

namespace planner::planning {

namespace {
constexpr uint8_t kObjectMarker = 3;
const std::string kEmpty;
}  // namespace

void TUndoList::Push(const TUniversalObject* plan) {
  if (!plan) return;
  TMemoryStream stream;
  plan->SaveToStream(stream, kStoreVersion);
  Snapshot snapshot{stream.TakeBytes(), GetUndoText(plan)};
  bytes_ += snapshot.record.size();
  snapshots_.push_back(std::move(snapshot));
  Trim();
}

void TUndoList::Trim() {
  // The newest snapshot always stays, even when it alone is over the bound.
  while (snapshots_.size() > 1 && (snapshots_.size() > maxSnapshots_ || bytes_ > maxBytes_)) {
    bytes_ -= snapshots_.front().record.size();
    snapshots_.pop_front();
  }
}

bool TUndoList::Pop(TUniversalObject* plan) {
  if (!plan || snapshots_.empty()) return false;
  TMemoryStream stream(snapshots_.back().record);
  if (stream.ReadU8() != kObjectMarker) return false;
  // Loaded into a scratch object first, so a load that throws leaves both the plan and the
  // snapshot as they were.
  TUniversalList holder;
  TUniversalObject* copy = holder.Add(nullptr, plan->Key, plan->Name);
  copy->LoadFromStream(stream, kStoreVersion);
  plan->Assign(copy, true, true, 0);
  DropLast();
  return true;
}

void TUndoList::DropLast() {
  if (snapshots_.empty()) return;
  bytes_ -= snapshots_.back().record.size();
  snapshots_.pop_back();
}

// The reference ends with its snapshot; copy the text before Pop or DropLast.
const std::string& TUndoList::LastText() const { return snapshots_.empty() ? kEmpty : snapshots_.back().text; }

}  // namespace planner::planning
