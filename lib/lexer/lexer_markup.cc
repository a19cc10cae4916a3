// The token reader's markup after "<!", "<?", "<%" and "<#": comments, the DOCTYPE,
// processing instructions, the XML declaration, marked and CDATA sections, server blocks.
#include <cstring>

#include "lib/context/option_store.h"
#include "lib/dict/attribute_table.h"
#include "lib/dict/attributes.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/lexer/attribute_scan.h"
#include "lib/lexer/doctype.h"
#include "lib/lexer/lexer_internal.h"
#include "lib/report/reporter.h"
#include "lib/tree/char_classes.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// The bytes of the current token's text, from text_start to the end of the buffer.
uint32_t text_so_far(const Lexer* lexer) {
  return lexer->text_length - lexer->text_start;
}

// Compares the token's whole text so far, not a prefix: the lengths must agree before memcmp runs.
// With "php" it is true only at the moment the third letter has been appended.
bool text_is(const Lexer* lexer, const char* expected) {
  const size_t length = strlen(expected);
  return text_so_far(lexer) == length &&
         memcmp(lexer->text_buf + lexer->text_start, expected, length) == 0;
}

// Ends the token at the current end of the buffer.
Node* token_over_text(DocContext* doc, NodeType type) {
  doc->lexer->text_end = doc->lexer->text_length;
  return finish_token(doc, make_token_node(doc, type));
}

// ---- DOCTYPE ----

enum class DoctypePart { kName, kBetween, kKeyword, kLiteral, kSubset };

struct DoctypeRead {
  DoctypePart part = DoctypePart::kName;
  uint32_t part_start = 0;  // buffer offset where the current part began
  // Names the next quoted literal. A keyword decides it and any literal clears it, so in PUBLIC
  // "a" "b" the first becomes PUBLIC and the second, with no keyword of its own, SYSTEM.
  bool next_is_public = true;
  int quote = 0;
  bool prev_space = false;  // the last character kept outside a subset was white space
};

// Reads the next character of a DOCTYPE: LF is a space and runs of white space keep their
// first character, except inside the internal subset. -2 means "dropped, read on".
int read_doctype_char(DocContext* doc, DoctypeRead* read) {
  int ch = read_char(doc);
  if (ch == kEndOfInput || read->part == DoctypePart::kSubset) {
    return ch;
  }
  if (ch == '\n') {
    ch = ' ';
  }
  const bool space = char_is_space(ch);
  // Literals are folded as well as the gaps: "HTML", two spaces and "SYSTEM" are kept as "HTML
  // SYSTEM", and a double space inside quotes also shrinks to one.
  if (space && read->prev_space) {
    return -2;
  }
  read->prev_space = space;
  return ch;
}

// Adds the literal just closed to the node as an attribute. part_start lies after the opening
// quote, so neither quote is in the value.
void add_identifier(DocContext* doc, Node* node, DoctypeRead* read) {
  Lexer* lexer = doc->lexer;
  // The closing quote is the last byte in the buffer.
  const uint32_t end = lexer->text_length - 1;
  Attribute* attr = make_attribute_of(node);
  set_attribute_name(attr, read->next_is_public ? "PUBLIC" : "SYSTEM");
  attr->attr_value = part_string_n(attr, lexer->text_buf + read->part_start, end - read->part_start);
  if (attr->attr_value == nullptr) {
    attr->attr_value = part_string(attr, "");
  }
  attr->quote_char = read->quote;
  add_attribute_node(node, attr);
  read->next_is_public = false;
}

