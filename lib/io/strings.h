// NUL-terminated byte-string functions used in place of the C library's. Case handling is
// ASCII-only: bytes 0x80 and above are never changed and compare as they are.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace velk {

// Length without the NUL; 0 for null.
size_t cstr_len(const char* s);
// New copy from mem_alloc (free with mem_release); null for null.
char* cstr_dup(const char* s);
// New string of at most n bytes of s (stops early at its NUL), allocated with n + 1 bytes and
// always terminated; null when s is null or n is 0.
char* cstr_dup_n(const char* s, size_t n);
// Copies src with its NUL; returns the length copied.
size_t cstr_copy(char* dst, const char* src);
// Copies at most size - 1 bytes and always terminates dst. Returns size minus the bytes
// copied when all of src fitted, 0 when src was cut short; with a null dst or src nothing is
// written and size is returned.
size_t cstr_copy_bounded(char* dst, const char* src, size_t size);
// Appends src to dst; returns the length of src.
size_t cstr_append(char* dst, const char* src);
// 0 when equal, else -1 or 1 by the first differing byte read as signed 8-bit values.
int cstr_compare(const char* a, const char* b);
// As cstr_compare after mapping A-Z to a-z; the sign comes from the unmapped bytes.
int cstr_compare_nocase(const char* a, const char* b);
// As cstr_compare over at most n bytes (0 when n is 0).
int cstr_compare_n(const char* a, const char* b, size_t n);
// As cstr_compare_nocase over at most n bytes.
int cstr_compare_n_nocase(const char* a, const char* b, size_t n);
// First place within the first `length` bytes of text where pattern occurs, or null.
const char* cstr_find_n(const char* text, size_t length, const char* pattern);
// First place in text where pattern occurs ignoring ASCII case, or null.
const char* cstr_find_nocase(const char* text, const char* pattern);
// A-Z to a-z (resp. a-z to A-Z) in place; return s.
char* cstr_to_lower(char* s);
char* cstr_to_upper(char* s);
// Last byte of s; 0 for a null or empty s.
char cstr_last_char(const char* s);
// vsnprintf into at most size - 1 bytes, then buf[size - 1] = NUL; returns vsnprintf's result.
int cstr_vformat(char* buf, size_t size, const char* format, va_list args);
int cstr_format(char* buf, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace velk
