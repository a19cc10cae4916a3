// The value parsers of the option table. Each reads its value from the store's reader
// starting at the current character, stores it and returns true; a bad value is reported as
// "missing or malformed argument for option: %s" and leaves the old value.
#pragma once

#include "lib/pipeline/option_table.h"
#include "lib/velk.h"

namespace velk {

bool parse_int_value(DocContext* doc, const OptionDef* option);
bool parse_bool_value(DocContext* doc, const OptionDef* option);
bool parse_autobool_value(DocContext* doc, const OptionDef* option);
bool parse_string_value(DocContext* doc, const OptionDef* option);
bool parse_name_value(DocContext* doc, const OptionDef* option);
bool parse_encoding_value(DocContext* doc, const OptionDef* option);
bool parse_newline_value(DocContext* doc, const OptionDef* option);
bool parse_doctype_value(DocContext* doc, const OptionDef* option);
bool parse_repeated_attr_value(DocContext* doc, const OptionDef* option);
// One word of the option's pick list, without regard to case; stores its position.
bool parse_pick_list_value(DocContext* doc, const OptionDef* option);
bool parse_css_prefix_value(DocContext* doc, const OptionDef* option);
bool parse_tag_list_value(DocContext* doc, const OptionDef* option);

}  // namespace velk
