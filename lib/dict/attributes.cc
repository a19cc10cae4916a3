// Attribute lookups, attribute lists of nodes, the attribute examination, repeated
// attributes and the anchor list.
#include "lib/dict/attributes.h"

#include <cstring>
#include <string>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/attribute_table.h"
#include "lib/dict/attribute_versions.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/strings.h"
#include "lib/report/reporter.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// Case-sensitive, and null equals nothing, not even another null.
bool same_name(const char* a, const char* b) {
  return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// Changes only the bytes A to Z, so the result does not depend on the locale and non-ASCII bytes
// stay as they are. Null gives an empty string.
std::string lower_copy(const char* text) {
  std::string copy = text != nullptr ? text : "";
  for (char& c : copy) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return copy;
}

// An attribute's kind is told by which check function its table row points to, so giving a row
// another check also changes what the is_..._attribute tests answer.
bool has_check(const Attribute* attr, ValueCheck check) {
  return attr != nullptr && attr->attr_def != nullptr && attr->attr_def->value_check == check;
}

uint32_t attr_id(const Attribute* attr) {
  return attr->attr_def != nullptr ? attr->attr_def->id : ATTR_UNKNOWN;
}

// Two attributes of one start tag stand for the same known attribute.
bool repeats(const Attribute* first, const Attribute* second) {
  // Attributes without a definition never count as repeats, so two unknown attributes with the
  // same name both stay.
  if (first->attr_def == nullptr || second->attr_def == nullptr) {
    return false;
  }
  if (first->server_node != nullptr || second->server_node != nullptr) {
    return false;
  }
  return first->attr_def->id != ATTR_UNKNOWN && first->attr_def->id == second->attr_def->id;
}

// The style text of `first` followed by that of `second`, kept a valid declaration list.
std::string joined_styles(const char* first, const char* second) {
  std::string joined = first;
  char last = cstr_last_char(first);
  // The end of the first text picks the separator. "color:red" and "top:0" give "color:red;
  // top:0"; "color:red;" gets only a space; "{color:red}" becomes "{color:red} { top:0 }", the
  // second text getting braces of its own.
  if (last == ';') {
    joined += " ";
  } else if (last == '}') {
    return joined + " { " + second + " }";
  } else if (!joined.empty()) {
    joined += "; ";
  }
  return joined + second;
}

// Handles the attributes after `first` that repeat it; returns the attribute to go on with:
// `first`'s successor as it stands when `first` is done with or removed (keep-last).
Attribute* resolve_repeats_of(DocContext* doc, Node* node, Attribute* first) {
  // The loop has no step expression because `later` may be removed in the body; its successor is
  // read beforehand.
  for (Attribute* later = first->next_attr; later != nullptr;) {
    Attribute* after = later->next_attr;
    if (!repeats(first, later)) {
      later = after;
      continue;
    }
    // Joining needs two values, and joined_styles builds a string from each pointer. A class or
    // style without a value falls through to the keep-first or keep-last branches.
    bool both_valued = first->attr_value != nullptr && later->attr_value != nullptr;
    uint32_t id = attr_id(first);
    // The joined text is stored in `first`, so further repeats add to it: classes a, b and c
    // become "a b", then "a b c".
    if (id == ATTR_CLASS && both_valued && option_get_bool(doc, OPT_JOIN_CLASSES)) {
      std::string joined = std::string(first->attr_value) + " " + later->attr_value;
      replace_attribute_value(first, joined.c_str());
      report_attr_problem(doc, node, later, MSG_ATTR_REPEATED_JOINED);
      remove_attribute(doc, node, later);
    } else if (id == ATTR_STYLE && both_valued && option_get_bool(doc, OPT_JOIN_STYLES)) {
      std::string joined = joined_styles(first->attr_value, later->attr_value);
      replace_attribute_value(first, joined.c_str());
      report_attr_problem(doc, node, later, MSG_ATTR_REPEATED_JOINED);
      remove_attribute(doc, node, later);
    } else if (option_get(doc, OPT_REPEATED_ATTRIBUTES) != 0) {
      // Read before `first` is removed. It need not be `later`: for a=1 b=2 a=3 it is b, which
      // then gets its own turn. With a=1 a=2 a=3 each call drops the front one until a=3 is left.
      Attribute* successor = first->next_attr;
      report_attr_problem(doc, node, first, MSG_ATTR_REPEATED_DROPPED);
      remove_attribute(doc, node, first);
      return successor;
    } else {
      report_attr_problem(doc, node, later, MSG_ATTR_REPEATED_DROPPED);
      remove_attribute(doc, node, later);
    }
    later = after;
  }
  return first->next_attr;
}

}  // namespace

