// Lookup of an attribute in an element's attribute version list.
#include "lib/dict/attribute_versions.h"

#include "lib/dict/elements.h"
#include "lib/tree/node.h"

namespace velk {

// The scan ends at the entry whose id is ATTR_UNKNOWN before comparing it, so asking for
// ATTR_UNKNOWN gives 0. An entry listed with mask 0 looks the same to callers as one not listed.
VersionSet listed_attribute_versions(const AttributeVersion* list, uint32_t id) {
  if (list == nullptr) {
    return 0;
  }
  for (const AttributeVersion* entry = list; entry->id != ATTR_UNKNOWN; ++entry) {
    if (entry->id == id) {
      return entry->versions;
    }
  }
  return 0;
}

VersionSet element_attribute_versions(const Node* node, uint32_t id) {
  if (node == nullptr || node->element_def == nullptr) {
    return 0;
  }
  return listed_attribute_versions(node->element_def->attribute_versions, id);
}

}  // namespace velk
