// Reading configuration files.
#include "lib/context/config_file.h"

namespace velk {

int load_config_file(DocContext*, const char*) { return -1; }
std::string expand_home_path(const char* path) { return path == nullptr ? std::string() : path; }

}  // namespace velk
