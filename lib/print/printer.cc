// The tree walk of the markup printer and the element cases of HTML, XHTML and XML output.
// Documents may nest arbitrarily deep, so the walk keeps its open elements on an explicit
// stack: opening an element does what comes before its children, closing it what follows.
#include "lib/print/printer.h"

#include <vector>

#include "lib/context/landmarks.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/io/strings.h"
#include "lib/print/line_buffer.h"
#include "lib/print/print_internal.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

enum FrameShape : int {
  SHAPE_CHILDREN,     // root, or a nobr printed without tags: children only
  SHAPE_PRE,          // preformatted elements and textarea
  SHAPE_SCRIPT,       // script and style
  SHAPE_RAW,          // raw text elements of an HTML5 document
  SHAPE_INLINE,       // inline elements
  SHAPE_BLOCK,        // every other HTML element
  SHAPE_XML_ELEMENT,  // an element of XML output
};

struct PrintFrame {
  Node* node = nullptr;
  FrameShape shape = SHAPE_CHILDREN;
  int32_t indent = 0;
  PrintMode child_mode = 0;
  int32_t child_indent = 0;
  Node* next_child = nullptr;
  bool indents = false;          // indents_content (inline and block), element-only (XML)
  const char* cdata_prefix = nullptr;  // script CDATA wrapper, when one was written
  const char* cdata_suffix = nullptr;
  bool wrapper_written = false;
  int32_t last_trailing = -1;    // trailing blanks of the last child's verbatim text
  bool own_lines = true;         // a preformatted element that may take lines of its own
};

bool indent_off(const DocContext* doc) { return option_get(doc, OPT_INDENT) == kIndentNo; }
int32_t indent_spaces(const DocContext* doc) { return option_get(doc, OPT_INDENT_SPACES); }

// The indent of an element's content. Deep nesting would otherwise make the indentation,
// and with it the output, grow with the square of the depth: once the indent has reached
// kIndentCeiling columns (40 levels of the default two spaces) the content stays at it.
int32_t deeper_indent(const DocContext* doc, int32_t indent) {
  constexpr int32_t kIndentCeiling = 80;
  if (indent >= kIndentCeiling) {
    return indent;
  }
  const int64_t deeper = int64_t{indent} + indent_spaces(doc);
  return deeper > INT32_MAX ? indent : static_cast<int32_t>(deeper);
}

bool has_text_child(const Node* node) {
  for (const Node* child = node->first_child; child != nullptr; child = child->next_sibling) {
    if (child->node_type == NODE_TEXT) {
      return true;
    }
  }
  return false;
}

bool is_preformatted(const Node* node) {
  return is_tag_of(node, TAG_TEXTAREA) ||
         (node->element_def != nullptr && node->element_def->content_routine == ROUTINE_PREFORMATTED);
}

// html, head, body, frameset, noframes and the head elements other than title get lines of
// their own even when their content is not indented.
bool takes_own_lines(const Node* node) {
  return has_content_flag(node, CONTENT_DOC_STRUCTURE) || is_tag_of(node, TAG_NOFRAMES) ||
         (has_content_flag(node, CONTENT_HEAD) && !is_tag_of(node, TAG_TITLE));
}

// clang-format off
// The script types an HTML5 document runs as JavaScript, besides a missing or empty type.
constexpr const char* kJavaScriptTypes[] = {
    "application/ecmascript", "application/javascript", "application/x-ecmascript",
    "application/x-javascript", "text/ecmascript", "text/javascript", "text/javascript1.0",
    "text/javascript1.1", "text/javascript1.2", "text/javascript1.3", "text/javascript1.4",
    "text/javascript1.5", "text/jscript", "text/livescript", "text/x-ecmascript",
    "text/x-javascript", "module",
};
// clang-format on

