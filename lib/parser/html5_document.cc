// From the HTML5 parser's document to Velk's tree: elements bound to definitions, text in
// the lexer's buffer, attributes with their namespace prefixes, template contents as the
// template's children. Nothing is added, moved or dropped on the way.
#include "lib/parser/html5_document.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/dict/attribute_table.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/dict/html5_elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/html5/parser.h"
#include "lib/io/strings.h"
#include "lib/tree/char_classes.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/html5_checks.h"
#include "lib/parser/html5_elements.h"
#include "lib/report/reporter.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// Parse errors, from the tokenizer (the standard's codes) and from tree construction (the
// repair made), become warnings: the parser has already repaired what they describe.
class ReportingErrorSink : public html5::ErrorSink {
 public:
  explicit ReportingErrorSink(DocContext* doc) : doc_(doc) {}

  void parse_error(std::string_view code, html5::Position position) override {
    const std::string text(code);
    report_parse_error(doc_, position.line, position.column, text.c_str());
  }

 private:
  DocContext* doc_;
};

// Foreign attributes keep the prefix their namespace is written with.
std::string qualified_name(html5::AttrNamespace ns, std::string_view local_name) {
  const std::string name(local_name);
  switch (ns) {
    case html5::ATTR_NS_XLINK: return "xlink:" + name;
    case html5::ATTR_NS_XML: return "xml:" + name;
    case html5::ATTR_NS_XMLNS: return name == "xmlns" ? name : "xmlns:" + name;
    case html5::ATTR_NS_NONE: break;
  }
  return name;
}

class TreeConverter {
 public:
  TreeConverter(DocContext* doc, const html5::Document& document)
      : doc_(doc),
        document_(document),
        lexer_(doc->lexer),
        xml_output_(option_get_bool(doc, OPT_OUTPUT_XML)) {}

  // Walks the source tree with a stack of its own: any nesting depth is safe.
  void run() {
    // At most the source document's whole text store goes into the buffer: grow it once.
    const size_t text_size = document_.text(html5::TextRange{0, UINT32_MAX}).size();
    grow_text_buffer(lexer_, lexer_->text_length + static_cast<uint32_t>(text_size) + 2);
    struct Frame {
      const html5::Node* next;
      Node* parent;
      bool keeps_spaces;
    };
    std::vector<Frame> stack;
    stack.push_back({document_.root()->first_child, &doc_->tree, false});
    while (!stack.empty()) {
      const html5::Node* source = stack.back().next;
      Node* parent = stack.back().parent;
      const bool keeps_spaces = stack.back().keeps_spaces;
      if (source == nullptr) {
        stack.pop_back();
        if (!keeps_spaces) {
          trim_spaces_at_block_edges(parent);
        }
        continue;
      }
      stack.back().next = source->next_sibling;
      Node* node = convert(source, keeps_spaces);
      append_child(parent, node);
      if (source->kind == html5::NODE_ELEMENT) {
        // A template's children live in its contents; printed, they are its children.
        const html5::Node* contents = document_.template_contents(source);
        const html5::Node* children =
            contents != nullptr ? contents->first_child : source->first_child;
        stack.push_back({children, node, keeps_spaces || keeps_own_spaces(node)});
      }
    }
  }

 private:
  // Text whose white space the printer writes as it stands: preformatted text, and raw
  // text, which is content byte for byte.
  static bool keeps_own_spaces(const Node* element) {
    const ElementDef* def = element->element_def;
    return def->id == TAG_TEXTAREA || def->id == TAG_SCRIPT || def->id == TAG_STYLE ||
           def->id == TAG_IFRAME || def->id == TAG_NOEMBED || def->id == TAG_NOFRAMES ||
           def->content_routine == ROUTINE_PREFORMATTED;
  }

  // The printer starts a line of its own before and after a block (and an empty element that
  // is not inline), and after a br. In the body an element that makes no box (script,
  // template) is no block for the rendering: the white space beside it shows, so it stays.
  static bool breaks_line_around(const Node* sibling) {
    if (!is_element_node(sibling)) {
      return false;
    }
    if (sibling->element_def->id == TAG_BR) {
      return true;
    }
    if (is_inline_element(sibling)) {
      return false;
    }
    const char* name = node_name(sibling);
    return !html5_makes_no_box(name != nullptr ? name : "") ||
           has_ancestor(sibling, TAG_HEAD);
  }


