// The value parsers: the spellings each option accepts from a configuration line.
#include "lib/context/option_values.h"

namespace velk {

// Supplies functions of the ValueParser shape, which read_config_line calls through an option's
// row. Each returns false at once without touching the reader or the store, so the value stays as
// it was and next_config_line then skips the rest of the line.
bool parse_int_value(DocContext*, const OptionDef*) { return false; }
bool parse_bool_value(DocContext*, const OptionDef*) { return false; }
bool parse_autobool_value(DocContext*, const OptionDef*) { return false; }
bool parse_string_value(DocContext*, const OptionDef*) { return false; }
bool parse_name_value(DocContext*, const OptionDef*) { return false; }
bool parse_encoding_value(DocContext*, const OptionDef*) { return false; }
bool parse_newline_value(DocContext*, const OptionDef*) { return false; }
bool parse_doctype_value(DocContext*, const OptionDef*) { return false; }
bool parse_repeated_attr_value(DocContext*, const OptionDef*) { return false; }
bool parse_css_prefix_value(DocContext*, const OptionDef*) { return false; }
bool parse_tag_list_value(DocContext*, const OptionDef*) { return false; }

}  // namespace velk