// Handles one kept character; returns true at the ">" that ends the declaration.
bool doctype_char(DocContext* doc, Node* node, DoctypeRead* read, int ch) {
  Lexer* lexer = doc->lexer;
  switch (read->part) {
    case DoctypePart::kName:
      if (char_is_space(ch) || ch == '>' || ch == '[') {
        const uint32_t end = lexer->text_length - 1;
        adopt_tag_name(node, part_string_n(node, lexer->text_buf + read->part_start, end - read->part_start));
        read->part = DoctypePart::kBetween;
        // ">" and "[" end the name and also have a meaning in kBetween, so they are handed on. The
        // call recurses once at most, because part has already changed.
        if (ch != '>' && ch != '[') {
          return false;
        }
        return doctype_char(doc, node, read, ch);
      }
      return false;
    case DoctypePart::kBetween:
      if (ch == '>') {
        return true;
      }
      // A keyword starts at this very character, already in the buffer; a literal or subset starts
      // after its opening delimiter, so those branches move part_start one further.
      read->part_start = lexer->text_length - 1;
      if (ch == 'P' || ch == 'p' || ch == 'S' || ch == 's') {
        read->part = DoctypePart::kKeyword;
      } else if (ch == '"' || ch == '\'') {
        read->part = DoctypePart::kLiteral;
        read->quote = ch;
        read->part_start = lexer->text_length;
      } else if (ch == '[') {
        read->part = DoctypePart::kSubset;
        read->part_start = lexer->text_length;
      }
      return false;
    case DoctypePart::kKeyword:
      if (char_is_space(ch) || ch == '>') {
        read->next_is_public =
            cstr_compare_n_nocase(lexer->text_buf + read->part_start, "SYSTEM", 6) != 0;
        read->part = DoctypePart::kBetween;
        return ch == '>';
      }
      return false;
    case DoctypePart::kLiteral:
      if (ch == read->quote) {
        add_identifier(doc, node, read);
        read->part = DoctypePart::kBetween;
      }
      return false;
    case DoctypePart::kSubset:
      if (ch == ']') {
        Node* subset = make_node(lexer);
        subset->text_start = read->part_start;
        subset->text_end = lexer->text_length - 1;
        append_child(node, subset);
        read->part = DoctypePart::kBetween;
        read->prev_space = false;
      }
      return false;
  }
  return false;
}

// ---- Processing instructions and the XML declaration ----

bool xml_style_pi(DocContext* doc) {
  return option_get_bool(doc, OPT_ASSUME_XML_PROCINS) || doc->lexer->xhtml_doctype_seen;
}

// Entered with ">" as the last byte in the buffer. For "<?foo bar?>" the buffer holds "foo bar?>":
// the ">" is cut off, the "?" leaves the node's range and sets explicit_end, "foo" becomes the
// name and " bar" remains as the text.
Node* finish_pi(DocContext* doc) {
  Lexer* lexer = doc->lexer;
  truncate_text(lexer, lexer->text_length - 1);  // the ">"
  lexer->text_end = lexer->text_length;
  Node* token = make_token_node(doc, NODE_PI);
  // For "<?>" nothing is left, and the look at the byte before text_end would fall outside the
  // token.
  if (lexer->text_start == lexer->text_end) {
    return finish_token(doc, token);
  }
  if (lexer->text_buf[token->text_end - 1] == '?') {
    token->explicit_end = true;
    token->text_end -= 1;
  }
  uint32_t target_end = token->text_start;
  while (target_end < token->text_end && !char_is_space(lexer->text_buf[target_end])) {
    ++target_end;
  }
  adopt_tag_name(token, part_string_n(token, lexer->text_buf + token->text_start, target_end - token->text_start));
  token->text_start = target_end;
  return finish_token(doc, token);
}

// Reads the pseudo-attributes after "<?xml ". The four bytes already buffered are dropped first,
// so the node's own text is empty and the content lives in its attributes.
Node* scan_xml_decl(DocContext* doc) {
  Lexer* lexer = doc->lexer;
  truncate_text(lexer, lexer->text_start);
  lexer->text_end = lexer->text_start;
  Node* token = make_token_node(doc, NODE_XML_DECL);
  // The pseudo-attributes' messages describe the declaration.
  lexer->current_token = token;
  for (;;) {
    int ch = read_char(doc);
    if (ch == kEndOfInput) {
      // finish_token is not reached on this path, so the half-read token is freed, current_token
      // is cleared to keep it from pointing at freed memory, and the state is put back to text by
      // hand.
      release_nodes(doc, token);
      lexer->current_token = nullptr;
      lexer->scan_state = SCAN_TEXT;
      return nullptr;
    }
    if (char_is_space(ch)) {
      continue;
    }
    // A "?" is only consumed here, and the read after this block looks for the ">". Anything else
    // starts a pseudo-attribute and is put back, because scan_attribute_name needs its first
    // character.
    if (ch != '?') {
      unread_char(doc, ch);
      bool self_closing = false;
      Node* asp = nullptr;
      Node* php = nullptr;
      char* name = scan_attribute_name(doc, &self_closing, &asp, &php);
      release_nodes(doc, asp);
      release_nodes(doc, php);
      if (name == nullptr) {
        break;
      }
      Attribute* attr = make_attribute_of(token);
      attr->quote_char = '"';
      int quote = attr->quote_char;
      attr->attr_value = scan_attribute_value(doc, name, true, &self_closing, &quote);
      attr->quote_char = static_cast<char>(quote);
      attr->attr_def = attribute_def_by_name(&doc->attribute_table, name);
      adopt_attribute_name(attr, name);
      add_attribute_node(token, attr);
    }
    ch = read_char(doc);
    if (ch == '>') {
      break;
    }
    unread_char(doc, ch);
  }
  return finish_token(doc, token);
}

}  // namespace

