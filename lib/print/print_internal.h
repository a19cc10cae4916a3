// Helpers shared by the printer's files inside lib/print: option reads, node text access and
// putting names into the line buffer. Nothing outside the folder includes this.
#pragma once

#include <cstdint>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/xml_space.h"  // the white-space rule the XML reader applies too
#include "lib/print/line_buffer.h"
#include "lib/print/printer.h"

namespace velk {

// Read from the store directly: the printer asks for options once or more per character.
inline bool option_on(const DocContext* doc, OptionId id) {
  return option_number(doc->options, id) != 0;
}
inline bool xml_output(const DocContext* doc) { return option_on(doc, OPT_OUTPUT_XML); }
// XML output that is not XHTML.
inline bool pure_xml_output(const DocContext* doc) {
  return option_on(doc, OPT_OUTPUT_XML) && !option_on(doc, OPT_OUTPUT_XHTML);
}

// The `indent` option's values.
inline constexpr int kIndentNo = 0;
inline constexpr int kIndentAuto = 2;

// The node's text in the lexer's buffer; empty when there is no lexer.
struct NodeText {
  const char* bytes = nullptr;  // text_start of the node
  uint32_t length = 0;
};
NodeText node_text(const DocContext* doc, const Node* node);

// Decodes the UTF-8 sequence at bytes[*pos] (not reading at or past `end`) and advances *pos.
uint32_t read_utf8(const char* bytes, uint32_t* pos, uint32_t end);

// Puts a tag or attribute name: bytes above 127 decoded as UTF-8, ASCII letters upper-cased
// when `upper` is set. A null name puts nothing.
void put_name(DocContext* doc, const char* name, bool upper);

// An SVG or MathML element of an HTML5 document without children: written self-closing, as
// foreign content allows, so it needs no end tag (foreign_elements.cc).
bool is_empty_foreign_element(const DocContext* doc, const Node* node);

// HTML5 documents (html5_layout.cc). A raw text element: script, style, xmp, iframe,
// noembed, noframes, plaintext, whose text is written as it stands in HTML output.
bool is_html5_raw_text(const DocContext* doc, const Node* node);
// An element written without content and end tag: in an HTML5 document one the HTML5
// parser reads as void, elsewhere one the dictionary calls empty.
bool prints_void(const DocContext* doc, const Node* node);
// plaintext, which runs to the end of the file: nothing may follow its start tag.
bool is_html5_plaintext(const DocContext* doc, const Node* node);
// Whether an element is printed in the flow of the text, without lines of its own: inline
// elements, and in the body of an HTML5 document also those that make no box.
bool prints_inline(const DocContext* doc, const Node* node);
// Whether the rendering drops white space beside a node: an element printed on lines of
// its own, or a br.
bool breaks_flow(const DocContext* doc, const Node* node);

// A tag or attribute name as put_name puts it; in XML output of an HTML5 document each
// character that XML does not allow there is written as "U" and six hexadecimal digits
// (xml_coercion.cc).
void put_markup_name(DocContext* doc, const char* name, bool upper);
// In XML output of an HTML5 document, puts a comment's text with a space inside each "--"
// and after a final "-", and returns true; otherwise puts nothing and returns false.
bool emit_xml_comment_text(DocContext* doc, const Node* node);

// The element id of a node, TAG_UNKNOWN when it has no definition.
uint32_t element_id_of(const Node* node);

// emit_text, returning the trailing blanks count of a verbatim text (-1 otherwise).
int32_t emit_text_counted(DocContext* doc, PrintMode mode, int32_t indent, Node* node);

// Puts a text node's bytes as they stand: no references, no wrapping, and each line feed
// starts a line at column 0. With `drop_final_line_feed`, a line feed that ends the text is
// left for the line break that ends the output.
void emit_raw_text(DocContext* doc, const Node* node, bool drop_final_line_feed);

// Prints the text of a text-bearing node between two delimiters with PRINT_VERBATIM,
// wrapping suspended unless `wrap_option` is on.
void emit_delimited_block(DocContext* doc, int32_t indent, Node* node, const char* open,
                          const char* close, OptionId wrap_option);

}  // namespace velk
