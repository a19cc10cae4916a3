// A context for lexer and tree tests: input from a string, diagnostics captured, and the
// tokens of a document rendered as one line of text each.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/byte_buffer.h"
#include "lib/io/input_stream.h"
#include "lib/io/output_stream.h"
#include "lib/lexer/lexer.h"
#include "lib/lexer/node.h"

namespace velk {

class LexerFixture {
 public:
  LexerFixture() : doc_(context_create()) {
    doc_->diagnostics_out = open_string_output(&diagnostics_, ENC_ASCII, NEWLINE_LF);
  }
  ~LexerFixture() {
    close_input();
    OutputStream* stream = doc_->diagnostics_out;
    doc_->diagnostics_out = nullptr;
    release_output_stream(stream);
    context_release(doc_);
  }
  LexerFixture(const LexerFixture&) = delete;
  LexerFixture& operator=(const LexerFixture&) = delete;

  DocContext* doc() { return doc_; }
  Lexer* lexer() { return doc_->lexer; }

  // Starts a new document reading `text` (as UTF-8 unless another encoding is given).
  void open(const std::string& text, EncodingId encoding = ENC_UTF8) {
    close_input();
    release_nodes(doc_, &doc_->tree);
    release_lexer(doc_);
    text_ = text;
    byte_buffer_init(&buffer_);
    byte_buffer_attach(&buffer_, text_.data(), static_cast<uint32_t>(text_.size()));
    doc_->input = open_buffer_input(doc_, &buffer_, encoding);
    doc_->lexer = make_lexer(doc_);
  }

  void set_option(OptionId id, int value) { option_set_int(doc_, id, value); }

  // The diagnostics written so far, which are then forgotten.
  std::string take_diagnostics() {
    std::string text;
    text.swap(diagnostics_);
    return text;
  }

  // The bytes of a node's text range.
  std::string text_of(const Node* node) const {
    return std::string(doc_->lexer->text_buf + node->text_start, node->text_end - node->text_start);
  }

  // One line per token: kind, name, attributes and text, e.g. `start p class="x"` or
  // `text "a b"`. Stops at the first null token once the input is used up.
  std::vector<std::string> tokens(TokenMode mode, int limit = 1000) {
    std::vector<std::string> out;
    for (int i = 0; i < limit; ++i) {
      Node* token = next_token(doc_, mode);
      if (token == nullptr) {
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
    return !in->has_pushed && in->byte_source.at_end(in->byte_source.source_data);
  }

 private:
  void close_input() {
    if (doc_->input != nullptr) {
      release_input_stream(doc_->input);
      doc_->input = nullptr;
    }
  }

  std::string diagnostics_;
  std::string text_;
  ByteBuffer buffer_{};
  DocContext* doc_;
};

inline std::string LexerFixture::describe(const Node* token) const {
  static const char* const kKinds[] = {"root",  "doctype", "comment", "pi",     "text",
                                       "start", "end",     "empty",   "cdata",  "section",
                                       "asp",   "jste",    "php",     "xmldecl"};
  std::string line = kKinds[token->node_type];
  if (token->tag_name != nullptr) {
    line += " ";
    line += token->tag_name;
  }
  for (const Attribute* attr = token->attr_list; attr != nullptr; attr = attr->next_attr) {
    line += " ";
    if (attr->asp_node != nullptr || attr->php_node != nullptr) {
      const Node* server = attr->asp_node != nullptr ? attr->asp_node : attr->php_node;
      line += "{" + std::string(kKinds[server->node_type]) + " " + text_of(server) + "}";
      continue;
    }
    line += attr->attr_name != nullptr ? attr->attr_name : "?";
    if (attr->attr_value != nullptr) {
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
  std::vector<OptionSetting> options = {};
};

inline constexpr TokenMode kMixed = TOKEN_MODE_MIXED;
inline constexpr TokenMode kSkip = TOKEN_MODE_SKIP_SPACE;
inline constexpr TokenMode kPre = TOKEN_MODE_PRESERVE;
inline constexpr TokenMode kTextOnly = TOKEN_MODE_TEXT_ONLY;

inline void check_cases(const std::vector<TokenCase>& cases) {
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.input);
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
