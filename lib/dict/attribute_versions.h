// Which attributes each built-in element allows, in which versions.
#pragma once

#include <cstdint>

#include "lib/dict/attributes.h"
#include "lib/velk.h"

namespace velk {

// One entry of an element's list; a list ends with an entry of id 0.
struct AttributeVersion {
  AttributeId id;
  VersionSet versions;
};

// The mask listed for attribute `id` on the node's element; 0 when the node has no
// definition, the definition has no list, or the id is not listed.
VersionSet element_attribute_versions(const Node* node, uint32_t id);

// The mask listed for `id` in `list`, or 0 when it is not listed (or there is no list).
VersionSet listed_attribute_versions(const AttributeVersion* list, uint32_t id);

}  // namespace velk
