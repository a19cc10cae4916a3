// Word's own markup: Office namespaces, o:p, Mso classes and styles, and the paragraphs
// Word writes instead of lists and preformatted text. The walk keeps an explicit stack of
// sibling chains, so nested content of any depth is cleaned without recursion.
#include <vector>

#include "lib/clean/attribute_edits.h"
#include "lib/clean/tree_helpers.h"
#include "lib/clean/word2000.h"
#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/element_repairs.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// What a chain does once the content chain it started has been cleaned.
enum PendingStep : int {
  PENDING_NONE = 0,
  PENDING_NEXT_SIBLING = 1,  // go on after the subject
  PENDING_LIFT = 2,          // the subject gives way to its content; go on after it
  PENDING_PRE_RUN = 3,       // the subject pre may take the next margin-less paragraph
  PENDING_PRE_MEMBER = 4,    // the subject (inside the container pre) gives way to its content
  PENDING_LIST_ITEM = 5,     // the container list is next
  PENDING_CODE = 6,          // the subject (inside the container pre) gives way; a newline follows
};

struct ChainWalk {
  Node* current = nullptr;
  Node* remembered = nullptr;     // the list or pre made for paragraphs of this chain
  bool from_third_check = false;  // the current node skips the html and pre checks
  bool container_again = false;   // the current node is the remembered list or pre
  PendingStep pending = PENDING_NONE;
  Node* subject = nullptr;
  Node* container = nullptr;
};

bool has_text(const Lexer* lexer, const Node* node, const char* text) {
  const size_t length = cstr_len(text);
  return node->node_type == NODE_TEXT && node->text_end - node->text_start == length &&
         cstr_compare_n(lexer->text_buf + node->text_start, text, length) == 0;
}

bool style_contains(const Node* node, const char* text) {
  const char* style = attribute_value(node, "style");
  return style != nullptr && cstr_find_nocase(style, text) != nullptr;
}

// Word's way of writing lines of preformatted text.
bool is_margin_paragraph(const Node* node) {
  return is_element(node, TAG_P) && style_contains(node, "margin-top: 0") &&
         style_contains(node, "margin-bottom: 0");
}

bool class_is(const Node* node, const char* name) {
  const char* value = attribute_value(node, "class");
  return value != nullptr && cstr_compare_nocase(value, name) == 0;
}

bool is_list_paragraph(const Node* node) {
  return is_element(node, TAG_P) &&
         (class_is(node, "MsoListBullet") || class_is(node, "MsoListNumber") ||
          style_contains(node, "mso-list:"));
}

// A block holding nothing but one space (plain or no-break).
bool holds_lone_space(const Lexer* lexer, const Node* node) {
  if (!has_content_flag(node, CONTENT_BLOCK)) {
    return false;
  }
  const Node* child = node->first_child;
  return child != nullptr && child == last_child(node) &&
         (has_text(lexer, child, " ") || has_text(lexer, child, "\xC2\xA0"));
}

bool is_file_list_link(const Node* node) {
  const char* rel = attribute_value(node, "rel");
  return is_element(node, TAG_LINK) && rel != nullptr && cstr_compare_nocase(rel, "File-List") == 0;
}

bool is_office_paragraph_element(const Node* node) {
  return is_element_node(node) && node->element_def != nullptr &&
         node->element_def->name != nullptr && cstr_compare(node->element_def->name, "o:p") == 0;
}

bool keeps_page_language(const DocContext* doc, const Node* element, const char* name) {
  return doc->html5_document && is_element(element, TAG_HTML) &&
         (cstr_compare(name, "lang") == 0 || cstr_compare(name, "dir") == 0);
}

