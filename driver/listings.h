// The help and configuration listings printed by -help, -xml-help, -help-config,
// -xml-config and -show-config. Each writes to standard output.
#pragma once

#include <cstddef>
#include <cstdio>

#include "lib/velk.h"

namespace velk {

// The usage text with the switch table, naming `program_name` in its first line.
void list_usage(const char* program_name);
// The switch table as XML.
void list_usage_xml();
// Every configurable option with its type and allowed values, sorted by name.
void list_options(DocContext* doc);
// Every option as XML, in id order, with its default, example, description and see-also.
void list_options_xml(DocContext* doc);
// Every option with its current value in `doc`, sorted by name.
void list_current_values(DocContext* doc);

// The same listings written to `out` (the ones above use standard output).
void list_usage_to(std::FILE* out, const char* program_name);
void list_usage_xml_to(std::FILE* out);
void list_options_to(std::FILE* out, DocContext* doc);
void list_options_xml_to(std::FILE* out, DocContext* doc);
void list_current_values_to(std::FILE* out, DocContext* doc);

// Cuts the next piece of at most `width` bytes off *text for a listing column: a text that
// fits is the whole piece; otherwise the piece ends before the last space among positions
// width, width - 1, ..., 1 (that space is skipped), or is the first `width` bytes when there
// is none. Returns the piece's length and advances *text past it; *text becomes null when
// the text is exhausted.
size_t take_column_piece(const char** text, size_t width);

// Prints up to three texts side by side with `format` (one "%-N.Ns" per column), cutting
// each into pieces of its column width, until every text is exhausted.
void emit_columns(std::FILE* out, const char* format, const char* const* texts,
                  const size_t* widths, int count);

}  // namespace velk
