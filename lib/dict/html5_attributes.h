// The attribute dictionary of HTML5 documents: the global attributes, each element's own
// attributes with their value checks, the event handlers, data-*, the ARIA attributes and
// the role values.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velk {

struct Html5AttributeDef;

// Whether a value is one the attribute allows. Pure: it reports nothing.
using Html5ValueCheck = bool (*)(const Html5AttributeDef& row, std::string_view value);

struct Html5AttributeDef {
  const char* element;    // the element that owns the attribute; null for a global one
  const char* name;
  Html5ValueCheck check;  // null accepts any value
  const char* values;     // for an enumeration, the keywords separated by "|"; "" may be one
  const char* advice;     // for an obsolete attribute, what to do instead; else null
};

// The value checks the tables use.
bool html5_boolean_value(const Html5AttributeDef& row, std::string_view value);
bool html5_keyword_value(const Html5AttributeDef& row, std::string_view value);
bool html5_keyword_list_value(const Html5AttributeDef& row, std::string_view value);
bool html5_url_value(const Html5AttributeDef& row, std::string_view value);
bool html5_integer_value(const Html5AttributeDef& row, std::string_view value);
bool html5_non_negative_value(const Html5AttributeDef& row, std::string_view value);
bool html5_positive_value(const Html5AttributeDef& row, std::string_view value);
bool html5_number_value(const Html5AttributeDef& row, std::string_view value);
bool html5_navigable_value(const Html5AttributeDef& row, std::string_view value);
bool html5_id_value(const Html5AttributeDef& row, std::string_view value);
bool html5_id_list_value(const Html5AttributeDef& row, std::string_view value);
// Every token of the list is an ARIA role.
bool html5_role_value(const Html5AttributeDef& row, std::string_view value);

// The rows of the tables, in table order.
std::span<const Html5AttributeDef> html5_attribute_table();
std::span<const Html5AttributeDef> aria_attribute_table();
std::span<const char* const> html5_event_handler_table();
std::span<const char* const> html5_window_event_handler_table();
std::span<const char* const> aria_role_table();

// What an attribute of a lower-case element name is, for an element the HTML5 element table
// knows: its own row, else the global row, else the row of an event handler, data-*, ARIA or
// namespace attribute (those accept any value unless their table says otherwise). Null when
// the element may not carry it.
const Html5AttributeDef* html5_attribute_for(std::string_view element, std::string_view name);

}  // namespace velk