// In an HTML5 document a script or style says its language by default, so a missing type
// hides the wrapper too.
void choose_html5_wrapper(const Node* node, const Attribute* type, const char** prefix,
                          const char** suffix) {
  const char* value = type != nullptr && type->attr_value != nullptr ? type->attr_value : "";
  if (is_tag_of(node, TAG_STYLE)) {
    if (value[0] == '\0' || cstr_compare_nocase(value, "text/css") == 0) {
      *prefix = "/*";
      *suffix = "*/";
    }
    return;
  }
  bool javascript = value[0] == '\0';
  for (const char* name : kJavaScriptTypes) {
    javascript = javascript || cstr_compare_nocase(value, name) == 0;
  }
  if (javascript) {
    *prefix = "//";
  }
}

// The comment prefix and suffix that hide a CDATA wrapper from a script or style language.
void choose_cdata_wrapper(const DocContext* doc, const Node* node, const char** prefix,
                          const char** suffix) {
  *prefix = "";
  *suffix = "";
  const Attribute* type = node_attribute_by_id(node, ATTR_TYPE);
  if (doc->html5_document) {
    choose_html5_wrapper(node, type, prefix, suffix);
    return;
  }
  if (type == nullptr || type->attr_value == nullptr) {
    return;
  }
  if (cstr_compare_nocase(type->attr_value, "text/javascript") == 0) {
    *prefix = "//";
  } else if (cstr_compare_nocase(type->attr_value, "text/css") == 0) {
    *prefix = "/*";
    *suffix = "*/";
  } else if (cstr_compare_nocase(type->attr_value, "text/vbscript") == 0) {
    *prefix = "'";
  }
}

bool text_holds(const DocContext* doc, const Node* node, const char* what) {
  NodeText text = node_text(doc, node);
  return text.bytes != nullptr && cstr_find_n(text.bytes, text.length, what) != nullptr;
}

// Whether every child is an element printed on lines of its own (options of a select, the
// sources of a video), so that line breaks between them show nothing.
bool only_flow_breaking_children(const DocContext* doc, const Node* node) {
  for (const Node* child = node->first_child; child != nullptr; child = child->next_sibling) {
    if (child->node_type != NODE_COMMENT && !breaks_flow(doc, child)) {
      return false;
    }
  }
  return true;
}

// Puts prefix, the CDATA delimiter and suffix on a line that must not wrap.
void put_cdata_delimiter(DocContext* doc, const PrintFrame& frame, const char* delimiter) {
  uint32_t old_wrap = suspend_wrap(doc);
  buffer_string(&doc->printer, frame.cdata_prefix);
  buffer_string(&doc->printer, delimiter);
  buffer_string(&doc->printer, frame.cdata_suffix);
  if (delimiter[0] == '<') {
    close_line(doc, frame.indent);
    restore_wrap(doc, old_wrap);
  } else {
    restore_wrap(doc, old_wrap);
    close_line(doc, frame.indent);
  }
}

// Node kinds without children of their own, the same in HTML and XML output.
bool emit_leaf(DocContext* doc, int32_t indent, Node* node) {
  switch (node->node_type) {
    case NODE_DOCTYPE: emit_doctype(doc, indent, node); return true;
    case NODE_PI: emit_pi(doc, indent, node); return true;
    case NODE_XML_DECL: emit_xml_decl(doc, indent, node); return true;
    case NODE_CDATA: emit_cdata(doc, indent, node); return true;
    case NODE_SECTION: emit_section(doc, indent, node); return true;
    case NODE_ASP: emit_asp(doc, indent, node); return true;
    case NODE_JSTE: emit_jste(doc, indent, node); return true;
    case NODE_PHP: emit_php(doc, indent, node); return true;
    default: return false;
  }
}

class TreePrinter {
 public:
  TreePrinter(DocContext* doc, bool xml)
      : doc_(doc),
        xml_(xml),
        html5_(doc->html5_document),
        as_xml_(option_on(doc, OPT_OUTPUT_XHTML) || (html5_ && xml_output(doc))) {}

