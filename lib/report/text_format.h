// Bounded text building for message lines: printf formats cut to a fixed length, with a
// quick path for the formats the message table uses, and the plain cut copy beside it.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace velk {

// Formats into `out` as vsnprintf(out, capacity, ...) would (at most capacity - 1
// characters and a NUL; capacity must be above 0) and returns the length up to the first
// NUL, which is what a reader of the text sees. Formats made of plain text, "%s" and "%%"
// are copied by hand; any other conversion goes to vsnprintf.
size_t format_text(char* out, size_t capacity, const char* format, va_list args);

// Copies as much of `text` (of `length` bytes) as fits in out[used..limit) and returns the
// new used length; adds no NUL. Texts are cut, never refused, as printf would cut them.
size_t append_cut(char* out, size_t used, size_t limit, const char* text, size_t length);

}  // namespace velk
