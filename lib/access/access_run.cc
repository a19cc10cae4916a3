// The helpers every accessibility check shares: priorities, node and attribute lookups,
// text tests, file extensions and the iterative tree walk.
#include "lib/access/access_run.h"

#include <algorithm>
#include <climits>

#include "lib/context/doc_context.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// Vertical tab is left out on purpose of this set, so blank tests treat it as content;
// decimal_value adds it by hand because atoi skips it.
bool is_access_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Folds ASCII letters only and ignores the locale, so bytes above 127 compare exactly.
char fold(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The longest extension kept, without its terminator.
constexpr size_t kExtensionLimit = 19;

}  // namespace

// The upper bound matters: a level such as 4 switches off all three priorities and leaves only the
// checks that test none.
bool priority1(const AccessRun& run) {
  return run.state->check_level >= 1 && run.state->check_level <= 3;
}
bool priority2(const AccessRun& run) {
  return run.state->check_level >= 2 && run.state->check_level <= 3;
}
bool priority3(const AccessRun& run) {
  return run.state->check_level == 3;
}

MessageCode code_for_element(std::span<const ElementCode> rows, ElementId id) {
  for (const ElementCode& row : rows) {
    if (row.id == id) {
      return row.code;
    }
  }
  // Zero stands for "no message", so callers whose element may lack a row must test for it before
  // reporting.
  return static_cast<MessageCode>(0);
}

void access_report(AccessRun& run, const Node* node, MessageCode code) {
  report_access(run.doc, node, code);
}

// An element whose name has no dictionary definition also ends up as TAG_UNKNOWN, so callers need
// not test element_def.
ElementId element_id(const Node* node) {
  if (!is_element_node(node) || node->element_def == nullptr) {
    return TAG_UNKNOWN;
  }
  return node->element_def->id;
}

AttributeId attribute_id(const Attribute* attr) {
  return attr != nullptr && attr->attr_def != nullptr ? attr->attr_def->id : ATTR_UNKNOWN;
}

// A null node gives null, and when an attribute is repeated the first one in the list wins.
const Attribute* find_attr(const Node* node, AttributeId id) {
  for (const Attribute* attr = node != nullptr ? node->attr_list : nullptr; attr != nullptr;
       attr = attr->next_attr) {
    if (attribute_id(attr) == id) {
      return attr;
    }
  }
  return nullptr;
}

bool is_blank(const char* text) {
  // Null is tested first because a string_view must not be built from a null pointer.
  return text == nullptr || is_blank(std::string_view(text));
}

bool is_blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), is_access_space);
}

bool has_text_value(const Attribute* attr) {
  return attr != nullptr && !is_blank(attr->attr_value);
}

// The view returned points into run.state, so the next call overwrites it; copy the text if two
// nodes must be compared.
std::string_view node_text(AccessRun& run, const Node* node) {
  AccessState& state = *run.state;
  // Cleared before the range test, so a rejected node leaves no text of the previous one behind.
  state.node_text_length = 0;
  state.node_text[0] = '\0';
  const Lexer* lexer = run.doc->lexer;
  // Offsets are unsigned: rejecting start >= end here keeps the subtraction below from wrapping.
  if (node == nullptr || lexer == nullptr || lexer->text_buf == nullptr ||
      node->text_start >= node->text_end || node->text_end > lexer->text_length) {
    return {};
  }
  // A 300-byte range is cut to 127 bytes, leaving the last slot of the 128-byte buffer for the
  // NUL. The cut counts bytes and can split a multi-byte character.
  const uint32_t length = std::min(node->text_end - node->text_start, kAccessTextLimit);
  std::copy_n(lexer->text_buf + node->text_start, length, state.node_text);
  state.node_text[length] = '\0';
  state.node_text_length = length;
  return {state.node_text, length};
}

bool text_contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

bool text_contains_nocase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) {
    return false;
  }
  // For "A Summary Table" and a five-letter word the last start tried is 10, where "Table"
  // matches.
  for (size_t at = 0; at + word.size() <= text.size(); ++at) {
    if (text_equals_nocase(text.substr(at, word.size()), word)) {
      return true;
    }
  }
  return false;
}

bool text_equals_nocase(std::string_view a, std::string_view b) {
  // Sizes must be compared first, since this form of std::equal reads as many characters from b as
  // a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return fold(x) == fold(y); });
}

int decimal_value(const char* text) {
  if (text == nullptr) {
    return 0;
  }
  const char* at = text;
  while (is_access_space(*at) || *at == '\v') {
    ++at;
  }
  bool negative = false;
  if (*at == '+' || *at == '-') {
    negative = *at == '-';
    ++at;
  }
  long long value = 0;
  for (; *at >= '0' && *at <= '9'; ++at) {
    // Clamping at each digit keeps the product far inside long long however many digits follow;
    // "99999999999999" ends as 2147483647.
    value = std::min<long long>(value * 10 + (*at - '0'), INT_MAX);
  }
  return static_cast<int>(negative ? -value : value);
}

std::string_view file_extension(std::string_view path) {
  // The first character is never examined: a name such as ".gif" has no extension.
  for (size_t at = path.size(); at > 1;) {
    --at;
    const char c = path[at];
    if (c == '/' || c == '\\') {
      // A dot before the last separator belongs to a directory, so "dir.d/file" has no extension.
      break;
    }
    if (c == '.') {
      // The result is a view into path and lives no longer than it; substr shortens the count by
      // itself near the end.
      return path.substr(at, kExtensionLimit);
    }
  }
  return {};
}

bool extension_in(std::string_view extension, std::span<const char* const> list) {
  return std::any_of(list.begin(), list.end(),
                     [extension](const char* row) { return text_equals_nocase(extension, row); });
}

const Node* next_in_document_order(const Node* node, const Node* top, bool descend) {
  if (descend && node->first_child != nullptr) {
    return node->first_child;
  }
  // Climbs until an ancestor has a following sibling. The test against top comes before the
  // sibling is read, so the walk never leaves the subtree, and parent links replace recursion, so
  // deep trees use no extra stack.
  for (const Node* at = node; at != nullptr && at != top; at = at->parent_node) {
    if (at->next_sibling != nullptr) {
      return at->next_sibling;
    }
  }
  return nullptr;
}

}  // namespace velk
