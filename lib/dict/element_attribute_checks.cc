// The element-specific attribute checks.
#include "lib/dict/element_attribute_checks.h"

namespace velk {

void verify_img(DocContext*, Node*) {}
void verify_area(DocContext*, Node*) {}
void verify_table(DocContext*, Node*) {}
void verify_caption(DocContext*, Node*) {}
void verify_script(DocContext*, Node*) {}
void verify_style(DocContext*, Node*) {}
void verify_link(DocContext*, Node*) {}
void verify_form(DocContext*, Node*) {}
void verify_meta(DocContext*, Node*) {}
void verify_html(DocContext*, Node*) {}

}  // namespace velk
