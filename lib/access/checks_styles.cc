// Style checks: whether the document uses style sheets at all, and the reminders that style
// attributes, style elements and linked style sheets must be tested without styles.
#include "lib/access/access_checks.h"
#include "lib/context/doc_context.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

bool is_style_attribute(const Attribute* attr) {
  switch (attribute_id(attr)) {
    case ATTR_STYLE:
    case ATTR_TEXT:
    case ATTR_VLINK:
    case ATTR_ALINK:
    case ATTR_LINK: return true;
    case ATTR_REL:
      return attr->attr_value != nullptr && text_equals_nocase(attr->attr_value, "stylesheet");
    default: return false;
  }
}

// The element styles the document: a style sheet, a font element or a colour attribute.
bool styles_document(const Node* node) {
  switch (element_id(node)) {
    case TAG_LINK:
    case TAG_STYLE:
    case TAG_FONT:
    case TAG_BASEFONT: return true;
    default: break;
  }
  for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (is_style_attribute(attr)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void check_style_attributes(AccessRun& run) {
  if (!priority1(run)) {
    return;
  }
  const Node* top = &run.doc->tree;
  for (const Node* at = top; at != nullptr; at = next_in_document_order(at, top, true)) {
    if (is_element_node(at) && has_text_value(find_attr(at, ATTR_STYLE))) {
      access_report(run, at, ACC_6_1_1_3);
    }
  }
}

void check_style_sheets_used(AccessRun& run) {
  const Node* top = &run.doc->tree;
  for (const Node* at = top; at != nullptr; at = next_in_document_order(at, top, true)) {
    if (is_element_node(at) && styles_document(at)) {
      return;
    }
  }
  access_report(run, top, ACC_3_3_1_1);
}

void check_linked_style_sheet(AccessRun& run, const Node* node) {
  if (!priority1(run)) {
    return;
  }
  bool style_sheet = false;
  bool typed = false;
  for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attribute_id(attr) == ATTR_REL && has_text_value(attr) &&
        text_contains_nocase(attr->attr_value, "stylesheet")) {
      style_sheet = true;
    }
    if (attribute_id(attr) == ATTR_TYPE && has_text_value(attr)) {
      typed = true;
    }
  }
  if (style_sheet && typed) {
    access_report(run, node, ACC_6_1_1_1);
  }
}

void check_style_element(AccessRun& run, const Node* node) {
  if (priority1(run)) {
    access_report(run, node, ACC_6_1_1_2);
  }
}

}  // namespace velk
