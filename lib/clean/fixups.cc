// Whole-document rewrites after the doctype is chosen (charset, id and name, namespace,
// language) and the save-time rewrites (CDATA, comments, font, wbr, punctuation). Every walk
// is iterative, so any nesting depth is safe.
#include "lib/clean/fixups.h"

#include <cstring>
#include <string>
#include <unordered_set>

#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/context/option_store.h"
#include "lib/dict/attribute_versions.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/encodings.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/report/reporter.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

constexpr const char kXhtmlNamespace[] = "http://www.w3.org/1999/xhtml";

// The node after `node` in document order within `root`'s subtree, not entering node's own
// children unless `descend`; null after the last one.
Node* next_in_walk(const Node* root, Node* node, bool descend) {
  if (descend && node->first_child != nullptr) {
    return node->first_child;
  }
  while (node != root && node != nullptr) {
    if (node->next_sibling != nullptr) {
      return node->next_sibling;
    }
    node = node->parent_node;
  }
  return nullptr;
}

// Whether the output version allows attribute `id` on this element.
bool allowed_in_output(const DocContext* doc, const Node* node, uint32_t id) {
  const VersionSet output = doc->lexer != nullptr ? doc->lexer->output_version : 0;
  return (element_attribute_versions(node, id) & output) != 0;
}

bool same_value(const Attribute* a, const Attribute* b) {
  if (a->attr_value == nullptr || b->attr_value == nullptr) {
    return a->attr_value == b->attr_value;
  }
  return std::strcmp(a->attr_value, b->attr_value) == 0;
}

void remove_if_present(DocContext* doc, Node* node, Attribute* attr) {
  if (attr != nullptr) {
    remove_attribute(doc, node, attr);
  }
}

// The id values present in the tree, so that a copied name never duplicates one.
using IdSet = std::unordered_set<std::string>;

void collect_ids(Node* root, IdSet* ids) {
  for (Node* node = root; node != nullptr; node = next_in_walk(root, node, true)) {
    const Attribute* id = is_element_node(node) ? node_attribute_by_id(node, ATTR_ID) : nullptr;
    if (id != nullptr && id->attr_value != nullptr) {
      ids->insert(id->attr_value);
    }
  }
}

void pair_on_element(DocContext* doc, Node* node, bool want_name, bool want_id, IdSet* ids) {
  Attribute* name = node_attribute_by_id(node, ATTR_NAME);
  Attribute* id = node_attribute_by_id(node, ATTR_ID);
  if (name != nullptr && id != nullptr) {
    if (!same_value(name, id)) {
      report_attr_problem(doc, node, name, MSG_ID_NAME_DIFFER);
    }
    if (!want_id) {
      remove_attribute(doc, node, id);
      id = nullptr;
    }
  } else if (name != nullptr) {
    if (want_id && allowed_in_output(doc, node, ATTR_ID)) {
      // An id must start with a letter; a name need not, so some names cannot be copied.
      // Names may repeat where ids must not: a name that is already some element's id
      // stays a name only.
      if (name->attr_value != nullptr && is_html_id(name->attr_value) &&
          ids->insert(name->attr_value).second) {
        add_named_attribute(doc, node, "id", name->attr_value);
      } else {
        report_attr_problem(doc, node, name, MSG_ID_FROM_NAME_FAILED);
      }
    }
  } else if (id != nullptr) {
    if (want_name && allowed_in_output(doc, node, ATTR_NAME)) {
      name = add_named_attribute(doc, node, "name", id->attr_value);
    }
    if (!want_id) {
      remove_attribute(doc, node, id);
      id = nullptr;
    }
  }
  if (name != nullptr && !want_name) {
    remove_attribute(doc, node, name);
    name = nullptr;
  }
  if (name == nullptr && id == nullptr) {
    drop_node_anchor(doc, node);
  }
}

