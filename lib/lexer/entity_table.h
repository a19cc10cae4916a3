// The entity rows (folder-internal; others use the lookups of entities.h).
#pragma once

#include <cstddef>

#include "lib/lexer/entities.h"

namespace velk {

inline constexpr size_t kEntityCount = 253;

}  // namespace velk
