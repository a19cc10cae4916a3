// The XML tree builder. Open elements live on an explicit stack, so a document nested
// arbitrarily deep is read in one loop without native recursion.
#include "lib/parser/xml_parser.h"

#include <cstring>
#include <vector>

#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/context/option_store.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/dict/xml_space.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/input_stream.h"
#include "lib/io/strings.h"
#include "lib/lexer/doctype_choice.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/content_routines.h"
#include "lib/parser/inline_stack.h"
#include "lib/parser/placement.h"
#include "lib/report/reporter.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// next_token also gives null for a malformed DOCTYPE, which it has already reported and
// dropped; only a null at the same place twice, or with nothing left to read, is the end.
class EndOfInput {
 public:
  explicit EndOfInput(DocContext* doc) : doc_(doc) {}

  bool reached() {
    const InputStream* in = doc_->input;
    if (in == nullptr || nothing_left(in)) {
      return true;
    }
    const bool same_place = seen_ && in->line_no == line_ && in->col_no == column_;
    seen_ = true;
    line_ = in->line_no;
    column_ = in->col_no;
    return same_place;
  }

 private:
  static bool nothing_left(const InputStream* in) {
    const ByteSource& source = in->byte_source;
    return !in->has_pushed && in->tab_spaces_left <= 0 && source.at_end != nullptr &&
           source.at_end(source.source_data);
  }

  DocContext* doc_;
  bool seen_ = false;
  int line_ = 0;
  int column_ = 0;
};

struct OpenElement {
  Node* element;
  TokenMode mode;  // the mode its content is read in
};

bool same_name(const char* a, const char* b) {
  return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

bool is_text(const Node* node) {
  return node != nullptr && node->node_type == NODE_TEXT;
}

// The lexer may end the input with a text that its space trimming has left empty.
bool is_empty_text(const Node* node) {
  return is_text(node) && node->text_start == node->text_end;
}

bool is_space_at(const DocContext* doc, uint32_t offset) {
  return doc->lexer->text_buf[offset] == ' ';
}

void discard(DocContext* doc, const Node* element, Node* token) {
  report_tag_warning(doc, element, token, MSG_UNEXPECTED_DISCARDED);
  release_nodes(doc, token);
}

// An XML declaration belongs first in the document, once; a second one would make the
// output ill-formed.
void place_xml_decl(DocContext* doc, const Node* element, Node* token) {
  if (locate_xml_decl(doc) != nullptr) {
    discard(doc, element, token);
    return;
  }
  place_misc_token(&doc->tree, token);
}

// Ordinary content is read with its white space collapsed but kept, so that the space
// between a word and a neighbouring element survives; skipping the white space at the start
// of every text would glue "<b>bold</b> text" into "boldtext". Preserving, once on, stays
// on for the whole subtree.
TokenMode content_mode(DocContext* doc, const Node* element, TokenMode given) {
  if (given == TOKEN_MODE_PRESERVE || xml_preserves_space(doc, element)) {
    return TOKEN_MODE_PRESERVE;
  }
  return given == TOKEN_MODE_SKIP_SPACE ? TOKEN_MODE_MIXED : given;
}

bool has_words(const DocContext* doc, const Node* element) {
  for (const Node* child = element->first_child; child != nullptr; child = child->next_sibling) {
    if (is_text(child) && !is_blank_text(doc->lexer, child)) {
      return true;
    }
  }
  return false;
}

// In content made only of elements (and comments and the like) the single spaces between
// them are layout, which the printer's indentation replaces.
void drop_layout_spaces(DocContext* doc, Node* element) {
  Node* child = element->first_child;
  while (child != nullptr) {
    child = is_text(child) ? drop_node(doc, child) : child->next_sibling;
  }
}

// Drops one space at the start (or the end) of a text, and the text when that empties it.
void drop_edge_space(DocContext* doc, Node* text, bool at_start) {
  if (!is_text(text) || text->text_start == text->text_end) {
    return;
  }
  if (at_start && is_space_at(doc, text->text_start)) {
    ++text->text_start;
  } else if (!at_start && is_space_at(doc, text->text_end - 1)) {
    --text->text_end;
  }
  if (text->text_start == text->text_end) {
    drop_node(doc, text);
  }
}

// Ends an element's content: the lexer has collapsed its white space to single spaces, and
// the one left at either edge of the content is not part of it.
void finish_content(DocContext* doc, const OpenElement& open) {
  if (open.mode == TOKEN_MODE_PRESERVE) {
    return;
  }
  Node* element = open.element;
  if (!has_words(doc, element)) {
    drop_layout_spaces(doc, element);
    return;
  }
  drop_edge_space(doc, element->first_child, true);
  drop_edge_space(doc, last_child(element), false);
}

// Places one token inside the innermost open element; a start tag opens a new one.
void place_in_element(DocContext* doc, std::vector<OpenElement>& open, Node* token) {
  const OpenElement top = open.back();
  switch (token->node_type) {
    case NODE_END_TAG:
      if (same_name(node_name(token), node_name(top.element))) {
        release_nodes(doc, token);
        top.element->explicit_end = true;
        finish_content(doc, top);
        open.pop_back();
      } else {
        // Names match exactly, case included; a stray end tag closes nothing.
        report_tag_error(doc, top.element, token, MSG_STRAY_END_TAG_IN);
        release_nodes(doc, token);
      }
      return;
    case NODE_START_TAG:
      // Linked before its content is read, so that a declaration met inside it finds the
      // document root; the child inherits the mode, so preserving never switches off below.
      append_child(top.element, token);
      open.push_back({token, content_mode(doc, token, top.mode)});
      return;
    case NODE_XML_DECL: place_xml_decl(doc, top.element, token); return;
    case NODE_DOCTYPE:
      // A document type declaration inside an element would make the output ill-formed.
      discard(doc, top.element, token);
      return;
    case NODE_TEXT:
      if (is_empty_text(token)) {
        release_nodes(doc, token);
        return;
      }
      append_child(top.element, token);
      return;
    default: append_child(top.element, token); return;
  }
}

}  // namespace


