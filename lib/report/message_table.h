// The message table: one row per message code, with the code's format text.
#pragma once

#include <cstddef>
#include <span>

#include "lib/report/reporter.h"

namespace velk {

struct MessageDef {
  MessageCode code;
  const char* name;    // the enumerator's name, e.g. "MSG_END_TAG_MISSING"
  const char* format;  // printf-style format text
};

inline constexpr std::size_t kMessageRowCount = 223;

// Every row, in table order.
std::span<const MessageDef> message_table();

// The format text of the first row with `code`, or null when the code has no row.
const char* message_format(MessageCode code);

}  // namespace velk
