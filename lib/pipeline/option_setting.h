// Setting options from text and by name, defaults, the dependencies between options and the
// snapshot around each document.
#pragma once

#include "lib/context/option_store.h"
#include "lib/velk.h"

namespace velk {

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
