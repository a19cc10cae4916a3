// What differs between the platforms we build for: the name printed in the version line
// and the newline that output and diagnostics use by default.
#pragma once

#include "lib/velk.h"

namespace velk {

inline constexpr const char kPlatformName[] = "Linux";
inline constexpr NewlineMode kDefaultNewline = NEWLINE_LF;

}  // namespace velk
