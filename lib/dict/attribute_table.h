// AttributeTable: attribute dictionary state of one context: the lookup cache and the
// document's anchors, indexed so duplicate checks stay fast on documents with many ids.
#pragma once

#include <array>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"

namespace velk {

struct AnchorEntry {
  Node* node = nullptr;  // the element that defines the anchor
  std::string name;      // lower-cased copy of the value
};

struct AttributeTable {
  // The anchors in the order they were registered.
  std::list<AnchorEntry> anchors;
  // Per lower-cased name and per node, its anchors in registration order.
  std::unordered_map<std::string, std::vector<std::list<AnchorEntry>::iterator>> anchors_by_name;
  std::unordered_map<const Node*, std::vector<std::list<AnchorEntry>::iterator>> anchors_by_node;
  // Per bucket the rows of its names, filled by init_attribute_table.
  std::array<std::vector<const AttributeDef*>, kLookupBuckets> lookup_cache;
};

}  // namespace velk
