// Stub bodies; being filled in.
#include "lib/io/input_stream.h"

#include "lib/io/mem.h"

namespace velk {

InputStream* make_input_stream(DocContext* doc, EncodingId encoding) {
  auto* stream = static_cast<InputStream*>(mem_alloc(sizeof(InputStream)));
  mem_zero(stream, sizeof(InputStream));
  stream->owner_doc = doc;
  stream->enc_id = encoding;
  stream->line_no = 1;
  stream->col_no = 1;
  stream->pushed_capacity = 5;
  stream->pushed_chars = static_cast<int*>(mem_alloc(5 * sizeof(int)));
  return stream;
}
void release_input_stream(InputStream* stream) {
  if (stream == nullptr) return;
  mem_release(stream->pushed_chars);
  mem_release(stream);
}
InputStream* open_file_input(DocContext*, int, EncodingId) { return nullptr; }
InputStream* open_stdio_input(DocContext*, FILE*, EncodingId) { return nullptr; }
InputStream* open_buffer_input(DocContext*, ByteBuffer*, EncodingId) { return nullptr; }
void close_input_stream(InputStream* stream, bool) { release_input_stream(stream); }
int detect_bom(InputStream*) { return -1; }
int stream_get_char(InputStream*) { return -1; }
void stream_unget_char(int, InputStream*) {}
int decode_next_char(InputStream*) { return -1; }

}  // namespace velk
