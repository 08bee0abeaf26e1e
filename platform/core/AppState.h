#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The app-wide state objects of a run, one per type, owned by the world and so
// living as long as the run: what scenes hand to each other and what outlives a
// scene change. The layers above define the types (the game's progress flags,
// the advertising service's registrations); the engine only keeps them, so a
// lower layer never has to know a higher one. A fresh world starts with none,
// which makes every world, a test's included, a fresh run of the app.
class AppState {
 public:
  // The state of type T, made with T's defaults on first use.
  template <class T>
  T& get() {
    if (T* found = find<T>()) return *found;
    return emplace<T>();
  }

  // Makes the state of type T anew from `args`, replacing any there was.
  template <class T, class... Args>
  T& emplace(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *object;
    for (Slot& slot : slots_) {
      if (slot.type == &typeTag<T>) {
        slot.object = std::move(object);
        return ref;
      }
    }
    slots_.push_back(Slot{&typeTag<T>, std::move(object)});
    return ref;
  }

  template <class T>
  T* find() const {
    for (const Slot& slot : slots_) {
      if (slot.type == &typeTag<T>) return static_cast<T*>(slot.object.get());
    }
    return nullptr;
  }

 private:
  // Only its address is used: one distinct address per type, in every file.
  template <class T>
  static constexpr char typeTag = 0;

  struct Slot {
    const void* type;
    std::shared_ptr<void> object;
  };
  // A handful of types: a short list is faster to search than a hash table.
  std::vector<Slot> slots_;
};

}  // namespace engine
