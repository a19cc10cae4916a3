// The element-specific attribute checks: each examines all attributes of its element and
// then enforces the attributes that element needs.
#pragma once

#include "lib/velk.h"

namespace velk {

void verify_img(DocContext* doc, Node* element);
void verify_area(DocContext* doc, Node* element);
void verify_table(DocContext* doc, Node* element);
void verify_caption(DocContext* doc, Node* element);
void verify_script(DocContext* doc, Node* element);
void verify_style(DocContext* doc, Node* element);
void verify_link(DocContext* doc, Node* element);
void verify_form(DocContext* doc, Node* element);
void verify_meta(DocContext* doc, Node* element);
void verify_html(DocContext* doc, Node* element);

}  // namespace velk