// A hyphen makes this step read ahead: a second one followed by ">" ends the comment, anything
// else after two hyphens is repaired in the buffer. At the end of input it makes no token and
// returns kContinue.
Step scan_comment_step(DocContext* doc, TokenRead* read, int ch, Node** result) {
  Lexer* lexer = doc->lexer;
  if (ch != '-') {
    return Step::kContinue;
  }
  ch = read_char(doc);
  if (ch == kEndOfInput) {
    return Step::kContinue;
  }
  text_append_char(lexer, ch);
  if (ch != '-') {
    return Step::kContinue;
  }
  // Two hyphens: the comment ends if ">" follows, otherwise the hyphens are repaired.
  for (;;) {
    ch = read_char(doc);
    if (ch == kEndOfInput) {
      return Step::kContinue;
    }
    if (ch == '>') {
      if (read->hyphen_count != 0) {
        report_tag_warning(doc, nullptr, nullptr, MSG_COMMENT_HYPHENS);
      }
      // The buffer ends with the two closing hyphens, and the ">" was not appended. With "--->"
      // one more hyphen precedes them and stays in the text.
      truncate_text(lexer, lexer->text_length - 2);
      Node* token = token_over_text(doc, NODE_COMMENT);
      const int after = read_char(doc);
      if (after == '\n') {
        token->newline_after = true;
      } else {
        unread_char(doc, after);
      }
      *result = token;
      return Step::kReturn;
    }
    // Only the first repair sets the position, and a single message follows at the end of the
    // comment. The character after the two hyphens has been read too, hence 3 back: in "<!-- a --
    // b -->" the column stands at 11 and the hyphens start at 8.
    if (read->hyphen_count == 0) {
      lexer->token_line = doc->input->line_no;
      lexer->token_column = doc->input->col_no - 3;
    }
    ++read->hyphen_count;
    // With the option " -- " becomes " == ", without it " -= ". In a longer run only the older
    // hyphen is replaced, so the last two bytes are still hyphens and can end the comment.
    if (option_get_bool(doc, OPT_FIX_BAD_COMMENTS)) {
      lexer->text_buf[lexer->text_length - 2] = '=';
    }
    if (ch == '-') {
      text_append_char(lexer, ch);
      continue;
    }
    lexer->text_buf[lexer->text_length - 1] = '=';
    text_append_char(lexer, ch);
    return Step::kContinue;
  }
}

Step scan_doctype_step(DocContext* doc, TokenRead* read, int ch, Node** result) {
  Lexer* lexer = doc->lexer;
  // The character that brought us here is read again by the DOCTYPE reader.
  unread_char(doc, ch);
  truncate_text(lexer, read->length_before_char);
  Node* token = scan_doctype(doc);
  lexer->text_end = lexer->text_length;
  if (token != nullptr && lexer->declared_version == 0 && !option_get_bool(doc, OPT_INPUT_XML)) {
    lexer->declared_version = read_declared_version(doc, token);
  }
  *result = finish_token(doc, token);
  return Step::kReturn;
}

// Returns the node on one path only: ">" was reached and the name is a valid XML name. The end of
// input and a bad or empty name both leave the loop for the report, which uses the node and so
// comes before its release.
Node* scan_doctype(DocContext* doc) {
  Lexer* lexer = doc->lexer;
  Node* node = make_token_node(doc, NODE_DOCTYPE);
  node->text_start = lexer->text_start;
  DoctypeRead read;
  read.part_start = lexer->text_length;
  for (;;) {
    const int ch = read_doctype_char(doc, &read);
    if (ch == -2) {
      continue;
    }
    if (ch == kEndOfInput) {
      break;
    }
    text_append_char(lexer, ch);
    if (!doctype_char(doc, node, &read, ch)) {
      continue;
    }
    truncate_text(lexer, lexer->text_length - 1);  // the ">"
    node->text_end = lexer->text_length;
    if (Attribute* system = find_attribute(node, "SYSTEM"); system != nullptr) {
      validate_uri(doc, node, system);
    }
    if (is_xml_name(node_name(node))) {
      return node;
    }
    break;
  }
  report_tag_warning(doc, nullptr, node, MSG_DOCTYPE_DISCARDED);
  release_nodes(doc, node);
  return nullptr;
}

