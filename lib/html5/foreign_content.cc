// Foreign content: SVG and MathML inside HTML. The dispatcher that decides which rules a
// token follows, the rules for tokens inside foreign elements, and the name adjustments.
#include "lib/html5/foreign_names.h"
#include "lib/html5/tree_builder.h"

namespace velk::html5 {
namespace {

bool is_mathml_text_integration_point(const Document& document, const Node* node) {
  if (node->ns != NS_MATHML) {
    return false;
  }
  std::string_view name = document.name(node);
  return name == "mi" || name == "mo" || name == "mn" || name == "ms" || name == "mtext";
}

bool lower_equals(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) {
    return false;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (c != lower[i]) {
      return false;
    }
  }
  return true;
}

bool is_html_integration_point(const Document& document, const Node* node) {
  const std::string_view name = document.name(node);
  if (node->ns == NS_SVG) {
    return name == "foreignObject" || name == "desc" || name == "title";
  }
  if (node->ns == NS_MATHML && name == "annotation-xml") {
    const Attribute* encoding = document.find_attribute(node, "encoding");
    if (!encoding) {
      return false;
    }
    std::string_view value = document.text(encoding->value);
    return lower_equals(value, "text/html") || lower_equals(value, "application/xhtml+xml");
  }
  return false;
}

// The HTML start tags that end foreign content: the foreign elements close up to the
// nearest HTML element or integration point, and the tag is handled as HTML.
bool is_breakout(const Token& token) {
  if (token.kind == TOKEN_END_TAG) {
    return token.name == "br" || token.name == "p";
  }
  if (token.name == "font") {
    for (const TokenAttribute& attribute : token.attributes) {
      if (attribute.name == "color" || attribute.name == "face" || attribute.name == "size") {
        return true;
      }
    }
    return false;
  }
  return is_start(token, {"b",  "big", "blockquote", "body",    "br",     "center", "code",
                          "dd", "div", "dl",         "dt",      "em",     "embed",  "h1",
                          "h2", "h3",  "h4",         "h5",      "h6",     "head",   "hr",
                          "i",  "img", "li",         "listing", "menu",   "meta",   "nobr",
                          "ol", "p",   "pre",        "ruby",    "s",      "small",  "span",
                          "strong", "strike", "sub", "sup",     "table",  "tt",     "u",
                          "ul", "var"});
}

std::string lowered(std::string_view name) {
  std::string text(name);
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c + 32);
    }
  }
  return text;
}

}  // namespace

bool TreeBuilder::use_html_rules(const Token& token) const {
  if (open_.empty() || token.kind == TOKEN_END_OF_FILE) {
    return true;
  }
  const Node* node = adjusted_current_node();
  if (node->ns == NS_HTML) {
    return true;
  }
  bool start = token.kind == TOKEN_START_TAG;
  bool characters = token.kind == TOKEN_CHARACTERS;
  if (is_mathml_text_integration_point(document_, node)) {
    if (characters || (start && token.name != "mglyph" && token.name != "malignmark")) {
      return true;
    }
  }
  if (node->ns == NS_MATHML && document_.name(node) == "annotation-xml" && start &&
      token.name == "svg") {
    return true;
  }
  return (start || characters) && is_html_integration_point(document_, node);
}

void TreeBuilder::adjust_foreign_attributes(Node* element, const Token& token, Namespace ns) {
  for (const TokenAttribute& attribute : token.attributes) {
    std::string_view name = ns == NS_SVG ? adjust_svg_attribute_name(attribute.name)
                                         : adjust_mathml_attribute_name(attribute.name);
    ForeignAttribute foreign = adjust_foreign_attribute(name);
    document_.add_attribute(element, foreign.ns, foreign.local_name, attribute.value,
                            attribute.position);
  }
}

void TreeBuilder::foreign_content(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS: {
      // NUL cannot be stored in a foreign element's text; it becomes U+FFFD.
      std::string text;
      text.reserve(token.data.size());
      for (char c : token.data) {
        if (c == '\0') {
          error("replacing a NUL character with U+FFFD", token.position);
          text += "\xEF\xBF\xBD";
        } else {
          text += c;
        }
      }
      insert_characters(text, token.position);
      // Whitespace and NUL leave a later <frameset> free to replace the body.
      for (char c : token.data) {
        if (c != '\0' && !is_whitespace(c)) {
          frameset_ok_ = false;
          break;
        }
      }
      return;
    }
    case TOKEN_COMMENT: insert_comment(token); return;
    case TOKEN_DOCTYPE: unexpected(token); return;
    case TOKEN_START_TAG:
    case TOKEN_END_TAG:
      if (is_breakout(token)) {
        error("closing foreign elements before <" + token.name + ">", token.position);
        while (!open_.empty()) {
          Node* node = current_node();
          if (node->ns == NS_HTML || is_mathml_text_integration_point(document_, node) ||
              is_html_integration_point(document_, node)) {
            break;
          }
          pop();
        }
        // The HTML rules take it from here, even when a fragment's foreign context element
        // would send it back to foreign content.
        process_in_mode(mode_, token);
        return;
      }
      break;
    case TOKEN_END_OF_FILE: return;
  }
  if (token.kind == TOKEN_START_TAG) {
    Namespace ns = adjusted_current_node()->ns;
    insert_foreign_element(token, ns);
    if (token.self_closing) {
      pop();
      self_closing_acknowledged_ = true;
    }
    return;
  }
  // An end tag closes the nearest foreign element of its name (names compare without case);
  // once an HTML element is reached, the HTML rules decide.
  size_t i = open_.size() - 1;
  if (lowered(document_.name(open_[i])) != token.name) {
    error("closing foreign elements at </" + token.name + ">", token.position);
  }
  for (; i > 0; --i) {
    Node* node = open_[i];
    if (lowered(document_.name(node)) == token.name) {
      while (open_.size() > i) {
        pop();
      }
      return;
    }
    if (open_[i - 1]->ns == NS_HTML) {
      process_in_mode(mode_, token);
      return;
    }
  }
}

}  // namespace velk::html5
