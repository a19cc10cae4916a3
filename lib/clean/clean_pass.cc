// The clean pass: the element rules for presentational markup, tried on every element after
// its children, then (with `clean`) classes and the style element.
#include "lib/clean/clean_pass.h"

#include "lib/clean/clean_rules.h"
#include "lib/clean/style_rules.h"
#include "lib/clean/tree_helpers.h"
#include "lib/clean/tree_walk.h"
#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

constexpr int kMergeDivsAuto = 2;

enum RuleResult : int {
  RULE_SKIPPED = 0,   // the rule does not apply; the next one is tried
  RULE_APPLIED = 1,   // the tree changed; the rules start again on *next
  RULE_FINISHED = 2,  // the tree changed; the element's turn is over
};

using ElementRule = RuleResult (*)(DocContext* doc, Node* node, Node** next);

Node* only_child(const Node* node) {
  Node* child = node->first_child;
  return child != nullptr && child == last_child(node) ? child : nullptr;
}

bool is_ul_or_ol(const Node* node) {
  return is_element(node, TAG_UL) || is_element(node, TAG_OL);
}

bool drops_fonts(const DocContext* doc) {
  return option_get_bool(doc, OPT_DROP_FONT_TAGS);
}

// The elements whose single b, i or font child turns into their own style.
bool takes_child_style(const Node* node) {
  return has_content_flag(
             node, CONTENT_BLOCK | CONTENT_LIST_ITEM | CONTENT_DEF_ITEM | CONTENT_TABLE_PART) &&
         !is_element(node, TAG_TABLE) && !is_element(node, TAG_TR) && !is_element(node, TAG_LI);
}

// Unwrapping an element without content removes it; the sibling after it has not had its
// own turn yet, so the rules stop here rather than run on it early.
RuleResult unwrap_result(DocContext* doc, Node* node, Node** next) {
  const bool empty = node->first_child == nullptr;
  unwrap_element(doc, node, next);
  if (empty) {
    *next = nullptr;
    return RULE_FINISHED;
  }
  return RULE_APPLIED;
}

// A list holding one inferred item is only an indent.
RuleResult single_item_list_to_div(DocContext* doc, Node* node, Node** next) {
  if (!is_element(node, TAG_DIR) && !is_ul_or_ol(node)) {
    return RULE_SKIPPED;
  }
  const Node* child = only_child(node);
  if (child == nullptr || !is_element(child, TAG_LI) || !child->inferred) {
    return RULE_SKIPPED;
  }
  rename_as_element(node, TAG_DIV);
  put_style_declaration(doc, node, "margin-left: 2em");
  absorb_only_child(doc, node);
  *next = node;
  return RULE_APPLIED;
}

// ul > li > ul written only to indent: the inner list replaces both, and joins the last
// item of a list just before it, where it belonged.
RuleResult collapse_nested_list(DocContext* doc, Node* node, Node** next) {
  if (!is_ul_or_ol(node)) {
    return RULE_SKIPPED;
  }
  Node* item = only_child(node);
  Node* inner = item != nullptr ? only_child(item) : nullptr;
  if (inner == nullptr || !is_element_node(inner) || inner->element_def != node->element_def) {
    return RULE_SKIPPED;
  }
  detach_node(inner);
  insert_sibling_before(node, inner);
  drop_node(doc, node);
  *next = inner;
  Node* previous = prev_sibling(inner);
  if (previous == nullptr || !is_ul_or_ol(previous) || last_child(previous) == nullptr) {
    return RULE_FINISHED;
  }
  detach_node(inner);
  append_child(last_child(previous), inner);
  // The moved list gets its rules again in its new place.
  return RULE_APPLIED;
}

void insert_break_for_empty(DocContext* doc, Node* center, Node* line_break) {
  Node* following = center->next_sibling;
  Node* preceding = prev_sibling(center);
  Node* parent = center->parent_node;
  drop_node(doc, center);
  if (following != nullptr) {
    insert_sibling_before(following, line_break);
  } else if (preceding != nullptr) {
    insert_sibling_after(preceding, line_break);
  } else {
    prepend_child(parent, line_break);
  }
}

RuleResult convert_center(DocContext* doc, Node* node, Node** next) {
  if (!is_element(node, TAG_CENTER)) {
    return RULE_SKIPPED;
  }
  if (!drops_fonts(doc)) {
    rename_as_element(node, TAG_DIV);
    put_style_declaration(doc, node, "text-align: center");
    *next = node;
    return RULE_APPLIED;
  }
  // Without styles the centred block still ends its line.
  Node* line_break = make_inferred_element(doc, TAG_BR);
  if (node->first_child == nullptr) {
    insert_break_for_empty(doc, node, line_break);
    *next = line_break;
    return RULE_FINISHED;
  }
  insert_sibling_after(last_child(node), line_break);
  unwrap_element(doc, node, next);
  return RULE_APPLIED;
}

// With merge-divs auto the inner div's other attributes move out; two ids cannot merge.
bool move_div_attributes(DocContext* doc, Node* outer, Node* inner) {
  if (find_attribute(outer, "id") != nullptr && find_attribute(inner, "id") != nullptr) {
    return false;
  }
  Attribute* attr = inner->attr_list;
  while (attr != nullptr) {
    Attribute* following = attr->next_attr;
    const char* name = attribute_name(attr);
    const bool stays =
        name != nullptr && (cstr_compare(name, "class") == 0 || cstr_compare(name, "style") == 0);
    if (!stays) {
      for (Attribute* own = outer->attr_list; own != nullptr; own = own->next_attr) {
        const bool same = attr->attr_def != nullptr
                              ? own->attr_def == attr->attr_def
                              : own->attr_def == nullptr && attribute_name(attr) != nullptr &&
                                    attribute_name(own) != nullptr &&
                                    cstr_compare(attribute_name(own), attribute_name(attr)) == 0;
        if (same) {
          remove_attribute(doc, outer, own);
          break;
        }
      }
      detach_attribute(inner, attr);
      attr->next_attr = nullptr;
      add_attribute_node(outer, attr);
    }
    attr = following;
  }
  return true;
}

