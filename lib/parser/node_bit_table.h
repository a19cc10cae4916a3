// One bit per node for the nodes of an open set (the elements whose content routine is
// running): a slot of eight bytes each, the bit in the pointer's low bit, since nodes are
// 8-aligned. A deep document keeps an entry per open level, so the entry must be small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace velk {

struct Node;

class NodeBitTable {
 public:
  // Sets the node's bit, adding the node when it is not there.
  void set(const Node* node, bool bit);
  // The node's bit, or none when the node is not there.
  std::optional<bool> find(const Node* node) const;
  // Takes the node out; nothing when it is not there.
  void erase(const Node* node);
  size_t size() const { return used_; }

 private:
  size_t slot_of(const Node* node) const;
  void grow();

  std::vector<uintptr_t> slots_;  // 0 is empty; else the node's address | its bit
  size_t used_ = 0;
  unsigned size_bits_ = 0;  // slots_.size() is 2 to this power
};

}  // namespace velk
