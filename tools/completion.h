// The bash completion of velk, written from the switch rows and the option table: switch
// names, --option names, and the values an option or switch argument accepts.
#pragma once

#include <string>
#include <vector>

#include "lib/pipeline/option_table.h"
#include "lib/velk.h"

namespace velk {

// The values to offer after --<option>: the first word of each pick-list label that the
// option's own parser accepts, tried on `doc` (whose option values this changes; its
// diagnostics should be captured). Empty for options without a pick list.
std::vector<std::string> completion_values(DocContext* doc, const OptionDef* option);

// The whole completion script, to be sourced by bash. Uses `doc` as completion_values does.
std::string bash_completion_script(DocContext* doc);

}  // namespace velk