RuleResult absorb_nested_div(DocContext* doc, Node* node, Node** next) {
  const int merge = option_get_int(doc, OPT_MERGE_DIVS);
  if (merge == 0 || !is_element(node, TAG_DIV)) {
    return RULE_SKIPPED;
  }
  Node* child = only_child(node);
  if (child == nullptr || !is_element(child, TAG_DIV)) {
    return RULE_SKIPPED;
  }
  if (merge == kMergeDivsAuto && !move_div_attributes(doc, node, child)) {
    return RULE_SKIPPED;
  }
  merge_class_style_from(doc, node, child);
  absorb_only_child(doc, node);
  *next = node;
  return RULE_APPLIED;
}

RuleResult block_single_child_to_style(DocContext* doc, Node* node, Node** next) {
  if (!takes_child_style(node)) {
    return RULE_SKIPPED;
  }
  if (!is_element(node, TAG_CAPTION)) {
    align_to_text_align(doc, node);
  }
  Node* child = only_child(node);
  if (child == nullptr) {
    return RULE_SKIPPED;
  }
  if (is_element(child, TAG_B)) {
    merge_class_style_from(doc, node, child);
    put_style_declaration(doc, node, "font-weight: bold");
  } else if (is_element(child, TAG_I)) {
    merge_class_style_from(doc, node, child);
    put_style_declaration(doc, node, "font-style: italic");
  } else if (is_element(child, TAG_FONT)) {
    merge_class_style_from(doc, node, child);
    font_attributes_to_style(doc, node, child->attr_list);
  } else {
    return RULE_SKIPPED;
  }
  absorb_only_child(doc, node);
  *next = node;
  return RULE_APPLIED;
}

RuleResult inline_single_font_to_style(DocContext* doc, Node* node, Node** next) {
  if (is_element(node, TAG_FONT) || !has_content_flag(node, CONTENT_INLINE | CONTENT_CELL)) {
    return RULE_SKIPPED;
  }
  Node* child = only_child(node);
  if (child == nullptr || !is_element(child, TAG_FONT)) {
    return RULE_SKIPPED;
  }
  merge_class_style_from(doc, node, child);
  font_attributes_to_style(doc, node, child->attr_list);
  absorb_only_child(doc, node);
  *next = node;
  return RULE_APPLIED;
}

RuleResult convert_font(DocContext* doc, Node* node, Node** next) {
  if (!is_element(node, TAG_FONT)) {
    return RULE_SKIPPED;
  }
  if (drops_fonts(doc)) {
    return unwrap_result(doc, node, next);
  }
  Node* parent = node->parent_node;
  if (parent != nullptr && only_child(parent) == node && takes_child_style(parent)) {
    // The parent takes the font's attributes as its own style when its turn comes.
    return RULE_SKIPPED;
  }
  font_attributes_to_style(doc, node, node->attr_list);
  Attribute* attr = node->attr_list;
  while (attr != nullptr) {
    Attribute* following = attr->next_attr;
    const char* name = attribute_name(attr);
    if (name == nullptr || cstr_compare(name, "style") != 0) {
      remove_attribute(doc, node, attr);
    }
    attr = following;
  }
  rename_as_element(node, TAG_SPAN);
  *next = node;
  return RULE_APPLIED;
}

// clang-format off
// in the order they are tried
constexpr ElementRule kElementRules[] = {
    single_item_list_to_div,
    collapse_nested_list,
    convert_center,
    absorb_nested_div,
    block_single_child_to_style,
    inline_single_font_to_style,
    convert_font,
};
// clang-format on

// Tries the rules until none applies; a rule that changed the tree names the node to try
// them on again.
void clean_element(DocContext* doc, Node* node) {
  while (node != nullptr && is_element_node(node)) {
    RuleResult result = RULE_SKIPPED;
    Node* next = nullptr;
    for (ElementRule rule : kElementRules) {
      result = rule(doc, node, &next);
      if (result != RULE_SKIPPED) {
        break;
      }
    }
    if (result != RULE_APPLIED) {
      return;
    }
    node = next;
  }
}

// Every element after its children. Each node of the original sibling chains has its turn
// once: what a rule puts in an element's place has been cleaned already, so the walk goes
// on with the sibling that followed it.
void clean_subtree(DocContext* doc, Node* root) {
  Node* node = deepest_first(root);
  while (node != nullptr && node != root) {
    Node* following = node->next_sibling;
    Node* parent = node->parent_node;
    clean_element(doc, node);
    node = following != nullptr ? deepest_first(following) : parent;
  }
}

}  // namespace

void run_clean_pass(DocContext* doc) {
  // The rules and the style element's text live in the document's lexer.
  if (doc->lexer == nullptr) {
    return;
  }
  clean_subtree(doc, &doc->tree);
  if (option_get_bool(doc, OPT_CLEAN)) {
    styles_to_classes(doc, &doc->tree);
    insert_style_element(doc);
  }
}

}  // namespace velk
