// HTML5 parsing: tokenization and tree construction as the HTML standard defines them, for a
// whole document or for a fragment in the context of an element.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lib/html5/dom.h"
#include "lib/html5/token.h"

namespace velk::html5 {

struct ParseOptions {
  // The scripting flag: when set, <noscript> holds raw text, as in a browser that runs
  // scripts; when clear (the default), its content is parsed as markup.
  bool scripting = false;
};

// Parses `input` (decoded text in UTF-8) into a new document. Every parse error, from the
// tokenizer and from tree construction, goes to `errors` (borrowed, may be null). Never fails:
// any input gives a tree.
std::unique_ptr<Document> parse_document(std::string input, const ParseOptions& options,
                                         ErrorSink* errors);
// The same for code points, as the conformance data comes.
std::unique_ptr<Document> parse_document(std::u32string input, const ParseOptions& options,
                                         ErrorSink* errors);

// Parses `input` as the content of an element named `context_name` in namespace `context_ns`.
// The returned document's root is a NODE_FRAGMENT holding the parsed nodes.
std::unique_ptr<Document> parse_fragment(std::string input, std::string_view context_name,
                                         Namespace context_ns, const ParseOptions& options,
                                         ErrorSink* errors);
std::unique_ptr<Document> parse_fragment(std::u32string input, std::string_view context_name,
                                         Namespace context_ns, const ParseOptions& options,
                                         ErrorSink* errors);

}  // namespace velk::html5
