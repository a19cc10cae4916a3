// The content routines: each parses the content of one element family. The dictionary
// names them by id; content_routine_code turns an id into the routine.
#pragma once

#include "lib/tree/element_def.h"
#include "lib/velk.h"

namespace velk {

// Parses the content of `element` from the document's lexer, reading in `mode`.
using ContentRoutine = void (*)(DocContext* doc, Node* element, TokenMode mode);

void build_html(DocContext* doc, Node* element, TokenMode mode);
void build_head(DocContext* doc, Node* element, TokenMode mode);
void build_title(DocContext* doc, Node* element, TokenMode mode);
void build_script(DocContext* doc, Node* element, TokenMode mode);
void build_body(DocContext* doc, Node* element, TokenMode mode);
void build_frameset(DocContext* doc, Node* element, TokenMode mode);
void build_noframes(DocContext* doc, Node* element, TokenMode mode);
void build_block(DocContext* doc, Node* element, TokenMode mode);
void build_inline(DocContext* doc, Node* element, TokenMode mode);
void build_empty(DocContext* doc, Node* element, TokenMode mode);
void build_preformatted(DocContext* doc, Node* element, TokenMode mode);
void build_text_only(DocContext* doc, Node* element, TokenMode mode);
void build_list(DocContext* doc, Node* element, TokenMode mode);
void build_def_list(DocContext* doc, Node* element, TokenMode mode);
void build_table(DocContext* doc, Node* element, TokenMode mode);
void build_table_row(DocContext* doc, Node* element, TokenMode mode);
void build_row_group(DocContext* doc, Node* element, TokenMode mode);
void build_col_group(DocContext* doc, Node* element, TokenMode mode);
void build_select(DocContext* doc, Node* element, TokenMode mode);
void build_opt_group(DocContext* doc, Node* element, TokenMode mode);

// The routine for `id`; null for ROUTINE_NONE.
ContentRoutine content_routine_code(ContentRoutineId id);

}  // namespace velk
