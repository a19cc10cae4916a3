// TagTable: element dictionary state of one context: the XML element definition, the tags
// declared through the tag-list options and the name lookup cache.
#pragma once

#include <array>
#include <list>
#include <string>
#include <vector>

#include "lib/dict/elements.h"

namespace velk {

// A declared tag's definition together with the name it owns.
struct DeclaredTag {
  ElementDef def;
  std::string name;
  bool dropped = false;  // unlinked from the list and cache, kept alive for bound nodes
};

struct TagTable {
  // Every element gets this definition under input-xml: id 0, no name, DT_XML, block.
  ElementDef xml_def;
  // Head of the declared definitions (through `next`), newest first.
  ElementDef* declared_tags = nullptr;
  // Per bucket the cached definitions; the newest entry is at the back and searched first.
  std::array<std::vector<const ElementDef*>, kLookupBuckets> lookup_cache;
  // Owns every declared definition ever made in this context (stable addresses).
  std::list<DeclaredTag> declared_storage;
};

}  // namespace velk
