// The byte sources: a ByteBuffer, a C stream with a push-back stack, and a sliding window
// mapped over a regular file.
#include "lib/io/byte_source.h"

#include <cstdint>

#include "lib/io/mem.h"
#include "lib/platform/files.h"
#include "lib/platform/mapped_file.h"

namespace velk {
namespace {

// --- buffer source ---

int buffer_fetch(void* data) {
  auto* buffer = static_cast<ByteBuffer*>(data);
  if (buffer->read_pos >= buffer->size) {
    return -1;
  }
  return static_cast<unsigned char>(buffer->bytes[buffer->read_pos++]);
}

void buffer_return(void* data, int /*byte*/) {
  auto* buffer = static_cast<ByteBuffer*>(data);
  if (buffer->read_pos > 0) {
    --buffer->read_pos;
  }
}

bool buffer_at_end(void* data) {
  auto* buffer = static_cast<ByteBuffer*>(data);
  return buffer->read_pos >= buffer->size;
}

// --- C-stream source ---

struct StreamState {
  FILE* file;
  ByteBuffer pushed;  // bytes returned, read again last-in first-out
  ByteDigest digest;  // of the bytes read from the FILE
};

int stream_fetch(void* data) {
  auto* state = static_cast<StreamState*>(data);
  if (state->pushed.size > 0) {
    return byte_buffer_pop(&state->pushed);
  }
  if (std::feof(state->file) != 0) {
    return -1;  // a terminal is not read again once it has ended
  }
  int c = std::fgetc(state->file);
  if (c == EOF) {
    return -1;
  }
  digest_byte(&state->digest, static_cast<unsigned char>(c));
  return c;
}

void stream_return(void* data, int byte) {
  auto* state = static_cast<StreamState*>(data);
  byte_buffer_append(&state->pushed, byte);
}

bool stream_at_end(void* data) {
  auto* state = static_cast<StreamState*>(data);
  return state->pushed.size == 0 && std::feof(state->file) != 0;
}

// --- mapped-file source ---

struct MappedState {
  int64_t file_size;
  int64_t window_offset;  // always a multiple of window_size
  int file_descriptor;
  const unsigned char* view;  // null when nothing is mapped
  ByteWindow window;          // the unread part of the view, up to its end
  size_t window_size;
  // Set when fetch_byte has given -1 at the end (or a window could not be mapped). A returned
  // byte clears it, so bytes fetched and given back before the end are still read.
  bool past_end;
};

bool map_window(MappedState* state) {
  int64_t remaining = state->file_size - state->window_offset;
  size_t count = remaining < static_cast<int64_t>(state->window_size)
                     ? static_cast<size_t>(remaining)
                     : state->window_size;
  if (state->view != nullptr) {
    unmap_file_view(state->view, static_cast<size_t>(state->window.end - state->view));
    state->view = state->window.cursor = state->window.end = nullptr;
  }
  const unsigned char* view = map_file_view(state->file_descriptor, state->window_offset, count);
  if (view == nullptr) {
    return false;
  }
  state->view = state->window.cursor = view;
  state->window.end = view + count;
  return true;
}

int mapped_fetch(void* data) {
  auto* state = static_cast<MappedState*>(data);
  if (state->view != nullptr && state->window.cursor < state->window.end) {
    return *state->window.cursor++;
  }
  if (state->past_end) {
    return -1;
  }
  int64_t next = state->window_offset + static_cast<int64_t>(state->window_size);
  if (next >= state->file_size) {
    state->past_end = true;
    return -1;
  }
  state->window_offset = next;
  if (!map_window(state)) {
    state->past_end = true;
    return -1;
  }
  return *state->window.cursor++;
}

void mapped_return(void* data, int /*byte*/) {
  auto* state = static_cast<MappedState*>(data);
  if (state->view == nullptr) {
    return;
  }
  state->past_end = false;
  if (state->window.cursor > state->view) {
    --state->window.cursor;
    return;
  }
  if (state->window_offset == 0) {
    return;  // nothing before the first byte of the file
  }
  state->window_offset -= static_cast<int64_t>(state->window_size);
  if (!map_window(state)) {
    state->past_end = true;
    return;
  }
  state->window.cursor = state->window.end - 1;
}

// Walks the whole file through views of its own, leaving the reader's window where it is.
bool digest_mapped_file(const MappedState& state, ByteDigest* digest) {
  for (int64_t offset = 0; offset < state.file_size;) {
    int64_t remaining = state.file_size - offset;
    size_t count = remaining < static_cast<int64_t>(state.window_size)
                       ? static_cast<size_t>(remaining)
                       : state.window_size;
    const unsigned char* view = map_file_view(state.file_descriptor, offset, count);
    if (view == nullptr) {
      return false;
    }
    digest_bytes(digest, view, count);
    unmap_file_view(view, count);
    offset += static_cast<int64_t>(count);
  }
  return true;
}

bool mapped_at_end(void* data) {
  return static_cast<MappedState*>(data)->past_end;
}

}  // namespace

void open_buffer_source(ByteSource* source, ByteBuffer* buffer) {
  source->source_data = buffer;
  source->fetch_byte = buffer_fetch;
  source->return_byte = buffer_return;
  source->at_end = buffer_at_end;
}

int open_stream_source(ByteSource* source, FILE* file) {
  auto* state = static_cast<StreamState*>(mem_alloc(sizeof(StreamState)));
  mem_zero(state, sizeof(StreamState));
  state->file = file;
  state->digest = ByteDigest{};
  source->source_data = state;
  source->fetch_byte = stream_fetch;
  source->return_byte = stream_return;
  source->at_end = stream_at_end;
  return 0;
}

void close_stream_source(ByteSource* source, bool close) {
  auto* state = static_cast<StreamState*>(source->source_data);
  if (state == nullptr) {
    return;
  }
  if (close && state->file != nullptr) {
    std::fclose(state->file);
  }
  byte_buffer_free(&state->pushed);
  mem_release(state);
  source->source_data = nullptr;
}

int open_mapped_source(ByteSource* source, int file_descriptor) {
  int64_t size = 0;
  if (!file_size(file_descriptor, &size) || size <= 0) {
    return -1;
  }
  auto* state = static_cast<MappedState*>(mem_alloc(sizeof(MappedState)));
  mem_zero(state, sizeof(MappedState));
  state->file_size = size;
  state->file_descriptor = file_descriptor;
  state->window_size = mapping_window_size();
  if (!map_window(state)) {
    mem_release(state);
    return -1;
  }
  source->source_data = state;
  source->fetch_byte = mapped_fetch;
  source->return_byte = mapped_return;
  source->at_end = mapped_at_end;
  source->window = &state->window;
  return 0;
}

void close_mapped_source(ByteSource* source, bool close) {
  auto* state = static_cast<MappedState*>(source->source_data);
  if (state == nullptr) {
    return;
  }
  // A view left mapped would leak address space, so it goes whatever the close flag says.
  if (state->view != nullptr) {
    unmap_file_view(state->view, static_cast<size_t>(state->window.end - state->view));
  }
  if (close) {
    close_file(state->file_descriptor);
  }
  mem_release(state);
  source->source_data = nullptr;
  source->window = nullptr;
}

ByteSourceKind byte_source_kind(const ByteSource& source) {
  if (source.fetch_byte == buffer_fetch) {
    return SOURCE_BUFFER;
  }
  if (source.fetch_byte == stream_fetch) {
    return SOURCE_STREAM;
  }
  if (source.fetch_byte == mapped_fetch) {
    return SOURCE_MAPPED;
  }
  return SOURCE_NONE;
}

bool byte_source_digest(const ByteSource& source, ByteDigest* digest) {
  *digest = ByteDigest{};
  switch (byte_source_kind(source)) {
    case SOURCE_BUFFER: {
      const auto* buffer = static_cast<const ByteBuffer*>(source.source_data);
      digest_bytes(digest, reinterpret_cast<const unsigned char*>(buffer->bytes), buffer->size);
      return true;
    }
    case SOURCE_STREAM:
      *digest = static_cast<const StreamState*>(source.source_data)->digest;
      return true;
    case SOURCE_MAPPED:
      return digest_mapped_file(*static_cast<const MappedState*>(source.source_data), digest);
    case SOURCE_NONE: break;
  }
  return false;
}

void close_byte_source(ByteSource* source, bool close) {
  switch (byte_source_kind(*source)) {
    case SOURCE_STREAM: close_stream_source(source, close); break;
    case SOURCE_MAPPED: close_mapped_source(source, close); break;
    case SOURCE_BUFFER:
    case SOURCE_NONE: break;
  }
  *source = ByteSource{};
}

}  // namespace velk
