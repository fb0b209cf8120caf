/*
 * Keeps the table that tells whether an id still names the target it was made for. Acquire takes a
 * freed slot first; Release empties the slot and raises its generation, so ids from the earlier
 * use no longer match in Lookup.
 */
#include "platform/Handle.h"

#include <vector>

namespace rollmaze {
namespace {

struct Slot {
  void* target = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero id never matches
  std::vector<uint32_t> free;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

LifetimeId LifetimeTable::Acquire(void* target) {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].target = target;
  return {index, t.slots[index].generation};
}

void LifetimeTable::Release(LifetimeId id) {
  Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& slot = t.slots[id.index];
  // A second release of the same id stops here, which keeps the slot from entering the free list
  // twice.
  if (slot.generation != id.generation || !slot.target) return;
  slot.target = nullptr;
  // On overflow the count skips 0, which is kept for empty ids.
  if (++slot.generation == 0) slot.generation = 1;
  t.free.push_back(id.index);
}

void* LifetimeTable::Lookup(LifetimeId id) {
  Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.target : nullptr;
}

}  // namespace rollmaze
