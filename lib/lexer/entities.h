// Named character entities and character references: lookups over the entity table in both
// directions, decoding a reference's text, and reading a reference from the input.
#pragma once

#include <cstdint>
#include <span>

#include "lib/velk.h"

namespace velk {

struct EntityDef {
  const char* name;     // case-sensitive
  VersionSet versions;  // the versions that define it
  uint32_t code;        // Unicode code point
};

// The 253 rows in their fixed order, without the terminating row.
std::span<const EntityDef> entity_table();

// The row with exactly this name, or null.
const EntityDef* find_entity_by_name(const char* name);
// The name of the first row whose code is `code` when that row shares a bit with `versions`;
// null otherwise (later rows with the same code are never considered).
const char* entity_name_for_code(uint32_t code, VersionSet versions);

// Decodes a reference collected without its ";" ("&name", "&#233", "&#xE9"; "&#X" is hex
// only outside XML). A numeric form gives its number with versions 0x1FFF, unless it has no
// digits or names the character 0: that is not decodable. A known name gives its row. When
// decoding fails, ch is 0 and versions 0x10000 (xml) or 0xE000.
bool decode_char_reference(const char* text, bool xml, uint32_t* ch, VersionSet* versions);

// Reads the reference after an "&" that is the last byte of the lexer's text buffer and
// replaces it in the buffer by its character, or leaves it as text; repairs and reports.
void scan_char_reference(DocContext* doc, TokenMode mode);

}  // namespace velk
