// The input stream as the tokenizer reads it: CR and CRLF made LF, the start of every line
// recorded for positions, and the characters that are errors in the input stream listed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/html5/token.h"

namespace velk::html5 {

struct StreamError {
  size_t index;      // into PreprocessedInput::text, the first byte of the character
  const char* code;  // "surrogate-in-input-stream", "noncharacter-in-input-stream", ...
};

struct PreprocessedInput {
  std::string text;                 // UTF-8
  std::vector<size_t> line_starts;  // byte index of the first character of every line; [0] is 0
  std::vector<StreamError> errors;  // in index order
};

// Takes the decoded text and returns it rewritten in place.
PreprocessedInput preprocess_input(std::string input);

// Code points as UTF-8; a lone surrogate keeps its three-byte form.
std::string encode_utf8(std::u32string_view text);

// The line and byte column of `index` (up to text.size(), the end of input); `hint` is the line
// the previous call found, so walking forward through the input costs little.
Position position_at(const std::vector<size_t>& line_starts, size_t index, size_t& hint);

bool is_noncharacter(char32_t c);
// C0 controls and U+007F to U+009F.
bool is_control(char32_t c);

}  // namespace velk::html5
