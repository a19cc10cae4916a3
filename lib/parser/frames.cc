// Framesets and their no-frames content.
#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/context/option_store.h"
#include "lib/dict/elements.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/descent.h"
#include "lib/parser/element_repairs.h"
#include "lib/parser/inline_stack.h"
#include "lib/parser/placement.h"
#include "lib/parser/relocation.h"
#include "lib/parser/token_kinds.h"
#include "lib/report/reporter.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

bool is_frame_tag(const Node* token) {
  return is_tag_of(token, TAG_FRAME) || is_tag_of(token, TAG_FRAMESET);
}

RoutineTask frameset_content(DocContext* doc, Node* frameset, TokenMode) {
  // Frames without a no-frames alternative shut some readers out; when the accessibility checks do
  // not run, the closing help says so.
  if (option_get_int(doc, OPT_ACCESSIBILITY_CHECK) == 0) {
    doc->access_help |= HELP_FRAMES_USED;
  }
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    if (!token) {
      report_tag_warning(doc, frameset, nullptr, MSG_END_TAG_MISSING);
      co_return;
    }
    if (is_end_tag(token) && is_tag_of(token, TAG_FRAMESET)) {
      free_token(doc, token);
      frameset->explicit_end = true;
      trim_element_edges(doc, frameset);
      co_return;
    }
    if (place_misc_token(frameset, token)) {
      continue;
    }
    if (!token->element_def) {
      // A tag the dictionary does not know cannot be placed.
      discard_token(doc, frameset, token);
      continue;
    }
    if (is_opening_tag(token) && has_flags(token, CONTENT_HEAD)) {
      // A head element written in a frameset still describes the document; it moves to the head.
      co_await relocate_to_head(doc, frameset, token);
      continue;
    }
    if (is_tag_of(token, TAG_BODY)) {
      // Body content of a frameset document belongs in noframes.
      push_back_token(doc);
      token = make_inferred_element(doc, TAG_NOFRAMES);
      report_tag_warning(doc, frameset, token, MSG_IMPLICIT_TAG_INSERTED);
    }
    if (is_start_tag(token) && has_flags(token, CONTENT_FRAMES)) {
      append_child(frameset, token);
      // Content inside a frame element is not held by an inferred list or table, so blocks nest in
      // it again.
      doc->descent->blocks_excluded = false;
      co_await dispatch_content(doc, token, TOKEN_MODE_MIXED);
      continue;
    }
    // A frame element written as an empty tag has no content to parse.
    if (is_empty_tag(token) && has_flags(token, CONTENT_FRAMES)) {
      append_child(frameset, token);
      continue;
    }
    // A frameset holds only frames, framesets and noframes; browsers ignore the rest in it.
    discard_token(doc, frameset, token);
  }
}

// Where no-frames text or tags go: into an inferred body of the noframes while the
// document has no body, else after the document's body content. Null when the token was
// discarded.
Node* place_noframes_content(DocContext* doc, Node* noframes, Node* token) {
  Node* body = locate_body(doc);
  if (!body) {
    if (doc->descent->body_end_seen) {
      // There is no body left to take content that comes after </body>.
      discard_token(doc, noframes, token);
      return nullptr;
    }
    push_back_token(doc);
    Node* inferred = make_inferred_element(doc, TAG_BODY);
    // HTML may leave out the tags of the body inside noframes; XHTML must write them, so only XML
    // output reports the inferred body.
    if (option_get_bool(doc, OPT_OUTPUT_XML)) {
      report_tag_warning(doc, noframes, inferred, MSG_IMPLICIT_TAG_INSERTED);
    }
    append_child(noframes, inferred);
    return inferred;
  }
  Node* node = token;
  // The document has its body already, so later no-frames content joins it; text gets a paragraph
  // there, as it comes after the body's blocks.
  if (is_text(token)) {
    push_back_token(doc);
    node = make_inferred_element(doc, TAG_P);
    report_tag_warning(doc, noframes, node, MSG_TEXT_AFTER_BODY_END);
  }
  append_child(body, node);
  return node;
}

RoutineTask noframes_content(DocContext* doc, Node* noframes, TokenMode) {
  // A noframes element is the alternative the frames help asks for, so it silences that help.
  if (option_get_int(doc, OPT_ACCESSIBILITY_CHECK) == 0) {
    doc->access_help |= HELP_NOFRAMES_FOUND;
  }
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    if (!token) {
      report_tag_warning(doc, noframes, nullptr, MSG_END_TAG_MISSING);
      co_return;
    }
    if (is_end_tag(token) && is_tag_of(token, TAG_NOFRAMES)) {
      free_token(doc, token);
      noframes->explicit_end = true;
      trim_element_edges(doc, noframes);
      co_return;
    }
    // Frame markup means the no-frames content is over: a start tag goes back to the frameset,
    // reported as a missing </noframes>.
    if (is_frame_tag(token)) {
      trim_element_edges(doc, noframes);
      if (is_start_tag(token)) {
        report_tag_warning(doc, noframes, token, MSG_END_TAG_MISSING_BEFORE);
        push_back_token(doc);
      } else {
        // An end tag, or a frame written as <frame/>, which the frameset would only hand
        // back here again.
        discard_token(doc, noframes, token);
      }
      co_return;
    }
    // html tags open nothing here; an end tag goes quietly, as the author's end of the file.
    if (is_tag_of(token, TAG_HTML)) {
      if (is_start_tag(token)) {
        discard_token(doc, noframes, token);
      } else {
        free_token(doc, token);
      }
      continue;
    }
    if (place_misc_token(noframes, token)) {
      continue;
    }
    if (is_start_tag(token) && is_tag_of(token, TAG_BODY)) {
      const bool after_body_end = doc->descent->body_end_seen;
      append_child(noframes, token);
      co_await dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
      Node* body = locate_body(doc);
      if (after_body_end && body && body != token) {
        // A second body after the first one ended: its content joins the first body.
        retag_node(doc, token, TAG_DIV, false, false);
        detach_node(token);
        append_child(body, token);
      }
      continue;
    }
    if (is_text(token) || (is_opening_tag(token) && token->element_def)) {
      if (Node* node = place_noframes_content(doc, noframes, token)) {
        const BounceWatch watch(doc, token);
        co_await dispatch_content(doc, node, TOKEN_MODE_SKIP_SPACE);
        if (node != token) {
          watch.discard_if_bounced(doc, noframes);
        }
      }
      continue;
    }
    // Other end tags and unknown tags close nothing here.
    discard_token(doc, noframes, token);
  }
}

}  // namespace

void build_frameset(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, frameset_content(doc, element, mode));
}

void build_noframes(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, noframes_content(doc, element, mode));
}

}  // namespace velk
