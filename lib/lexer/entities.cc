// Lookups over the entity table and the reading of character references.
#include "lib/lexer/entities.h"

namespace velk {

std::span<const EntityDef> entity_table() { return {}; }
const EntityDef* find_entity_by_name(const char*) { return nullptr; }
const char* entity_name_for_code(uint32_t, VersionSet) { return nullptr; }
bool decode_char_reference(const char*, bool, uint32_t* ch, VersionSet* versions) {
  *ch = 0;
  *versions = 0;
  return false;
}
void scan_char_reference(DocContext*, TokenMode) {}

}  // namespace velk
