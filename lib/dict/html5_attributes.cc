// Lookups over the HTML5 attribute tables: an element's own attributes first, then the
// global ones, then the families an element may carry by their names alone.
#include "lib/dict/html5_attributes.h"

#include <unordered_map>

namespace velk {
namespace {

// Event handlers, data-* and namespace declarations take any value.
constexpr Html5AttributeDef kAnyValue = {nullptr, "", nullptr, nullptr, nullptr};

// Built once: each element's own attributes by name, and the global ones under the empty
// element name. Keys point into the constant tables, so a lookup allocates nothing.
using NameIndex = std::unordered_map<std::string_view, const Html5AttributeDef*>;

const std::unordered_map<std::string_view, NameIndex>& attribute_index() {
  static const std::unordered_map<std::string_view, NameIndex> index = [] {
    std::unordered_map<std::string_view, NameIndex> built;
    for (const Html5AttributeDef& row : html5_attribute_table()) {
      built[row.element != nullptr ? row.element : ""].emplace(row.name, &row);
    }
    for (const Html5AttributeDef& row : aria_attribute_table()) {
      built[""].emplace(row.name, &row);
    }
    return built;
  }();
  return index;
}

const Html5AttributeDef* find_in(const std::unordered_map<std::string_view, NameIndex>& index,
                                 std::string_view element, std::string_view name) {
  const auto names = index.find(element);
  if (names == index.end()) {
    return nullptr;
  }
  const auto found = names->second.find(name);
  return found != names->second.end() ? found->second : nullptr;
}

bool listed(std::span<const char* const> names, std::string_view name) {
  for (const char* listed_name : names) {
    if (name == listed_name) {
      return true;
    }
  }
  return false;
}

bool is_event_handler(std::string_view element, std::string_view name) {
  if (name.substr(0, 2) != "on") {
    return false;
  }
  if (listed(html5_event_handler_table(), name)) {
    return true;
  }
  return (element == "body" || element == "frameset") &&
         listed(html5_window_event_handler_table(), name);
}

// A custom data attribute: "data-" and at least one more character, no upper case.
bool is_data_attribute(std::string_view name) {
  if (name.size() <= 5 || name.substr(0, 5) != "data-") {
    return false;
  }
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') {
      return false;
    }
  }
  return true;
}

}  // namespace

const Html5AttributeDef* html5_attribute_for(std::string_view element, std::string_view name) {
  const auto& index = attribute_index();
  if (const Html5AttributeDef* row = find_in(index, element, name)) {
    return row;
  }
  if (const Html5AttributeDef* row = find_in(index, "", name)) {
    return row;
  }
  if (is_event_handler(element, name) || is_data_attribute(name) ||
      name.substr(0, 6) == "xmlns:") {
    return &kAnyValue;
  }
  return nullptr;
}

}  // namespace velk