// The Content-Type value with its charset part naming `charset`; empty when the value has
// no charset part and so stays as it was.
std::string with_charset(const char* content, const char* charset) {
  std::string joined;
  bool replaced = false;
  const char* part = content;
  for (;;) {
    while (*part == ' ' || *part == '\t' || *part == '\n' || *part == '\r' || *part == '\f') {
      ++part;
    }
    const char* end = std::strchr(part, ';');
    const size_t length = end != nullptr ? static_cast<size_t>(end - part) : std::strlen(part);
    if (length > 0) {
      if (!joined.empty()) {
        joined += "; ";
      }
      if (!replaced && length >= 7 && cstr_compare_n_nocase(part, "charset", 7) == 0) {
        joined += "charset=";
        joined += charset;
        replaced = true;
      } else {
        joined.append(part, length);
      }
    }
    if (end == nullptr) {
      break;
    }
    part = end + 1;
  }
  return replaced ? joined : std::string();
}

// Shrinks one text node's curly quotation marks and dashes (three bytes each) to one
// ASCII byte, in place.
void plain_punctuation_in(Lexer* lexer, Node* node) {
  unsigned char* text = reinterpret_cast<unsigned char*>(lexer->text_buf);
  uint32_t out = node->text_start;
  uint32_t at = node->text_start;
  while (at < node->text_end) {
    unsigned char replacement = 0;
    if (at + 2 < node->text_end && text[at] == 0xE2 && text[at + 1] == 0x80) {
      switch (text[at + 2]) {
        case 0x93:  // en dash
        case 0x94:  // em dash
          replacement = '-';
          break;
        case 0x98:  // left, right and low single quotation marks
        case 0x99:
        case 0x9A:
          replacement = '\'';
          break;
        case 0x9C:  // left, right and low double quotation marks
        case 0x9D:
        case 0x9E:
          replacement = '"';
          break;
        default: break;
      }
    }
    if (replacement != 0) {
      text[out++] = replacement;
      at += 3;
    } else {
      text[out++] = text[at++];
    }
  }
  node->text_end = out;
}

}  // namespace

void set_meta_charset(DocContext* doc, Node* head) {
  const char* charset = encoding_iana_name(option_get_int(doc, OPT_OUTPUT_ENCODING));
  if (charset == nullptr) {
    return;
  }
  if (head == nullptr || !is_element(head, TAG_HEAD)) {
    head = locate_head(doc);
  }
  if (head == nullptr) {
    return;
  }
  for (Node* child = head->first_child; child != nullptr; child = child->next_sibling) {
    if (!is_element(child, TAG_META)) {
      continue;
    }
    // An HTML5 document may say it with <meta charset>.
    Attribute* declared = node_attribute_by_id(child, ATTR_CHARSET);
    if (doc->html5_document && declared != nullptr) {
      replace_attribute_value(declared, charset);
      continue;
    }
    Attribute* content = node_attribute_by_id(child, ATTR_CONTENT);
    const Attribute* equiv = node_attribute_by_id(child, ATTR_HTTP_EQUIV);
    if (content == nullptr || content->attr_value == nullptr || equiv == nullptr ||
        equiv->attr_value == nullptr || cstr_compare_nocase(equiv->attr_value, "Content-Type") != 0) {
      continue;
    }
    const std::string value = with_charset(content->attr_value, charset);
    if (!value.empty()) {
      replace_attribute_value(content, value.c_str());
    }
  }
}

void pair_id_and_name(DocContext* doc, Node* root, bool want_name, bool want_id) {
  IdSet ids;
  if (want_id) {
    collect_ids(root, &ids);
  }
  for (Node* node = root; node != nullptr; node = next_in_walk(root, node, true)) {
    if (is_element_node(node) && element_takes_anchor(node)) {
      pair_on_element(doc, node, want_name, want_id, &ids);
    }
  }
}

