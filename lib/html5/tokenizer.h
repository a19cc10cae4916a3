// The HTML5 tokenizer: turns decoded input into tokens, one pull at a time, as the HTML
// standard's tokenization states do. Tree construction switches its state between pulls.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lib/html5/token.h"

namespace velk::html5 {

// The states tree construction (and the conformance tests) start the tokenizer in.
enum TokenizerState : uint8_t {
  TOKENIZER_DATA,
  TOKENIZER_RCDATA,
  TOKENIZER_RAWTEXT,
  TOKENIZER_SCRIPT_DATA,
  TOKENIZER_PLAINTEXT,
  TOKENIZER_CDATA_SECTION,
};

class Tokenizer {
 public:
  // `input` is the decoded document in UTF-8 (a lone surrogate, in its three-byte form, is
  // reported); the tokenizer takes it over, so a caller done with it moves it in. Errors go
  // to `errors` (borrowed, may be null).
  Tokenizer(std::string input, ErrorSink* errors);
  // The same for code points, as the conformance data comes.
  Tokenizer(std::u32string input, ErrorSink* errors);
  ~Tokenizer();
  Tokenizer(const Tokenizer&) = delete;
  Tokenizer& operator=(const Tokenizer&) = delete;

  // Fills `token` with the next token; after TOKEN_END_OF_FILE every call returns it again.
  void next_token(Token& token);

  void set_state(TokenizerState state);
  // The name an end tag must have to be appropriate in RCDATA, RAWTEXT and script data.
  void set_last_start_tag(std::string_view name);
  // Whether `<![CDATA[` opens a CDATA section: true while the adjusted current node is not
  // in the HTML namespace.
  void set_cdata_allowed(bool allowed);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velk::html5
