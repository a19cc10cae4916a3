/*
 * Turns a routine id into its function through a constant table. Position alone ties the two
 * together: the static_assert catches a missing or extra entry, but not two swapped ones.
 */
#include "lib/parser/content_routines.h"

namespace velk {
namespace {

// Indexed by ContentRoutineId.
// clang-format off
constexpr ContentRoutine kRoutines[] = {
    nullptr,
    build_html,
    build_head,
    build_title,
    build_script,
    build_body,
    build_frameset,
    build_noframes,
    build_block,
    build_inline,
    build_empty,
    build_preformatted,
    build_text_only,
    build_list,
    build_def_list,
    build_table,
    build_table_row,
    build_row_group,
    build_col_group,
    build_select,
    build_opt_group,
};
// clang-format on
static_assert(sizeof(kRoutines) / sizeof(kRoutines[0]) == ROUTINE_OPT_GROUP + 1);

}  // namespace

ContentRoutine content_routine_code(ContentRoutineId id) {
  // An id past the last entry gives null.
  return id <= ROUTINE_OPT_GROUP ? kRoutines[id] : nullptr;
}

}  // namespace velk
