// TagTable: element dictionary state of one context: the XML element definition, the tags
// declared through the tag-list options and the name lookup cache.
#pragma once

#include <array>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/dict/elements.h"

namespace velk {

// A declared tag's definition together with the name it owns.
struct DeclaredTag {
  ElementDef def;
  std::string name;
};

struct TagTable {
  // Every element gets this definition under input-xml: id 0, no name, DT_XML, block.
  ElementDef xml_def;
  // Head of the declared definitions (through `next`), newest first.
  ElementDef* declared_tags = nullptr;
  // Per bucket the cached definitions; the newest entry is at the back and searched first.
  std::array<std::vector<const ElementDef*>, kLookupBuckets> lookup_cache;
  // Owns every declared definition ever made in this context (stable addresses); a dropped
  // one stays alive for the nodes bound to it.
  std::list<DeclaredTag> declared_storage;
  // The declared definitions that are not dropped, by name: configurations may declare a
  // million tags, so lookups must not walk the list.
  std::unordered_map<std::string, ElementDef*> declared_index;
};

}  // namespace velk