  void run(PrintMode mode, int32_t indent, Node* node) {
    open(mode, indent, node);
    drain();
  }

  void run_script(PrintMode mode, int32_t indent, Node* node) {
    open_script(mode, indent, node);
    drain();
  }

 private:
  void drain() {
    while (!stack_.empty()) {
      size_t top = stack_.size() - 1;
      Node* child = stack_[top].next_child;
      if (child == nullptr) {
        PrintFrame frame = stack_.back();
        stack_.pop_back();
        close(frame);
        continue;
      }
      stack_[top].next_child = child->next_sibling;
      bool last = child->next_sibling == nullptr;
      before_child(stack_[top], child);
      int32_t trailing = open(stack_[top].child_mode, stack_[top].child_indent, child);
      if (last) {
        stack_[top].last_trailing = trailing;
      }
    }
  }

  void push(Node* node, FrameShape shape, int32_t indent, PrintMode child_mode,
            int32_t child_indent) {
    PrintFrame frame;
    frame.node = node;
    frame.shape = shape;
    frame.indent = indent;
    frame.child_mode = child_mode;
    frame.child_indent = child_indent;
    frame.next_child = node->first_child;
    stack_.push_back(frame);
  }

  // Prints what comes before a node's children; returns the trailing blanks count of a
  // verbatim text (-1 for everything else).
  int32_t open(PrintMode mode, int32_t indent, Node* node) {
    if (node == nullptr || after_plaintext_) {
      return -1;
    }
    switch (node->node_type) {
      case NODE_ROOT: push(node, SHAPE_CHILDREN, indent, mode, indent); return -1;
      case NODE_TEXT: return emit_text_counted(doc_, mode, indent, node);
      case NODE_COMMENT:
        if (xml_ && (mode & PRINT_NO_WRAP) == 0) {
          close_line(doc_, indent);
        }
        emit_comment(doc_, indent, node);
        return -1;
      case NODE_START_TAG:
      case NODE_END_TAG:
      case NODE_SELF_CLOSING:
        if (xml_) {
          open_xml_element(mode, indent, node);
        } else {
          open_element(mode, indent, node);
        }
        return -1;
      default: emit_leaf(doc_, indent, node); return -1;
    }
  }

  void open_element(PrintMode mode, int32_t indent, Node* node) {
    if (prints_void(doc_, node) || is_empty_foreign_element(doc_, node)) {
      emit_empty(mode, indent, node);
      return;
    }
    if (node->node_type == NODE_SELF_CLOSING) {
      // A self-closing p is written as a start tag followed by an end tag. HTML has no
      // self-closing form for an element that is not empty either: without its end tag
      // whatever follows (for a script, the rest of the document) would fall into it when
      // the output is read again.
      node->node_type = NODE_START_TAG;
    }
    const bool script = is_tag_of(node, TAG_SCRIPT) || is_tag_of(node, TAG_STYLE);
    if (is_html5_raw_text(doc_, node) && !(script && as_xml_)) {
      open_raw(mode, indent, node);
    } else if (is_preformatted(node)) {
      open_pre(mode, indent, node);
    } else if (script) {
      open_script(mode | PRINT_NO_WRAP | PRINT_VERBATIM | PRINT_HARD_SPACES, indent, node);
    } else if (prints_inline(doc_, node) || (html5_ && (mode & PRINT_NO_WRAP) != 0)) {
      // Inside preformatted content of an HTML5 page a block gets no lines of its own either:
      // every line break there shows.
      open_inline(mode, indent, node);
    } else {
      open_block(mode, indent, node);
    }
  }

