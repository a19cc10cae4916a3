// How the listings show one option: its category, type and allowed values as words, and its
// current value as text.
#pragma once

#include <string>

#include "lib/pipeline/option_table.h"
#include "lib/velk.h"

namespace velk {

struct OptionListing {
  const char* name = nullptr;
  const char* category_name = nullptr;
  const char* type_name = nullptr;
  const char* allowed = nullptr;  // fixed text of allowed values; none shows the pick list
  bool has_value = false;         // false: no value text
  std::string value;
  bool lists_values = true;  // false only for string options
};

// Describes `option` with its current value in `doc`. A category outside the five known
// ones ends the program with "Fatal error: impossible value for id='%d'.\n".
OptionListing describe_option_for_listing(const DocContext* doc, const OptionDef* option);

// The option's pick list labels joined by ", " (empty when it has none).
std::string joined_pick_list(const OptionDef* option);

}  // namespace velk
