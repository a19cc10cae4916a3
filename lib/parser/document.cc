// The document level of the HTML tree builder: what may stand before html, the html
// element with its head, body or frameset, and the passes over the finished tree.
#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/context/option_store.h"
#include "lib/dict/elements.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/descent.h"
#include "lib/parser/element_repairs.h"
#include "lib/parser/inline_stack.h"
#include "lib/parser/parser.h"
#include "lib/parser/placement.h"
#include "lib/parser/relocation.h"
#include "lib/parser/token_kinds.h"
#include "lib/report/reporter.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// The XHTML namespace name; an html element that declares it makes the output XHTML.
constexpr char kXhtmlNamespace[] = "http://www.w3.org/1999/xhtml";

void note_xhtml_namespace(DocContext* doc, const Node* html) {
  const Attribute* xmlns = find_attribute(html, "xmlns");
  if (!xmlns || !xmlns->attr_value || cstr_compare_nocase(xmlns->attr_value, kXhtmlNamespace)) {
    return;
  }
  doc->lexer->xhtml_doctype_seen = true;
  const bool html_out = option_get_bool(doc, OPT_OUTPUT_HTML);
  option_set_int(doc, OPT_OUTPUT_XHTML, !html_out);
  option_set_int(doc, OPT_OUTPUT_XML, !html_out);
  if (!html_out) {
    option_set_int(doc, OPT_UPPERCASE_TAGS, 0);
    option_set_int(doc, OPT_UPPERCASE_ATTRIBUTES, 0);
  }
}

Node* last_noframes_child(Node* frameset) {
  for (Node* child = last_child(frameset); child; child = prev_sibling(child)) {
    if (is_tag_of(child, TAG_NOFRAMES)) {
      return child;
    }
  }
  return nullptr;
}

// Reads up to the html element: declarations, comments and a doctype stand before it.
RoutineTask document_content(DocContext* doc) {
  Node* root = &doc->tree;
  bool doctype_seen = false;
  while (Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE)) {
    if (token->node_type == NODE_XML_DECL) {
      if (locate_xml_decl(doc)) {
        // A document has one XML declaration; a second would make the output ill-formed.
        discard_token(doc, nullptr, token);
        continue;
      }
      // An XML declaration is valid only at the very start of the file; the space before it goes,
      // and the declaration still comes first.
      if (token->src_line != 1 || token->src_column != 1) {
        report_tag_warning(doc, nullptr, token, MSG_XML_DECL_SPACE_REMOVED);
      }
      place_misc_token(root, token);
      continue;
    }
    if (place_misc_token(root, token)) {
      continue;
    }
    if (token->node_type == NODE_DOCTYPE) {
      if (doctype_seen) {
        // Only the first doctype declares the document; a later one is dropped.
        discard_token(doc, nullptr, token);
      } else {
        doctype_seen = true;
        append_child(root, token);
      }
      continue;
    }
    if (is_end_tag(token)) {
      // An end tag before any element closes nothing.
      discard_token(doc, nullptr, token);
      continue;
    }
    Node* html = token;
    if (is_start_tag(token) && is_tag_of(token, TAG_HTML)) {
      note_xhtml_namespace(doc, token);
    } else {
      push_back_token(doc);
      // Anything else starts the content, so the html element, whose tags are optional, is inferred
      // around it.
      html = make_inferred_element(doc, TAG_HTML);
    }
    if (!locate_doctype(doc)) {
      // Without a doctype the version is left to guessing; the report tells the author, and the
      // output gets a doctype chosen later.
      report_tag_warning(doc, nullptr, nullptr, MSG_NO_DOCTYPE);
    }
    append_child(root, html);
    co_await dispatch_content(doc, html, TOKEN_MODE_SKIP_SPACE);
    break;
  }
  if (!locate_html(doc)) {
    // Input that ends before any content (an empty document) lacks its doctype as well.
    if (!locate_doctype(doc)) {
      report_tag_warning(doc, nullptr, nullptr, MSG_NO_DOCTYPE);
    }
    Node* html = make_inferred_element(doc, TAG_HTML);
    append_child(root, html);
    co_await dispatch_content(doc, html, TOKEN_MODE_SKIP_SPACE);
  }
}

