// The core's entry points for the reporters of this folder: the same as report_message and
// its kin, with the message code that structured formats name; and the same split in two,
// counting apart from showing, for reporters whose arguments cost something to build.
#pragma once

#include <cstdarg>

#include "lib/report/reporter.h"

namespace velk {

void report_coded_v(DocContext* doc, MessageCode code, ReportLevel level, int line, int column,
                    const char* format, va_list args);
void report_coded_plain(DocContext* doc, MessageCode code, ReportLevel level, const char* format,
                        ...);
void report_coded_at_lexer(DocContext* doc, MessageCode code, ReportLevel level, const char* format,
                           ...);
void report_coded_at_node(DocContext* doc, MessageCode code, ReportLevel level, const Node* node,
                          const char* format, ...);

// Counts a message at `level` as the core does and says whether it is shown. A large
// document counts far more messages than the limits let through, so a reporter asks this
// before it describes nodes or renders numbers, and builds its arguments only when shown.
bool count_message(DocContext* doc, ReportLevel level);
// Writes a message that count_message has already counted and found shown, at the node's
// position (the lexer's when `node` is null); counts nothing.
void show_coded_at_node(DocContext* doc, MessageCode code, ReportLevel level, const Node* node,
                        const char* format, ...);

}  // namespace velk
