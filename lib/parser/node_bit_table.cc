// Open addressing with linear probing; an erase moves later entries of the same run back,
// so there are no tombstones and a long parse does not clog the table.
#include "lib/parser/node_bit_table.h"

namespace velk {
namespace {

constexpr uintptr_t kBit = 1;

uintptr_t key_of(const Node* node) {
  return reinterpret_cast<uintptr_t>(node);
}

}  // namespace

size_t NodeBitTable::slot_of(const Node* node) const {
  // The address itself, without its alignment bits: the open elements of a deep document
  // were made one after the other, so neighbours in the table stay neighbours in memory. The
  // bits above the table's size are folded in, so addresses a table's size apart still
  // spread.
  const uintptr_t index = key_of(node) >> 3;
  return static_cast<size_t>(index ^ (index >> size_bits_)) & (slots_.size() - 1);
}

std::optional<bool> NodeBitTable::find(const Node* node) const {
  if (slots_.empty()) {
    return std::nullopt;
  }
  const size_t mask = slots_.size() - 1;
  for (size_t i = slot_of(node);; i = (i + 1) & mask) {
    const uintptr_t slot = slots_[i];
    if (slot == 0) {
      return std::nullopt;
    }
    if ((slot & ~kBit) == key_of(node)) {
      return (slot & kBit) != 0;
    }
  }
}

void NodeBitTable::set(const Node* node, bool bit) {
  // At most half full, so every probe run ends soon.
  if ((used_ + 1) * 2 > slots_.size()) {
    grow();
  }
  const size_t mask = slots_.size() - 1;
  for (size_t i = slot_of(node);; i = (i + 1) & mask) {
    const uintptr_t slot = slots_[i];
    if (slot == 0 || (slot & ~kBit) == key_of(node)) {
      used_ += slot == 0 ? 1 : 0;
      slots_[i] = key_of(node) | (bit ? kBit : 0);
      return;
    }
  }
}

void NodeBitTable::erase(const Node* node) {
  if (slots_.empty()) {
    return;
  }
  const size_t mask = slots_.size() - 1;
  size_t hole = slot_of(node);
  while (slots_[hole] != 0 && (slots_[hole] & ~kBit) != key_of(node)) {
    hole = (hole + 1) & mask;
  }
  if (slots_[hole] == 0) {
    return;
  }
  slots_[hole] = 0;
  --used_;
  // Entries after the hole that could not sit in their own slot move into it.
  for (size_t i = (hole + 1) & mask; slots_[i] != 0; i = (i + 1) & mask) {
    const size_t home = slot_of(reinterpret_cast<const Node*>(slots_[i] & ~kBit));
    const bool hole_between = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
    if (hole_between) {
      slots_[hole] = slots_[i];
      slots_[i] = 0;
      hole = i;
    }
  }
}

void NodeBitTable::grow() {
  std::vector<uintptr_t> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
  size_bits_ = 0;
  while ((size_t{1} << size_bits_) < slots_.size()) {
    ++size_bits_;
  }
  used_ = 0;
  for (uintptr_t slot : old) {
    if (slot != 0) {
      set(reinterpret_cast<const Node*>(slot & ~kBit), (slot & kBit) != 0);
    }
  }
}

}  // namespace velk
