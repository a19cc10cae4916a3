// The tags the "in body" insertion mode handles by name, each with its handler; any other
// tag takes the generic rule. Rows follow the order of the standard's rules.
#include <string>
#include <unordered_map>

#include "lib/html5/tree_builder.h"

namespace velk::html5 {
namespace {

// Pairs one tag name with the TreeBuilder method that handles it. The tables below are constexpr
// arrays filled by position, so both members must stay usable in constant expressions and keep
// this order, name then handler.
struct TagRow {
  // Refers to a string literal, whose characters last for the whole program. The maps built below
  // copy this view and not the characters, so a name taken from a temporary string would leave a
  // dangling key. Matching is exact, so names are written in lower case.
  std::string_view name;
  // Rows may share a handler, as "dd" and "dt" share end_dd, so a handler does not tell which tag
  // was matched. No row holds nullptr, because the lookups return that value to mean that the name
  // has no row.
  TokenHandler handler;
};

// clang-format off
// start tag name, handler
constexpr TagRow kInBodyStartTags[] = {
    {"html",        &TreeBuilder::start_html},
    {"base",        &TreeBuilder::start_head_content},
    {"basefont",    &TreeBuilder::start_head_content},
    {"bgsound",     &TreeBuilder::start_head_content},
    {"link",        &TreeBuilder::start_head_content},
    {"meta",        &TreeBuilder::start_head_content},
    {"noframes",    &TreeBuilder::start_head_content},
    {"script",      &TreeBuilder::start_head_content},
    {"style",       &TreeBuilder::start_head_content},
    {"template",    &TreeBuilder::start_head_content},
    {"title",       &TreeBuilder::start_head_content},
    {"body",        &TreeBuilder::start_body},
    {"frameset",    &TreeBuilder::start_frameset},
    {"address",     &TreeBuilder::start_block},
    {"article",     &TreeBuilder::start_block},
    {"aside",       &TreeBuilder::start_block},
    {"blockquote",  &TreeBuilder::start_block},
    {"center",      &TreeBuilder::start_block},
    {"details",     &TreeBuilder::start_block},
    {"dialog",      &TreeBuilder::start_block},
    {"dir",         &TreeBuilder::start_block},
    {"div",         &TreeBuilder::start_block},
    {"dl",          &TreeBuilder::start_block},
    {"fieldset",    &TreeBuilder::start_block},
    {"figcaption",  &TreeBuilder::start_block},
    {"figure",      &TreeBuilder::start_block},
    {"footer",      &TreeBuilder::start_block},
    {"header",      &TreeBuilder::start_block},
    {"hgroup",      &TreeBuilder::start_block},
    {"main",        &TreeBuilder::start_block},
    {"menu",        &TreeBuilder::start_block},
    {"nav",         &TreeBuilder::start_block},
    {"ol",          &TreeBuilder::start_block},
    {"p",           &TreeBuilder::start_block},
    {"search",      &TreeBuilder::start_block},
    {"section",     &TreeBuilder::start_block},
    {"summary",     &TreeBuilder::start_block},
    {"ul",          &TreeBuilder::start_block},
    {"h1",          &TreeBuilder::start_heading},
    {"h2",          &TreeBuilder::start_heading},
    {"h3",          &TreeBuilder::start_heading},
    {"h4",          &TreeBuilder::start_heading},
    {"h5",          &TreeBuilder::start_heading},
    {"h6",          &TreeBuilder::start_heading},
    {"pre",         &TreeBuilder::start_pre},
    {"listing",     &TreeBuilder::start_pre},
    {"form",        &TreeBuilder::start_form},
    {"li",          &TreeBuilder::start_list_item},
    {"dd",          &TreeBuilder::start_list_item},
    {"dt",          &TreeBuilder::start_list_item},
    {"plaintext",   &TreeBuilder::start_plaintext},
    {"button",      &TreeBuilder::start_button},
    {"a",           &TreeBuilder::start_a},
    {"b",           &TreeBuilder::start_formatting},
    {"big",         &TreeBuilder::start_formatting},
    {"code",        &TreeBuilder::start_formatting},
    {"em",          &TreeBuilder::start_formatting},
    {"font",        &TreeBuilder::start_formatting},
    {"i",           &TreeBuilder::start_formatting},
    {"s",           &TreeBuilder::start_formatting},
    {"small",       &TreeBuilder::start_formatting},
    {"strike",      &TreeBuilder::start_formatting},
    {"strong",      &TreeBuilder::start_formatting},
    {"tt",          &TreeBuilder::start_formatting},
    {"u",           &TreeBuilder::start_formatting},
    {"nobr",        &TreeBuilder::start_nobr},
    {"applet",      &TreeBuilder::start_applet},
    {"marquee",     &TreeBuilder::start_applet},
    {"object",      &TreeBuilder::start_applet},
    {"table",       &TreeBuilder::start_table},
    {"area",        &TreeBuilder::start_void},
    {"br",          &TreeBuilder::start_void},
    {"embed",       &TreeBuilder::start_void},
    {"img",         &TreeBuilder::start_void},
    {"keygen",      &TreeBuilder::start_void},
    {"wbr",         &TreeBuilder::start_void},
    {"input",       &TreeBuilder::start_input},
    {"param",       &TreeBuilder::start_param},
    {"source",      &TreeBuilder::start_param},
    {"track",       &TreeBuilder::start_param},
    {"hr",          &TreeBuilder::start_hr},
    {"image",       &TreeBuilder::start_image},
    {"textarea",    &TreeBuilder::start_textarea},
    {"xmp",         &TreeBuilder::start_xmp},
    {"iframe",      &TreeBuilder::start_iframe},
    {"noembed",     &TreeBuilder::start_noembed},
    {"noscript",    &TreeBuilder::start_noembed},
    {"select",      &TreeBuilder::start_select},
    {"option",      &TreeBuilder::start_option},
    {"optgroup",    &TreeBuilder::start_option},
    {"rb",          &TreeBuilder::start_rb},
    {"rtc",         &TreeBuilder::start_rb},
    {"rp",          &TreeBuilder::start_rp},
    {"rt",          &TreeBuilder::start_rp},
    {"math",        &TreeBuilder::start_foreign},
    {"svg",         &TreeBuilder::start_foreign},
    {"caption",     &TreeBuilder::start_ignored},
    {"col",         &TreeBuilder::start_ignored},
    {"colgroup",    &TreeBuilder::start_ignored},
    {"frame",       &TreeBuilder::start_ignored},
    {"head",        &TreeBuilder::start_ignored},
    {"tbody",       &TreeBuilder::start_ignored},
    {"td",          &TreeBuilder::start_ignored},
    {"tfoot",       &TreeBuilder::start_ignored},
    {"th",          &TreeBuilder::start_ignored},
    {"thead",       &TreeBuilder::start_ignored},
    {"tr",          &TreeBuilder::start_ignored},
};

// end tag name, handler
constexpr TagRow kInBodyEndTags[] = {
    {"template",    &TreeBuilder::end_template},
    {"body",        &TreeBuilder::end_body},
    {"html",        &TreeBuilder::end_body},
    {"address",     &TreeBuilder::end_block},
    {"article",     &TreeBuilder::end_block},
    {"aside",       &TreeBuilder::end_block},
    {"blockquote",  &TreeBuilder::end_block},
    {"button",      &TreeBuilder::end_block},
    {"center",      &TreeBuilder::end_block},
    {"details",     &TreeBuilder::end_block},
    {"dialog",      &TreeBuilder::end_block},
    {"dir",         &TreeBuilder::end_block},
    {"div",         &TreeBuilder::end_block},
    {"dl",          &TreeBuilder::end_block},
    {"fieldset",    &TreeBuilder::end_block},
    {"figcaption",  &TreeBuilder::end_block},
    {"figure",      &TreeBuilder::end_block},
    {"footer",      &TreeBuilder::end_block},
    {"header",      &TreeBuilder::end_block},
    {"hgroup",      &TreeBuilder::end_block},
    {"listing",     &TreeBuilder::end_block},
    {"main",        &TreeBuilder::end_block},
    {"menu",        &TreeBuilder::end_block},
    {"nav",         &TreeBuilder::end_block},
    {"ol",          &TreeBuilder::end_block},
    {"pre",         &TreeBuilder::end_block},
    {"search",      &TreeBuilder::end_block},
    {"section",     &TreeBuilder::end_block},
    {"select",      &TreeBuilder::end_block},
    {"summary",     &TreeBuilder::end_block},
    {"ul",          &TreeBuilder::end_block},
    {"form",        &TreeBuilder::end_form},
    {"p",           &TreeBuilder::end_p},
    {"li",          &TreeBuilder::end_li},
    {"dd",          &TreeBuilder::end_dd},
    {"dt",          &TreeBuilder::end_dd},
    {"h1",          &TreeBuilder::end_heading},
    {"h2",          &TreeBuilder::end_heading},
    {"h3",          &TreeBuilder::end_heading},
    {"h4",          &TreeBuilder::end_heading},
    {"h5",          &TreeBuilder::end_heading},
    {"h6",          &TreeBuilder::end_heading},
    {"a",           &TreeBuilder::end_formatting},
    {"b",           &TreeBuilder::end_formatting},
    {"big",         &TreeBuilder::end_formatting},
    {"code",        &TreeBuilder::end_formatting},
    {"em",          &TreeBuilder::end_formatting},
    {"font",        &TreeBuilder::end_formatting},
    {"i",           &TreeBuilder::end_formatting},
    {"nobr",        &TreeBuilder::end_formatting},
    {"s",           &TreeBuilder::end_formatting},
    {"small",       &TreeBuilder::end_formatting},
    {"strike",      &TreeBuilder::end_formatting},
    {"strong",      &TreeBuilder::end_formatting},
    {"tt",          &TreeBuilder::end_formatting},
    {"u",           &TreeBuilder::end_formatting},
    {"applet",      &TreeBuilder::end_applet},
    {"marquee",     &TreeBuilder::end_applet},
    {"object",      &TreeBuilder::end_applet},
    {"br",          &TreeBuilder::end_br},
};
// clang-format on

template <size_t N>
std::unordered_map<std::string_view, TokenHandler> index_rows(const TagRow (&rows)[N]) {
  // N is deduced from the array passed in, so a row added to either table is picked up with no
  // count to update. Taking the array by reference keeps its length, which the range-for below
  // needs.
  std::unordered_map<std::string_view, TokenHandler> index;
  for (const TagRow& row : rows) {
    // emplace keeps the entry already present when a key repeats, so of two rows with the same
    // name the first would win and the second would be dropped silently. A name may still appear
    // in both tables, since each table gets its own map.
    index.emplace(row.name, row.handler);
  }
  // The caller owns the returned map. Its keys stay valid after the return because they refer to
  // the literals in the tables and not to anything local.
  return index;
}

// Turns a miss into nullptr, so callers test one pointer instead of comparing iterators. "span"
// and the empty name are in neither table and give nullptr; so does "P", because the comparison is
// case-sensitive.
TokenHandler find(const std::unordered_map<std::string_view, TokenHandler>& index,
                  std::string_view name) {
  // A string_view is hashed and compared by its characters, not its address, so a name held in
  // some other buffer matches the literal key, and the lookup builds no std::string.
  auto found = index.find(name);
  // The end iterator must be ruled out before second is read, as dereferencing it is undefined.
  return found == index.end() ? nullptr : found->second;
}

}  // namespace

// Gives the handler for a start tag, or nullptr when the name has no row and the generic rule
// applies. Start and end tags need separate lookups because one name can lead to unrelated
// handlers: "p" gives start_block here but end_p from the end-tag lookup, and "input" has a row
// only here.
TokenHandler find_in_body_start_tag(std::string_view name) {
  // The map is built on the first call and kept, so later calls cost one hash lookup instead of a
  // pass over the rows. The language runs this initialiser once even if several threads arrive
  // together, and the const map is not changed afterwards.
  static const auto index = index_rows(kInBodyStartTags);
  return find(index, name);
}

// Works as the start-tag lookup does, over the end-tag rows. "hr" and "noscript" have a start
// handler but no row here, so they give nullptr, while "br" has a row in both tables.
TokenHandler find_in_body_end_tag(std::string_view name) {
  // This static is distinct from the one in the start-tag lookup, so each index is built only when
  // its own lookup is first used.
  static const auto index = index_rows(kInBodyEndTags);
  return find(index, name);
}

}  // namespace velk::html5
