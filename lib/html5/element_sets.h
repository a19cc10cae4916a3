// Element categories tree construction asks about: the special elements and the boundaries
// of each kind of scope.
#pragma once

#include <string_view>

#include "lib/html5/dom.h"

namespace velk::html5 {

enum ScopeKind : uint8_t {
  SCOPE_DEFAULT,
  SCOPE_LIST_ITEM,
  SCOPE_BUTTON,
  SCOPE_TABLE,
};

// The sets an element belongs to, as bits; computed once per element when it is made.
enum ElementCategory : uint8_t {
  CATEGORY_SPECIAL = 1 << 0,
  CATEGORY_SCOPE = 1 << 1,            // bounds the default scope (and so list item and button)
  CATEGORY_LIST_ITEM_SCOPE = 1 << 2,  // bounds list item scope beyond the default
  CATEGORY_BUTTON_SCOPE = 1 << 3,     // bounds button scope beyond the default
  CATEGORY_TABLE_SCOPE = 1 << 4,
  CATEGORY_FORMATTING = 1 << 5,
};
uint8_t element_categories(std::string_view name, Namespace ns);

// Whether an element of this name and namespace is in the standard's "special" category.
bool is_special(std::string_view name, Namespace ns);
// Whether an element of this name and namespace ends the search for an element in scope.
bool is_scope_boundary(ScopeKind kind, std::string_view name, Namespace ns);
// Whether the element is a formatting element (a, b, big, code, em, font, i, nobr, s, small,
// strike, strong, tt, u).
bool is_formatting(std::string_view name);

inline bool is_special(const Node* element) { return element->categories & CATEGORY_SPECIAL; }
inline bool is_scope_boundary(ScopeKind kind, const Node* element) {
  uint8_t c = element->categories;
  switch (kind) {
    case SCOPE_DEFAULT: return c & CATEGORY_SCOPE;
    case SCOPE_LIST_ITEM: return c & (CATEGORY_SCOPE | CATEGORY_LIST_ITEM_SCOPE);
    case SCOPE_BUTTON: return c & (CATEGORY_SCOPE | CATEGORY_BUTTON_SCOPE);
    case SCOPE_TABLE: return c & CATEGORY_TABLE_SCOPE;
  }
  return true;
}

}  // namespace velk::html5
