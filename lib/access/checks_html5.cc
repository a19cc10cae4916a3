// The accessibility checks of HTML5 documents: text alternatives as accessible names count
// them, form labels, the page language, heading order, table headers, captions of media,
// frame titles and the main landmark. Level 1 holds what leaves content unreachable, level 2
// what makes it hard to follow, level 3 the landmark.
#include <string>
#include <string_view>
#include <unordered_set>

#include "lib/access/access_checks.h"
#include "lib/context/doc_context.h"
#include "lib/lexer/node.h"

namespace velk {
namespace {

bool named(const Node* node, const char* name) {
  return is_element_node(node) && node->tag_name != nullptr && std::string_view(node->tag_name) == name;
}

bool has_value(const Node* node, const char* attribute) {
  return has_text_value(find_attribute(node, attribute));
}

// A name given by ARIA or a title stands in for the text the element lacks.
bool has_accessible_name(const Node* node) {
  return has_value(node, "aria-label") || has_value(node, "aria-labelledby") ||
         has_value(node, "title");
}

bool has_role(const Node* node, std::string_view role) {
  const Attribute* attr = find_attribute(node, "role");
  return attr != nullptr && attr->attr_value != nullptr && text_equals_nocase(attr->attr_value, role);
}

// The walk skips SVG and MathML: their names are not HTML's.
bool is_foreign_root(const Node* node) { return named(node, "svg") || named(node, "math"); }

class Html5AccessWalk {
 public:
  explicit Html5AccessWalk(AccessRun& run) : run_(run) {}

  void run() {
    const Node* top = &run_.doc->tree;
    gather_label_targets(top);
    const Node* body = nullptr;
    for (const Node* at = top; at != nullptr;) {
      const bool foreign = is_foreign_root(at);
      if (is_element_node(at) && !foreign) {
        check(at);
        body = named(at, "body") ? at : body;
      }
      at = next_in_document_order(at, top, !foreign);
    }
    if (!main_seen_ && priority3(run_)) {
      access_report(run_, body != nullptr ? body : top, ACC_12_3_1_1);
    }
  }

 private:
  void gather_label_targets(const Node* top) {
    for (const Node* at = top; at != nullptr; at = next_in_document_order(at, top, true)) {
      const Attribute* target = named(at, "label") ? find_attribute(at, "for") : nullptr;
      if (target != nullptr && target->attr_value != nullptr) {
        label_targets_.insert(target->attr_value);
      }
    }
  }

  void check(const Node* node) {
    const std::string_view name = node->tag_name != nullptr ? node->tag_name : "";
    if (name == "main" || has_role(node, "main")) {
      main_seen_ = true;
    }
    if (name == "img") {
      check_text_alternative(node, ACC_1_1_1_1);
    } else if (name == "area" && find_attribute(node, "href") != nullptr) {
      check_text_alternative(node, ACC_1_1_9_1);
    } else if (name == "input" || name == "select" || name == "textarea") {
      check_form_control(node, name);
    } else if (name == "html") {
      check_language(node);
    } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
      check_heading_order(node, name[1] - '0');
    } else if (name == "table") {
      check_table_headers(node);
    } else if (name == "video" || name == "audio") {
      check_captions(node, name == "video" ? ACC_1_4_1_2 : ACC_1_4_1_3);
    } else if (name == "iframe") {
      check_frame_title(node);
    }
  }

  // alt="" marks a decorative image: it has its answer.
  void check_text_alternative(const Node* node, MessageCode code) {
    if (priority1(run_) && find_attribute(node, "alt") == nullptr && !has_accessible_name(node)) {
      access_report(run_, node, code);
    }
  }

