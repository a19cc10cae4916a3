// Attribute edits shared by the files of the clean folder.
#include "lib/clean/attribute_edits.h"

#include "lib/context/doc_context.h"
#include "lib/dict/attribute_table.h"
#include "lib/dict/attributes.h"
#include "lib/io/strings.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/node.h"

namespace velk {

// The attribute is in no node's list yet; the caller has to link it in, as prepend_named_attribute
// does.
Attribute* make_named_attribute(DocContext* doc, const char* name, const char* value) {
  Attribute* attr = make_attribute(doc->document);
  set_attribute_name(attr, name);
  attr->attr_value = part_string(attr, value);
  attr->quote_char = '"';
  attr->attr_def = attribute_def_by_name(&doc->attribute_table, name);
  return attr;
}

Attribute* prepend_named_attribute(DocContext* doc, Node* node, const char* name,
                                   const char* value) {
  Attribute* attr = make_named_attribute(doc, name, value);
  prepend_attribute(node, attr);
  return attr;
}

// Null means either no such attribute or one without a value; a caller that must tell them apart
// uses find_attribute.
const char* attribute_value(const Node* node, const char* name) {
  const Attribute* attr = find_attribute(node, name);
  return attr != nullptr ? attr->attr_value : nullptr;
}

void take_attribute_value(Attribute* attr, char* value) {
  // The old value is released first, so the new one must not be the attribute's current value or
  // point into it.
  part_release(attr->attr_value);
  attr->attr_value = part_adopt_string(attr, value);
}

}  // namespace velk
