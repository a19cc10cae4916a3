// OptionStore: the current value of every option, the snapshot taken around each document,
// and the reader through which configuration files and text values are parsed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "lib/context/option_table.h"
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

// The integer value of `id` (a boolean reads 0 or 1); 0 for ids outside 0 to 83.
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

// Stores the option's default; only for ids 1 to 83, false otherwise.
bool option_reset_default(DocContext* doc, OptionId id);
// Every value to its default, then every declared tag dropped.
void options_reset_all(DocContext* doc);
// Context creation: every option set to its default.
void options_init(DocContext* doc);
// Context release: every value back to its default and the snapshot emptied. Call before the
// tag table is released.
void options_release(DocContext* doc);

// Parses `text` exactly like the value part of a configuration line, with the option's own
// parser. Reports "missing or malformed argument for option: %s" for an id above 83 or a
// null text; a read-only option fails without a change or a message. Returns the parser's
// result.
bool option_set_from_text(DocContext* doc, OptionId id, const char* text);
// As option_set_from_text for the option named `name` (any ASCII case); reports
// "unknown option: %s" with the name as given and returns false when there is none.
bool option_set_by_name(DocContext* doc, const char* name, const char* text);

// Sets char-encoding, input-encoding and output-encoding from an encoding option name (any
// ASCII case). Returns 0, or -22 after reporting a bad char-encoding value.
int set_char_encoding_by_name(DocContext* doc, const char* name);
// Stores `encoding` into char-encoding and derives input-encoding and output-encoding;
// false for an id outside 0 to 13.
bool apply_char_encoding(DocContext* doc, int encoding);

// Applies the dependencies between options (run after every configuration file and at the
// start of every parse).
void options_adjust(DocContext* doc);
// options_adjust, then the values copied into the snapshot.
void options_take_snapshot(DocContext* doc);
// The snapshot copied back into the values; the declared tags are dropped and the tag-list
// options' texts declared again.
void options_restore_snapshot(DocContext* doc);

// For the listings: the name of an encoding value, "unknown" for an id without one.
const char* encoding_value_name(uint32_t encoding);
// For the listings: the declared-tag kind of a tag-list option, 0 for any other option.
int declared_kind_of_option(OptionId id);

}  // namespace velk
