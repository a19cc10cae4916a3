// The raw bytes of an input stream, taken before decoding: a peek at the first bytes (to
// choose the parser and the encoding) and a read of everything (for parsers that want the
// whole document at once).
#pragma once

#include <cstddef>
#include <string>

#include "lib/io/input_stream.h"

namespace velk {

// Up to `limit` bytes from the stream's source, given back to it afterwards, so the next
// read still starts at the first of them. Call before any character is read.
std::string peek_input_bytes(InputStream* stream, size_t limit);

// Every byte left in the stream's source, consumed.
std::string read_input_bytes(InputStream* stream);

}  // namespace velk
