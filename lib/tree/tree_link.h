// A link between tree parts (nodes, attributes) held as the index of a small block: half
// the room of a pointer, which matters with a few million nodes. It reads and assigns like
// the pointer it stands for.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/io/small_blocks.h"

namespace velk {

template <typename T>
class TreeLink {
 public:
  TreeLink() = default;
  TreeLink(std::nullptr_t) {}  // NOLINT: a null link reads like a null pointer
  TreeLink& operator=(T* target) {
    stored_ = store(target);
    return *this;
  }
  TreeLink& operator=(std::nullptr_t) {
    stored_ = {};
    return *this;
  }
  operator T*() const { return load(stored_); }  // NOLINT
  T* operator->() const { return load(stored_); }

 private:
#if VELK_SMALL_BLOCKS
  static uint32_t store(T* target) { return small_block_index(target); }
  static T* load(uint32_t index) { return static_cast<T*>(small_block_at(index)); }
  uint32_t stored_ = 0;
#else
  // Without small blocks the parts come from the general allocator: links stay pointers.
  static T* store(T* target) { return target; }
  static T* load(T* target) { return target; }
  T* stored_ = nullptr;
#endif
};

}  // namespace velk
