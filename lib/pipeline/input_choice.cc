// Choosing the parser and the declared encoding of a document from its first bytes.
#include "lib/pipeline/input_choice.h"

#include <optional>
#include <string>

#include "lib/pipeline/charset_labels.h"
#include "lib/context/doc_context.h"
#include "lib/pipeline/input_sniff.h"
#include "lib/pipeline/meta_prescan.h"
#include "lib/context/option_store.h"
#include "lib/io/input_bytes.h"

namespace velk {
namespace {

constexpr int kHtml5No = 0;
constexpr int kHtml5Yes = 1;

bool wants_html5(const DocContext* doc, const std::string& text, bool input_xml) {
  if (input_xml) {
    return false;
  }
  switch (option_get(doc, OPT_HTML5)) {
    case kHtml5No: return false;
    case kHtml5Yes: return true;
    default: return declares_html5_doctype(text);
  }
}

int declared_encoding(const std::string& text, bool html5) {
  // An HTML5 document's XML declaration means nothing to the standard's parser.
  std::optional<std::string> label = html5 ? std::nullopt : xml_declared_encoding(text);
  if (!label) {
    label = prescan_meta_charset(text);
  }
  const CharsetLabel* row = label ? lookup_charset_label(*label) : nullptr;
  if (row == nullptr) {
    return kNoEncoding;
  }
  return html5 ? row->html5_encoding : row->legacy_encoding;
}

}  // namespace

InputChoice choose_input(DocContext* doc, InputStream* stream, bool input_xml) {
  const std::string text =
      ascii_view_of(peek_input_bytes(stream, kDoctypePeekLength), stream->enc_id);
  InputChoice choice;
  choice.html5 = wants_html5(doc, text, input_xml);
  // A named encoding always wins, and so does a byte-order mark.
  if (!doc->options.input_encoding_given && !doc->bom_seen) {
    choice.declared_encoding = declared_encoding(text, choice.html5);
  }
  return choice;
}

}  // namespace velk
