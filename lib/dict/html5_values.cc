// The value checks of HTML5 attributes, after the standard's microsyntaxes. Keywords are
// compared ignoring ASCII case, as browsers compare them.
#include <string_view>

#include "lib/dict/html5_attributes.h"

namespace velk {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

std::string_view trim(std::string_view value) {
  while (!value.empty() && is_space(value.front())) {
    value.remove_prefix(1);
  }
  while (!value.empty() && is_space(value.back())) {
    value.remove_suffix(1);
  }
  return value;
}

bool has_space(std::string_view value) {
  for (char c : value) {
    if (is_space(c)) {
      return true;
    }
  }
  return false;
}

bool all_digits(std::string_view value) {
  if (value.empty()) {
    return false;
  }
  for (char c : value) {
    if (!is_digit(c)) {
      return false;
    }
  }
  return true;
}

// One word of a "|"-separated keyword list; an empty word is the empty value.
bool in_keywords(const char* keywords, std::string_view value) {
  if (keywords == nullptr) {
    return false;
  }
  std::string_view rest(keywords);
  while (true) {
    const size_t bar = rest.find('|');
    if (equal_ignoring_case(rest.substr(0, bar), value)) {
      return true;
    }
    if (bar == std::string_view::npos) {
      return false;
    }
    rest.remove_prefix(bar + 1);
  }
}

// Calls `each` for every token of a list separated by white space; false if any fails.
template <typename Each>
bool every_token(std::string_view value, Each each) {
  size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && is_space(value[i])) {
      ++i;
    }
    size_t end = i;
    while (end < value.size() && !is_space(value[end])) {
      ++end;
    }
    if (end > i && !each(value.substr(i, end - i))) {
      return false;
    }
    i = end;
  }
  return true;
}

}  // namespace

// A boolean attribute is on by being there: its value is empty or its own name.
bool html5_boolean_value(const Html5AttributeDef& row, std::string_view value) {
  return value.empty() || equal_ignoring_case(value, row.name);
}

bool html5_keyword_value(const Html5AttributeDef& row, std::string_view value) {
  return in_keywords(row.values, value);
}

bool html5_keyword_list_value(const Html5AttributeDef& row, std::string_view value) {
  return every_token(value, [&](std::string_view token) { return in_keywords(row.values, token); });
}

// White space around a URL is stripped by browsers; inside it, it is an error.
bool html5_url_value(const Html5AttributeDef&, std::string_view value) {
  return !has_space(trim(value));
}

bool html5_integer_value(const Html5AttributeDef&, std::string_view value) {
  if (!value.empty() && value.front() == '-') {
    value.remove_prefix(1);
  }
  return all_digits(value);
}

bool html5_non_negative_value(const Html5AttributeDef&, std::string_view value) {
  return all_digits(value);
}

bool html5_positive_value(const Html5AttributeDef&, std::string_view value) {
  return all_digits(value) && value.find_first_not_of('0') != std::string_view::npos;
}

// A floating-point number: an optional "-", digits with an optional fraction (or a
// fraction alone), and an optional exponent.
bool html5_number_value(const Html5AttributeDef&, std::string_view value) {
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < value.size() && is_digit(value[i])) {
      ++i;
    }
    return i > start;
  };
  if (i < value.size() && value[i] == '-') {
    ++i;
  }
  const bool whole = digits();
  if (i < value.size() && value[i] == '.') {
    ++i;
    if (!digits()) {
      return false;
    }
  } else if (!whole) {
    return false;
  }
  if (i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
    ++i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
      ++i;
    }
    if (!digits()) {
      return false;
    }
  }
  return i == value.size();
}

// A navigable name: any non-empty name that does not start with "_", or a keyword.
bool html5_navigable_value(const Html5AttributeDef&, std::string_view value) {
  if (value.empty()) {
    return false;
  }
  if (value.front() != '_') {
    return true;
  }
  return in_keywords("_blank|_self|_parent|_top", value);
}

bool html5_id_value(const Html5AttributeDef&, std::string_view value) {
  return !value.empty() && !has_space(value);
}

bool html5_id_list_value(const Html5AttributeDef&, std::string_view value) {
  return !trim(value).empty();
}

bool html5_role_value(const Html5AttributeDef&, std::string_view value) {
  if (trim(value).empty()) {
    return false;
  }
  return every_token(value, [](std::string_view token) {
    for (const char* role : aria_role_table()) {
      if (equal_ignoring_case(token, role)) {
        return true;
      }
    }
    return false;
  });
}

}  // namespace velk
