// The HTML5 tokenizer. This first step only ends the input; the states follow.
#include "lib/html5/tokenizer.h"

namespace velk::html5 {

struct Tokenizer::State {
  std::u32string_view input;
  ErrorSink* errors = nullptr;
  TokenizerState state = TOKENIZER_DATA;
};

Tokenizer::Tokenizer(std::u32string_view input, ErrorSink* errors)
    : state_(std::make_unique<State>()) {
  state_->input = input;
  state_->errors = errors;
}

Tokenizer::~Tokenizer() = default;

void Tokenizer::next_token(Token& token) {
  token = Token{};
  token.kind = TOKEN_END_OF_FILE;
}

void Tokenizer::set_state(TokenizerState state) { state_->state = state; }
void Tokenizer::set_last_start_tag(std::string_view) {}
void Tokenizer::set_cdata_allowed(bool) {}

}  // namespace velk::html5
