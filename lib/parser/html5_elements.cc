// The HTML5 elements the built-in dictionary does not know, each with the declared-tag kind
// that prints it right: sectioning and grouping elements as blocks, phrasing elements as
// inline, the void ones as empty.
#include "lib/parser/html5_elements.h"

#include <string>

#include "lib/context/doc_context.h"

namespace velk {
namespace {

constexpr ContentFlags kDeclared = CONTENT_USER_DECLARED | CONTENT_INDENT_IF_BLOCK;

constexpr ElementDef block(const char* name) {
  return {TAG_UNKNOWN, name, DT_ALL_PROPRIETARY, nullptr, kDeclared | CONTENT_BLOCK, build_block, nullptr, nullptr};
}
constexpr ElementDef inline_element(const char* name) {
  return {TAG_UNKNOWN, name, DT_ALL_PROPRIETARY, nullptr, kDeclared | CONTENT_INLINE, build_inline, nullptr, nullptr};
}
constexpr ElementDef empty(const char* name) {
  return {TAG_UNKNOWN, name, DT_ALL_PROPRIETARY, nullptr, kDeclared | CONTENT_EMPTY, build_block, nullptr, nullptr};
}

// clang-format off
// kind and name
constexpr ElementDef kHtml5Elements[] = {
    block("article"),
    block("aside"),
    block("details"),
    block("dialog"),
    block("figcaption"),
    block("figure"),
    block("footer"),
    block("header"),
    block("hgroup"),
    block("main"),
    block("nav"),
    block("search"),
    block("section"),
    block("summary"),
    block("template"),
    inline_element("audio"),
    inline_element("bdi"),
    inline_element("canvas"),
    inline_element("data"),
    inline_element("datalist"),
    inline_element("mark"),
    inline_element("meter"),
    inline_element("output"),
    inline_element("picture"),
    inline_element("progress"),
    inline_element("selectedcontent"),
    inline_element("slot"),
    inline_element("time"),
    inline_element("video"),
    empty("source"),
    empty("track"),
};

// The roots of SVG and MathML sit in text like images; everything else of theirs, and every
// element no table knows, is inline so the printer adds no line breaks of its own around it.
constexpr ElementDef kSvgRoot = inline_element("svg");
constexpr ElementDef kMathRoot = inline_element("math");
constexpr ElementDef kForeignElement = inline_element("");
constexpr ElementDef kUnknownElement = inline_element("");
// clang-format on

}  // namespace

const ElementDef* html5_element_def(DocContext* doc, std::string_view name, html5::Namespace ns) {
  if (ns == html5::NS_SVG) {
    return name == "svg" ? &kSvgRoot : &kForeignElement;
  }
  if (ns == html5::NS_MATHML) {
    return name == "math" ? &kMathRoot : &kForeignElement;
  }
  const std::string key(name);
  if (const ElementDef* def = element_def_by_name(&doc->tag_table, key.c_str())) {
    return def;
  }
  for (const ElementDef& def : kHtml5Elements) {
    if (name == def.name) {
      return &def;
    }
  }
  return &kUnknownElement;
}

bool is_unknown_html5_element(const ElementDef* def) { return def == &kUnknownElement; }

}  // namespace velk
