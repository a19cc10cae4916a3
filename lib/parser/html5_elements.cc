// Binding the elements of an HTML5 document: the classic dictionary for the names it knows,
// else the HTML5 dictionary's declared-tag definitions; SVG, MathML and unknown elements get
// plain inline definitions of their own.
#include "lib/parser/html5_elements.h"

#include <string>

#include "lib/context/doc_context.h"
#include "lib/dict/html5_elements.h"
#include "lib/dict/tag_table.h"

namespace velk {
namespace {

constexpr ContentFlags kDeclared = CONTENT_USER_DECLARED | CONTENT_INDENT_IF_BLOCK;

constexpr ElementDef inline_element(const char* name) {
  return {TAG_UNKNOWN, name, DT_ALL_PROPRIETARY, nullptr, kDeclared | CONTENT_INLINE, ROUTINE_INLINE, nullptr, nullptr};
}

// clang-format off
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
  if (const ElementDef* def = html5_declared_element_def(name)) {
    return def;
  }
  return &kUnknownElement;
}

bool is_unknown_html5_element(const ElementDef* def) { return def == &kUnknownElement; }

}  // namespace velk
