#pragma once
// The planning page's undo list: before each undoable change the page writes
// the change's description into the planning object (5028) and pushes a
// snapshot of it; undo puts the newest snapshot back and drops it.
//
// A snapshot is the planning object's store record (fields, properties and
// children at every level), so it takes a fraction of the memory of a live
// copy. The list is bounded: at most kMaxUndoSnapshots snapshots and
// kMaxUndoBytes together; past either bound the oldest snapshots go first.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class TUniversalObject;

namespace planner::planning {

inline constexpr size_t kMaxUndoSnapshots = 50;
inline constexpr size_t kMaxUndoBytes = size_t{64} << 20;

class TUndoList {
 public:
  explicit TUndoList(size_t maxSnapshots = kMaxUndoSnapshots, size_t maxBytes = kMaxUndoBytes)
      : maxSnapshots_(maxSnapshots), maxBytes_(maxBytes) {}

  // Records the planning object as it is now.
  void Push(const TUniversalObject* plan);
  // Puts the newest snapshot back into the planning object (a deep copy of
  // everything it held) and drops it. False when there is none.
  bool Pop(TUniversalObject* plan);
  // Drops the newest snapshot without using it (a change that was cancelled).
  void DropLast();

  size_t Count() const { return snapshots_.size(); }
  bool Empty() const { return snapshots_.empty(); }
  size_t Bytes() const { return bytes_; }
  // The description (5028) the newest snapshot carries; empty without one.
  const std::string& LastText() const;

 private:
  struct Snapshot {
    std::vector<uint8_t> record;
    std::string text;
  };
  void Trim();

  size_t maxSnapshots_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  std::deque<Snapshot> snapshots_;
};

}  // namespace planner::planning
