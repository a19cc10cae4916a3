// ByteSource: where a character stream gets its bytes. Three kinds: a ByteBuffer, a C stream
// with a push-back stack, and a sliding window mapped over a named file.
#pragma once

#include <cstdio>

#include "lib/io/byte_buffer.h"
#include "lib/io/byte_digest.h"

namespace velk {

// The unread part of a source's current window. Readers may take plain bytes from it
// directly, advancing `cursor`; at `end` the next byte must come through fetch_byte, which
// moves the window on.
struct ByteWindow {
  const unsigned char* cursor = nullptr;
  const unsigned char* end = nullptr;
};

struct ByteSource {
  void* source_data = nullptr;
  int (*fetch_byte)(void* data) = nullptr;              // next byte 0..255, or -1 at the end
  void (*return_byte)(void* data, int byte) = nullptr;  // the next fetch_byte gives it again
  bool (*at_end)(void* data) = nullptr;                 // no further byte can be fetched
  ByteWindow* window = nullptr;  // a mapped source's window (owned by its state); else null
};

// Reads the caller's buffer from its read_pos. Cannot fail; nothing to release.
// return_byte steps read_pos back (the byte argument is ignored).
void open_buffer_source(ByteSource* source, ByteBuffer* buffer);

// Reads a C stream byte by byte; returned bytes go on a stack and are read again in reverse
// order of returning. Returns 0.
int open_stream_source(ByteSource* source, FILE* file);
// Frees the stack and the state; closes the FILE when `close` is set.
void close_stream_source(ByteSource* source, bool close);

// Maps a regular file through a sliding read-only window. Returns 0, or -1 when the size
// cannot be read, the file is empty or the first window cannot be mapped; on failure nothing
// stays allocated and the descriptor stays open (the caller closes it). at_end becomes true
// only after fetch_byte has returned -1 past the last window. Sets `window`.
int open_mapped_source(ByteSource* source, int file_descriptor);
// Unmaps the window and, when `close` is set, closes the descriptor; frees the state.
void close_mapped_source(ByteSource* source, bool close);

// Which kind of source this is (by its callbacks), for callers that release a stream's
// source without knowing how it was opened.
enum ByteSourceKind : int {
  SOURCE_NONE = 0,
  SOURCE_BUFFER = 1,
  SOURCE_STREAM = 2,
  SOURCE_MAPPED = 3,
};
ByteSourceKind byte_source_kind(const ByteSource& source);
// The digest of every byte the source holds: for a buffer, its bytes; for a mapped file, the
// whole file (read again through fresh views); for a C stream, the bytes read from it so far
// (returned bytes are not counted twice). False when the bytes cannot be known (a mapped view
// fails, or the source was never opened).
bool byte_source_digest(const ByteSource& source, ByteDigest* digest);
// Closes a source of any kind: close_stream_source / close_mapped_source with `close`.
// A buffer source owns nothing. The ByteSource is zeroed afterwards.
void close_byte_source(ByteSource* source, bool close);

}  // namespace velk
