// The core's entry points for the reporters of this folder: the same as report_message and
// its kin, with the message code that structured formats name.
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

}  // namespace velk
