// Document checks: the DOCTYPE, metadata in the head, the document language, deprecated
// elements and blinking text.
#include <string_view>

#include "lib/access/access_checks.h"
#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// clang-format off
// element, message
constexpr ElementCode kDeprecated[] = {
  {TAG_APPLET,   ACC_11_2_1_1},
  {TAG_BASEFONT, ACC_11_2_1_2},
  {TAG_CENTER,   ACC_11_2_1_3},
  {TAG_DIR,      ACC_11_2_1_4},
  {TAG_FONT,     ACC_11_2_1_5},
  {TAG_ISINDEX,  ACC_11_2_1_6},
  {TAG_MENU,     ACC_11_2_1_7},
  {TAG_S,        ACC_11_2_1_8},
  {TAG_STRIKE,   ACC_11_2_1_9},
  {TAG_U,        ACC_11_2_1_10},
};
// clang-format on

// Reports refresh and redirect; true when the meta carries metadata.
bool check_meta(AccessRun& run, const Node* meta) {
  bool metadata = false;
  bool refresh_or_redirect = false;
  for (const Attribute* attr = meta->attr_list; attr != nullptr; attr = attr->next_attr) {
    const AttributeId id = attribute_id(attr);
    if ((id != ATTR_HTTP_EQUIV && id != ATTR_CONTENT) || !has_text_value(attr)) {
      continue;
    }
    metadata = true;
    const std::string_view value = attr->attr_value;
    if (id == ATTR_HTTP_EQUIV && text_equals_nocase(value, "refresh")) {
      access_report(run, meta, ACC_7_4_1_1);
      refresh_or_redirect = true;
    } else if (id == ATTR_CONTENT && value.starts_with("http:")) {
      access_report(run, meta, ACC_7_5_1_1);
      refresh_or_redirect = true;
    }
  }
  if (refresh_or_redirect) {
    access_report(run, meta, ACC_13_2_1_3);
  }
  return metadata;
}

// Reports what the node says about metadata; true when it is metadata.
bool examine_for_metadata(AccessRun& run, const Node* node) {
  switch (element_id(node)) {
    case TAG_META: return node->attr_list != nullptr && check_meta(run, node);
    case TAG_ADDRESS: return is_element(node->first_child, TAG_A);
    case TAG_TITLE:
      return is_text_node(node->first_child) && !is_blank(node_text(run, node->first_child));
    case TAG_LINK: {
      const Attribute* rel = find_attr(node, ATTR_REL);
      if (rel != nullptr && rel->attr_value != nullptr &&
          text_contains_nocase(rel->attr_value, "stylesheet")) {
        access_report(run, node, ACC_13_2_1_2);
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace

void check_doctype(AccessRun& run) {
  if (!priority2(run)) {
    return;
  }
  const Node* doctype = locate_doctype(run.doc);
  // A DOCTYPE read from the document always has text (at least its name); one with an
  // empty range was written by the repair steps and is not judged.
  if (doctype != nullptr && doctype->text_start == doctype->text_end) {
    return;
  }
  if (doctype != nullptr) {
    const std::string_view text = node_text(run, doctype);
    if (text_contains(text, "HTML PUBLIC") || text_contains(text, "html PUBLIC")) {
      return;
    }
  }
  access_report(run, &run.doc->tree, ACC_3_2_1_1);
}

void check_metadata(AccessRun& run, const Node* node) {
  if (!priority2(run)) {
    return;
  }
  bool metadata = false;
  for (const Node* at = node; at != nullptr; at = next_in_document_order(at, node, true)) {
    // Every meta and link is examined, even after metadata was found.
    metadata = examine_for_metadata(run, at) || metadata;
  }
  if (!metadata) {
    access_report(run, node, ACC_13_2_1_1);
  }
}

void check_language(AccessRun& run, const Node* node) {
  if (!priority3(run)) {
    return;
  }
  const Attribute* lang = find_attr(node, ATTR_LANG);
  if (lang == nullptr) {
    access_report(run, node, ACC_4_3_1_1);
  } else if (is_blank(lang->attr_value)) {
    access_report(run, node, ACC_4_3_1_2);
  }
}

void check_deprecated(AccessRun& run, const Node* node) {
  if (priority2(run)) {
    access_report(run, node, code_for_element(kDeprecated, element_id(node)));
  }
}

void check_blink(AccessRun& run, const Node* node) {
  if (priority2(run) && is_text_node(node->first_child) &&
      !is_blank(node_text(run, node->first_child))) {
    access_report(run, node, ACC_7_2_1_1);
  }
}

}  // namespace velk
