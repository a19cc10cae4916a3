// Reserving a range of addresses and making parts of it usable, for allocators that want
// their blocks in one known range.
#pragma once

#include <cstddef>

namespace velk {

// Reserves `size` bytes of address space that cannot be used yet; null on failure.
void* reserve_address_space(size_t size);
// Makes `size` bytes at `start` (inside a reservation, page-aligned) readable and writable,
// zero-filled, in large pages where the system has them; false on failure.
bool commit_address_space(void* start, size_t size);

}  // namespace velk
