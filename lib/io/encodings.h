// The encoding table: option value names and the names written into declarations.
#pragma once

#include <span>

#include "lib/velk.h"

namespace velk {

struct EncodingDef {
  EncodingId id;
  const char* option_name;  // accepted as an option value, ASCII case ignored
  const char* iana_name;    // written into XML and charset declarations; null for two rows
};

// The rows in their table order (the two without a written name last).
std::span<const EncodingDef> encoding_table();
// The written name, or null for ENC_ISO2022, ENC_RAW and unknown ids.
const char* encoding_iana_name(int id);
// The option value name, or null for an unknown id.
const char* encoding_option_name(int id);
// The id whose option value name equals `name` ignoring ASCII case, or -1.
int encoding_id_by_option_name(const char* name);

}  // namespace velk
