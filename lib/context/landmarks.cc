// Finding the document's landmarks under the root.
#include "lib/context/landmarks.h"

#include "lib/context/doc_context.h"
#include "lib/tree/element_def.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// Finds the doctype, the XML declaration and the html, head, title and body elements by scanning
// sibling lists from the root. Each search looks at direct children only and takes the first
// match, so title is reached through html, then head, and a null from one step passes through the
// next. Nothing is cached: a call walks the tree as it stands.
Node* first_child_of(const Node* parent, ElementId id) {
  if (parent == nullptr) {
    return nullptr;
  }
  for (Node* child = parent->first_child; child != nullptr; child = child->next_sibling) {
    if (is_tag_of(child, id)) {
      return child;
    }
  }
  return nullptr;
}

}  // namespace

Node* locate_doctype(DocContext* doc) {
  for (Node* child = doc->tree.first_child; child != nullptr; child = child->next_sibling) {
    if (child->node_type == NODE_DOCTYPE) {
      return child;
    }
  }
  return nullptr;
}

Node* locate_xml_decl(DocContext* doc) {
  for (Node* child = doc->tree.first_child; child != nullptr; child = child->next_sibling) {
    if (child->node_type == NODE_XML_DECL) {
      return child;
    }
  }
  return nullptr;
}

Node* locate_html(DocContext* doc) {
  return first_child_of(&doc->tree, TAG_HTML);
}

Node* locate_head(DocContext* doc) {
  return first_child_of(locate_html(doc), TAG_HEAD);
}

Node* locate_title(DocContext* doc) {
  return first_child_of(locate_head(doc), TAG_TITLE);
}

Node* locate_body(DocContext* doc) {
  Node* html = locate_html(doc);
  if (html == nullptr) {
    return nullptr;
  }
  for (Node* child = html->first_child; child != nullptr; child = child->next_sibling) {
    if (is_tag_of(child, TAG_BODY)) {
      return child;
    }
    if (is_tag_of(child, TAG_FRAMESET)) {
      // The first body or frameset among html's children decides: a body after a frameset is not
      // looked at, even when this gives null.
      return first_child_of(first_child_of(child, TAG_NOFRAMES), TAG_BODY);
    }
  }
  return nullptr;
}

}  // namespace velk
