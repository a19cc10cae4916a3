// Style rules generated from presentational markup: the declaration-text helpers, the rule
// list with its generated class names, and the conversion of a style into a class.
#pragma once

#include "lib/velk.h"

namespace velk {

// One generated rule. The list (newest first) lives as long as the document: it is freed
// with the document's lexer.
struct StyleRule {
  char* selector_tag = nullptr;  // owned; the element name the rule is for
  char* class_name = nullptr;    // owned; the generated class
  char* declarations = nullptr;  // owned; the declaration text as it stood in the style
  StyleRule* next = nullptr;
  StyleRule* next_in_bucket = nullptr;  // the rule index's chain (see class_for_rule)
};

// The document's generated rules and their hash index; the cleaner owns them.
struct StyleRules {
  StyleRule* head = nullptr;  // owned
  // Hash buckets over the rules by element name and declarations (owned array).
  StyleRule** buckets = nullptr;
  uint32_t bucket_count = 0;
  uint32_t count = 0;
};

// Frees the document's rules and their index; all zero again.
void release_style_rules(DocContext* doc);

// The declarations of both texts, sorted by property name and joined by "; "; a property
// present in both keeps the value of `first`. A null text counts as empty. The caller owns
// the result (mem_release).
char* combine_style_texts(const char* first, const char* second);

// Adds the declarations of `text` to the node's style attribute (made first in the list
// when missing); declarations already there win.
void put_style_declaration(DocContext* doc, Node* node, const char* text);

// A new class name: the css-prefix (or "c") followed by the incremented class_counter.
// The caller owns the result (mem_release).
char* new_class_name(DocContext* doc);

// The class of the rule for this element name and declaration text, made (and put at the
// head of the lexer's rules) when no rule matches both exactly. The rule owns the result.
const char* class_for_rule(DocContext* doc, const char* element_name, const char* text);

// Appends `name` to the node's class attribute, or adds a class attribute at the end.
void attach_class(DocContext* doc, Node* node, const char* name);

// The class of the rule for the node's tag name and `text`, attached to the node.
void style_as_class(DocContext* doc, Node* node, const char* text);

}  // namespace velk
