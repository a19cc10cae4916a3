// Content routines that are not written yet: each reads nothing, so the element keeps no
// content. Each definition moves to its element family's file when that lands.
#include "lib/dict/content_routines.h"

namespace velk {

void build_html(DocContext*, Node*, TokenMode) {}
void build_head(DocContext*, Node*, TokenMode) {}
void build_title(DocContext*, Node*, TokenMode) {}
void build_script(DocContext*, Node*, TokenMode) {}
void build_body(DocContext*, Node*, TokenMode) {}
void build_frameset(DocContext*, Node*, TokenMode) {}
void build_noframes(DocContext*, Node*, TokenMode) {}
void build_block(DocContext*, Node*, TokenMode) {}
void build_inline(DocContext*, Node*, TokenMode) {}
void build_empty(DocContext*, Node*, TokenMode) {}
void build_preformatted(DocContext*, Node*, TokenMode) {}
void build_text_only(DocContext*, Node*, TokenMode) {}
void build_list(DocContext*, Node*, TokenMode) {}
void build_def_list(DocContext*, Node*, TokenMode) {}
void build_table(DocContext*, Node*, TokenMode) {}
void build_table_row(DocContext*, Node*, TokenMode) {}
void build_row_group(DocContext*, Node*, TokenMode) {}
void build_col_group(DocContext*, Node*, TokenMode) {}
void build_select(DocContext*, Node*, TokenMode) {}
void build_opt_group(DocContext*, Node*, TokenMode) {}

}  // namespace velk