void build_xml_element(DocContext* doc, Node* element, TokenMode mode) {
  std::vector<OpenElement> open;
  open.push_back({element, content_mode(doc, element, mode)});
  EndOfInput end(doc);
  while (!open.empty()) {
    Node* token = read_token(doc, open.back().mode);
    if (token != nullptr) {
      place_in_element(doc, open, token);
      continue;
    }
    if (end.reached()) {
      // Elements still open simply end here, innermost first, without a message.
      while (!open.empty()) {
        finish_content(doc, open.back());
        open.pop_back();
      }
    }
  }
}

void build_xml_document(DocContext* doc) {
  option_set_int(doc, OPT_INPUT_XML, 1);
  Node* root = &doc->tree;
  bool doctype_seen = false;
  EndOfInput end(doc);
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    if (token == nullptr) {
      if (end.reached()) {
        break;
      }
      continue;
    }
    if (is_empty_text(token)) {
      release_nodes(doc, token);
    } else if (token->node_type == NODE_END_TAG) {
      // An end tag outside every element has nothing to close.
      report_tag_warning(doc, nullptr, token, MSG_STRAY_END_TAG);
      release_nodes(doc, token);
    } else if (token->node_type == NODE_XML_DECL) {
      place_xml_decl(doc, nullptr, token);
    } else if (place_misc_token(root, token)) {
      // Comments, processing instructions and the like stand where they are written.
    } else if (token->node_type == NODE_DOCTYPE && !doctype_seen) {
      doctype_seen = true;
      append_child(root, token);
    } else if (token->node_type == NODE_SELF_CLOSING) {
      append_child(root, token);
    } else if (token->node_type == NODE_START_TAG) {
      // Any number of top-level elements is kept.
      append_child(root, token);
      build_xml_element(doc, token, TOKEN_MODE_SKIP_SPACE);
    } else {
      // Text outside every element, or a second doctype.
      discard(doc, nullptr, token);
    }
  }
  if (option_get_bool(doc, OPT_ADD_XML_DECL)) {
    fix_xml_declaration(doc);
  }
}

}  // namespace velk
