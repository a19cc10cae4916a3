// A compact hash index over names that its user stores: each entry is a hash and the user's
// index of the name, eight bytes, so a tag with a million attribute names stays small.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace velk::html5 {

class NameIndex {
 public:
  static constexpr uint32_t kAbsent = UINT32_MAX;

  // Returns the index already filed under `name`, or files `index` under it and returns
  // kAbsent. `name_at(i)` gives the name of a filed index; it is asked only on a hash match.
  template <typename NameAt>
  uint32_t find_or_add(std::string_view name, uint32_t index, NameAt name_at) {
    const uint32_t hash = hash_of(name);
    if ((count_ + 1) * 2 > slots_.size()) {
      grow();
    }
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.index == kAbsent) {
        slot = Slot{hash, index};
        ++count_;
        return kAbsent;
      }
      if (slot.hash == hash && name_at(slot.index) == name) {
        return slot.index;
      }
    }
  }

  // Returns the index filed under `name`, or kAbsent.
  template <typename NameAt>
  uint32_t find(std::string_view name, NameAt name_at) const {
    if (count_ == 0) {
      return kAbsent;
    }
    const uint32_t hash = hash_of(name);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.index == kAbsent) {
        return kAbsent;
      }
      if (slot.hash == hash && name_at(slot.index) == name) {
        return slot.index;
      }
    }
  }

  // Forgets every entry and gives the room back, so that clearing after one huge tag does not
  // make every later tag pay for its size.
  void clear() {
    slots_ = std::vector<Slot>();
    count_ = 0;
  }
  bool empty() const { return count_ == 0; }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t index = kAbsent;
  };

  static uint32_t hash_of(std::string_view name) {
    return static_cast<uint32_t>(std::hash<std::string_view>()(name));
  }
  void grow();

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  size_t count_ = 0;
};

}  // namespace velk::html5