// The hash only picks the bucket; different names can share one, so each row's name is still
// compared in full.
const AttributeDef* attribute_def_by_name(AttributeTable* attribute_table, const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  // Every row is in the buckets from the start, so a name not found there is unknown: a tag
  // may carry any number of unknown names, and each costs one short bucket walk.
  for (const AttributeDef* row : attribute_table->lookup_cache[tag_name_hash(name)]) {
    if (same_name(row->name, name)) {
      return row;
    }
  }
  return nullptr;
}

// Looks the name up afresh and neither reads nor changes the attribute's attr_def.
const AttributeDef* attribute_def_of(DocContext* doc, const Attribute* attr) {
  return attribute_def_by_name(&doc->attribute_table, attribute_name(attr));
}

// Attributes without a definition are passed over here; node_attribute_by_name can find those too.
// The node must not be null.
Attribute* node_attribute_by_id(const Node* node, uint32_t id) {
  for (Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attr->attr_def != nullptr && attr->attr_def->id == id) {
      return attr;
    }
  }
  return nullptr;
}

Attribute* node_attribute_by_name(const Node* node, const char* name) {
  for (Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (same_name(attribute_name(attr), name)) {
      return attr;
    }
  }
  return nullptr;
}

Attribute* add_named_attribute(DocContext* doc, Node* node, const char* name, const char* value) {
  return add_attribute(doc, node, name, value);
}

// An existing attribute keeps its place in the list, and if the name is repeated only the first
// occurrence changes.
Attribute* set_named_attribute(DocContext* doc, Node* node, const char* name, const char* value) {
  Attribute* attr = node_attribute_by_name(node, name);
  if (attr == nullptr) {
    return add_named_attribute(doc, node, name, value);
  }
  replace_attribute_value(attr, value);
  return attr;
}

void replace_attribute_value(Attribute* attr, const char* value) {
  // The copy is made before the old value is released, so `value` may point into the attribute's
  // current value.
  char* copy = part_string(attr, value);
  part_release(attr->attr_value);
  attr->attr_value = copy;
}

bool is_uri_attribute(const Attribute* attr) { return has_check(attr, validate_uri); }
bool is_script_attribute(const Attribute* attr) { return has_check(attr, validate_script); }
bool is_boolean_attribute(const Attribute* attr) { return has_check(attr, validate_boolean); }

bool is_event_attribute(const Attribute* attr) {
  if (attr == nullptr || attr->attr_def == nullptr) {
    return false;
  }
  // A range test, so the ids of the event attributes must stay contiguous between these two ends,
  // with no other attribute numbered among them.
  return attr->attr_def->id >= ATTR_ONAFTERUPDATE && attr->attr_def->id <= ATTR_ONUNLOAD;
}

bool element_takes_anchor(const Node* node) {
  if (node == nullptr || node->element_def == nullptr) {
    return false;
  }
  switch (node->element_def->id) {
    case TAG_A:
    case TAG_APPLET:
    case TAG_FORM:
    case TAG_FRAME:
    case TAG_IFRAME:
    case TAG_IMG:
    case TAG_MAP: return true;
    default: return false;
  }
}

// The element's own list decides first; the attribute's general mask is used when the element has
// no definition or no list. A listed mask of 0 is treated as not listed.
VersionSet versions_for_attribute(const Node* node, const Attribute* attr) {
  const AttributeDef* def = attr->attr_def;
  if (def == nullptr) {
    return 0;
  }
  const ElementDef* element = node->element_def;
  if (element == nullptr || element->attribute_versions == nullptr) {
    return def->versions;
  }
  VersionSet listed = listed_attribute_versions(element->attribute_versions, def->id);
  if (listed != 0) {
    return listed;
  }
  // An attribute the element does not list is allowed only where the attribute is vendor
  // or XML only.
  return (def->versions & DT_ALL_HTML) == 0 ? def->versions : 0;
}

// An attribute without a definition has mask 0 and so counts as vendor only on an HTML element, as
// does a known HTML attribute which the element's list leaves out. On elements outside HTML the
// answer is false, so nothing is reported there.
bool attribute_is_vendor_only(const Node* node, const Attribute* attr) {
  if (node->element_def == nullptr || (node->element_def->versions & DT_ALL_HTML) == 0) {
    return false;
  }
  return (versions_for_attribute(node, attr) & DT_ALL_HTML) == 0;
}