// Finds or infers the head and parses it.
RoutineTask html_head(DocContext* doc, Node* html) {
  Node* head = nullptr;
  while (!head) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    if (!token) {
      // Every html element gets a head, so that the title has a place.
      head = make_inferred_element(doc, TAG_HEAD);
    } else if (is_tag_of(token, TAG_HEAD)) {
      // Even a stray head end tag stands for the head; it is an element from here on.
      token->node_type = NODE_START_TAG;
      head = token;
    } else if (is_tag_of(token, TAG_HTML) && (is_start_tag(token) || is_end_tag(token))) {
      // html is open already; its tags open or close nothing here.
      discard_token(doc, html, token);
    } else if (!place_misc_token(html, token)) {
      push_back_token(doc);
      // Anything else starts the content: the head, whose tags are optional, is inferred and takes
      // whatever head elements follow.
      head = make_inferred_element(doc, TAG_HEAD);
    }
  }
  append_child(html, head);
  co_await dispatch_content(doc, head, TOKEN_MODE_SKIP_SPACE);
}

// The html element after its head: a body, or a frameset with its noframes.
RoutineTask html_rest(DocContext* doc, Node* html) {
  Node* frameset = nullptr;
  Node* noframes = nullptr;
  while (Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE)) {
    if (is_tag_of(token, TAG_HTML)) {
      // A repeated html start tag goes quietly; an </html> before the body is reported, except
      // after a frameset, where it is the document's normal end.
      if (!is_start_tag(token) && !frameset) {
        report_tag_warning(doc, html, token, MSG_UNEXPECTED_DISCARDED);
      }
      free_token(doc, token);
      continue;
    }
    if (place_misc_token(html, token)) {
      continue;
    }
    if (is_tag_of(token, TAG_BODY) && is_start_tag(token)) {
      if (option_get_int(doc, OPT_ACCESSIBILITY_CHECK) != 0 || !frameset) {
        // A body rules out the frameset versions.
        restrict_versions(doc, ~DT_ALL_FRAMESET);
        append_child(html, token);
        co_await dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
        co_return;
      }
      // A frameset document keeps its body inside noframes.
      push_back_token(doc);
      if (!noframes) {
        noframes = make_inferred_element(doc, TAG_NOFRAMES);
        append_child(frameset, noframes);
        report_tag_warning(doc, html, noframes, MSG_IMPLICIT_TAG_INSERTED);
      } else if (is_empty_tag(noframes)) {
        // A noframes written as an empty tag becomes an element again, so it can take the body.
        noframes->node_type = NODE_START_TAG;
      }
      const BounceWatch watch(doc, token);
      co_await dispatch_content(doc, noframes, TOKEN_MODE_SKIP_SPACE);
      // A token that the noframes hands straight back fits nowhere; it is discarded so it is not
      // handed to the noframes again and again.
      watch.discard_if_bounced(doc, html);
      continue;
    }
    if (is_tag_of(token, TAG_BODY) && is_end_tag(token)) {
      // A </body> here has no open body to close.
      discard_token(doc, html, token);
      continue;
    }
    if (is_tag_of(token, TAG_FRAMESET) && is_start_tag(token)) {
      if (frameset) {
        // A document has one frameset: a second is an error, but it is kept, so that its frames are
        // not lost.
        report_tag_error(doc, html, token, MSG_FRAMESET_REPEATED);
      } else {
        frameset = token;
      }
      append_child(html, token);
      co_await dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
      // Later no-frames content goes into the frameset's last noframes.
      if (Node* kept = last_noframes_child(frameset)) {
        noframes = kept;
      }
      continue;
    }
    if (is_tag_of(token, TAG_FRAMESET) && is_end_tag(token)) {
      // A </frameset> outside its frameset closes nothing.
      discard_token(doc, html, token);
      continue;
    }
    if (is_tag_of(token, TAG_NOFRAMES) && is_start_tag(token)) {
      if (!frameset) {
        // noframes without a frameset is plain body content: its tag goes, and a body takes what
        // follows.
        discard_token(doc, html, token);
        Node* body = make_inferred_element(doc, TAG_BODY);
        append_child(html, body);
        co_await dispatch_content(doc, body, TOKEN_MODE_SKIP_SPACE);
        co_return;
      }
      // A document keeps its no-frames content in one noframes element.
      if (noframes) {
        free_token(doc, token);
      } else {
        append_child(frameset, token);
        noframes = token;
      }
      co_await dispatch_content(doc, noframes, TOKEN_MODE_SKIP_SPACE);
      continue;
    }
    if (is_tag_of(token, TAG_NOFRAMES) && is_end_tag(token)) {
      // A </noframes> outside a noframes closes nothing.
      discard_token(doc, html, token);
      continue;
    }
    if (is_opening_tag(token) && has_flags(token, CONTENT_HEAD)) {
      // A head element written after the head still describes the document; it moves to the head.
      co_await relocate_to_head(doc, html, token);
      continue;
    }
    // A frame outside its frameset has nowhere to go, written as <frame> or <frame/>.
    if (is_tag_of(token, TAG_FRAME) && is_opening_tag(token) && frameset) {
      discard_token(doc, html, token);
      continue;
    }
    push_back_token(doc);
    // Any other content starts the body, which the author left out; a body rules out the frameset
    // versions.
    if (!frameset) {
      Node* body = make_inferred_element(doc, TAG_BODY);
      append_child(html, body);
      restrict_versions(doc, ~DT_ALL_FRAMESET);
      co_await dispatch_content(doc, body, TOKEN_MODE_SKIP_SPACE);
      co_return;
    }
    if (!noframes) {
      noframes = make_inferred_element(doc, TAG_NOFRAMES);
      append_child(frameset, noframes);
    } else {
      // In a frameset document, content belongs in noframes: it goes into the noframes there is
      // (reported) or into an inferred one.
      report_tag_warning(doc, html, token, MSG_OUTSIDE_NOFRAMES);
      if (is_empty_tag(noframes)) {
        noframes->node_type = NODE_START_TAG;
      }
    }
    // Content in noframes leaves only the frameset versions possible.
    restrict_versions(doc, DT_ALL_FRAMESET);
    const BounceWatch watch(doc, token);
    co_await dispatch_content(doc, noframes, TOKEN_MODE_SKIP_SPACE);
    // A token that the noframes hands straight back fits nowhere; it is discarded so it is not
    // handed to the noframes again and again.
    watch.discard_if_bounced(doc, html);
  }
  // Every html element gets a body, unless it has a frameset instead.
  if (!frameset) {
    Node* body = make_inferred_element(doc, TAG_BODY);
    append_child(html, body);
    co_await dispatch_content(doc, body, TOKEN_MODE_SKIP_SPACE);
  }
}

