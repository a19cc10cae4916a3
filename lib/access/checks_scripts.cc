// Checks of programmatic objects: scripts, applets, objects and embedded media, their event
// handlers and the alternatives they need.
#include "lib/access/access_checks.h"
#include "lib/context/doc_context.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// clang-format off
// element, message
constexpr ElementCode kTextEquivalents[] = {
  {TAG_APPLET, ACC_6_2_2_1},
  {TAG_SCRIPT, ACC_6_2_2_2},
  {TAG_OBJECT, ACC_6_2_2_3},
};
constexpr ElementCode kProgrammaticTesting[] = {
  {TAG_SCRIPT, ACC_6_3_1_1},
  {TAG_OBJECT, ACC_6_3_1_2},
  {TAG_EMBED,  ACC_6_3_1_3},
  {TAG_APPLET, ACC_6_3_1_4},
};
constexpr ElementCode kProgrammaticAccess[] = {
  {TAG_SCRIPT, ACC_8_1_1_1},
  {TAG_OBJECT, ACC_8_1_1_2},
  {TAG_APPLET, ACC_8_1_1_3},
  {TAG_EMBED,  ACC_8_1_1_4},
};
constexpr ElementCode kFlicker[] = {
  {TAG_SCRIPT, ACC_7_1_1_1},
  {TAG_OBJECT, ACC_7_1_1_2},
  {TAG_EMBED,  ACC_7_1_1_3},
  {TAG_APPLET, ACC_7_1_1_4},
};

// A mouse event handler and the keyboard handler that makes it usable without a mouse;
// ATTR_UNKNOWN where no keyboard equivalent exists. In the order of the reports.
struct HandlerPair {
  AttributeId mouse;
  AttributeId keyboard;
  MessageCode code;
};
constexpr HandlerPair kHandlerPairs[] = {
  {ATTR_ONMOUSEDOWN, ATTR_ONKEYDOWN,  ACC_9_3_1_1},
  {ATTR_ONMOUSEUP,   ATTR_ONKEYUP,    ACC_9_3_1_2},
  {ATTR_ONCLICK,     ATTR_ONKEYPRESS, ACC_9_3_1_3},
  {ATTR_ONMOUSEOUT,  ATTR_ONBLUR,     ACC_9_3_1_5},
  {ATTR_ONMOUSEOVER, ATTR_UNKNOWN,    ACC_9_3_1_4},
  {ATTR_ONMOUSEMOVE, ATTR_UNKNOWN,    ACC_9_3_1_6},
};
// clang-format on

void report_by_element(AccessRun& run, const Node* node, std::span<const ElementCode> rows) {
  if (priority1(run)) {
    access_report(run, node, code_for_element(rows, element_id(node)));
  }
}

void check_handlers_of(AccessRun& run, const Node* node) {
  for (const HandlerPair& pair : kHandlerPairs) {
    int count = 0;
    for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
      const AttributeId id = attribute_id(attr);
      if (id != ATTR_UNKNOWN && (id == pair.mouse || id == pair.keyboard)) {
        ++count;
      }
    }
    if (count == 1) {
      access_report(run, node, pair.code);
    }
  }
}

// The first child's text when it is a text node, else its own first child's text when that
// is one; blank when neither is.
bool has_text_content(AccessRun& run, const Node* node) {
  const Node* first = node->first_child;
  if (is_text_node(first)) {
    return !is_blank(node_text(run, first));
  }
  if (first != nullptr && is_text_node(first->first_child)) {
    return !is_blank(node_text(run, first->first_child));
  }
  return false;
}

}  // namespace

void check_event_handlers(AccessRun& run) {
  if (!priority2(run)) {
    return;
  }
  const Node* top = &run.doc->tree;
  for (const Node* at = top; at != nullptr; at = next_in_document_order(at, top, true)) {
    if (is_element_node(at)) {
      check_handlers_of(run, at);
    }
  }
}

void check_text_equivalents(AccessRun& run, const Node* node) {
  report_by_element(run, node, kTextEquivalents);
}

void check_programmatic_testing(AccessRun& run, const Node* node) {
  report_by_element(run, node, kProgrammaticTesting);
}

void check_programmatic_access(AccessRun& run, const Node* node) {
  report_by_element(run, node, kProgrammaticAccess);
}

void check_flicker(AccessRun& run, const Node* node) {
  if (!priority1(run)) {
    return;
  }
  if (element_id(node) != TAG_IMG) {
    access_report(run, node, code_for_element(kFlicker, element_id(node)));
    return;
  }
  // Only a gif can be animated.
  for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attribute_id(attr) == ATTR_SRC && has_text_value(attr) &&
        text_equals_nocase(file_extension(attr->attr_value), ".gif")) {
      access_report(run, node, ACC_7_1_1_5);
    }
  }
}

void check_noscript(AccessRun& run, const Node* node) {
  if (priority1(run) && !is_element(node->next_sibling, TAG_NOSCRIPT)) {
    access_report(run, node, ACC_1_1_10_1);
  }
}

void check_applet_content(AccessRun& run, const Node* node) {
  if (!priority1(run)) {
    return;
  }
  const Attribute* alt = find_attr(node, ATTR_ALT);
  // An alt with any value, even an empty one, is the applet's alternative.
  if (alt != nullptr && alt->attr_value != nullptr) {
    return;
  }
  if (!has_text_content(run, node)) {
    access_report(run, node, ACC_1_1_4_1);
  }
}

void check_object_content(AccessRun& run, const Node* node) {
  if (!priority1(run)) {
    return;
  }
  const Node* first = node->first_child;
  if (first == nullptr) {
    access_report(run, node, ACC_1_1_5_1);
    return;
  }
  if (!is_text_node(first) && find_attr(first, ATTR_ALT) != nullptr) {
    return;
  }
  if (!has_text_content(run, node)) {
    access_report(run, node, ACC_1_1_5_1);
  }
}

void check_multimedia(AccessRun& run, const Node* node) {
  if (!priority1(run)) {
    return;
  }
  for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attribute_id(attr) == ATTR_SRC && has_text_value(attr) &&
        extension_in(file_extension(attr->attr_value), media_extensions())) {
      access_report(run, node, ACC_1_4_1_1);
    }
  }
}

}  // namespace velk
