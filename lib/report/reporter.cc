// The message core: what is shown and counted, the position and level prefixes, the free
// text writer, and the node descriptions the reporters put into their messages.
#include "lib/report/reporter.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/output_stream.h"
#include "lib/report/report_core.h"
#include "lib/report/structured_report.h"
#include "lib/report/text_format.h"

namespace velk {
namespace {

// One row of the level table, which drives every report. count_message uses a row to decide what
// to count and whether to show the message, and show_coded_v takes the prefix from the same row.
// Both index kLevels by the numeric level, so the rows must stand in the order of the ReportLevel
// values; the size assertion below the table catches a missing row but not two swapped ones.
struct LevelDef {
  ReportLevel level;
  std::string_view prefix;
  // A pointer to member, so one constant table serves any DocContext. Levels with null here go to
  // structured.info_count instead.
  uint32_t DocContext::*counter;  // null: nothing is counted
  bool needs_show_warnings;       // shown only while `show-warnings` is on
};

// clang-format off
// level, prefix, counter, needs show-warnings
constexpr LevelDef kLevels[] = {
  {LEVEL_INFO,    "Info: ",    nullptr,                         false},
  {LEVEL_WARNING, "Warning: ", &DocContext::warning_count,      true},
  {LEVEL_CONFIG,  "Config: ",  &DocContext::config_error_count, false},
  {LEVEL_ACCESS,  "Access: ",  &DocContext::access_count,       false},
  {LEVEL_ERROR,   "Error: ",   &DocContext::error_count,        false},
};
// clang-format on

static_assert(std::size(kLevels) == LEVEL_ERROR + 1);

// Room for the longest level prefix in a message line.
constexpr size_t kMaxLevelPrefixLength = 15;
// show_coded_v reserves exactly this much room for the prefix, so a longer one in the table stops
// the build instead of cutting into the message's share of the buffer.
static_assert(std::all_of(std::begin(kLevels), std::end(kLevels), [](const LevelDef& def) {
  return def.prefix.size() <= kMaxLevelPrefixLength;
}));

// Without a diagnostics stream the text is dropped, while the counts made earlier stand.
void put_diag_text(DocContext* doc, const char* text) {
  if (doc->diagnostics_out != nullptr) {
    stream_put_text(text, doc->diagnostics_out);
  }
}

// Sixteen characters hold any 32-bit int, the longest being "-2147483648" with 11, so the
// conversion result needs no error check. to_chars writes no NUL, hence the length taken from the
// end pointer.
size_t append_number(char* out, size_t used, size_t limit, int number) {
  char digits[16];
  std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
  return append_cut(out, used, limit, digits, static_cast<size_t>(end.ptr - digits));
}

// Writes "file:line:column: " (gnu-emacs with a file name) or "line L column C - ", cut to
// kMaxPrefixLength, and returns its length. Built by hand: two numbers do not need printf.
size_t format_position_prefix(DocContext* doc, int line, int column, char* out) {
  const size_t limit = kMaxPrefixLength;
  const char* file = option_get_text(doc, OPT_GNU_EMACS_FILE);
  size_t used = 0;
  if (option_get_bool(doc, OPT_GNU_EMACS) && file != nullptr) {
    used = append_cut(out, used, limit, file, std::strlen(file));
    used = append_cut(out, used, limit, ":", 1);
    used = append_number(out, used, limit, line);
    used = append_cut(out, used, limit, ":", 1);
    used = append_number(out, used, limit, column);
    return append_cut(out, used, limit, ": ", 2);
  }
  used = append_cut(out, used, limit, "line ", 5);
  used = append_number(out, used, limit, line);
  used = append_cut(out, used, limit, " column ", 8);
  used = append_number(out, used, limit, column);
  return append_cut(out, used, limit, " - ", 3);
}

// A message's position: the node's, else the lexer's token, else none.
void node_position(const DocContext* doc, const Node* node, int* line, int* column) {
  // A node takes precedence even when its own position is 0: the message then loses its position
  // prefix and does not fall back to the lexer.
  if (node != nullptr) {
    *line = node->src_line;
    *column = node->src_column;
    return;
  }
  *line = doc->document != nullptr ? doc->document->token_line : 0;
  *column = doc->document != nullptr ? doc->document->token_column : 0;
}

// Formats and writes a message already counted and found shown.
void show_coded_v(DocContext* doc, MessageCode code, ReportLevel level, int line, int column,
                  const char* format, va_list args) {
  // The structured formats take the bare message, with code, level and position as separate values
  // and no prefix or line feed. The return also matters because a va_list can be walked only once,
  // so just one of the two format_text calls may run.
  if (diagnostics_format(doc) != FORMAT_TEXT) {
    char message[kMaxMessageLength + 1];
    format_text(message, sizeof message, format, args);
    structured_message(doc, code, level, line, column, message);
    return;
  }
  // The whole line is assembled here and handed to the stream at once.
  char text[kMaxPrefixLength + kMaxLevelPrefixLength + kMaxMessageLength + 2];
  size_t used = 0;
  // Reporters without a position pass 0 and 0, which leaves the prefix out.
  if (line > 0 && column > 0) {
    used = format_position_prefix(doc, line, column, text);
  }
  const LevelDef& def = kLevels[level];
  used = append_cut(text, used, sizeof text, def.prefix.data(), def.prefix.size());
  // The size passed includes the NUL, so the message adds at most kMaxMessageLength characters. At
  // worst `used` reaches 63 + 15 + 2047 = 2125, and the line feed and NUL fill the last two places
  // of the 2127. This relies on format_text returning the length it actually wrote.
  used += format_text(text + used, kMaxMessageLength + 1, format, args);
  text[used] = '\n';
  text[used + 1] = '\0';
  put_diag_text(doc, text);
}

// Resolves the position first, then counts and shows through report_coded_v; a null node selects
// the lexer's position.
void report_at_node_v(DocContext* doc, MessageCode code, ReportLevel level, const Node* node,
                      const char* format, va_list args) {
  int line = 0;
  int column = 0;
  node_position(doc, node, &line, &column);
  report_coded_v(doc, code, level, line, column, format, args);
}

}  // namespace

// The show-errors limit is read before this message is counted, so exactly the first
// show-errors errors appear.
bool count_message(DocContext* doc, ReportLevel level) {
  // With a limit of 6, the sixth error sees a count of 5 and is shown; afterwards the count is 6,
  // and later messages of every level are hidden, not just errors.
  bool show = doc->error_count < option_get_uint(doc, OPT_SHOW_ERRORS);
  // Guards the table index below: a level out of range is neither counted nor shown.
  if (level < LEVEL_INFO || level > LEVEL_ERROR) {
    return false;
  }
  const LevelDef& def = kLevels[level];
  if (def.counter != nullptr) {
    ++(doc->*def.counter);
  } else {
    ++doc->structured.info_count;  // only the document summary reads it
  }
  // Tested after the counting, so warnings hidden by this option still appear in warning_count.
  if (def.needs_show_warnings && !option_get_bool(doc, OPT_SHOW_WARNINGS)) {
    show = false;
  }
  return show;
}

// The arguments are formatted only when the message is shown, so a hidden one costs no more than
// its counting.
void report_coded_v(DocContext* doc, MessageCode code, ReportLevel level, int line, int column,
                    const char* format, va_list args) {
  if (count_message(doc, level)) {
    show_coded_v(doc, code, level, line, column, format, args);
  }
}

// Goes directly to show_coded_v, because passing through report_coded_v would count the message a
// second time.
void show_coded_at_node(DocContext* doc, MessageCode code, ReportLevel level, const Node* node,
                        const char* format, ...) {
  int line = 0;
  int column = 0;
  node_position(doc, node, &line, &column);
  va_list args;
  va_start(args, format);
  show_coded_v(doc, code, level, line, column, format, args);
  va_end(args);
}

void report_message_v(DocContext* doc, ReportLevel level, int line, int column, const char* format,
                      va_list args) {
  report_coded_v(doc, MSG_NONE, level, line, column, format, args);
}

void report_coded_plain(DocContext* doc, MessageCode code, ReportLevel level, const char* format,
                        ...) {
  va_list args;
  va_start(args, format);
  report_coded_v(doc, code, level, 0, 0, format, args);
  va_end(args);
}

// The null node makes node_position choose the lexer's token.
void report_coded_at_lexer(DocContext* doc, MessageCode code, ReportLevel level, const char* format,
                           ...) {
  va_list args;
  va_start(args, format);
  report_at_node_v(doc, code, level, nullptr, format, args);
  va_end(args);
}

void report_coded_at_node(DocContext* doc, MessageCode code, ReportLevel level, const Node* node,
                          const char* format, ...) {
  va_list args;
  va_start(args, format);
  report_at_node_v(doc, code, level, node, format, args);
  va_end(args);
}

void report_message(DocContext* doc, ReportLevel level, int line, int column, const char* format,
                    ...) {
  va_list args;
  va_start(args, format);
  report_message_v(doc, level, line, column, format, args);
  va_end(args);
}

void report_plain(DocContext* doc, ReportLevel level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  report_message_v(doc, level, 0, 0, format, args);
  va_end(args);
}

void report_at_lexer(DocContext* doc, ReportLevel level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  report_at_node_v(doc, MSG_NONE, level, nullptr, format, args);
  va_end(args);
}

void report_at_node(DocContext* doc, ReportLevel level, const Node* node, const char* format, ...) {
  va_list args;
  va_start(args, format);
  report_at_node_v(doc, MSG_NONE, level, node, format, args);
  va_end(args);
}

// Only this path tests `quiet`; count_message and show_coded_v do not consult it.
void write_diag_text(DocContext* doc, const char* format, ...) {
  // Free texts (summaries, advice) are for people; the structured formats carry their facts
  // in the document summaries instead.
  if (option_get_bool(doc, OPT_QUIET) || diagnostics_format(doc) != FORMAT_TEXT) {
    return;
  }
  char text[kMaxMessageLength + 1];
  va_list args;
  va_start(args, format);
  format_text(text, sizeof text, format, args);
  va_end(args);
  put_diag_text(doc, text);
}

// The NUL lands at out[used], and `used` may equal `limit`, which is why the buffer needs one
// extra character.
size_t describe_node_into(const Node* node, char* out, size_t limit) {
  if (node == nullptr) {
    out[0] = '\0';
    return 0;
  }
  const char* own = node_name(node);
  const char* name = own != nullptr ? own : "";
  const char* before = "";
  const char* after = "";
  // Tags keep their own name and gain brackets, while the doctype, text and XML declaration cases
  // replace the name with fixed wording.
  switch (node->node_type) {
    case NODE_START_TAG:
    case NODE_SELF_CLOSING: before = "<", after = ">"; break;
    case NODE_END_TAG: before = "</", after = ">"; break;
    case NODE_DOCTYPE: name = "<!DOCTYPE>"; break;
    case NODE_TEXT: name = "plain text"; break;
    case NODE_XML_DECL: name = "XML declaration"; break;
    default: break;
  }
  size_t used = append_cut(out, 0, limit, before, std::strlen(before));
  // strnlen stops at `limit`, since no more of a long name could fit. With a limit of 5, a start
  // tag named "table" comes out as "<tabl", without its closing bracket.
  used = append_cut(out, used, limit, name, strnlen(name, limit));
  used = append_cut(out, used, limit, after, std::strlen(after));
  out[used] = '\0';
  return used;
}

std::string describe_node(const Node* node) {
  char text[kMaxDescriptionLength + 1];
  size_t length = describe_node_into(node, text, kMaxDescriptionLength);
  return std::string(text, length);
}

}  // namespace velk
