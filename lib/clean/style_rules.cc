// The generated style rules of a document and their class names, and the helpers that put
// declarations and classes on elements.
#include "lib/clean/style_rules.h"

#include "lib/clean/attribute_edits.h"
#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

constexpr size_t kClassNameSize = 512;  // at most 511 characters

// Null equals empty here, in mix_text and in the stored rule texts. All three must agree, or a
// rule made from a null text would not be found again.
bool same_text(const char* a, const char* b) {
  return cstr_compare(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

// Unsigned arithmetic wraps around on overflow, which is well defined. The closing step makes
// ("ab", "c") and ("a", "bc") feed different sequences into the hash.
uint64_t mix_text(uint64_t hash, const char* text) {
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211u;
  }
  return (hash ^ 0xFF) * 1099511628211u;  // separates the two texts
}

uint64_t rule_hash(const char* element_name, const char* text) {
  return mix_text(mix_text(14695981039346656037u, element_name), text);
}

// Doubles the buckets once the rules outnumber them, so that chains stay short.
void grow_rule_index(DocContext* doc) {
  // Keeps count below bucket_count: the first rule creates 64 buckets, and the 64th raises them to
  // 128.
  if (doc->style_rules.count < doc->style_rules.bucket_count) {
    return;
  }
  const uint32_t count =
      doc->style_rules.bucket_count == 0 ? 64 : 2 * doc->style_rules.bucket_count;
  // The buckets only point at rules owned by the list, so the old array can go before the new one
  // is filled from that list.
  mem_release(doc->style_rules.buckets);
  auto* buckets = static_cast<StyleRule**>(mem_alloc(sizeof(StyleRule*) * count));
  mem_zero(buckets, sizeof(StyleRule*) * count);
  for (StyleRule* rule = doc->style_rules.head; rule != nullptr; rule = rule->next) {
    // A rule's place depends on the bucket count, so each one is placed again and its old chain
    // link overwritten. The hash must be computed as in class_for_rule, or lookups would search
    // the wrong chain.
    StyleRule** head = &buckets[rule_hash(rule->selector_tag, rule->declarations) % count];
    rule->next_in_bucket = *head;
    *head = rule;
  }
  doc->style_rules.buckets = buckets;
  doc->style_rules.bucket_count = count;
}

}  // namespace

// Names returned by class_for_rule belong to the rules and become invalid here. The class counter
// is left alone, so later names continue the numbering.
void release_style_rules(DocContext* doc) {
  mem_release(doc->style_rules.buckets);
  StyleRule* rules = doc->style_rules.head;
  // The document's pointers are cleared before the rules are freed through the local one.
  doc->style_rules = StyleRules{};
  while (rules != nullptr) {
    StyleRule* next = rules->next;
    mem_release(rules->selector_tag);
    mem_release(rules->class_name);
    mem_release(rules->declarations);
    mem_release(rules);
    rules = next;
  }
}

// Only the case with an existing value parses and sorts: "color: red" plus "color: blue; border:
// 0" becomes "border: 0; color: red". Otherwise the text is used as given.
void put_style_declaration(DocContext* doc, Node* node, const char* text) {
  Attribute* style = find_attribute(node, "style");
  if (style == nullptr) {
    prepend_named_attribute(doc, node, "style", text);
  } else if (style->attr_value != nullptr) {
    // Declarations already on the element win over the ones added here.
    take_attribute_value(style, combine_style_texts(style->attr_value, text));
  } else {
    take_attribute_value(style, part_string(style, text));
  }
}

char* new_class_name(DocContext* doc) {
  // The option reader stores css-prefix with its "-" already appended.
  const char* prefix = option_get_text(doc, OPT_CSS_PREFIX);
  if (prefix == nullptr || *prefix == '\0') {
    prefix = "c";
  }
  // Incremented before use, so a counter at 0 yields "c1". The count is shared by all prefixes.
  ++doc->class_counter;
  char name[kClassNameSize];
  cstr_format(name, sizeof name, "%s%u", prefix, doc->class_counter);
  return cstr_dup(name);
}

// Texts are compared exactly, so "color:red" and "color: red" get separate classes. The element
// name is part of the key as well.
const char* class_for_rule(DocContext* doc, const char* element_name, const char* text) {
  // Pages may carry a hundred thousand distinct styles, so rules are found by hashing.
  const uint64_t hash = rule_hash(element_name, text);
  // Before the first rule there are no buckets, and the modulo would divide by zero.
  if (doc->style_rules.bucket_count != 0) {
    for (const StyleRule* rule = doc->style_rules.buckets[hash % doc->style_rules.bucket_count];
         rule != nullptr; rule = rule->next_in_bucket) {
      // Different rules can share a bucket, so both texts are compared and not just the hash.
      if (same_text(rule->selector_tag, element_name) && same_text(rule->declarations, text)) {
        return rule->class_name;
      }
    }
  }
  auto* rule = static_cast<StyleRule*>(mem_alloc(sizeof(StyleRule)));
  *rule = StyleRule{};
  rule->selector_tag = cstr_dup(element_name != nullptr ? element_name : "");
  rule->declarations = cstr_dup(text != nullptr ? text : "");
  rule->class_name = new_class_name(doc);
  // The rule must be in the list and counted before grow_rule_index runs, because that rebuilds
  // the chains from the list alone.
  rule->next = doc->style_rules.head;
  doc->style_rules.head = rule;
  ++doc->style_rules.count;
  if (doc->style_rules.count >= doc->style_rules.bucket_count) {
    grow_rule_index(doc);  // rebuilds every chain, this rule's included
  } else {
    StyleRule** head = &doc->style_rules.buckets[hash % doc->style_rules.bucket_count];
    rule->next_in_bucket = *head;
    *head = rule;
  }
  return rule->class_name;
}

void attach_class(DocContext* doc, Node* node, const char* name) {
  Attribute* attr = find_attribute(node, "class");
  if (attr == nullptr) {
    add_attribute_node(node, make_named_attribute(doc, "class", name));
    return;
  }
  if (attr->attr_value == nullptr) {
    take_attribute_value(attr, part_string(attr, name));
    return;
  }
  const size_t old_length = cstr_len(attr->attr_value);
  const size_t name_length = cstr_len(name);
  // Attaching "c1" to "x" needs 1 + 1 + 2 + 1 = 5 bytes, the last for the terminator.
  auto* joined = static_cast<char*>(mem_alloc(old_length + 1 + name_length + 1));
  cstr_copy(joined, attr->attr_value);
  joined[old_length] = ' ';
  cstr_copy(joined + old_length + 1, name);
  take_attribute_value(attr, joined);
}

// Leaves any style attribute on the node as it is; removing it is up to the caller.
void style_as_class(DocContext* doc, Node* node, const char* text) {
  attach_class(doc, node, class_for_rule(doc, node_name(node), text));
}

}  // namespace velk