  void emit_empty(PrintMode mode, int32_t indent, Node* node) {
    bool no_wrap = (mode & PRINT_NO_WRAP) != 0;
    if (html5_ && no_wrap) {
      // Preformatted content of an HTML5 page: every added line break would show.
      emit_start_tag(doc_, mode, indent, node);
      return;
    }
    bool is_br = is_tag_of(node, TAG_BR);
    bool is_hr = is_tag_of(node, TAG_HR);
    if (!prints_inline(doc_, node)) {
      close_line(doc_, indent);
    }
    if (is_br && prev_sibling(node) != nullptr && !is_tag_of(prev_sibling(node), TAG_BR) &&
        !no_wrap && option_on(doc_, OPT_BREAK_BEFORE_BR)) {
      write_line_break(doc_, indent);
    }
    if (is_hr && prev_sibling(node) != nullptr && option_on(doc_, OPT_VERTICAL_SPACE)) {
      write_line_break(doc_, indent);
    }
    emit_start_tag(doc_, mode, indent, node);
    if (node->next_sibling == nullptr) {
      return;
    }
    if ((is_tag_of(node, TAG_PARAM) || is_tag_of(node, TAG_AREA)) && !prints_inline(doc_, node)) {
      close_line(doc_, indent);
    } else if ((is_br && !no_wrap) || is_hr) {
      write_line_break(doc_, indent);
    }
  }

  void open_pre(PrintMode mode, int32_t indent, Node* node) {
    // A textarea sits in the text of an HTML5 page like an image, and a pre inside a pre is
    // part of its text: a line break beside either would show.
    const bool own_lines =
        !html5_ || (!prints_inline(doc_, node) && (mode & PRINT_NO_WRAP) == 0);
    if (own_lines) {
      close_line(doc_, indent);
      close_line(doc_, indent);
    }
    if (own_lines && option_on(doc_, OPT_VERTICAL_SPACE) && node->parent_node != nullptr &&
        prev_sibling(node) != nullptr) {
      write_line_break(doc_, indent);
    }
    emit_start_tag(doc_, mode, indent, node);
    write_line_break(doc_, 0);
    push(node, SHAPE_PRE, indent, mode | PRINT_NO_WRAP | PRINT_HARD_SPACES, 0);
    stack_.back().own_lines = own_lines;
  }

  void close_pre(const PrintFrame& frame) {
    // The parser of an HTML5 page keeps a line feed before the end tag as content: a
    // textarea's value would grow by one at every run.
    if (!html5_) {
      close_line(doc_, 0);
    }
    emit_end_tag(doc_, 0, frame.indent, frame.node);
    if (indent_off(doc_) && frame.node->next_sibling != nullptr && frame.own_lines) {
      write_line_break(doc_, frame.indent);
    }
  }

  // A raw text element of an HTML5 page: its text is content byte for byte, so nothing is
  // added inside it. In XHTML output (only xmp, iframe, noembed, noframes and plaintext come
  // here then) the text is escaped, which XML reads back as the same text.
  void open_raw(PrintMode mode, int32_t indent, Node* node) {
    const bool flow_free = (mode & PRINT_NO_WRAP) == 0;
    if ((is_tag_of(node, TAG_SCRIPT) || is_tag_of(node, TAG_STYLE)) && has_ancestor(node, TAG_HEAD)) {
      write_line_break(doc_, indent);
    } else if (flow_free && !prints_inline(doc_, node)) {
      close_line(doc_, indent);
    }
    emit_start_tag(doc_, mode | PRINT_NO_WRAP, indent, node);
    if (as_xml_) {
      push(node, SHAPE_RAW, indent, PRINT_NO_WRAP, 0);
      return;
    }
    for (const Node* child = node->first_child; child != nullptr; child = child->next_sibling) {
      // plaintext runs to the end of the file, whose last line break the save step writes.
      emit_raw_text(doc_, child, is_tag_of(node, TAG_PLAINTEXT) && child->next_sibling == nullptr);
    }
    push(node, SHAPE_RAW, indent, mode, 0);
    stack_.back().next_child = nullptr;
  }

