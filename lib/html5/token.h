// The tokens the HTML5 tokenizer hands to tree construction, and where parse errors go.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velk::html5 {

// A place in the input after newline normalisation: 1-based line and column, the column
// counted in code points.
struct Position {
  int line = 1;
  int column = 1;
};

struct TokenAttribute {
  std::string name;   // as the tokenizer lower-cased it
  std::string value;  // UTF-8 (a lone surrogate is kept as its three-byte form)
  Position position;  // the first character of the name
};

enum TokenKind : uint8_t {
  TOKEN_DOCTYPE,
  TOKEN_START_TAG,
  TOKEN_END_TAG,
  TOKEN_COMMENT,
  TOKEN_CHARACTERS,  // a run of characters in `data`; runs are never empty
  TOKEN_END_OF_FILE,
};

struct Token {
  TokenKind kind = TOKEN_END_OF_FILE;
  Position position;  // where the token starts in the input
  std::string name;   // tag name, doctype name
  std::string data;   // characters or comment text, UTF-8
  std::vector<TokenAttribute> attributes;  // duplicates already dropped
  bool self_closing = false;
  // Doctype fields: "missing" is not the same as empty.
  bool has_name = false;
  bool has_public_id = false;
  bool has_system_id = false;
  bool force_quirks = false;
  std::string public_id;
  std::string system_id;
};

// Receives every parse error, from the tokenizer (the standard's error codes, such as
// "missing-whitespace-between-attributes") and from tree construction.
class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  virtual void parse_error(std::string_view code, Position position) = 0;
};

}  // namespace velk::html5