Step scan_pi_step(DocContext* doc, int ch, Node** result) {
  Lexer* lexer = doc->lexer;
  // Tested on each character, so the switch happens as soon as the third letter is in. The letters
  // stay in the buffer and open the block's text.
  if (text_is(lexer, "php")) {
    lexer->scan_state = SCAN_PHP;
    return Step::kContinue;
  }
  // The fourth byte must be white space, so "<?xml-stylesheet" stays an ordinary instruction.
  if (text_so_far(lexer) == 4 && memcmp(lexer->text_buf + lexer->text_start, "xml", 3) == 0 &&
      char_is_space(static_cast<unsigned char>(lexer->text_buf[lexer->text_start + 3]))) {
    lexer->scan_state = SCAN_XML_DECL;
    *result = scan_xml_decl(doc);
    return Step::kReturn;
  }
  if (xml_style_pi(doc)) {
    // Only "?>" ends an XML-style instruction.
    if (ch != '?') {
      return Step::kContinue;
    }
    const int next = read_char(doc);
    if (next == kEndOfInput) {
      report_tag_warning(doc, nullptr, nullptr, MSG_EOF_UNEXPECTED);
      return Step::kContinue;
    }
    text_append_char(lexer, next);
    if (next != '>') {
      return Step::kContinue;
    }
  } else if (ch != '>') {
    return Step::kContinue;
  }
  *result = finish_pi(doc);
  return Step::kReturn;
}

namespace {

// After a block's closing character: when ">" follows, the token of `type` ends there,
// without the closing character; otherwise the block goes on.
Step end_if_gt_follows(DocContext* doc, NodeType type, Node** result) {
  // The next character is consumed only if it is ">": in "%%>" the first "%" stays as text and the
  // second gets its own chance to close the block.
  const int next = read_char(doc);
  if (next != '>') {
    unread_char(doc, next);
    return Step::kContinue;
  }
  truncate_text(doc->lexer, doc->lexer->text_length - 1);
  *result = token_over_text(doc, type);
  return Step::kReturn;
}

}  // namespace

Step scan_section_step(DocContext* doc, int ch, Node** result) {
  Lexer* lexer = doc->lexer;
  // The keyword counts only at the very start of the section, and is removed so that the CDATA
  // text begins after it. Other sections end at "]>".
  if (ch == '[' && text_is(lexer, "CDATA[")) {
    truncate_text(lexer, lexer->text_start);
    lexer->scan_state = SCAN_CDATA;
    return Step::kContinue;
  }
  if (ch != ']') {
    return Step::kContinue;
  }
  return end_if_gt_follows(doc, NODE_SECTION, result);
}

Step scan_cdata_step(DocContext* doc, int ch, Node** result) {
  Lexer* lexer = doc->lexer;
  if (ch != ']') {
    return Step::kContinue;
  }
  // The second bracket and the ">" are not appended, so ending the section removes just one byte
  // from the buffer.
  const int second = read_char(doc);
  if (second != ']') {
    unread_char(doc, second);
    return Step::kContinue;
  }
  const int third = read_char(doc);
  if (third != '>') {
    // "]]]>" ends the section with one bracket kept: read the second one again.
    unread_char(doc, third);
    // Pushed back last so that it is read first.
    unread_char(doc, ']');
    return Step::kContinue;
  }
  truncate_text(lexer, lexer->text_length - 1);
  *result = token_over_text(doc, NODE_CDATA);
  return Step::kReturn;
}

// Serves the three block states, with PHP as the default. Unlike an instruction, a PHP block needs
// the "?" before its ">" whatever the options say.
Step scan_server_block_step(DocContext* doc, int ch, Node** result) {
  Lexer* lexer = doc->lexer;
  int closer = '?';
  NodeType type = NODE_PHP;
  if (lexer->scan_state == SCAN_ASP) {
    closer = '%';
    type = NODE_ASP;
  } else if (lexer->scan_state == SCAN_JSTE) {
    closer = '#';
    type = NODE_JSTE;
  }
  if (ch != closer) {
    return Step::kContinue;
  }
  return end_if_gt_follows(doc, type, result);
}

}  // namespace velk
