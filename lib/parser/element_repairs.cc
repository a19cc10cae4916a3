// Repairs of single elements shared by the parser and the cleaner: retagging and trimming
// empty elements.
#include "lib/parser/element_repairs.h"

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/report/reporter.h"
#include "lib/tree/node.h"

namespace velk {

void retag_node(DocContext* doc, Node* node, int element_id, bool obsolete, bool unexpected) {
  // The message describes the new element, so a throw-away node of it is made first.
  Node* replacement = make_inferred_element(doc, element_id);
  if (obsolete) {
    report_notice(doc, node, replacement, MSG_OBSOLETE_REPLACED);
  } else if (unexpected) {
    report_tag_warning(doc, node, replacement, MSG_UNEXPECTED_REPLACED);
  } else {
    report_replacement(doc, node, replacement, MSG_SUBSTITUTED_ELEMENT);
  }
  release_nodes(doc, replacement);

  const ElementDef* def = element_def_by_id(static_cast<uint32_t>(element_id));
  // Its own end tag still closes it. Only built-in elements are retagged while parsing.
  const ElementId was = node->element_def != nullptr ? node->element_def->id : TAG_UNKNOWN;
  node->original_id = was < kElementCount ? was : TAG_UNKNOWN;
  set_element_def(node, def);
  node->node_type = NODE_START_TAG;
  node->inferred = true;
  set_tag_name(node, def != nullptr ? def->name : nullptr);
}

bool is_trimmable(DocContext* doc, const Node* node) {
  if (node->node_type == NODE_TEXT) {
    return true;
  }
  if (node->first_child != nullptr || node->element_def == nullptr) {
    return false;
  }
  const bool has_attributes = node->attr_list != nullptr;
  if (has_attributes && (has_content_flag(node, CONTENT_BLOCK) || is_tag_of(node, TAG_A))) {
    return false;
  }
  if (is_tag_of(node, TAG_P) && !option_get_bool(doc, OPT_DROP_EMPTY_PARAS)) {
    return false;
  }
  if (has_content_flag(node, CONTENT_CELL | CONTENT_EMPTY)) {
    return false;
  }
  if (is_tag_of(node, TAG_APPLET) || is_tag_of(node, TAG_OBJECT)) {
    return false;
  }
  if (is_tag_of(node, TAG_SCRIPT) && find_attribute(node, "src") != nullptr) {
    return false;
  }
  if (is_tag_of(node, TAG_TITLE) || is_tag_of(node, TAG_IFRAME) ||
      is_tag_of(node, TAG_TEXTAREA)) {
    return false;
  }
  if (find_attribute(node, "id") != nullptr || find_attribute(node, "name") != nullptr ||
      find_attribute(node, "datafld") != nullptr) {
    return false;
  }
  const ElementId id = node->element_def->id;
  return id != TAG_UNKNOWN && id != TAG_BODY && id != TAG_COLGROUP;
}

Node* trim_if_empty(DocContext* doc, Node* node) {
  if (!is_trimmable(doc, node)) {
    return node->next_sibling;
  }
  if (node->node_type != NODE_TEXT) {
    report_replacement(doc, node, nullptr, MSG_EMPTY_TRIMMED);
  }
  return drop_node(doc, node);
}

void trim_empty_tree(DocContext* doc, Node* node) {
  // Post-order walk: a node is judged only after all of its children were, so nested empty
  // elements vanish together. `depth` counts the levels below the starting sibling list.
  int depth = 0;
  Node* current = node;
  while (current != nullptr) {
    while (current->first_child != nullptr) {
      current = current->first_child;
      ++depth;
    }
    for (;;) {
      Node* parent = current->parent_node;
      Node* next = current->next_sibling;
      const bool empty_text =
          current->node_type == NODE_TEXT && current->text_start >= current->text_end;
      if (is_element_node(current) || empty_text) {
        next = trim_if_empty(doc, current);
      }
      if (next != nullptr) {
        current = next;
        break;
      }
      if (depth == 0) {
        return;
      }
      --depth;
      current = parent;
    }
  }
}

}  // namespace velk
