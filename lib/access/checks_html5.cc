// The accessibility checks of HTML5 documents: text alternatives as accessible names count
// them, form labels, the page language, heading order, table headers, captions of media,
// frame titles and the main landmark. Level 1 holds what leaves content unreachable, level 2
// what makes it hard to follow, level 3 the landmark. Elements these checks do not cover keep
// the element table's checks.
#include <string_view>

#include "lib/access/access_checks.h"
#include "lib/context/doc_context.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

bool named(const Node* node, const char* name) {
  if (!is_element_node(node)) {
    return false;
  }
  const char* own = node_name(node);
  return own != nullptr && std::string_view(own) == name;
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

// A node is what its name says only when its definition says the same: SVG and MathML
// elements, bound to nameless definitions, never pass for HTML ones.
bool is_html(const Node* node) {
  return is_element_node(node) && node_name(node) != nullptr && node->element_def != nullptr &&
         node->element_def->name != nullptr &&
         std::string_view(node->element_def->name) == node_name(node);
}

// alt="" marks a decorative image: it has its answer.
void check_text_alternative(AccessRun& run, const Node* node, MessageCode code) {
  if (priority1(run) && find_attribute(node, "alt") == nullptr && !has_accessible_name(node)) {
    access_report(run, node, code);
  }
}

bool inside_label(const Node* node) {
  for (const Node* up = node->parent_node; up != nullptr; up = up->parent_node) {
    if (named(up, "label")) {
      return true;
    }
  }
  return false;
}

void check_form_control(AccessRun& run, const Node* node, std::string_view name) {
  if (!priority1(run)) {
    return;
  }
  if (name == "input") {
    const Attribute* type = find_attribute(node, "type");
    const std::string_view kind =
        type != nullptr && type->attr_value != nullptr ? type->attr_value : "text";
    // Buttons are named by their value; hidden fields are not seen at all.
    for (std::string_view unlabelled : {"hidden", "submit", "reset", "button"}) {
      if (text_equals_nocase(kind, unlabelled)) {
        return;
      }
    }
    if (text_equals_nocase(kind, "image")) {
      if (!has_value(node, "alt") && !has_accessible_name(node)) {
        access_report(run, node, ACC_1_1_3_1);
      }
      return;
    }
  }
  if (has_accessible_name(node) || inside_label(node)) {
    return;
  }
  const Attribute* id = find_attribute(node, "id");
  if (id != nullptr && id->attr_value != nullptr && run.label_targets.count(id->attr_value) != 0) {
    return;
  }
  access_report(run, node, ACC_12_4_1_4);
}

void check_page_language(AccessRun& run, const Node* node) {
  if (!priority1(run)) {
    return;
  }
  const Attribute* lang = find_attribute(node, "lang");
  if (lang == nullptr) {
    lang = find_attribute(node, "xml:lang");
  }
  if (lang == nullptr) {
    access_report(run, node, ACC_4_3_1_1);
  } else if (is_blank(lang->attr_value)) {
    access_report(run, node, ACC_4_3_1_2);
  }
}

// Headings of a sectioned page sit in different sections, so their order is read in the
// whole document: a heading may go down any number of levels, but up only one at a time.
void check_heading_order(AccessRun& run, const Node* node, int level) {
  if (priority2(run) && run.last_heading_level != 0 && level > run.last_heading_level + 1) {
    access_report(run, node, ACC_3_5_1_1);
  }
  run.last_heading_level = level;
}

// The cells of the table itself, not of tables nested in it, with the number of their row.
template <typename Each>
void each_cell(const Node* table, Each each) {
  int row = 0;
  for (const Node* at = table; at != nullptr;) {
    const bool nested = at != table && named(at, "table");
    if (!nested && named(at, "tr")) {
      ++row;
    } else if (!nested && (named(at, "th") || named(at, "td"))) {
      each(at, row);
    }
    at = next_in_document_order(at, table, !nested);
  }
}

// A table of more than one row needs header cells; when it has headers both across its
// first row and down later rows, each th says which way it heads by its scope.
void check_table_headers(AccessRun& run, const Node* table) {
  if (!priority1(run) || has_role(table, "presentation") || has_role(table, "none")) {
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
    access_report(run, table, ACC_5_1_2_1);
    return;
  }
  if (column_headers && row_headers) {
    each_cell(table, [&](const Node* cell, int) {
      if (named(cell, "th") && find_attribute(cell, "scope") == nullptr) {
        access_report(run, cell, ACC_5_1_2_4);
      }
    });
  }
}

void check_captions(AccessRun& run, const Node* media, MessageCode code) {
  if (!priority1(run)) {
    return;
  }
  for (const Node* child = media->first_child; child != nullptr; child = child->next_sibling) {
    const Attribute* kind = named(child, "track") ? find_attribute(child, "kind") : nullptr;
    if (kind != nullptr && kind->attr_value != nullptr &&
        text_equals_nocase(kind->attr_value, "captions")) {
      return;
    }
  }
  access_report(run, media, code);
}

void check_frame_title(AccessRun& run, const Node* frame) {
  if (!priority1(run) || has_value(frame, "aria-label") || has_value(frame, "aria-labelledby")) {
    return;
  }
  const Attribute* title = find_attribute(frame, "title");
  if (title == nullptr) {
    access_report(run, frame, ACC_12_1_1_4);
  } else if (is_blank(title->attr_value)) {
    access_report(run, frame, ACC_12_1_1_5);
  }
}

}  // namespace

void begin_html5_access_checks(AccessRun& run) {
  const Node* top = &run.doc->tree;
  for (const Node* at = top; at != nullptr; at = next_in_document_order(at, top, true)) {
    const Attribute* target = named(at, "label") ? find_attribute(at, "for") : nullptr;
    if (target != nullptr && target->attr_value != nullptr) {
      run.label_targets.insert(target->attr_value);
    }
  }
}

bool check_html5_element(AccessRun& run, const Node* node) {
  if (!is_html(node)) {
    return false;
  }
  const std::string_view name = node_name(node);
  if (name == "main" || has_role(node, "main")) {
    run.main_seen = true;
  }
  if (name == "body") {
    run.body = node;
  }
  if (name == "img") {
    check_text_alternative(run, node, ACC_1_1_1_1);
  } else if (name == "area") {
    check_text_alternative(run, node, ACC_1_1_9_1);
  } else if (name == "input" || name == "select" || name == "textarea") {
    check_form_control(run, node, name);
  } else if (name == "label") {
    // Labels are judged from their controls.
  } else if (name == "html") {
    check_page_language(run, node);
  } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
    check_heading_order(run, node, name[1] - '0');
  } else if (name == "table") {
    check_table_headers(run, node);
  } else {
    if (name == "video" || name == "audio") {
      check_captions(run, node, name == "video" ? ACC_1_4_1_2 : ACC_1_4_1_3);
    } else if (name == "iframe") {
      check_frame_title(run, node);
    }
    return false;
  }
  return true;
}

void finish_html5_access_checks(AccessRun& run) {
  if (!run.main_seen && priority3(run)) {
    access_report(run, run.body != nullptr ? run.body : &run.doc->tree, ACC_12_3_1_1);
  }
}

}  // namespace velk
