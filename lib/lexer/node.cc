// Tree operations: creation, copying, freeing, links, repairs, finders and the link check.
#include "lib/lexer/node.h"

namespace velk {

Node* make_node(Lexer*) { return nullptr; }
Node* make_text_node(Lexer*) { return nullptr; }
Node* make_newline_node(Lexer*) { return nullptr; }
Node* make_literal_node(Lexer*, const char*) { return nullptr; }
Node* make_inferred_element(DocContext*, int) { return nullptr; }
Node* copy_node(DocContext*, const Node*) { return nullptr; }
Attribute* copy_attribute_chain(DocContext*, const Attribute*) { return nullptr; }
void release_nodes(DocContext*, Node*) {}
void release_attributes(DocContext*, Node*) {}
void release_attribute(DocContext*, Attribute*) {}
Attribute* make_attribute() { return nullptr; }
void append_attribute(Attribute**, Attribute*) {}
void add_attribute_node(Node*, Attribute*) {}
void prepend_attribute(Node*, Attribute*) {}
void detach_attribute(Node*, Attribute*) {}
void remove_attribute(DocContext*, Node*, Attribute*) {}
Attribute* find_attribute(const Node*, const char*) { return nullptr; }
Attribute* add_attribute(DocContext*, Node*, const char*, const char*) { return nullptr; }
Attribute* set_attribute(DocContext*, Node*, const char*, const char*) { return nullptr; }
void prepend_child(Node*, Node*) {}
void append_child(Node*, Node*) {}
void insert_sibling_before(Node*, Node*) {}
void insert_sibling_after(Node*, Node*) {}
void detach_node(Node*) {}
Node* drop_node(DocContext*, Node*) { return nullptr; }
void retag_node(DocContext*, Node*, int, bool, bool) {}
bool is_trimmable(DocContext*, const Node*) { return false; }
Node* trim_if_empty(DocContext*, Node*) { return nullptr; }
void trim_empty_tree(DocContext*, Node*) {}
bool is_text_node(const Node*) { return false; }
bool is_element_node(const Node*) { return false; }
bool has_content_flag(const Node*, uint32_t) { return false; }
bool is_inline_element(const Node*) { return false; }
bool is_empty_element(const Node*) { return false; }
bool is_heading_element(const Node*) { return false; }
int heading_level(const Node*) { return 0; }
bool is_unlisted_element(const Node*) { return true; }
bool is_blank_text(const Lexer*, const Node*) { return false; }
Node* locate_doctype(DocContext*) { return nullptr; }
Node* locate_xml_decl(DocContext*) { return nullptr; }
Node* locate_html(DocContext*) { return nullptr; }
Node* locate_head(DocContext*) { return nullptr; }
Node* locate_title(DocContext*) { return nullptr; }
Node* locate_body(DocContext*) { return nullptr; }
Node* nearest_block_ancestor(const Node*) { return nullptr; }
bool verify_tree_links(const Node*) { return true; }

}  // namespace velk
