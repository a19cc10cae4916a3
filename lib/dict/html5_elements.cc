// Lookups over the HTML5 element table, and the declared-tag definitions that bind the
// elements the classic dictionary lacks.
#include "lib/dict/html5_elements.h"

#include <array>
#include <string>
#include <unordered_map>

#include "lib/dict/elements.h"

namespace velk {
namespace {

// Built once: documents look a name up for every element they hold.
const std::unordered_map<std::string_view, std::size_t>& element_index() {
  static const std::unordered_map<std::string_view, std::size_t> index = [] {
    std::unordered_map<std::string_view, std::size_t> built;
    const std::span<const Html5ElementDef> rows = html5_element_table();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      built.emplace(rows[i].name, i);
    }
    return built;
  }();
  return index;
}

// An element is bound the way a configuration's new-*-tags are, so the printer and the
// passes treat it as they treat declared tags: void elements as empty tags, the others as
// blocks or inline by how they print.
ElementDef declared_def(const Html5ElementDef& row) {
  constexpr ContentFlags kDeclared = CONTENT_USER_DECLARED | CONTENT_INDENT_IF_BLOCK;
  ElementDef def;
  def.name = row.name;
  def.versions = DT_ALL_PROPRIETARY;
  if ((row.flags & HTML5_VOID) != 0) {
    def.content_flags = kDeclared | CONTENT_EMPTY;
    def.content_routine = ROUTINE_BLOCK;
  } else if ((row.flags & HTML5_BLOCK) != 0) {
    def.content_flags = kDeclared | CONTENT_BLOCK;
    def.content_routine = ROUTINE_BLOCK;
  } else {
    def.content_flags = kDeclared | CONTENT_INLINE;
    def.content_routine = ROUTINE_INLINE;
  }
  return def;
}

}  // namespace

const Html5ElementDef* html5_element_by_name(std::string_view name) {
  const auto& index = element_index();
  const auto found = index.find(name);
  return found != index.end() ? &html5_element_table()[found->second] : nullptr;
}

const ElementDef* html5_declared_element_def(std::string_view name) {
  static const std::array<ElementDef, kHtml5ElementCount> defs = [] {
    std::array<ElementDef, kHtml5ElementCount> built;
    const std::span<const Html5ElementDef> rows = html5_element_table();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      built[i] = declared_def(rows[i]);
    }
    return built;
  }();
  const auto& index = element_index();
  const auto found = index.find(name);
  return found != index.end() ? &defs[found->second] : nullptr;
}

namespace {

// clang-format off
constexpr std::string_view kBoxlessElements[] = {
    "area", "base", "basefont", "datalist", "link", "meta", "noembed", "noframes", "param",
    "rp", "script", "source", "style", "template", "title", "track",
};
// clang-format on

}  // namespace

bool html5_makes_no_box(std::string_view name) {
  for (std::string_view row : kBoxlessElements) {
    if (row == name) {
      return true;
    }
  }
  return false;
}

}  // namespace velk
