// Nearly every message is a table format with "%s" holes, and a large document has tens
// of thousands of them: copying those by hand costs a fraction of a vsnprintf call.
#include "lib/report/text_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace velk {
namespace {

// The C library's text for a null "%s" argument, kept so that both paths agree.
constexpr char kNullText[] = "(null)";

// Formats by hand what it can; returns false, having written a prefix of the text, at the
// first conversion other than "%s" and "%%".
bool format_by_hand(char* out, size_t limit, const char* format, va_list args, size_t* length) {
  size_t used = 0;
  const char* p = format;
  while (used < limit && *p != '\0') {
    const char* percent = std::strchr(p, '%');
    size_t literal = percent != nullptr ? static_cast<size_t>(percent - p) : std::strlen(p);
    used = append_cut(out, used, limit, p, literal);
    p += literal;
    if (percent == nullptr || used == limit) {
      break;
    }
    if (p[1] == '%') {
      out[used++] = '%';
    } else if (p[1] == 's') {
      const char* arg = va_arg(args, const char*);
      arg = arg != nullptr ? arg : kNullText;
      used = append_cut(out, used, limit, arg, strnlen(arg, limit - used));
    } else {
      return false;
    }
    p += 2;
  }
  out[used] = '\0';
  *length = used;
  return true;
}

}  // namespace

size_t append_cut(char* out, size_t used, size_t limit, const char* text, size_t length) {
  size_t part = std::min(length, limit - used);
  std::memcpy(out + used, text, part);
  return used + part;
}

size_t format_text(char* out, size_t capacity, const char* format, va_list args) {
  va_list from_start;
  va_copy(from_start, args);
  size_t length = 0;
  if (!format_by_hand(out, capacity - 1, format, args, &length)) {
    if (std::vsnprintf(out, capacity, format, from_start) < 0) {
      out[0] = '\0';
    }
    length = strnlen(out, capacity - 1);
  }
  va_end(from_start);
  return length;
}

}  // namespace velk