  void close_raw(const PrintFrame& frame) {
    if (is_html5_plaintext(doc_, frame.node) && !as_xml_) {
      // Everything after the start tag is plaintext's content when the page is read again:
      // no end tag, and nothing more, may follow.
      after_plaintext_ = true;
      return;
    }
    emit_end_tag(doc_, 0, frame.indent, frame.node);
    if (indent_off(doc_) && frame.node->next_sibling != nullptr &&
        !prints_inline(doc_, frame.node)) {
      write_line_break(doc_, frame.indent);
    }
  }

  void open_script(PrintMode mode, int32_t indent, Node* node) {
    if (has_ancestor(node, TAG_HEAD)) {
      write_line_break(doc_, indent);
    }
    emit_start_tag(doc_, mode, indent, node);
    // An HTML5 parser keeps a line feed after the start tag as content, so only the CDATA
    // wrapper's own line may add one: the output then reads back as the same text.
    if (!html5_) {
      write_line_break(doc_, 0);
    }
    push(node, SHAPE_SCRIPT, indent, mode, indent);
    PrintFrame& frame = stack_.back();
    if (as_xml_ && node->first_child != nullptr) {
      choose_cdata_wrapper(doc_, node, &frame.cdata_prefix, &frame.cdata_suffix);
      if (html5_ && text_holds(doc_, node->first_child, "]]>")) {
        // A CDATA section cannot hold its own end: escaped, the text reads back the same.
        frame.child_mode &= ~PRINT_VERBATIM;
      } else if (!text_holds(doc_, node->first_child, "<![CDATA[")) {
        put_cdata_delimiter(doc_, frame, "<![CDATA[");
        frame.wrapper_written = true;
      }
    }
  }

  void close_script(const PrintFrame& frame) {
    bool has_children = frame.node->first_child != nullptr;
    // A text that ended with a line feed has already ended its line. In an HTML5 document
    // a line is ended only for the wrapper's end, which must stand on a line of its own.
    bool open_line = frame.last_trailing < 0;
    if (html5_ ? frame.wrapper_written && open_line : !has_children || open_line) {
      close_line(doc_, frame.indent);
    }
    if (frame.wrapper_written) {
      put_cdata_delimiter(doc_, frame, "]]>");
    }
    if (has_children) {
      doc_->printer.frames[0].indent = frame.indent;
    }
    emit_end_tag(doc_, 0, frame.indent, frame.node);
    if (indent_off(doc_) && frame.node->next_sibling != nullptr &&
        !prints_inline(doc_, frame.node)) {
      write_line_break(doc_, frame.indent);
    }
  }

  void open_inline(PrintMode mode, int32_t indent, Node* node) {
    if (option_on(doc_, OPT_CLEAN) && is_tag_of(node, TAG_NOBR)) {
      // nobr becomes non-breaking spaces; its tags are not written.
      push(node, SHAPE_CHILDREN, indent, mode | PRINT_HARD_SPACES, indent);
      return;
    }
    emit_start_tag(doc_, mode, indent, node);
    bool indents = indents_content(doc_, node);
    if (html5_ && indents) {
      // In the text of an HTML5 page a line break inside an inline element shows, unless
      // all it holds are elements on lines of their own.
      indents = (mode & PRINT_NO_WRAP) == 0 && only_flow_breaking_children(doc_, node);
    }
    int32_t child_indent = indents ? deeper_indent(doc_, indent) : indent;
    if (indents) {
      close_line(doc_, child_indent);
    }
    push(node, SHAPE_INLINE, indent, mode, child_indent);
    stack_.back().indents = indents;
  }

  void close_inline(const PrintFrame& frame) {
    if (frame.indents) {
      close_line(doc_, frame.indent);
    }
    emit_end_tag(doc_, 0, frame.indent, frame.node);
  }

