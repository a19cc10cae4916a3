// The element categories of tree construction, as constant data in the standard's order.
#include <array>
#include <span>
#include <string>
#include <unordered_map>

#include "lib/html5/element_sets.h"

namespace velk::html5 {
namespace {

// One member of an element set. Namespace and name count together: "title" bounds the default
// scope as an SVG element but not as an HTML one. The names view string literals, so the rows can
// be compile-time constants.
struct ElementRow {
  Namespace ns;
  std::string_view name;
};

// clang-format off
// namespace, local name
constexpr ElementRow kSpecial[] = {
    {NS_HTML, "address"},
    {NS_HTML, "applet"},
    {NS_HTML, "area"},
    {NS_HTML, "article"},
    {NS_HTML, "aside"},
    {NS_HTML, "base"},
    {NS_HTML, "basefont"},
    {NS_HTML, "bgsound"},
    {NS_HTML, "blockquote"},
    {NS_HTML, "body"},
    {NS_HTML, "br"},
    {NS_HTML, "button"},
    {NS_HTML, "caption"},
    {NS_HTML, "center"},
    {NS_HTML, "col"},
    {NS_HTML, "colgroup"},
    {NS_HTML, "dd"},
    {NS_HTML, "details"},
    {NS_HTML, "dir"},
    {NS_HTML, "div"},
    {NS_HTML, "dl"},
    {NS_HTML, "dt"},
    {NS_HTML, "embed"},
    {NS_HTML, "fieldset"},
    {NS_HTML, "figcaption"},
    {NS_HTML, "figure"},
    {NS_HTML, "footer"},
    {NS_HTML, "form"},
    {NS_HTML, "frame"},
    {NS_HTML, "frameset"},
    {NS_HTML, "h1"},
    {NS_HTML, "h2"},
    {NS_HTML, "h3"},
    {NS_HTML, "h4"},
    {NS_HTML, "h5"},
    {NS_HTML, "h6"},
    {NS_HTML, "head"},
    {NS_HTML, "header"},
    {NS_HTML, "hgroup"},
    {NS_HTML, "hr"},
    {NS_HTML, "html"},
    {NS_HTML, "iframe"},
    {NS_HTML, "img"},
    {NS_HTML, "input"},
    {NS_HTML, "keygen"},
    {NS_HTML, "li"},
    {NS_HTML, "link"},
    {NS_HTML, "listing"},
    {NS_HTML, "main"},
    {NS_HTML, "marquee"},
    {NS_HTML, "menu"},
    {NS_HTML, "meta"},
    {NS_HTML, "nav"},
    {NS_HTML, "noembed"},
    {NS_HTML, "noframes"},
    {NS_HTML, "noscript"},
    {NS_HTML, "object"},
    {NS_HTML, "ol"},
    {NS_HTML, "p"},
    {NS_HTML, "param"},
    {NS_HTML, "plaintext"},
    {NS_HTML, "pre"},
    {NS_HTML, "script"},
    {NS_HTML, "search"},
    {NS_HTML, "section"},
    {NS_HTML, "select"},
    {NS_HTML, "source"},
    {NS_HTML, "style"},
    {NS_HTML, "summary"},
    {NS_HTML, "table"},
    {NS_HTML, "tbody"},
    {NS_HTML, "td"},
    {NS_HTML, "template"},
    {NS_HTML, "textarea"},
    {NS_HTML, "tfoot"},
    {NS_HTML, "th"},
    {NS_HTML, "thead"},
    {NS_HTML, "title"},
    {NS_HTML, "tr"},
    {NS_HTML, "track"},
    {NS_HTML, "ul"},
    {NS_HTML, "wbr"},
    {NS_HTML, "xmp"},
    {NS_MATHML, "mi"},
    {NS_MATHML, "mo"},
    {NS_MATHML, "mn"},
    {NS_MATHML, "ms"},
    {NS_MATHML, "mtext"},
    {NS_MATHML, "annotation-xml"},
    {NS_SVG, "foreignObject"},
    {NS_SVG, "desc"},
    {NS_SVG, "title"},
};

// The elements that bound the plain "has an element in scope".
constexpr ElementRow kDefaultScope[] = {
    {NS_HTML, "applet"},
    {NS_HTML, "caption"},
    {NS_HTML, "html"},
    {NS_HTML, "table"},
    {NS_HTML, "td"},
    {NS_HTML, "th"},
    {NS_HTML, "marquee"},
    {NS_HTML, "object"},
    {NS_HTML, "template"},
    {NS_HTML, "select"},  // what opens in a select stays in it: end tags do not reach past
    {NS_MATHML, "mi"},
    {NS_MATHML, "mo"},
    {NS_MATHML, "mn"},
    {NS_MATHML, "ms"},
    {NS_MATHML, "mtext"},
    {NS_MATHML, "annotation-xml"},
    {NS_SVG, "foreignObject"},
    {NS_SVG, "desc"},
    {NS_SVG, "title"},
};

// List item scope adds these to the default boundaries.
constexpr ElementRow kListItemScopeExtra[] = {
    {NS_HTML, "ol"},
    {NS_HTML, "ul"},
};

// Button scope adds this one.
constexpr ElementRow kButtonScopeExtra[] = {
    {NS_HTML, "button"},
};

// Table scope has only these.
constexpr ElementRow kTableScope[] = {
    {NS_HTML, "html"},
    {NS_HTML, "table"},
    {NS_HTML, "template"},
};

// the formatting elements
constexpr std::string_view kFormatting[] = {
    "a",
    "b",
    "big",
    "code",
    "em",
    "font",
    "i",
    "nobr",
    "s",
    "small",
    "strike",
    "strong",
    "tt",
    "u",
};
// clang-format on

bool contains(std::span<const ElementRow> rows, std::string_view name, Namespace ns) {
  for (const ElementRow& row : rows) {
    // The name is compared exactly, case included, so an SVG name must already have its adjusted
    // spelling: "foreignObject" matches, "foreignobject" does not.
    if (row.ns == ns && row.name == name) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Scans the table on each call; the overload that takes a Node tests a bit stored in the node
// instead.
bool is_special(std::string_view name, Namespace ns) { return contains(kSpecial, name, ns); }

// Reads the tables directly, while the Node overload in element_sets.h combines category bits.
// Both spell out which sets make up each kind of scope, so a change to one must be made in the
// other.
bool is_scope_boundary(ScopeKind kind, std::string_view name, Namespace ns) {
  switch (kind) {
    case SCOPE_DEFAULT: return contains(kDefaultScope, name, ns);
    case SCOPE_LIST_ITEM:
      // The list item set is a superset of the default one: "ul" is found only in the extra table,
      // "td" already in the default one.
      return contains(kDefaultScope, name, ns) || contains(kListItemScopeExtra, name, ns);
    case SCOPE_BUTTON:
      return contains(kDefaultScope, name, ns) || contains(kButtonScopeExtra, name, ns);
    // Table scope does not build on the default set, so "td" bounds the default scope but not this
    // one.
    case SCOPE_TABLE: return contains(kTableScope, name, ns);
  }
  // Reached only when `kind` is none of the enumerators; the answer true ends the search for an
  // element.
  return true;
}

// Gives the union of the sets an element is in, one bit for each. An HTML "table" is special (1)
// and bounds both default scope (2) and table scope (16), which makes 19; an HTML "button" is
// special (1) and bounds button scope (8), which makes 9.
uint8_t element_categories(std::string_view name, Namespace ns) {
  // Built once from the tables above, so each element costs one hash lookup.
  static const std::unordered_map<std::string, uint8_t> index = [] {
    std::unordered_map<std::string, uint8_t> map;
    // A name seen for the first time starts at 0, and the bit is or-ed in, so an element listed in
    // several tables collects a bit from each and the order of the calls below does not matter.
    auto add = [&](std::span<const ElementRow> rows, uint8_t bit) {
      for (const ElementRow& row : rows) {
        // The key is the namespace as one digit, then the name: HTML "title" is "0title" and SVG
        // "title" is "1title". The digit always takes one character, so two different pairs cannot
        // share a key.
        map[std::string(1, static_cast<char>('0' + row.ns)) + std::string(row.name)] |= bit;
      }
    };
    add(kSpecial, CATEGORY_SPECIAL);
    add(kDefaultScope, CATEGORY_SCOPE);
    add(kListItemScopeExtra, CATEGORY_LIST_ITEM_SCOPE);
    add(kButtonScopeExtra, CATEGORY_BUTTON_SCOPE);
    add(kTableScope, CATEGORY_TABLE_SCOPE);
    for (std::string_view formatting : kFormatting) {
      // The formatting names carry no namespace of their own and are entered for HTML alone, so an
      // SVG "a" does not get this bit.
      map[std::string(1, static_cast<char>('0' + NS_HTML)) + std::string(formatting)] |=
          CATEGORY_FORMATTING;
    }
    return map;
  }();
  // This must build the key exactly as the index did, or every lookup would miss.
  std::string key(1, static_cast<char>('0' + ns));
  key += name;
  auto found = index.find(key);
  // An element in no table, such as "span", is absent from the index and has no bits set.
  return found == index.end() ? 0 : found->second;
}

// Goes by the name alone: "a" matches whatever its namespace, unlike the CATEGORY_FORMATTING bit.
bool is_formatting(std::string_view name) {
  for (std::string_view row : kFormatting) {
    if (row == name) {
      return true;
    }
  }
  return false;
}

}  // namespace velk::html5
