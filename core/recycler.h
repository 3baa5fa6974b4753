// Dropped objects of one kind kept for reuse, per thread: kinds that the
// enemy AI makes and drops thousands of times a turn (effects, target areas)
// take one back with its storage instead of allocating.
#pragma once

#include <cstddef>
#include <vector>

namespace core {

template <class T, size_t kKeep = 64>
class Recycler {
 public:
  // A kept object (already reset by its kind), or null.
  static T* take() {
    if (gone()) return nullptr;
    std::vector<T*>& free = pool().free;
    if (free.empty()) return nullptr;
    T* t = free.back();
    free.pop_back();
    return t;
  }
  // False when the pool is full or gone: the caller frees the object.
  static bool keep(T* t) {
    if (gone()) return false;
    std::vector<T*>& free = pool().free;
    if (free.size() >= kKeep) return false;
    free.push_back(t);
    return true;
  }

 private:
  struct Pool {
    std::vector<T*> free;
    ~Pool() {
      gone() = true;
      for (T* t : free) delete t;
    }
  };
  static Pool& pool() {
    thread_local Pool p;
    return p;
  }
  // Trivially destroyed, so it can still be read after the pool is gone at
  // thread exit (objects released later are then freed as usual).
  static bool& gone() {
    thread_local bool g = false;
    return g;
  }
};

}  // namespace core
