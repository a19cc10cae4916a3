// The byte-string functions.
#include "lib/io/strings.h"

#include <cstdio>

#include "lib/io/mem.h"

namespace velk {
namespace {

// Bytes from 0x80 up fail the range test whether char is signed (they are negative) or unsigned
// (they lie above 'Z'), so the parts of a UTF-8 sequence pass through unchanged.
char to_lower_ascii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

char to_upper_ascii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// The sign of a difference between two bytes read as signed 8-bit values.
int signed_order(char a, char b) {
  // Callers pass bytes that differ, as equal ones would give 1. Byte 0xC3 reads as -61, so it
  // sorts before 'a' (97).
  return static_cast<signed char>(a) < static_cast<signed char>(b) ? -1 : 1;
}

}  // namespace

size_t cstr_len(const char* s) {
  if (s == nullptr) {
    return 0;
  }
  size_t n = 0;
  while (s[n] != '\0') {
    ++n;
  }
  return n;
}

char* cstr_dup(const char* s) {
  if (s == nullptr) {
    return nullptr;
  }
  size_t n = cstr_len(s);
  char* copy = static_cast<char*>(mem_alloc(n + 1));
  // Running to i == n copies the NUL too.
  for (size_t i = 0; i <= n; ++i) {
    copy[i] = s[i];
  }
  return copy;
}

char* cstr_dup_n(const char* s, size_t n) {
  if (s == nullptr || n == 0) {
    return nullptr;
  }
  char* copy = static_cast<char*>(mem_alloc(n + 1));
  size_t i = 0;
  // The count is tested before the byte is read, so s needs no NUL if it holds at least n bytes.
  for (; i < n && s[i] != '\0'; ++i) {
    copy[i] = s[i];
  }
  copy[i] = '\0';
  return copy;
}

size_t cstr_copy(char* dst, const char* src) {
  size_t n = 0;
  while ((dst[n] = src[n]) != '\0') {
    ++n;
  }
  return n;
}

size_t cstr_copy_bounded(char* dst, const char* src, size_t size) {
  if (dst == nullptr || src == nullptr || size == 0) {
    return size;
  }
  size_t n = 0;
  // One byte stays reserved for the NUL: with size 4, "abcdef" stops at n = 3 and dst[3] takes the
  // terminator.
  while (n + 1 < size && src[n] != '\0') {
    dst[n] = src[n];
    ++n;
  }
  dst[n] = '\0';
  // The byte at n tells whether the source ended or the room did. An exact fit still gives 1, for
  // the NUL, so 0 can only mean a cut.
  return src[n] == '\0' ? size - n : 0;
}

size_t cstr_append(char* dst, const char* src) {
  return cstr_copy(dst + cstr_len(dst), src);
}

int cstr_compare(const char* a, const char* b) {
  for (; *a == *b; ++a, ++b) {
    if (*a == '\0') {
      return 0;
    }
  }
  return signed_order(*a, *b);
}

int cstr_compare_nocase(const char* a, const char* b) {
  for (; to_lower_ascii(*a) == to_lower_ascii(*b); ++a, ++b) {
    if (*a == '\0') {
      return 0;
    }
  }
  // 'A' and 'a' compare equal yet fall on opposite sides of 'B', so the sign does not give a
  // case-blind sort order.
  return signed_order(*a, *b);
}

int cstr_compare_n(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (static_cast<unsigned char>(a[i]) != static_cast<unsigned char>(b[i])) {
      return signed_order(a[i], b[i]);
    }
    // A shared NUL ends both strings; going on would read past them.
    if (a[i] == '\0') {
      return 0;
    }
  }
  return 0;
}

int cstr_compare_n_nocase(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (to_lower_ascii(a[i]) != to_lower_ascii(b[i])) {
      return signed_order(a[i], b[i]);
    }
    if (a[i] == '\0') {
      return 0;
    }
  }
  return 0;
}

const char* cstr_find_n(const char* text, size_t length, const char* pattern) {
  size_t pattern_length = cstr_len(pattern);
  if (text == nullptr || pattern_length > length) {
    return nullptr;
  }
  for (size_t start = 0; start + pattern_length <= length; ++start) {
    // A NUL inside text is just a mismatch here, so the search continues beyond it up to length.
    if (cstr_compare_n(text + start, pattern, pattern_length) == 0) {
      return text + start;
    }
  }
  return nullptr;
}

const char* cstr_find_nocase(const char* text, const char* pattern) {
  if (text == nullptr || pattern == nullptr) {
    return nullptr;
  }
  size_t pattern_length = cstr_len(pattern);
  for (const char* start = text;; ++start) {
    if (cstr_compare_n_nocase(start, pattern, pattern_length) == 0) {
      return start;
    }
    // Testing for the end after the comparison lets an empty pattern match even an empty text.
    if (*start == '\0') {
      return nullptr;
    }
  }
}

char* cstr_to_lower(char* s) {
  for (char* p = s; p != nullptr && *p != '\0'; ++p) {
    *p = to_lower_ascii(*p);
  }
  return s;
}

char* cstr_to_upper(char* s) {
  for (char* p = s; p != nullptr && *p != '\0'; ++p) {
    *p = to_upper_ascii(*p);
  }
  return s;
}

char cstr_last_char(const char* s) {
  size_t n = cstr_len(s);
  return n == 0 ? '\0' : s[n - 1];
}

int cstr_vformat(char* buf, size_t size, const char* format, va_list args) {
  // With size 0 there is no last byte to terminate, so the text is only measured and buf is not
  // touched.
  if (size == 0) {
    return std::vsnprintf(nullptr, 0, format, args);
  }
  int result = std::vsnprintf(buf, size, format, args);
  // This writes the last byte even when the text is shorter, so all size bytes must be writable.
  buf[size - 1] = '\0';
  return result;
}

int cstr_format(char* buf, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = cstr_vformat(buf, size, format, args);
  va_end(args);
  return result;
}

}  // namespace velk