bool drops_word_attribute(const DocContext* doc, const Node* element, const Attribute* attr) {
  const char* name = attribute_name(attr);
  if (name == nullptr || keeps_page_language(doc, element, name)) {
    return false;
  }
  if (cstr_compare(name, "class") == 0) {
    const char* value = attr->attr_value;
    return value != nullptr && cstr_compare_nocase(value, "Code") != 0 &&
           cstr_compare_n(value, "Mso", 3) == 0;
  }
  if (cstr_compare(name, "style") == 0 || cstr_compare(name, "lang") == 0) {
    return true;
  }
  if (cstr_compare(name, "height") == 0 || cstr_compare(name, "width") == 0) {
    return is_element(element, TAG_TD) || is_element(element, TAG_TH) ||
           is_element(element, TAG_TR);
  }
  return cstr_compare_n(name, "x:", 2) == 0;
}

// The html element's attributes are Word's namespace declarations and go; an HTML5 page's
// language and direction on it are what readers and checks go by, so they stay.
void drop_html_attributes(DocContext* doc, Node* html) {
  if (!doc->html5_document) {
    release_attributes(doc, html);
    html->attr_list = nullptr;
    return;
  }
  Attribute* attr = html->attr_list;
  while (attr != nullptr) {
    Attribute* following = attr->next_attr;
    const char* name = attribute_name(attr);
    if (name == nullptr || !keeps_page_language(doc, html, name)) {
      remove_attribute(doc, html, attr);
    }
    attr = following;
  }
}

void drop_word_attributes(DocContext* doc, Node* element) {
  Attribute* attr = element->attr_list;
  while (attr != nullptr) {
    Attribute* following = attr->next_attr;
    if (drops_word_attribute(doc, element, attr)) {
      remove_attribute(doc, element, attr);
    }
    attr = following;
  }
}

// The element's (cleaned) children take its place; returns its former next sibling.
Node* lift_content(DocContext* doc, Node* element) {
  Node* following = element->next_sibling;
  while (Node* child = element->first_child) {
    detach_node(child);
    insert_sibling_before(element, child);
  }
  drop_node(doc, element);
  return following;
}

class MarkupWalk {
 public:
  explicit MarkupWalk(DocContext* doc) : doc_(doc) {}

  void run(Node* first) {
    chains_.push_back(ChainWalk{first});
    while (!chains_.empty()) {
      if (chains_.back().current == nullptr) {
        chains_.pop_back();
        if (!chains_.empty()) {
          resume(chains_.back());
        }
        continue;
      }
      examine();
    }
  }

 private:
  // Cleans the element's content as a chain of its own, then `pending` runs here.
  void clean_content_then(Node* element, PendingStep pending, Node* container = nullptr) {
    ChainWalk& walk = chains_.back();
    walk.current = nullptr;
    walk.pending = pending;
    walk.subject = element;
    walk.container = container;
    Node* first = element->first_child;
    chains_.push_back(ChainWalk{first});
  }

  void resume(ChainWalk& walk) {
    const PendingStep pending = walk.pending;
    Node* subject = walk.subject;
    Node* container = walk.container;
    walk.pending = PENDING_NONE;
    switch (pending) {
      case PENDING_NONE: break;
      case PENDING_NEXT_SIBLING: walk.current = subject->next_sibling; break;
      case PENDING_LIFT: walk.current = lift_content(doc_, subject); break;
      case PENDING_PRE_RUN: continue_pre_run(subject); break;
      case PENDING_PRE_MEMBER:
        lift_content(doc_, subject);
        continue_pre_run(container);
        break;
      case PENDING_LIST_ITEM: return_to_container(walk, container); break;
      case PENDING_CODE:
        lift_content(doc_, subject);
        append_child(container, make_newline_node(doc_->lexer));
        return_to_container(walk, container);
        break;
    }
  }

  // The list or pre already holds clean content; the chain only passes it.
  static void return_to_container(ChainWalk& walk, Node* container) {
    walk.current = container;
    walk.container_again = true;
  }

  // Following paragraphs with the same margins join the pre, each after a line break.
  void continue_pre_run(Node* pre) {
    Node* next = pre->next_sibling;
    if (!is_margin_paragraph(next)) {
      ChainWalk& walk = chains_.back();
      walk.current = next;
      walk.from_third_check = true;
      return;
    }
    append_child(pre, make_newline_node(doc_->lexer));
    detach_node(next);
    append_child(pre, next);
    clean_content_then(next, PENDING_PRE_MEMBER, pre);
  }

