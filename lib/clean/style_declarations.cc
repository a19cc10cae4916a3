// Declaration texts (the value of a style attribute): reading them into a list sorted by
// property name, and writing the list back as one text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/clean/style_rules.h"
#include "lib/io/strings.h"

namespace velk {

namespace {

struct StyleDeclaration {
  std::string property;
  std::optional<std::string> value;
};

// Property names compare byte by byte as signed bytes, as the rest of the cleaner does.
bool name_less(const std::string& a, const std::string& b) {
  return cstr_compare(a.c_str(), b.c_str()) < 0;
}

// A property already present keeps its value; otherwise the new one goes before the first
// greater name.
void insert_declaration(std::vector<StyleDeclaration>* list, StyleDeclaration declaration) {
  auto at = list->begin();
  for (; at != list->end(); ++at) {
    if (at->property == declaration.property) {
      return;
    }
    if (name_less(declaration.property, at->property)) {
      break;
    }
  }
  list->insert(at, std::move(declaration));
}

// Spaces before a ":" or a ";" stay part of the name or the value; a piece without a ":"
// ends the reading.
void read_style_declarations(std::vector<StyleDeclaration>* list, const char* text) {
  std::string_view rest = text != nullptr ? text : "";
  for (;;) {
    while (!rest.empty() && rest.front() == ' ') {
      rest.remove_prefix(1);
    }
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos) {
      return;
    }
    std::string property(rest.substr(0, colon));
    rest.remove_prefix(colon + 1);
    while (!rest.empty() && rest.front() == ' ') {
      rest.remove_prefix(1);
    }
    const size_t semicolon = rest.find(';');
    insert_declaration(list, {std::move(property), std::string(rest.substr(0, semicolon))});
    if (semicolon == std::string_view::npos) {
      return;
    }
    rest.remove_prefix(semicolon + 1);
  }
}

std::string write_style_declarations(const std::vector<StyleDeclaration>& list) {
  std::string text;
  for (const StyleDeclaration& declaration : list) {
    if (!text.empty()) {
      text += "; ";
    }
    text += declaration.property;
    if (declaration.value) {
      text += ": ";
      text += *declaration.value;
    }
  }
  return text;
}

}  // namespace

char* combine_style_texts(const char* first, const char* second) {
  std::vector<StyleDeclaration> list;
  read_style_declarations(&list, first);
  read_style_declarations(&list, second);
  return cstr_dup(write_style_declarations(list).c_str());
}

}  // namespace velk
