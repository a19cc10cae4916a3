// Word 2000 documents: detection and the order of the cleanup steps.
#include "lib/clean/word2000.h"

#include "lib/clean/attribute_edits.h"
#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/dict/elements.h"
#include "lib/io/strings.h"
#include "lib/parser/element_repairs.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

bool is_meta(const Node* node) {
  return is_element_node(node) && node->element_def != nullptr && node->element_def->id == TAG_META;
}

}  // namespace

bool looks_like_word_html(DocContext* doc) {
  const Node* html = locate_html(doc);
  if (html != nullptr && find_attribute(html, "xmlns:o") != nullptr) {
    return true;
  }
  const Node* head = locate_head(doc);
  if (head == nullptr) {
    return false;
  }
  for (const Node* child = head->first_child; child != nullptr; child = child->next_sibling) {
    if (!is_meta(child)) {
      continue;
    }
    const char* name = attribute_value(child, "name");
    const char* content = attribute_value(child, "content");
    if (name != nullptr && content != nullptr && cstr_compare_nocase(name, "generator") == 0 &&
        cstr_find_nocase(content, "Microsoft") != nullptr) {
      return true;
    }
  }
  return false;
}

void clean_word2000_document(DocContext* doc) {
  if (doc->lexer == nullptr || !looks_like_word_html(doc)) {
    return;
  }
  remove_word_conditionals(doc, doc->tree.first_child);
  strip_word_markup(doc, doc->tree.first_child);
  // Word leaves many elements that only held its own markup. An HTML5 page keeps its empty
  // elements: an icon or a menu button is often nothing but a styled empty element.
  if (doc->tree.first_child != nullptr && !doc->html5_document) {
    trim_empty_tree(doc, doc->tree.first_child);
  }
}

}  // namespace velk
