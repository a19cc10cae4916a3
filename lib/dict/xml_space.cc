// The XML white-space rule that the XML reader and the XML and XHTML printers share.
#include "lib/dict/xml_space.h"

#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/io/strings.h"
#include "lib/tree/node.h"

namespace velk {

// Answers from the first attribute bound to the xml:space definition, whatever its value, and
// looks at the element itself only when there is none, so a pre element with xml:space="default"
// yields false.
bool xml_preserves_space(DocContext* doc, const Node* node) {
  for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attr->attr_def != nullptr && attr->attr_def->id == ATTR_XML_SPACE) {
      return attr->attr_value != nullptr && cstr_compare_nocase(attr->attr_value, "preserve") == 0;
    }
  }
  if (node_name(node) == nullptr) {
    return false;
  }
  const ElementDef* def = node->element_def;
  // An element without a definition counts as TAG_UNKNOWN, which leaves the routine and the name
  // as its only ways to qualify.
  const ElementId id = def != nullptr ? def->id : TAG_UNKNOWN;
  if (id == TAG_PRE || id == TAG_SCRIPT || id == TAG_STYLE ||
      content_routine_for(doc, node) == ROUTINE_PREFORMATTED) {
    return true;
  }
  return cstr_compare_nocase(node_name(node), "xsl:text") == 0;
}

}  // namespace velk
