// Configuration files: lines of "name: value", comments, continuation lines, and the home
// directory shorthand in their paths.
#pragma once

#include <string>

#include "lib/velk.h"

namespace velk {

// Reads the configuration file at `path` (after expand_home_path) and applies its options,
// then options_adjust. Returns -1 after reporting "Can't open \"%s\"\n" when the file cannot
// be read (nothing changes); 1 when the load reported configuration messages (unknown
// names, bad values); else 0.
int load_config_file(DocContext* doc, const char* path);

// A path beginning with "~/" gets the value of HOME in place of the tilde when HOME is set;
// any other path, or any path while HOME is unset, comes back unchanged.
std::string expand_home_path(const char* path);

}  // namespace velk