  void check_form_control(const Node* node, std::string_view name) {
    if (!priority1(run_)) {
      return;
    }
    if (name == "input") {
      const Attribute* type = find_attribute(node, "type");
      const std::string_view kind = type != nullptr && type->attr_value != nullptr ? type->attr_value : "text";
      // Buttons are named by their value; hidden fields are not seen at all.
      for (std::string_view unlabelled : {"hidden", "submit", "reset", "button"}) {
        if (text_equals_nocase(kind, unlabelled)) {
          return;
        }
      }
      if (text_equals_nocase(kind, "image")) {
        if (!has_value(node, "alt") && !has_accessible_name(node)) {
          access_report(run_, node, ACC_1_1_3_1);
        }
        return;
      }
    }
    if (has_accessible_name(node) || inside_label(node)) {
      return;
    }
    const Attribute* id = find_attribute(node, "id");
    if (id != nullptr && id->attr_value != nullptr && label_targets_.count(id->attr_value) != 0) {
      return;
    }
    access_report(run_, node, ACC_12_4_1_4);
  }

  static bool inside_label(const Node* node) {
    for (const Node* up = node->parent_node; up != nullptr; up = up->parent_node) {
      if (named(up, "label")) {
        return true;
      }
    }
    return false;
  }

  void check_language(const Node* node) {
    if (!priority1(run_)) {
      return;
    }
    const Attribute* lang = find_attribute(node, "lang");
    if (lang == nullptr) {
      lang = find_attribute(node, "xml:lang");
    }
    if (lang == nullptr) {
      access_report(run_, node, ACC_4_3_1_1);
    } else if (is_blank(lang->attr_value)) {
      access_report(run_, node, ACC_4_3_1_2);
    }
  }

  // A heading may go down any number of levels, but up only one at a time.
  void check_heading_order(const Node* node, int level) {
    if (priority2(run_) && last_heading_ != 0 && level > last_heading_ + 1) {
      access_report(run_, node, ACC_3_5_1_1);
    }
    last_heading_ = level;
  }

  // The cells of the table itself, not of tables nested in it.
  template <typename Each>
  static void each_cell(const Node* table, Each each) {
    int row = 0;
    for (const Node* at = table; at != nullptr;) {
      const bool nested = at != table && named(at, "table");
      if (named(at, "tr")) {
        ++row;
      } else if (named(at, "th") || named(at, "td")) {
        each(at, row);
      }
      at = next_in_document_order(at, table, !nested);
    }
  }

  // A table of more than one row needs header cells; when it has headers both across its
  // first row and down later rows, each th says which way it heads by its scope.
  void check_table_headers(const Node* table) {
    if (!priority1(run_) || has_role(table, "presentation") || has_role(table, "none")) {
      return;
    }
    int rows = 0;
    bool column_headers = false;
    bool row_headers = false;
    each_cell(table, [&](const Node* cell, int row) {
      rows = row > rows ? row : rows;
      if (named(cell, "th")) {
        (row <= 1 ? column_headers : row_headers) = true;
      }
    });
    if (rows > 1 && !column_headers && !row_headers) {
      access_report(run_, table, ACC_5_1_2_1);
      return;
    }
    if (column_headers && row_headers) {
      each_cell(table, [&](const Node* cell, int) {
        if (named(cell, "th") && find_attribute(cell, "scope") == nullptr) {
          access_report(run_, cell, ACC_5_1_2_4);
        }
      });
    }
  }

  void check_captions(const Node* media, MessageCode code) {
    if (!priority1(run_)) {
      return;
    }
    for (const Node* child = media->first_child; child != nullptr; child = child->next_sibling) {
      const Attribute* kind = named(child, "track") ? find_attribute(child, "kind") : nullptr;
      if (kind != nullptr && kind->attr_value != nullptr && text_equals_nocase(kind->attr_value, "captions")) {
        return;
      }
    }
    access_report(run_, media, code);
  }

  void check_frame_title(const Node* frame) {
    if (!priority1(run_) || has_value(frame, "aria-label") || has_value(frame, "aria-labelledby")) {
      return;
    }
    const Attribute* title = find_attribute(frame, "title");
    if (title == nullptr) {
      access_report(run_, frame, ACC_12_1_1_4);
    } else if (is_blank(title->attr_value)) {
      access_report(run_, frame, ACC_12_1_1_5);
    }
  }

  AccessRun& run_;
  std::unordered_set<std::string> label_targets_;
  int last_heading_ = 0;
  bool main_seen_ = false;
};

}  // namespace

void run_html5_access_checks(AccessRun& run) { Html5AccessWalk(run).run(); }

}  // namespace velk
