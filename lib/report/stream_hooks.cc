/*
 * Connects an input stream to its document's reports through callbacks. stream_hooks stores the
 * DocContext as their context and each callback casts it back, so the document must outlive the
 * hooks. The order of kProblemCodes must follow StreamProblem.
 */
#include "lib/report/stream_hooks.h"

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// Indexed by StreamProblem.
constexpr MessageCode kProblemCodes[] = {
    MSG_BAD_UTF8_BYTES,
    MSG_BAD_UTF16_PAIR,
    MSG_CHAR_CODE_C1,
    MSG_CHAR_CODE_VENDOR,
};

void mark_position(void* context, int line, int column) {
  auto* doc = static_cast<DocContext*>(context);
  // Without a document object there is nowhere to keep the position.
  if (doc->document != nullptr) {
    doc->document->token_line = line;
    doc->document->token_column = column;
  }
}

void char_problem(void* context, StreamProblem problem, uint32_t value, bool discarded) {
  report_char_problem(static_cast<DocContext*>(context), kProblemCodes[problem], value,
                      discarded);
}

void encoding_mismatch(void* context, EncodingId found) {
  report_encoding_mismatch(static_cast<DocContext*>(context), found);
}

}  // namespace

StreamHooks stream_hooks(DocContext* doc) {
  StreamHooks hooks;
  if (doc == nullptr) {
    return hooks;
  }
  hooks.context = doc;
  // Read once: a later change of the option does not reach hooks already made.
  hooks.tab_size = option_get(doc, OPT_TAB_SIZE);
  hooks.mark_position = mark_position;
  hooks.char_problem = char_problem;
  hooks.encoding_mismatch = encoding_mismatch;
  return hooks;
}

}  // namespace velk
