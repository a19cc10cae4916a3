// Cleanup of documents saved as web pages by Word 2000: detection, conditional sections,
// Word's own markup; and the no-break space rewrite of the save step.
#pragma once

#include "lib/velk.h"

namespace velk {

// True when html has an attribute named exactly "xmlns:o", or a meta child of the head
// has name "generator" and a content containing "Microsoft" (both without regard to case).
bool looks_like_word_html(DocContext* doc);

// Removes Word's conditional sections from the chain starting at `first` and everything
// below it; the content of "if !vml" blocks stays.
void remove_word_conditionals(DocContext* doc, Node* first);

// Removes Word's markup from the chain starting at `first` and everything below it, and
// turns list and code paragraphs into lists and preformatted text.
void strip_word_markup(DocContext* doc, Node* first);

// The whole Word cleanup of the document when it looks like Word HTML: conditional
// sections, Word markup, then empty elements and empty text.
void clean_word2000_document(DocContext* doc);

// Every U+00A0 in the text nodes of the chain from `first` and below becomes a space, in
// place in the lexer's text buffer.
void nbsp_to_plain_space(Lexer* lexer, Node* first);

// nbsp_to_plain_space inside every element parsed as preformatted below `root`.
void plain_spaces_in_preformatted(DocContext* doc, Node* root);

}  // namespace velk
