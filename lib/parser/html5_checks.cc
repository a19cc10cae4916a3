// The checks of an HTML5 document. They report and repair nothing: an HTML5 tree is the
// standard's and stays so, unless an option asks for a change (alt-text).
#include "lib/parser/html5_checks.h"

#include <string>
#include <string_view>
#include <unordered_set>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/attributes.h"
#include "lib/dict/html5_attributes.h"
#include "lib/dict/html5_elements.h"
#include "lib/tree/node.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

class Html5Checker {
 public:
  explicit Html5Checker(DocContext* doc)
      : doc_(doc), access_checks_(option_get(doc, OPT_ACCESSIBILITY_CHECK) != 0) {}

  // Preorder through the parent links, so any depth is safe.
  void run(Node* root) {
    Node* node = root->first_child;
    while (node != nullptr) {
      const bool descend = check(node);
      if (descend && node->first_child != nullptr) {
        node = node->first_child;
        continue;
      }
      while (node != nullptr && node != root && node->next_sibling == nullptr) {
        node = node->parent_node;
      }
      node = (node == nullptr || node == root) ? nullptr : node->next_sibling;
    }
  }

 private:
  // Returns whether the children are judged as HTML too.
  bool check(Node* node) {
    if (!is_element_node(node) || node_name(node) == nullptr) {
      return true;
    }
    check_ids(node);
    const Html5ElementDef* row = html5_element_by_name(node_name(node));
    if (row == nullptr) {
      return true;
    }
    if ((row->flags & HTML5_FOREIGN_ROOT) != 0) {
      check_foreign_ids(node);
      return false;
    }
    if ((row->flags & HTML5_OBSOLETE) != 0) {
      // Its attributes belong to what it was; naming the element is enough.
      report_obsolete(doc_, node, nullptr, row->advice);
      return true;
    }
    for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
      check_attribute(node, attr);
    }
    check_required(node);
    return true;
  }

  void check_attribute(const Node* node, const Attribute* attr) {
    if (attribute_name(attr) == nullptr) {
      return;
    }
    const Html5AttributeDef* row = html5_attribute_for(node_name(node), attribute_name(attr));
    const std::string_view value = attr->attr_value != nullptr ? attr->attr_value : "";
    if (row == nullptr) {
      report_attr_problem(doc_, node, attr, MSG_ATTR_UNKNOWN);
    } else if (row->advice != nullptr) {
      report_obsolete(doc_, node, attr, row->advice);
    } else if (row->check != nullptr && !row->check(*row, value)) {
      report_attr_problem(doc_, node, attr, MSG_ATTR_VALUE_BAD);
    }
  }

  // An id names one element of the whole document, SVG and MathML included.
  void check_ids(const Node* node) {
    const Attribute* id = find_attribute(node, "id");
    if (id == nullptr || id->attr_value == nullptr || id->attr_value[0] == '\0') {
      return;
    }
    if (!ids_.insert(id->attr_value).second) {
      report_attr_problem(doc_, node, id, MSG_ANCHOR_DUPLICATE);
    }
  }

  // The foreign subtree is not walked for its names, only for its ids.
  void check_foreign_ids(Node* root) {
    Node* node = root->first_child;
    while (node != nullptr) {
      if (is_element_node(node)) {
        check_ids(node);
      }
      if (node->first_child != nullptr) {
        node = node->first_child;
        continue;
      }
      while (node != root && node->next_sibling == nullptr) {
        node = node->parent_node;
      }
      node = node == root ? nullptr : node->next_sibling;
    }
  }

  void check_required(Node* node) {
    const std::string_view name = node_name(node);
    // alt="" is an answer too: the image is decoration.
    if (name == "img" && find_attribute(node, "alt") == nullptr) {
      if (!access_checks_) {
        report_missing_attr(doc_, node, "alt");
      }
      // The one repair: the user asked for it by giving the text.
      const char* alt_text = option_get_text(doc_, OPT_ALT_TEXT);
      if (alt_text != nullptr) {
        add_named_attribute(doc_, node, "alt", alt_text);
      }
    }
    if (access_checks_) {
      return;
    }
    if (name == "html" && find_attribute(node, "lang") == nullptr &&
        find_attribute(node, "xml:lang") == nullptr) {
      report_missing_attr(doc_, node, "lang");
    }
  }

  DocContext* doc_;
  const bool access_checks_;
  std::unordered_set<std::string> ids_;
};

}  // namespace

void check_html5_document(DocContext* doc) { Html5Checker(doc).run(&doc->tree); }

}  // namespace velk