void apply_xhtml_namespace(DocContext* doc, bool wanted) {
  Node* html = locate_html(doc);
  if (html == nullptr) {
    return;
  }
  Attribute* xmlns = node_attribute_by_name(html, "xmlns");
  if (!wanted) {
    remove_if_present(doc, html, xmlns);
    return;
  }
  if (xmlns != nullptr && xmlns->attr_value != nullptr &&
      cstr_compare_nocase(xmlns->attr_value, kXhtmlNamespace) == 0) {
    return;
  }
  set_named_attribute(doc, html, "xmlns", kXhtmlNamespace);
}

void copy_lang_attributes(DocContext* doc, Node* root, bool want_xml_lang, bool want_lang) {
  for (Node* node = root; node != nullptr; node = next_in_walk(root, node, true)) {
    if (!is_element_node(node)) {
      continue;
    }
    Attribute* lang = node_attribute_by_id(node, ATTR_LANG);
    Attribute* xml_lang = node_attribute_by_id(node, ATTR_XML_LANG);
    if (lang != nullptr && xml_lang == nullptr && want_xml_lang &&
        allowed_in_output(doc, node, ATTR_XML_LANG)) {
      xml_lang = add_named_attribute(doc, node, "xml:lang", lang->attr_value);
    } else if (xml_lang != nullptr && lang == nullptr && want_lang &&
               allowed_in_output(doc, node, ATTR_LANG)) {
      lang = add_named_attribute(doc, node, "lang", xml_lang->attr_value);
    }
    if (!want_lang) {
      remove_if_present(doc, node, lang);
    }
    if (!want_xml_lang) {
      remove_if_present(doc, node, xml_lang);
    }
  }
}

void cdata_sections_as_text(DocContext*, Node* root) {
  for (Node* node = root; node != nullptr; node = next_in_walk(root, node, true)) {
    if (node->node_type == NODE_CDATA) {
      // As text its characters are escaped when printed.
      node->node_type = NODE_TEXT;
    }
  }
}

void remove_comments_everywhere(DocContext* doc, Node* root) {
  Node* node = root;
  while (node != nullptr) {
    if (node != root && node->node_type == NODE_COMMENT) {
      Node* next = next_in_walk(root, node, false);
      drop_node(doc, node);
      node = next;
      continue;
    }
    node = next_in_walk(root, node, true);
  }
}

void strip_remaining_fonts(DocContext* doc, Node* root) {
  Node* node = root;
  while (node != nullptr) {
    if (node == root || !is_element(node, TAG_FONT) || node->parent_node == nullptr) {
      node = next_in_walk(root, node, true);
      continue;
    }
    // The content takes the font element's place and is walked next, so nested fonts go
    // too.
    Node* font = node;
    Node* first = font->first_child;
    while (font->first_child != nullptr) {
      Node* child = font->first_child;
      detach_node(child);
      insert_sibling_before(font, child);
    }
    node = first != nullptr ? first : next_in_walk(root, font, false);
    drop_node(doc, font);
  }
}

void break_hints_to_spaces(DocContext* doc, Node* root) {
  Node* node = root;
  while (node != nullptr) {
    if (node == root || !is_element(node, TAG_WBR) || node->parent_node == nullptr ||
        doc->lexer == nullptr) {
      node = next_in_walk(root, node, true);
      continue;
    }
    // A break hint becomes an ordinary break opportunity.
    Node* space = make_literal_node(doc->lexer, " ");
    insert_sibling_after(node, space);
    drop_node(doc, node);
    node = next_in_walk(root, space, false);
  }
}

void plain_ascii_punctuation(DocContext* doc, Node* root) {
  if (doc->lexer == nullptr || doc->lexer->text_buf == nullptr) {
    return;
  }
  for (Node* node = root; node != nullptr; node = next_in_walk(root, node, true)) {
    if (node->node_type == NODE_TEXT) {
      plain_punctuation_in(doc->lexer, node);
    }
  }
}

}  // namespace velk
