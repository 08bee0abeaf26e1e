#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Owns items behind generation-checked handles, so a stale handle finds
// nothing instead of whatever took its slot. Items keep their address for
// their whole life (Bullet holds pointers to them). Iteration runs in slot
// order, which keeps the simulation deterministic.
template <class Id, class T>
class SlotMap {
 public:
  // The handle the next insert will return, for items that store their own.
  Id nextId() const {
    if (free_.empty()) return {static_cast<std::uint32_t>(slots_.size()), 1};
    const std::uint32_t index = free_.back();
    return {index, slots_[index].generation};
  }

  Id insert(std::unique_ptr<T> item) {
    const Id id = nextId();
    if (free_.empty()) {
      slots_.push_back({});
    } else {
      free_.pop_back();
    }
    slots_[id.index].item = std::move(item);
    return id;
  }

  T* find(Id id) const {
    if (id.isNull() || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.item.get() : nullptr;
  }

  void erase(Id id) {
    if (!find(id)) return;
    Slot& slot = slots_[id.index];
    slot.item.reset();
    // Generation 0 is the null handle, so it is skipped when wrapping.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
  }

  // visit(Id, T&) for every item; the visit must not insert or erase.
  template <class F>
  void forEach(F&& visit) const {
    for (std::uint32_t index = 0; index < slots_.size(); ++index) {
      const Slot& slot = slots_[index];
      if (slot.item) visit(Id{index, slot.generation}, *slot.item);
    }
  }

 private:
  struct Slot {
    std::unique_ptr<T> item;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
