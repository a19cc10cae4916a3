// Growing the name index: entries move by their stored hash, so no name is read again.
#include "lib/html5/name_index.h"

#include <utility>

namespace velk::html5 {

void NameIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.index == kAbsent) {
      continue;
    }
    size_t i = slot.hash & mask;
    while (slots_[i].index != kAbsent) {
      i = (i + 1) & mask;
    }
    slots_[i] = slot;
  }
}

}  // namespace velk::html5
