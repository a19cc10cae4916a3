// Address space with mmap and mprotect.
#include "lib/platform/address_space.h"

#include <sys/mman.h>

namespace velk {

void* reserve_address_space(size_t size) {
  // Inaccessible and unreserved: costs neither memory nor commit charge until committed.
  void* start = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return start == MAP_FAILED ? nullptr : start;
}

bool commit_address_space(void* start, size_t size) {
  if (::mprotect(start, size, PROT_READ | PROT_WRITE) != 0) {
    return false;
  }
  // Large pages where the system offers them: a large document otherwise spends a tenth of
  // its time taking a page fault for each 4 KiB it touches. Only a hint.
  ::madvise(start, size, MADV_HUGEPAGE);
  return true;
}

}  // namespace velk
