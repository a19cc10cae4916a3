// The lexer and tree tests' document (lib/lexer/test_document.h) with the tokens of a
// document rendered as one line of text each.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/dict/tree_edits.h"
#include "lib/io/input_stream.h"
#include "lib/lexer/lexer.h"
#include "lib/lexer/test_document.h"
#include "lib/tree/node.h"

namespace velk {

// Runs a document through the lexer and turns each token into one line of text, so that a test can
// compare plain strings. check_cases takes a table of inputs and, for each row, sets the options,
// opens the input, collects the lines from tokens and then compares the diagnostics drawn on the
// way. tokens gets each line from describe and releases the token straight after, so nothing in
// the result points into the tree.
class LexerFixture : public TestDocument {
 public:
  // One line per token: kind, name, attributes and text, e.g. `start p class="x"` or
  // `text "a b"`. Stops at the first null token once the input is used up.
  std::vector<std::string> tokens(TokenMode mode, int limit = 1000) {
    std::vector<std::string> out;
    for (int i = 0; i < limit; ++i) {
      Node* token = next_token(doc_, mode);
      if (token == nullptr) {
        // A null token with input left is recorded as "null" and still uses up one of the limit's
        // turns, so a lexer that stops advancing cannot hang the test.
        if (input_done()) {
          break;
        }
        out.push_back("null");
        continue;
      }
      out.push_back(describe(token));
      release_nodes(doc_, token);
    }
    return out;
  }

  std::string describe(const Node* token) const;

  bool input_done() const {
    const InputStream* in = doc_->input;
    // A pushed-back byte is still unread even when the byte source is at its end, so both must be
    // checked.
    return !in->has_pushed && in->byte_source.at_end(in->byte_source.source_data);
  }
};

inline std::string LexerFixture::describe(const Node* token) const {
  // Indexed by node_type, so the order here must follow the NodeType values.
  static const char* const kKinds[] = {"root",  "doctype", "comment", "pi",     "text",
                                       "start", "end",     "empty",   "cdata",  "section",
                                       "asp",   "jste",    "php",     "xmldecl"};
  std::string line = kKinds[token->node_type];
  if (node_name(token) != nullptr) {
    line += " ";
    line += node_name(token);
  }
  for (const Attribute* attr = token->attr_list; attr != nullptr; attr = attr->next_attr) {
    line += " ";
    if (attr->server_node != nullptr) {
      const Node* server = attr->server_node;
      // A server block has no name or value of its own to show, so its kind and text stand in
      // braces.
      line += "{" + std::string(kKinds[server->node_type]) + " " + text_of(server) + "}";
      continue;
    }
    line += attribute_name(attr) != nullptr ? attribute_name(attr) : "?";
    if (attr->attr_value != nullptr) {
      // Any quote other than 39 or 34 shows as 0: the value x gives ="x" for 34 and =0x0 for no
      // quote.
      const char quote = attr->quote_char == 39 ? '\'' : attr->quote_char == 34 ? '"' : '0';
      line += "=";
      line += quote;
      line += attr->attr_value;
      line += quote;
    }
  }
  const bool has_text = token->node_type != NODE_START_TAG && token->node_type != NODE_END_TAG &&
                        token->node_type != NODE_SELF_CLOSING && token->node_type != NODE_XML_DECL;
  if (has_text) {
    line += " \"" + text_of(token) + "\"";
  }
  if (token->explicit_end) {
    line += " explicit_end";
  }
  if (token->newline_after) {
    line += " newline_after";
  }
  // Only direct children are shown, each as its text in brackets.
  for (const Node* child = token->first_child; child != nullptr; child = child->next_sibling) {
    line += " [" + text_of(child) + "]";
  }
  return line;
}

// A table of documents with the tokens they give and the messages they draw.
struct OptionSetting {
  OptionId id;
  int value;
};

struct TokenCase {
  const char* input;
  TokenMode mode;
  std::vector<std::string> tokens;
  const char* diagnostics;
  // Defaults to none, so most rows can leave it out.
  std::vector<OptionSetting> options = {};
};

inline constexpr TokenMode kMixed = TOKEN_MODE_MIXED;
inline constexpr TokenMode kSkip = TOKEN_MODE_SKIP_SPACE;
inline constexpr TokenMode kPre = TOKEN_MODE_PRESERVE;
inline constexpr TokenMode kTextOnly = TOKEN_MODE_TEXT_ONLY;

inline void check_cases(const std::vector<TokenCase>& cases) {
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.input);
    // A new fixture for each row keeps options and messages from leaking into the next.
    LexerFixture f;
    for (const OptionSetting& option : c.options) {
      f.set_option(option.id, option.value);
    }
    f.open(c.input);
    EXPECT_EQ(f.tokens(c.mode), c.tokens);
    EXPECT_EQ(f.take_diagnostics(), c.diagnostics);
  }
}

}  // namespace velk
