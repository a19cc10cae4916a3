// Read-only views of a window of a file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velk {

// The window size for sliding views: a multiple of the page size and at least 64 KiB.
size_t mapping_window_size();
// Maps `count` bytes at `offset` (a multiple of mapping_window_size()); null on failure.
const unsigned char* map_file_view(int file_descriptor, int64_t offset, size_t count);
// Unmaps a view from map_file_view; nothing for null.
void unmap_file_view(const unsigned char* view, size_t count);

}  // namespace velk
