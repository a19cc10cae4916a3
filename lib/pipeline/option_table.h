// The option table: one constant row per option with its category, type, default, value
// parser and value labels, and the description table the listings print.
#pragma once

#include <cstdint>

#include "lib/context/option_ids.h"
#include "lib/velk.h"

namespace velk {


enum OptionCategory : int {
  CAT_MARKUP = 0,
  CAT_DIAGNOSTICS = 1,
  CAT_PRINT = 2,
  CAT_ENCODING = 3,
  CAT_MISC = 4,
};

enum OptionType : int {
  OPTION_STRING = 0,
  OPTION_INT = 1,  // numbers and enumerations
  OPTION_BOOL = 2,
};

struct OptionDef;

// Reads the option's value from the store's reader, starting at its current character, and
// stores it. Returns true on success; on failure it has reported the problem itself and the
// value is unchanged.
using ValueParser = bool (*)(DocContext* doc, const OptionDef* option);

struct OptionDef {
  OptionId id;
  OptionCategory category;
  const char* name;
  OptionType type;
  uint32_t default_int;
  ValueParser parser;            // none for the read-only rows
  const char* const* pick_list;  // labels of the values 0, 1, ..., ended by null; or none
  const char* default_text;      // none for every row
};

// A description for the listings; see_also is ended by N_OPTIONS.
struct OptionDoc {
  OptionId id;
  const char* description;
  const OptionId* see_also;
};

// The row of `id`, or none for ids outside 0 to N_OPTIONS - 1.
const OptionDef* option_def_by_id(int id);

// The row whose name equals `name` without regard to ASCII case, searching every row in id
// order (row 0 included); none when there is no such row or `name` is null.
const OptionDef* option_lookup_by_name(const char* name);

// Enumerates rows 1 to N_OPTIONS - 1: start with *cursor = 1. Returns the row at the cursor and
// advances it (to 0 after the last row); none when the cursor is 0 or out of range.
const OptionDef* option_next(int* cursor);

// Enumerates the pick list of `option`: start with *cursor = 1. Returns the label at
// position cursor - 1; the cursor advances while a further label exists and becomes 0 after
// the last. Rows without a pick list and cursors above 15 give none and a cursor of 0.
const char* picklist_next(const OptionDef* option, int* cursor);

// True for a row without a parser (unknown! and doctype-mode).
bool is_read_only(const OptionDef* option);

// The description row of `id`, or none.
const OptionDoc* option_description(int id);

// All rows in id order, and all description rows (without the end row).
const OptionDef* option_table_rows();
int option_doc_count();
const OptionDoc* option_doc_rows();

// The label of `value` in the option's pick list, or none when the value lies beyond it.
const char* option_value_label(const OptionDef* option, uint32_t value);

// The position of `word` in the option's pick list compared without regard to ASCII case,
// or -1 when it is not there (or `word` is null).
int picklist_index_of(const OptionDef* option, const char* word);

}  // namespace velk
