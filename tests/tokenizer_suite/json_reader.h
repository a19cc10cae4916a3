// A small JSON reader for the tokenizer conformance files: enough of JSON for them, with
// strings kept as code points so that lone surrogates survive.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velk::suite {

struct JsonValue {
  enum Kind { NUL, BOOLEAN, NUMBER, STRING, ARRAY, OBJECT } kind = NUL;
  bool boolean = false;
  double number = 0;
  std::u32string string;
  std::vector<JsonValue> items;                             // ARRAY
  std::vector<std::pair<std::u32string, JsonValue>> members;  // OBJECT, in file order

  // The member named `key`, or null.
  const JsonValue* find(std::u32string_view key) const;
};

// Parses `text` (UTF-8); false with `error` set when it is not JSON.
bool parse_json(std::string_view text, JsonValue& out, std::string& error);

// Reads a whole file into `out`; false when it cannot be read.
bool read_file(const std::string& path, std::string& out);

// UTF-8 of code points, a lone surrogate in its three-byte form.
std::string to_utf8(std::u32string_view text);

}  // namespace velk::suite