  void examine() {
    ChainWalk& walk = chains_.back();
    Node* node = walk.current;
    const bool from_third = walk.from_third_check;
    const bool container_again = walk.container_again;
    walk.from_third_check = false;
    walk.container_again = false;
    if (container_again) {
      drop_word_attributes(doc_, node);
      walk.current = node->next_sibling;
      return;
    }
    if (!from_third && is_element(node, TAG_HTML)) {
      if (find_attribute(node, "xmlns:o") == nullptr && !option_get_bool(doc_, OPT_BARE)) {
        // Not detected through its namespaces: html's content is left as it is.
        walk.current = nullptr;
        return;
      }
      drop_html_attributes(doc_, node);
    } else if (!from_third && is_margin_paragraph(node)) {
      retag_node(doc_, node, TAG_PRE, false, true);
      drop_word_attributes(doc_, node);
      clean_content_then(node, PENDING_PRE_RUN);
      return;
    }
    if (examine_removals(walk, node)) {
      return;
    }
    if (is_list_paragraph(node)) {
      make_list_item(walk, node);
      return;
    }
    if (is_element(node, TAG_P) && class_is(node, "Code")) {
      make_code_line(walk, node);
      return;
    }
    walk.remembered = nullptr;
    if (is_element_node(node)) {
      drop_word_attributes(doc_, node);
      clean_content_then(node, PENDING_NEXT_SIBLING);
      return;
    }
    walk.current = node->next_sibling;
  }

  // The checks that remove or unwrap the node; true when one applied.
  bool examine_removals(ChainWalk& walk, Node* node) {
    if (is_element_node(node) && holds_lone_space(doc_->lexer, node)) {
      clean_content_then(node, PENDING_LIFT);
    } else if (is_element(node, TAG_STYLE) || is_element(node, TAG_META) ||
               node->node_type == NODE_COMMENT || is_file_list_link(node)) {
      walk.current = drop_node(doc_, node);
    } else if (is_element(node, TAG_SPAN) || is_element(node, TAG_FONT)) {
      clean_content_then(node, PENDING_LIFT);
    } else if (is_office_paragraph_element(node)) {
      // Its content joins this chain and is examined here.
      unwrap_element(doc_, node, &walk.current);
    } else if (is_element(node, TAG_P) && node->first_child == nullptr &&
               !doc_->html5_document) {
      walk.current = trim_if_empty(doc_, node);
    } else {
      return false;
    }
    return true;
  }

  void make_list_item(ChainWalk& walk, Node* node) {
    const ElementId kind = class_is(node, "MsoListNumber") ? TAG_OL : TAG_UL;
    retag_node(doc_, node, TAG_LI, false, true);
    if (walk.remembered == nullptr || !is_element(walk.remembered, kind)) {
      walk.remembered = make_inferred_element(doc_, kind);
      insert_sibling_before(node, walk.remembered);
    }
    Node* list = walk.remembered;
    drop_word_attributes(doc_, node);
    detach_node(node);
    append_child(list, node);
    clean_content_then(node, PENDING_LIST_ITEM, list);
  }

  void make_code_line(ChainWalk& walk, Node* node) {
    nbsp_to_plain_space(doc_->lexer, node->first_child);
    if (walk.remembered == nullptr || !is_element(walk.remembered, TAG_PRE)) {
      walk.remembered = make_inferred_element(doc_, TAG_PRE);
      insert_sibling_before(node, walk.remembered);
    }
    Node* pre = walk.remembered;
    detach_node(node);
    append_child(pre, node);
    clean_content_then(node, PENDING_CODE, pre);
  }

  DocContext* doc_;
  std::vector<ChainWalk> chains_;
};

}  // namespace

void strip_word_markup(DocContext* doc, Node* first) {
  if (first == nullptr) {
    return;
  }
  MarkupWalk walk(doc);
  walk.run(first);
}

}  // namespace velk