  void open_block(PrintMode mode, int32_t indent, Node* node) {
    if (option_on(doc_, OPT_VERTICAL_SPACE) && node->parent_node != nullptr &&
        prev_sibling(node) != nullptr && !is_tag_of(node, TAG_HTML)) {
      write_line_break(doc_, indent);
    }
    close_line(doc_, indent);
    if (option_get(doc_, OPT_INDENT) == kIndentAuto && prev_sibling(node) != nullptr) {
      // An empty line between sibling blocks.
      write_line_break(doc_, indent);
    }
    bool indents = indents_content(doc_, node);
    int32_t child_indent = indents ? deeper_indent(doc_, indent) : indent;
    bool hide_start = hides_optional_tags() &&
                      has_content_flag(node, CONTENT_START_OPTIONAL) && node->attr_list == nullptr;
    if (!hide_start) {
      emit_start_tag(doc_, mode, indent, node);
      if (indents) {
        // An li that starts with text keeps that text on its own line.
        bool li_text = is_tag_of(node, TAG_LI) && is_text_node(node->first_child);
        if (!li_text) {
          close_line(doc_, child_indent);
        }
      } else if (takes_own_lines(node)) {
        write_line_break(doc_, child_indent);
      }
    }
    push(node, SHAPE_BLOCK, indent, mode, child_indent);
    stack_.back().indents = indents;
  }

  void before_child(const PrintFrame& frame, const Node* child) {
    if (frame.shape != SHAPE_BLOCK || !indent_off(doc_)) {
      return;
    }
    // Without indentation a block after text still starts a new line.
    if (child->element_def != nullptr && !prints_inline(doc_, child) &&
        is_text_node(prev_sibling(child))) {
      write_line_break(doc_, frame.child_indent);
    }
  }

  void close_block(const PrintFrame& frame) {
    Node* node = frame.node;
    int32_t indent = frame.indent;
    bool hide = hides_optional_tags();
    bool end_optional = has_content_flag(node, CONTENT_END_OPTIONAL);
    bool vertical_space = option_on(doc_, OPT_VERTICAL_SPACE);
    if (frame.indents) {
      close_line(doc_, indent);
      if (!(hide && end_optional)) {
        emit_end_tag(doc_, 0, indent, node);
      }
    } else if (!hide && takes_own_lines(node)) {
      close_line(doc_, indent);
      emit_end_tag(doc_, 0, indent, node);
    } else if (!(hide && end_optional)) {
      if (vertical_space && !has_text_child(node)) {
        write_line_break(doc_, indent);
      }
      emit_end_tag(doc_, 0, indent, node);
    }
    if (vertical_space) {
      constexpr ContentFlags kSpaced =
          CONTENT_BLOCK | CONTENT_LIST_ITEM | CONTENT_DEF_ITEM | CONTENT_TABLE_PART;
      if (node->next_sibling != nullptr && has_content_flag(node, kSpaced)) {
        write_line_break(doc_, indent);
      }
    } else if (indent_off(doc_) && !hide && !is_tag_of(node, TAG_HTML)) {
      write_line_break(doc_, indent);
    }
  }

  // hide-endtags follows the older dictionary's optional tags. An HTML5 parser closes
  // elements by rules of its own (a p without its end tag takes in the text after it), so
  // an HTML5 page keeps all its tags.
  bool hides_optional_tags() const { return !html5_ && option_on(doc_, OPT_HIDE_ENDTAGS); }

  void open_xml_element(PrintMode mode, int32_t indent, Node* node) {
    // Inside preserved content (the only XML content printed without wrapping) no line
    // break may be added: it would become part of the content.
    const bool inside_preserved = (mode & PRINT_NO_WRAP) != 0;
    if (is_empty_element(node) || node->node_type == NODE_SELF_CLOSING ||
        is_empty_foreign_element(doc_, node)) {
      if (!inside_preserved) {
        close_line(doc_, indent);
      }
      emit_start_tag(doc_, mode, indent, node);
      return;
    }
    bool mixed = has_text_child(node);
    if (!inside_preserved) {
      close_line(doc_, indent);
    }
    int32_t child_indent;
    const bool preserved = inside_preserved || xml_preserves_space(doc_, node);
    if (preserved) {
      // Preserved white space: the content and the end tag start at column 0, and no line
      // may wrap inside it, since a wrap would turn a preserved space into a line break.
      mixed = false;
      indent = 0;
      child_indent = 0;
      mode |= PRINT_NO_WRAP;
    } else {
      child_indent = mixed ? indent : deeper_indent(doc_, indent);
    }
    emit_start_tag(doc_, mode, indent, node);
    // A line break after the start tag or before the end tag of preserved content would
    // become part of that content.
    if (!mixed && !preserved && node->first_child != nullptr) {
      write_line_break(doc_, child_indent);
    }
    push(node, SHAPE_XML_ELEMENT, indent, mode, child_indent);
    stack_.back().indents = !mixed && !preserved;
  }

