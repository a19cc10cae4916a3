// OptionStore: the current value of every option, the snapshot taken around each document,
// and the reader through which configuration files and text values are parsed; reading and
// storing a value by id.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "lib/context/option_ids.h"
#include "lib/velk.h"

namespace velk {

struct ConfigReader;

// One option's value: the number of an integer or boolean option, the text of a string
// option (none when unset; an empty text is a value).
struct OptionValue {
  uint32_t number = 0;
  std::optional<std::string> text;
};

struct OptionStore {
  std::array<OptionValue, N_OPTIONS> values;
  std::array<OptionValue, N_OPTIONS> snapshot;
  int current_char = -1;           // the reader's current character; -1 at the end
  ConfigReader* reader = nullptr;  // borrowed; set only while a file or a text is parsed
  // Whether the user named an input or output encoding (a switch, a configuration line or
  // a double-dash option), as opposed to the defaults and what a document's own marks set.
  // Documents that declare their encoding are read in it only when no input encoding was
  // named.
  bool input_encoding_given = false;
  bool output_encoding_given = false;
};

// The number of `id` read straight from the store, for code that reads options per
// character; `id` must be a valid option id (below N_OPTIONS).
inline uint32_t option_number(const OptionStore& store, OptionId id) {
  return store.values[id].number;
}

// The integer value of `id` (a boolean reads 0 or 1); 0 for ids outside 0 to 85.
int option_get(const DocContext* doc, OptionId id);
int option_get_int(const DocContext* doc, OptionId id);
uint32_t option_get_uint(const DocContext* doc, OptionId id);
bool option_get_bool(const DocContext* doc, OptionId id);
// The text of a string option, or null when it has none. The pointer stays valid until the
// option is next stored.
const char* option_get_text(const DocContext* doc, OptionId id);

// Stores `value` directly, without any check; false (and nothing stored) for ids above 83.
bool option_set_int(DocContext* doc, OptionId id, int value);
// Stores a copy of `text` (null clears it) directly, without parsing; false for ids above 83.
// Tag-list options declare nothing this way: use option_set_from_text for them.
bool option_set_text(DocContext* doc, OptionId id, const char* text);

}  // namespace velk
