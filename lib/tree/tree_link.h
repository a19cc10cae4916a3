// A link between tree parts (nodes, attributes) held as the index of a small block: half
// the room of a pointer, which matters with a few million nodes. It reads and assigns like
// the pointer it stands for.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/io/small_blocks.h"

namespace velk {

#if VELK_SMALL_BLOCKS

template <typename T>
class TreeLink {
 public:
  TreeLink() = default;
  TreeLink(std::nullptr_t) {}  // NOLINT: a null link reads like a null pointer
  TreeLink& operator=(T* target) {
    index_ = small_block_index(target);
    return *this;
  }
  TreeLink& operator=(std::nullptr_t) {
    index_ = 0;
    return *this;
  }
  operator T*() const { return static_cast<T*>(small_block_at(index_)); }  // NOLINT
  T* operator->() const { return static_cast<T*>(small_block_at(index_)); }

 private:
  uint32_t index_ = 0;
};

#else

// Without small blocks the parts come from the general allocator: links stay pointers.
template <typename T>
class TreeLink {
 public:
  TreeLink() = default;
  TreeLink(std::nullptr_t) {}  // NOLINT
  TreeLink& operator=(T* target) {
    target_ = target;
    return *this;
  }
  TreeLink& operator=(std::nullptr_t) {
    target_ = nullptr;
    return *this;
  }
  operator T*() const { return target_; }  // NOLINT
  T* operator->() const { return target_; }

 private:
  T* target_ = nullptr;
};

#endif

}  // namespace velk