RoutineTask html_content(DocContext* doc, Node* html, TokenMode) {
  option_set_int(doc, OPT_INPUT_XML, 0);
  co_await run_nested(doc, nullptr, html_head(doc, html));
  co_await run_nested(doc, nullptr, html_rest(doc, html));
}

void insert_missing_title(DocContext* doc) {
  if (locate_title(doc)) {
    return;
  }
  Node* head = locate_head(doc);
  // Every version requires a title, and browsers show it; an empty one is inferred.
  report_tag_warning(doc, head, nullptr, MSG_TITLE_INSERTED);
  if (head) {
    append_child(head, make_inferred_element(doc, TAG_TITLE));
  }
}

}  // namespace

void build_html(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, html_content(doc, element, mode));
}

void build_document(DocContext* doc) {
  run_descent(doc, nullptr, document_content(doc));
  insert_missing_title(doc);
  Node* root = &doc->tree;
  check_tree_attributes(doc, root);
  retire_obsolete_elements(doc, root);
  trim_empty_tree(doc, root);
  trim_block_whitespace(doc, root);
  // An element whose only content was white space is empty now; reading the output again
  // would trim it, and then the white space beside it, so both happen here already.
  trim_empty_tree(doc, root);
  trim_block_whitespace(doc, root);
  if (option_get_bool(doc, OPT_ENCLOSE_TEXT)) {
    wrap_body_text_runs(doc, root);
  }
  if (option_get_bool(doc, OPT_ENCLOSE_BLOCK_TEXT)) {
    wrap_leading_block_text(doc, root);
  }
}

}  // namespace velk
