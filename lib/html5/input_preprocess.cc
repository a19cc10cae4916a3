// Newline normalisation and the input stream's character checks, done in one pass before
// tokenizing so the states never see a CR.
#include "lib/html5/input_preprocess.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "lib/html5/tokenizer_machine.h"

namespace velk::html5 {

bool is_noncharacter(char32_t c) {
  return (c >= 0xFDD0 && c <= 0xFDEF) || ((c & 0xFFFE) == 0xFFFE && c <= 0x10FFFF);
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

namespace {

// The error a character draws in the input stream, or null. NUL and the ASCII white space
// controls are handled by the states.
const char* stream_error_for(char32_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) {
    return "surrogate-in-input-stream";
  }
  if (is_noncharacter(c)) {
    return "noncharacter-in-input-stream";
  }
  if (is_control(c) && c != 0 && c != '\t' && c != '\n' && c != '\f' && c != '\r') {
    return "control-character-in-input-stream";
  }
  return nullptr;
}

}  // namespace

PreprocessedInput preprocess_input(std::string input) {
  // The text is rewritten in place: it only ever shrinks (CR LF becomes LF), so the write
  // position never passes the read position, and a document needs one copy, not two.
  PreprocessedInput out;
  out.text = std::move(input);
  auto* text = reinterpret_cast<unsigned char*>(out.text.data());
  const size_t size = out.text.size();
  size_t written = 0;
  out.line_starts.push_back(0);
  for (size_t i = 0; i < size; ++i) {
    unsigned char c = text[i];
    if (c >= 0x20 && c < 0x7F) {
      // A run of printable ASCII moves in one piece, and not at all before the first CR LF.
      size_t end = i + 1;
      while (end < size && text[end] >= 0x20 && text[end] < 0x7F) {
        ++end;
      }
      if (written != i) {
        std::memmove(text + written, text + i, end - i);
      }
      written += end - i;
      i = end - 1;
      continue;
    }
    if (c == '\r') {
      if (i + 1 < size && text[i + 1] == '\n') {
        continue;
      }
      c = '\n';
    }
    if (c == '\n') {
      text[written++] = c;
      out.line_starts.push_back(written);
      continue;
    }
    if (c < 0x80) {
      if (const char* code = stream_error_for(c)) {
        out.errors.push_back({written, code});
      }
      text[written++] = c;
      continue;
    }
    // A longer sequence: its character may be one the stream reports.
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    char32_t code_point = c & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
    const size_t end = i + length < size ? i + length : size;
    for (size_t j = i + 1; j < end; ++j) {
      code_point = (code_point << 6) | (text[j] & 0x3F);
    }
    if (const char* code = stream_error_for(code_point)) {
      out.errors.push_back({written, code});
    }
    for (size_t j = i; j < end; ++j) {
      text[written++] = text[j];
    }
    i = end - 1;
  }
  out.text.resize(written);
  return out;
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    append_utf8(out, c);
  }
  return out;
}

Position position_at(const std::vector<size_t>& line_starts, size_t index, size_t& hint) {
  size_t line = hint < line_starts.size() ? hint : 0;
  if (line_starts[line] > index) {
    line = 0;
  }
  // A short forward walk covers the usual case; a long jump falls back to a search.
  for (int steps = 0; line + 1 < line_starts.size() && line_starts[line + 1] <= index; ++steps) {
    if (steps == 8) {
      line = static_cast<size_t>(
          std::upper_bound(line_starts.begin() + line, line_starts.end(), index) -
          line_starts.begin() - 1);
      break;
    }
    ++line;
  }
  hint = line;
  return Position{static_cast<int>(line + 1), static_cast<int>(index - line_starts[line] + 1)};
}

}  // namespace velk::html5
