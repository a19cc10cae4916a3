// Lookups over the HTML5 attribute tables: an element's own attributes first, then the
// global ones, then the families an element may carry by their names alone.
#include "lib/dict/html5_attributes.h"

#include <string>
#include <unordered_map>

namespace velk {
namespace {

// Event handlers, data-* and namespace declarations take any value.
constexpr Html5AttributeDef kAnyValue = {nullptr, "", nullptr, nullptr, nullptr};

std::string key_of(std::string_view element, std::string_view name) {
  std::string key(element);
  key += ' ';
  key += name;
  return key;
}

// Built once; the element part of a global row's key is empty.
const std::unordered_map<std::string, const Html5AttributeDef*>& attribute_index() {
  static const std::unordered_map<std::string, const Html5AttributeDef*> index = [] {
    std::unordered_map<std::string, const Html5AttributeDef*> built;
    for (const Html5AttributeDef& row : html5_attribute_table()) {
      built.emplace(key_of(row.element != nullptr ? row.element : "", row.name), &row);
    }
    for (const Html5AttributeDef& row : aria_attribute_table()) {
      built.emplace(key_of("", row.name), &row);
    }
    return built;
  }();
  return index;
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
  auto found = index.find(key_of(element, name));
  if (found == index.end()) {
    found = index.find(key_of("", name));
  }
  if (found != index.end()) {
    return found->second;
  }
  if (is_event_handler(element, name) || is_data_attribute(name) ||
      name.substr(0, 6) == "xmlns:") {
    return &kAnyValue;
  }
  return nullptr;
}

}  // namespace velk
