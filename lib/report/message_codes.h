// The stable names of the message codes that machine-readable diagnostics carry: each row's
// enumerator name in kebab case, without its MSG_ prefix (MSG_END_TAG_MISSING is
// "end-tag-missing", ACC_1_1_1_1 is "acc-1-1-1-1").
#pragma once

#include <string_view>

#include "lib/report/reporter.h"

namespace velk {

// The name of `code`; "message" for MSG_NONE and for a code without a row. The text lives
// as long as the process.
std::string_view message_code_name(MessageCode code);

// The checkpoint of an accessibility code ("1.1.1.10" for ACC_1_1_1_10); empty for any other.
std::string_view message_checkpoint(MessageCode code);

}  // namespace velk
