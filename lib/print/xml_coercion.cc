// XML output of an HTML5 page: names and comments that XML cannot hold are rewritten as the
// HTML standard coerces a document into XML, so that the output stays well-formed. An HTML5
// parser accepts names such as `"` or `a"b` and comments holding "--"; XML does not.
#include <cstring>

#include "lib/print/line_buffer.h"
#include "lib/print/print_internal.h"

namespace velk {
namespace {

struct CodeRange {
  uint32_t first;
  uint32_t last;
};

// clang-format off
// first, last: the characters that may start an XML name, beyond ASCII
constexpr CodeRange kNameStartRanges[] = {
    {0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x2FF},     {0x370, 0x37D},   {0x37F, 0x1FFF},
    {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF},  {0x3001, 0xD7FF}, {0xF900, 0xFDCF},
    {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF},
};
// first, last: the characters that may follow in a name besides those that may start one
constexpr CodeRange kNameRestRanges[] = {
    {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040},
};
// clang-format on

template <size_t N>
bool in_ranges(const CodeRange (&ranges)[N], uint32_t ch) {
  for (const CodeRange& range : ranges) {
    if (ch >= range.first && ch <= range.last) {
      return true;
    }
  }
  return false;
}

bool is_ascii_letter(uint32_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

bool is_name_start(uint32_t ch) {
  return is_ascii_letter(ch) || ch == '_' || ch == ':' || in_ranges(kNameStartRanges, ch);
}

bool is_name_char(uint32_t ch) {
  return is_name_start(ch) || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' ||
         in_ranges(kNameRestRanges, ch);
}

// "U" and six upper-case hexadecimal digits stand for a character a name cannot hold.
void put_escaped_name_char(LineBuffer* buffer, uint32_t ch) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  buffer_char(buffer, 'U');
  for (int shift = 20; shift >= 0; shift -= 4) {
    buffer_char(buffer, static_cast<unsigned char>(kHex[(ch >> shift) & 0xF]));
  }
}

bool coerces_to_xml(const DocContext* doc) { return doc->html5_document && xml_output(doc); }

}  // namespace

void put_markup_name(DocContext* doc, const char* name, bool upper) {
  if (!coerces_to_xml(doc) || name == nullptr) {
    put_name(doc, name, upper);
    return;
  }
  LineBuffer* buffer = &doc->printer;
  const uint32_t end = static_cast<uint32_t>(std::strlen(name));
  for (uint32_t pos = 0; pos < end;) {
    const bool first = pos == 0;
    uint32_t ch = read_utf8(name, &pos, end);
    if (upper && ch >= 'a' && ch <= 'z') {
      ch -= 'a' - 'A';
    }
    if (first ? is_name_start(ch) : is_name_char(ch)) {
      buffer_char(buffer, ch);
    } else {
      put_escaped_name_char(buffer, ch);
    }
  }
}

bool emit_xml_comment_text(DocContext* doc, const Node* node) {
  if (!coerces_to_xml(doc)) {
    return false;
  }
  // A comment may not hold "--" nor end with "-": a space goes between.
  NodeText text = node_text(doc, node);
  LineBuffer* buffer = &doc->printer;
  uint32_t previous = 0;
  for (uint32_t pos = 0; pos < text.length;) {
    const uint32_t ch = read_utf8(text.bytes, &pos, text.length);
    if (ch == '-' && previous == '-') {
      buffer_char(buffer, ' ');
    }
    if (ch == '\n') {
      write_line_break(doc, 0);
    } else {
      buffer_char(buffer, ch);
    }
    previous = ch;
  }
  if (previous == '-') {
    buffer_char(buffer, ' ');
  }
  return true;
}

}  // namespace velk
