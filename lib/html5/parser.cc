// The two entry points of HTML5 parsing: a whole document, or a fragment in a context.
#include "lib/html5/parser.h"

#include <utility>

#include "lib/html5/input_preprocess.h"
#include "lib/html5/tokenizer.h"
#include "lib/html5/tree_builder.h"

namespace velk::html5 {

// Sets up a tokenizer over the text and a builder that fills the new document, then runs the
// builder. Tokenizer and builder are locals that share one error sink; the document is what
// outlives the call.
std::unique_ptr<Document> parse_document(std::string input, const ParseOptions& options,
                                         ErrorSink* errors) {
  auto document = std::make_unique<Document>();
  // The document's text is at most the input's, apart from a few replacement characters.
  document->reserve_text(input.size());
  // The move has to come after reserve_text, because a moved-from string no longer tells the
  // length of the input.
  Tokenizer tokenizer(std::move(input), errors);
  TreeBuilder builder(*document, tokenizer, errors, options.scripting);
  builder.run();
  return document;
}

std::unique_ptr<Document> parse_document(std::u32string input, const ParseOptions& options,
                                         ErrorSink* errors) {
  // The encoded text is a std::string, so this picks the overload above and does not recurse.
  return parse_document(encode_utf8(input), options, errors);
}

std::unique_ptr<Document> parse_fragment(std::string input, std::string_view context_name,
                                         Namespace context_ns, const ParseOptions& options,
                                         ErrorSink* errors) {
  auto document = std::make_unique<Document>();
  Tokenizer tokenizer(std::move(input), errors);
  TreeBuilder builder(*document, tokenizer, errors, options.scripting);
  // The context has to be set before run, since it decides how the input is read from its first
  // character on: in a title context <b> is text, in a tr context <td> is a cell.
  builder.start_fragment(context_name, context_ns);
  builder.run();
  builder.finish_fragment();
  return document;
}

std::unique_ptr<Document> parse_fragment(std::u32string input, std::string_view context_name,
                                         Namespace context_ns, const ParseOptions& options,
                                         ErrorSink* errors) {
  return parse_fragment(encode_utf8(input), context_name, context_ns, options, errors);
}

}  // namespace velk::html5