  void close_xml_element(const PrintFrame& frame) {
    if (frame.indents && frame.node->first_child != nullptr) {
      close_line(doc_, frame.indent);
    }
    emit_end_tag(doc_, 0, frame.indent, frame.node);
  }

  void close(const PrintFrame& frame) {
    if (after_plaintext_) {
      return;
    }
    switch (frame.shape) {
      case SHAPE_CHILDREN: break;
      case SHAPE_PRE: close_pre(frame); break;
      case SHAPE_SCRIPT: close_script(frame); break;
      case SHAPE_RAW: close_raw(frame); break;
      case SHAPE_INLINE: close_inline(frame); break;
      case SHAPE_BLOCK: close_block(frame); break;
      case SHAPE_XML_ELEMENT: close_xml_element(frame); break;
    }
  }

  DocContext* doc_;
  bool xml_;
  bool html5_;
  bool as_xml_;  // XHTML output, or XML output of an HTML5 page (which is XHTML too)
  bool after_plaintext_ = false;  // an HTML5 plaintext was written: the rest is its content
  std::vector<PrintFrame> stack_;
};

}  // namespace

bool indents_content(DocContext* doc, const Node* node) {
  int indent = option_get(doc, OPT_INDENT);
  if (indent == kIndentNo || is_tag_of(node, TAG_TEXTAREA)) {
    return false;
  }
  if (indent == kIndentAuto) {
    if (has_content_flag(node, CONTENT_INDENT_IF_BLOCK) && node->first_child != nullptr) {
      for (const Node* child = node->first_child; child != nullptr; child = child->next_sibling) {
        if (has_content_flag(child, CONTENT_BLOCK)) {
          return true;
        }
      }
      return false;
    }
    if (has_content_flag(node, CONTENT_HEADING) || is_tag_of(node, TAG_HTML) ||
        is_tag_of(node, TAG_P) || is_tag_of(node, TAG_TITLE)) {
      return false;
    }
  }
  if (has_content_flag(node, CONTENT_FORM_FIELD | CONTENT_OBJECT) || is_tag_of(node, TAG_MAP)) {
    return true;
  }
  if (is_inline_element(node)) {
    return false;
  }
  return node->first_child != nullptr;
}

void emit_node(DocContext* doc, PrintMode mode, int32_t indent, Node* node) {
  TreePrinter(doc, false).run(mode, indent, node);
}

void emit_xml_node(DocContext* doc, PrintMode mode, int32_t indent, Node* node) {
  // An HTML5 page written as XML is XHTML: it keeps the layout rules of its rendering, which
  // the generic XML layout, with a line of its own for every element, would change.
  TreePrinter(doc, !doc->html5_document).run(mode, indent, node);
}

void emit_body_content(DocContext* doc) {
  Node* body = locate_body(doc);
  if (body == nullptr) {
    return;
  }
  for (Node* child = body->first_child; child != nullptr; child = child->next_sibling) {
    emit_node(doc, 0, 0, child);
  }
}

void emit_script_or_style(DocContext* doc, PrintMode mode, int32_t indent, Node* node) {
  TreePrinter(doc, false).run_script(mode, indent, node);
}

}  // namespace velk
