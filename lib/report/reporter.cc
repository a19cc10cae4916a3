// The message core: what is shown and counted, the position and level prefixes, the free
// text writer, and the node descriptions the reporters put into their messages.
#include "lib/report/reporter.h"

#include <cstdio>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/output_stream.h"
#include "lib/lexer/lexer.h"

namespace velk {
namespace {

struct LevelDef {
  ReportLevel level;
  const char* prefix;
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

void put_diag_text(DocContext* doc, const char* text) {
  if (doc->diagnostics_out != nullptr) {
    stream_put_text(text, doc->diagnostics_out);
  }
}

// Counts the message at its level and says whether it is shown. The show-errors limit is
// read before this message is counted, so exactly the first show-errors errors appear.
bool count_and_decide(DocContext* doc, ReportLevel level) {
  bool show = doc->error_count < option_get_uint(doc, OPT_SHOW_ERRORS);
  if (level < LEVEL_INFO || level > LEVEL_ERROR) {
    return false;
  }
  const LevelDef& def = kLevels[level];
  if (def.counter != nullptr) {
    ++(doc->*def.counter);
  }
  if (def.needs_show_warnings && !option_get_bool(doc, OPT_SHOW_WARNINGS)) {
    show = false;
  }
  return show;
}

void put_position_prefix(DocContext* doc, int line, int column) {
  char prefix[kMaxPrefixLength + 1];
  const char* file = option_get_text(doc, OPT_GNU_EMACS_FILE);
  if (option_get_bool(doc, OPT_GNU_EMACS) && file != nullptr) {
    std::snprintf(prefix, sizeof prefix, "%s:%d:%d: ", file, line, column);
  } else {
    std::snprintf(prefix, sizeof prefix, "line %d column %d - ", line, column);
  }
  put_diag_text(doc, prefix);
}

void report_at_node_v(DocContext* doc, ReportLevel level, const Node* node, const char* format,
                      va_list args) {
  if (node == nullptr) {
    int line = doc->lexer != nullptr ? doc->lexer->token_line : 0;
    int column = doc->lexer != nullptr ? doc->lexer->token_column : 0;
    report_message_v(doc, level, line, column, format, args);
    return;
  }
  report_message_v(doc, level, node->src_line, node->src_column, format, args);
}

}  // namespace

void report_message_v(DocContext* doc, ReportLevel level, int line, int column, const char* format,
                      va_list args) {
  if (!count_and_decide(doc, level)) {
    return;
  }
  char text[kMaxMessageLength + 1];
  std::vsnprintf(text, sizeof text, format, args);
  if (line > 0 && column > 0) {
    put_position_prefix(doc, line, column);
  }
  put_diag_text(doc, kLevels[level].prefix);
  put_diag_text(doc, text);
  put_diag_text(doc, "\n");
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
  report_at_node_v(doc, level, nullptr, format, args);
  va_end(args);
}

void report_at_node(DocContext* doc, ReportLevel level, const Node* node, const char* format, ...) {
  va_list args;
  va_start(args, format);
  report_at_node_v(doc, level, node, format, args);
  va_end(args);
}

void write_diag_text(DocContext* doc, const char* format, ...) {
  if (option_get_bool(doc, OPT_QUIET)) {
    return;
  }
  char text[kMaxMessageLength + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  put_diag_text(doc, text);
}

std::string describe_node(const Node* node) {
  if (node == nullptr) {
    return std::string();
  }
  std::string name = node->tag_name != nullptr ? node->tag_name : "";
  std::string text;
  switch (node->node_type) {
    case NODE_START_TAG:
    case NODE_SELF_CLOSING: text = "<" + name + ">"; break;
    case NODE_END_TAG: text = "</" + name + ">"; break;
    case NODE_DOCTYPE: text = "<!DOCTYPE>"; break;
    case NODE_TEXT: text = "plain text"; break;
    case NODE_XML_DECL: text = "XML declaration"; break;
    default: text = name; break;
  }
  if (text.size() > kMaxDescriptionLength) {
    text.resize(kMaxDescriptionLength);
  }
  return text;
}

}  // namespace velk