  // The printer starts and ends lines around blocks and indents them itself, so the white
  // space the source had there goes, as the classic parser drops it. Between inline content
  // it stays, as one space.
  void trim_spaces_at_block_edges(Node* parent) {
    const bool block_parent = parent->node_type == NODE_ROOT || !is_inline_element(parent);
    // Every element of the head gets a line of its own.
    const bool head = parent->element_def != nullptr && parent->element_def->id == TAG_HEAD;
    for (Node* child = parent->first_child; child != nullptr;) {
      Node* next = child->next_sibling;
      if (child->node_type == NODE_TEXT) {
        const Node* prev = prev_sibling(child);
        const bool leading = head || (prev != nullptr ? breaks_line_around(prev) : block_parent);
        const bool trailing = head || (next != nullptr ? breaks_line_around(next) : block_parent);
        if (leading && child->text_start < child->text_end &&
            lexer_->text_buf[child->text_start] == ' ') {
          ++child->text_start;
        }
        if (trailing && child->text_start < child->text_end &&
            lexer_->text_buf[child->text_end - 1] == ' ') {
          --child->text_end;
        }
        if (child->text_start == child->text_end) {
          drop_node(doc_, child);
        }
      }
      child = next;
    }
  }

  Node* convert(const html5::Node* source, bool keeps_spaces) {
    Node* node = make_node(lexer_);
    node->src_line = source->position.line;
    node->src_column = source->position.column;
    node->text_start = node->text_end = lexer_->text_length;
    switch (source->kind) {
      case html5::NODE_DOCTYPE: fill_doctype(source, node); break;
      case html5::NODE_ELEMENT: fill_element(source, node); break;
      case html5::NODE_COMMENT: fill_comment(document_.text(source->text), node); break;
      default:
        if (keeps_spaces) {
          fill_text(NODE_TEXT, document_.text(source->text), node);
        } else {
          fill_collapsed_text(document_.text(source->text), node);
        }
        break;
    }
    return node;
  }