void examine_attribute(DocContext* doc, Node* node, Attribute* attr) {
  const AttributeDef* def = attr->attr_def;
  if (def != nullptr) {
    // This reads the row's own mask, not the element's list. The document is marked even when HTML
    // output is requested; that option only keeps the output from being switched to XHTML and XML.
    if ((def->versions & DT_XML) != 0) {
      // XML-only attributes in an HTML document mean the author wrote XHTML.
      if (doc->document != nullptr) {
        doc->document->xhtml_doctype_seen = true;
      }
      if (!option_get_bool(doc, OPT_OUTPUT_HTML)) {
        option_set_int(doc, OPT_OUTPUT_XHTML, 1);
        option_set_int(doc, OPT_OUTPUT_XML, 1);
      }
    }
    restrict_versions(doc, versions_for_attribute(node, attr));
    if (def->value_check != nullptr) {
      def->value_check(doc, node, attr);
    }
  }
  // Server code standing in place of an attribute is no attribute to judge.
  if (attr->server_node != nullptr) {
    return;
  }
  // This also runs for attributes without a definition, which skipped the block above. The report
  // comes before the removal because it still needs the attribute.
  if (attribute_is_vendor_only(node, attr)) {
    report_attr_problem(doc, node, attr, MSG_ATTR_NOT_STANDARD);
    if (option_get_bool(doc, OPT_DROP_PROPRIETARY_ATTRIBUTES)) {
      remove_attribute(doc, node, attr);
    }
  }
}

// Only the direct successor is saved, so examining an attribute may remove that attribute but must
// not remove the one after it.
void examine_node_attributes(DocContext* doc, Node* node) {
  for (Attribute* attr = node->attr_list; attr != nullptr;) {
    Attribute* next = attr->next_attr;  // examining may remove attr
    examine_attribute(doc, node, attr);
    attr = next;
  }
}

// Each round either moves past an attribute or removes it and goes on with its successor, so every
// remaining attribute is compared with those behind it.
void merge_repeated_attributes(DocContext* doc, Node* node) {
  for (Attribute* attr = node->attr_list; attr != nullptr;) {
    attr = resolve_repeats_of(doc, node, attr);
  }
}

// The entry is stored once in `anchors`, and both maps hold iterators to it, so the three must
// change together. Names are lowercased here and again in anchor_owner, which makes "Top" and
// "top" the same key.
void register_anchor(DocContext* doc, const char* name, Node* node) {
  AttributeTable* table = &doc->attribute_table;
  table->anchors.push_back(AnchorEntry{node, lower_copy(name)});
  auto entry = std::prev(table->anchors.end());
  table->anchors_by_name[entry->name].push_back(entry);
  table->anchors_by_node[node].push_back(entry);
}

Node* anchor_owner(DocContext* doc, const char* name) {
  AttributeTable* table = &doc->attribute_table;
  auto found = table->anchors_by_name.find(lower_copy(name));
  if (found == table->anchors_by_name.end() || found->second.empty()) {
    return nullptr;
  }
  // Entries are appended on registration, so the front is the oldest one left. When it is dropped,
  // the next anchor with that name becomes the owner.
  return found->second.front()->node;
}

void drop_node_anchor(DocContext* doc, const Node* node) {
  AttributeTable* table = &doc->attribute_table;
  auto by_node = table->anchors_by_node.find(node);
  if (by_node == table->anchors_by_node.end() || by_node->second.empty()) {
    return;
  }
  // The iterator is copied out first, since the next lines erase the vector element and perhaps
  // the whole map entry that held it.
  auto entry = by_node->second.front();
  by_node->second.erase(by_node->second.begin());
  if (by_node->second.empty()) {
    table->anchors_by_node.erase(by_node);
  }
  auto by_name = table->anchors_by_name.find(entry->name);
  if (by_name != table->anchors_by_name.end()) {
    // Removes just this entry; other anchors with the same name stay registered.
    std::erase(by_name->second, entry);
    if (by_name->second.empty()) {
      table->anchors_by_name.erase(by_name);
    }
  }
  // Erased last, because the lookup by name above still reads entry->name and the maps must not
  // keep an iterator to an erased entry.
  table->anchors.erase(entry);
}

void drop_all_anchors(DocContext* doc) {
  AttributeTable* table = &doc->attribute_table;
  // The maps go first, as they hold iterators into `anchors`.
  table->anchors_by_name.clear();
  table->anchors_by_node.clear();
  table->anchors.clear();
}

void init_attribute_table(DocContext* doc) {
  // Empties the buckets so that a second call does not build on old rows; it also drops all
  // registered anchors.
  release_attribute_table(doc);
  // The first row of each name is the one a scan of the table would find.
  for (const AttributeDef& row : attribute_table_rows()) {
    // The index is searched while it is being filled, so a later row with a name already present
    // is skipped.
    if (row.name != nullptr && attribute_def_by_name(&doc->attribute_table, row.name) == nullptr) {
      doc->attribute_table.lookup_cache[tag_name_hash(row.name)].push_back(&row);
    }
  }
}

// Afterwards attribute_def_by_name finds nothing until init_attribute_table runs again. The rows
// themselves are not freed, as the buckets only point to them.
void release_attribute_table(DocContext* doc) {
  drop_all_anchors(doc);
  for (std::vector<const AttributeDef*>& bucket : doc->attribute_table.lookup_cache) {
    bucket.clear();
    // Clearing a vector keeps its capacity; this asks for the memory to be given back.
    bucket.shrink_to_fit();
  }
}

}  // namespace velk
