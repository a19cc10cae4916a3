// JSON text for machine-readable diagnostics: strings written as pure ASCII, so a line stays
// valid whatever encoding the diagnostics stream writes, and members appended in order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velk {

// Appends `text` as a JSON string. UTF-8 sequences become \u escapes (surrogate pairs above
// U+FFFF); a byte that starts no valid sequence becomes \ufffd, so any bytes give valid JSON.
void append_json_string(std::string* out, std::string_view text);

// Builds one JSON object member by member: "{" on construction, "}" from finish().
class JsonObject {
 public:
  explicit JsonObject(std::string* out) : out_(out) { *out_ += '{'; }
  JsonObject& text(std::string_view name, std::string_view value);
  // null when `value` is null.
  JsonObject& text_or_null(std::string_view name, const char* value);
  JsonObject& number(std::string_view name, int64_t value);
  JsonObject& boolean(std::string_view name, bool value);
  JsonObject& null(std::string_view name);
  // A member whose value is already JSON text.
  JsonObject& raw(std::string_view name, std::string_view json);
  void finish() { *out_ += '}'; }

 private:
  void key(std::string_view name);
  std::string* out_;
  bool first_ = true;
};

}  // namespace velk