  // Each run of ASCII white space becomes one space. A lone space is such a run already, so
  // text is copied in long stretches that end only where a run must shrink.
  void fill_collapsed_text(std::string_view text, Node* node) {
    node->node_type = NODE_TEXT;
    node->text_start = lexer_->text_length;
    size_t copied = 0;  // text before this is in the buffer
    for (size_t i = 0; i < text.size(); ++i) {
      if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time up to the next byte that may start a change: a control
        // character (tab, newline, form feed, CR and the rest), a space followed by a space
        // or a control, or a space in the last byte, whose follower is in the next word. A lone space
        // between words, the common case in prose, needs no stop. The lowest byte that keeps
        // its high bit in a mask is the first such byte of the word; bytes above it may be
        // false alarms, which the byte-wise check below sorts out.
        if (text.size() - i >= sizeof(uint64_t)) {
          constexpr uint64_t kHigh = 0x8080808080808080ULL;
          uint64_t word = 0;
          std::memcpy(&word, text.data() + i, sizeof word);
          const uint64_t controls = (word - 0x2020202020202020ULL) & ~word & kHigh;
          const uint64_t spaced = word ^ 0x2020202020202020ULL;
          const uint64_t spaces = (spaced - 0x0101010101010101ULL) & ~spaced & kHigh;
          const uint64_t stops = controls | (spaces & ((spaces | controls) >> 8)) |
                                 (spaces & 0x8000000000000000ULL);
          if (stops == 0) {
            i += sizeof word - 1;
            continue;
          }
          i += static_cast<size_t>(std::countr_zero(stops) / 8);
        }
      }
      if (static_cast<unsigned char>(text[i]) > ' ' || !is_html_space(text[i])) {
        continue;
      }
      size_t end = i + 1;
      while (end < text.size() && is_html_space(text[end])) {
        ++end;
      }
      if (text[i] != ' ' || end > i + 1) {
        append_text(text.substr(copied, i - copied));
        text_append_byte(lexer_, ' ');
        copied = end;
      }
      i = end - 1;
    }
    append_text(text.substr(copied));
    node->text_end = lexer_->text_length;
  }

  void append_text(std::string_view text) {
    if (!text.empty()) {
      text_append_bytes(lexer_, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
  }

  static bool is_html_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
  }

  void fill_text(NodeType type, std::string_view text, Node* node) {
    node->node_type = type;
    node->text_start = lexer_->text_length;
    text_append_bytes(lexer_, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    node->text_end = lexer_->text_length;
  }

  // HTML allows "--" in a comment and a comment that ends in "-"; XML allows neither, so for
  // XML output the hyphens are repaired as the classic lexer repairs them.
  void fill_comment(std::string_view text, Node* node) {
    fill_text(NODE_COMMENT, text, node);
    if (!xml_output_ || !option_get_bool(doc_, OPT_FIX_BAD_COMMENTS)) {
      return;
    }
    bool repaired = false;
    char* buffer = reinterpret_cast<char*>(lexer_->text_buf);
    for (size_t i = 0; i < text.size(); ++i) {
      const bool pair = text[i] == '-' && ((i + 1 < text.size() && text[i + 1] == '-') ||
                                           (i > 0 && text[i - 1] == '-') || i + 1 == text.size());
      if (pair) {
        buffer[node->text_start + i] = '=';
        repaired = true;
      }
    }
    if (repaired) {
      report_tag_warning(doc_, nullptr, node, MSG_COMMENT_HYPHENS);
    }
  }

  // The text is the declaration as it would be written, as the classic lexer keeps it: the
  // checks that read a doctype's text judge it the same way.
  void fill_doctype(const html5::Node* source, Node* node) {
    node->node_type = NODE_DOCTYPE;
    const std::string_view name = document_.name(source);
    adopt_tag_name(node, part_string_n(node, name.data(), name.size()));
    std::string text(name);
    if (source->has_public_id) {
      const std::string public_id(document_.text(source->text));
      add_attribute(doc_, node, "PUBLIC", public_id.c_str());
      text += " PUBLIC \"" + public_id + "\"";
    }
    if (source->has_system_id) {
      const std::string system_id(document_.text(document_.system_id(source)));
      add_attribute(doc_, node, "SYSTEM", system_id.c_str());
      text += (source->has_public_id ? " \"" : " SYSTEM \"") + system_id + "\"";
    }
    fill_text(NODE_DOCTYPE, text, node);
  }

  void fill_element(const html5::Node* source, Node* node) {
    node->node_type = NODE_START_TAG;
    node->element_def = element_def_for(source);
    const std::string_view tag_name = document_.name(source);
    adopt_or_share_tag_name(node, part_string_n(node, tag_name.data(), tag_name.size()));
    // Every element is closed in the parsed tree, whether or not its end tag was written.
    node->explicit_end = !is_empty_element(node);
    // A name with a hyphen is a custom element, which pages may define as they like.
    if (is_unknown_html5_element(node->element_def) &&
        tag_name.find('-') == std::string_view::npos) {
      report_tag_warning(doc_, nullptr, node, MSG_ELEMENT_UNKNOWN_KEPT);
    }
    // Attributes are linked in order through a tail pointer: an element may have very many.
    const html5::Attribute* attributes = document_.attributes(source);
    Attribute* last = nullptr;
    for (uint32_t i = 0; i < source->attribute_count; ++i) {
      const html5::Attribute& source_attribute = attributes[i];
      Attribute* attr = make_attribute_of(node);
      attr->quote_char = '"';
      const std::string_view local_name = document_.name(source_attribute);
      char* name = source_attribute.ns == html5::ATTR_NS_NONE
                       ? part_string_n(attr, local_name.data(), local_name.size())
                       : part_string(attr, qualified_name(source_attribute.ns, local_name).c_str());
      const std::string_view value = document_.text(source_attribute.value);
      // An empty value stays a value: alt="" says something a bare alt would not here.
      attr->attr_value =
          value.empty() ? part_string(attr, "") : part_string_n(attr, value.data(), value.size());
      // HTML reads names such as '"' or 'a<b' from broken markup; XML cannot hold them.
      if (xml_output_ && !is_xml_name(name)) {
        adopt_attribute_name(attr, name);
        report_attr_problem(doc_, node, attr, MSG_ATTR_NAME_INVALID);
        release_attribute(doc_, attr);
        continue;
      }
      // The dictionary's own buckets find a name at once; a cache here would only cost
      // memory on a tag with very many names.
      attr->attr_def = attribute_def_by_name(&doc_->attribute_table, name);
      adopt_or_share_attribute_name(attr, name);
      if (last == nullptr) {
        node->attr_list = attr;
      } else {
        last->next_attr = attr;
      }
      last = attr;
    }
  }

  // Names are numbered by the source document, so one lookup per distinct name and
  // namespace is enough.
  const ElementDef* element_def_for(const html5::Node* source) {
    const size_t slot = static_cast<size_t>(source->name_id) * 3 + source->ns;
    if (element_defs_.size() <= slot) {
      element_defs_.resize((static_cast<size_t>(source->name_id) + 1) * 3);
    }
    ElementDefSlot& entry = element_defs_[slot];
    if (!entry.known) {
      entry.def = html5_element_def(doc_, document_.name(source), source->ns);
      entry.known = true;
    }
    return entry.def;
  }

  struct ElementDefSlot {
    const ElementDef* def = nullptr;
    bool known = false;
  };

  DocContext* doc_;
  const html5::Document& document_;
  Lexer* lexer_;
  const bool xml_output_;
  std::vector<ElementDefSlot> element_defs_;  // by name number and namespace
};

}  // namespace

void build_html5_document(DocContext* doc, std::string text) {
  ReportingErrorSink errors(doc);
  const html5::ParseOptions options;
  std::unique_ptr<html5::Document> document =
      html5::parse_document(std::move(text), options, &errors);
  TreeConverter(doc, *document).run();
  // A page without a title is still a page: say so, but add nothing.
  Node* head = locate_head(doc);
  if (head != nullptr && locate_title(doc) == nullptr) {
    report_tag_warning(doc, head, head, MSG_TITLE_MISSING);
  }
  check_html5_document(doc);
}

}  // namespace velk
