// Read-only file views with mmap.
#include "lib/platform/mapped_file.h"

#include <sys/mman.h>
#include <unistd.h>

namespace velk {
namespace {

// Measured on a 256 MiB file: 64 KiB windows read it about a quarter slower than 256 KiB,
// and larger windows gain little. Any multiple of the page size works.
constexpr size_t kMinimumWindow = 256 * 1024;

}  // namespace

size_t mapping_window_size() {
  static const size_t window = [] {
    long page = ::sysconf(_SC_PAGESIZE);
    size_t unit = page > 0 ? static_cast<size_t>(page) : 4096;
    return (kMinimumWindow + unit - 1) / unit * unit;
  }();
  return window;
}

const unsigned char* map_file_view(int file_descriptor, int64_t offset, size_t count) {
  if (count == 0) {
    return nullptr;
  }
  void* view =
      ::mmap(nullptr, count, PROT_READ, MAP_PRIVATE, file_descriptor, static_cast<off_t>(offset));
  return view == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(view);
}

void unmap_file_view(const unsigned char* view, size_t count) {
  if (view != nullptr) {
    ::munmap(const_cast<unsigned char*>(view), count);
  }
}

}  // namespace velk
