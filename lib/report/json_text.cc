// JSON strings and objects for the json and sarif message formats.
#include "lib/report/json_text.h"

#include <charconv>

namespace velk {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Writes four hex digits, highest first. The mask drops anything above 16 bits, so the caller must
// split larger values beforehand.
void append_unit(std::string* out, uint32_t unit) {
  *out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) {
    *out += kHex[(unit >> shift) & 0xF];
  }
}

void append_code_point(std::string* out, uint32_t code_point) {
  // An escape holds 16 bits, so the value is split into two halves of ten: U+1F600 less 0x10000 is
  // 0xF600, whose halves 0x3D and 0x200 give D83D and DE00.
  if (code_point >= 0x10000) {
    code_point -= 0x10000;
    append_unit(out, 0xD800 + (code_point >> 10));
    append_unit(out, 0xDC00 + (code_point & 0x3FF));
    return;
  }
  append_unit(out, code_point);
}

// Decodes the UTF-8 sequence at text[at]; returns its length, or 0 when it is not a valid,
// shortest-form sequence of a scalar value.
size_t decode_utf8(std::string_view text, size_t at, uint32_t* code_point) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // Checked before any later byte is read, so a sequence cut off by the end of the text is refused
  // without reading past it.
  if (length == 0 || lead >= 0xF8 || at + length > text.size()) {
    return 0;
  }
  // Keeps the lead byte's payload: for E2 82 AC the mask is 0x0F, and the value grows from 0x2 to
  // 0x82 to 0x20AC.
  uint32_t value = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      return 0;
    }
    value = (value << 6) | (next & 0x3F);
  }
  constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms by value: C0 AF decodes to 0x2F, below the 0x80 that two bytes must
  // reach.
  if (value < kShortest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  *code_point = value;
  return length;
}

}  // namespace

void append_json_string(std::string* out, std::string_view text) {
  *out += '"';
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
      uint32_t code_point = 0xFFFD;
      size_t length = decode_utf8(text, at, &code_point);
      append_code_point(out, length > 0 ? code_point : 0xFFFD);
      // A bad byte is skipped alone, so the byte after it gets its own attempt and the loop still
      // advances.
      at += length > 0 ? length : 1;
      continue;
    }
    switch (byte) {
      case '"': *out += "\\\""; break;
      case '\\': *out += "\\\\"; break;
      case '\n': *out += "\\n"; break;
      case '\r': *out += "\\r"; break;
      case '\t': *out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          append_unit(out, byte);
        } else {
          *out += static_cast<char>(byte);
        }
    }
    ++at;
  }
  *out += '"';
}

void JsonObject::key(std::string_view name) {
  // The comma goes before a member, so finish() never has one to remove.
  if (!first_) {
    *out_ += ',';
  }
  first_ = false;
  append_json_string(out_, name);
  *out_ += ':';
}

JsonObject& JsonObject::text(std::string_view name, std::string_view value) {
  key(name);
  append_json_string(out_, value);
  return *this;
}

JsonObject& JsonObject::text_or_null(std::string_view name, const char* value) {
  return value != nullptr ? text(name, value) : null(name);
}

JsonObject& JsonObject::number(std::string_view name, int64_t value) {
  key(name);
  // The longest int64_t takes 20 characters with its sign. to_chars writes no terminator, hence
  // the append up to end.ptr.
  char digits[24];
  std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  out_->append(digits, end.ptr);
  return *this;
}

JsonObject& JsonObject::boolean(std::string_view name, bool value) {
  key(name);
  *out_ += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::null(std::string_view name) {
  key(name);
  *out_ += "null";
  return *this;
}

// The value is neither checked nor escaped, so malformed text here spoils the whole object.
JsonObject& JsonObject::raw(std::string_view name, std::string_view json) {
  key(name);
  *out_ += json;
  return *this;
}

}  // namespace velk
