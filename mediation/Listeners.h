#pragma once

#include <functional>
#include <utility>
#include <vector>

// The callers told of one kind of news by the advertising service. Each one
// added gets an id for remove(); tell() runs over a copy, so a listener may
// stop listening, or add another, while it is told.
template <class News>
class Listeners {
 public:
  using Listener = std::function<void(News)>;

  int add(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }

  void remove(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }

  void tell(News news) const {
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(news);
  }

  // Tells only the listener of `id` (the latest news to a new listener).
  void tellOne(int id, News news) const {
    for (const auto& [each, listener] : listeners_) {
      if (each == id) return listener(news);
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};
