// Tree construction's state and the operations its insertion modes share. The modes are
// defined in one file per family: in_head.cc, in_body.cc, in_table.cc, in_template.cc,
// after_body.cc and foreign_content.cc. Internal to this folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/html5/dom.h"
#include "lib/html5/element_sets.h"
#include "lib/html5/token.h"
#include "lib/html5/tokenizer.h"

namespace velk::html5 {

enum InsertionMode : uint8_t {
  MODE_INITIAL,
  MODE_BEFORE_HTML,
  MODE_BEFORE_HEAD,
  MODE_IN_HEAD,
  MODE_IN_HEAD_NOSCRIPT,
  MODE_AFTER_HEAD,
  MODE_IN_BODY,
  MODE_TEXT,
  MODE_IN_TABLE,
  MODE_IN_TABLE_TEXT,
  MODE_IN_CAPTION,
  MODE_IN_COLUMN_GROUP,
  MODE_IN_TABLE_BODY,
  MODE_IN_ROW,
  MODE_IN_CELL,
  MODE_IN_TEMPLATE,
  MODE_AFTER_BODY,
  MODE_IN_FRAMESET,
  MODE_AFTER_FRAMESET,
  MODE_AFTER_AFTER_BODY,
  MODE_AFTER_AFTER_FRAMESET,
};

// Where a node goes: appended to `parent`, or inserted before `before` when it is set.
struct InsertionPlace {
  Node* parent = nullptr;
  Node* before = nullptr;
};

bool is_whitespace(char c);
// Removes the leading run of whitespace from a character token and returns it.
std::string take_leading_whitespace(Token& token);
bool all_whitespace(std::string_view text);
// A start tag the markup leaves out, such as the <head> every document has.
Token implied_start_tag(std::string_view name, Position position);
bool is_start(const Token& token, std::initializer_list<std::string_view> names);
bool is_end(const Token& token, std::initializer_list<std::string_view> names);

class TreeBuilder;
using TokenHandler = void (TreeBuilder::*)(Token&);
// The in-body handler of a start or end tag name, or null for "any other" tag.
TokenHandler find_in_body_start_tag(std::string_view name);
TokenHandler find_in_body_end_tag(std::string_view name);

class TreeBuilder {
 public:
  TreeBuilder(Document& document, Tokenizer& tokenizer, ErrorSink* errors, bool scripting);

  // Prepares a fragment parse in the context of an element of this name and namespace.
  void start_fragment(std::string_view context_name, Namespace context_ns);
  // Pulls every token from the tokenizer and builds the tree.
  void run();
  // Moves the parsed fragment's nodes to the document root, which becomes a fragment.
  void finish_fragment();

  // --- dispatch (tree_builder.cc) ---
  void process(Token& token);  // through the dispatcher, as "reprocess the token" asks
  void process_in_mode(InsertionMode mode, Token& token);

  // --- the insertion modes ---
  void initial(Token& token);
  void before_html(Token& token);
  void before_head(Token& token);
  void in_head(Token& token);
  void in_head_noscript(Token& token);
  void after_head(Token& token);
  void in_body(Token& token);
  void text(Token& token);
  void in_table(Token& token);
  void in_table_text(Token& token);
  void in_caption(Token& token);
  void in_column_group(Token& token);
  void in_table_body(Token& token);
  void in_row(Token& token);
  void in_cell(Token& token);
  void in_template(Token& token);
  void after_body(Token& token);
  void in_frameset(Token& token);
  void after_frameset(Token& token);
  void after_after_body(Token& token);
  void after_after_frameset(Token& token);
  void foreign_content(Token& token);

  // --- in-body pieces shared with other modes (in_body.cc) ---
  void in_body_start_tag(Token& token);
  void in_body_end_tag(Token& token);
  void in_body_characters(Token& token);
  void in_body_end_of_file(Token& token);
  void any_other_end_tag(Token& token);
  // One handler per row of the in-body tag tables (in_body_table.cc).
  void start_html(Token& token);
  void start_head_content(Token& token);
  void start_body(Token& token);
  void start_frameset(Token& token);
  void start_block(Token& token);
  void start_heading(Token& token);
  void start_pre(Token& token);
  void start_form(Token& token);
  void start_list_item(Token& token);
  void start_plaintext(Token& token);
  void start_button(Token& token);
  void start_a(Token& token);
  void start_formatting(Token& token);
  void start_nobr(Token& token);
  void start_applet(Token& token);
  void start_table(Token& token);
  void start_void(Token& token);
  void start_input(Token& token);
  void start_param(Token& token);
  void start_hr(Token& token);
  void start_image(Token& token);
  void start_textarea(Token& token);
  void start_xmp(Token& token);
  void start_iframe(Token& token);
  void start_noembed(Token& token);
  void start_select(Token& token);
  void start_option(Token& token);
  void start_rb(Token& token);
  void start_rp(Token& token);
  void start_foreign(Token& token);
  void start_ignored(Token& token);
  void start_any_other(Token& token);
  void end_template(Token& token);
  void end_body(Token& token);
  void end_block(Token& token);
  void end_form(Token& token);
  void end_p(Token& token);
  void end_li(Token& token);
  void end_dd(Token& token);
  void end_heading(Token& token);
  void end_formatting(Token& token);
  void end_applet(Token& token);
  void end_br(Token& token);
  void close_p_element(Position position);
  void adoption_agency(Token& token);  // adoption_agency.cc
  void close_cell(Position position);  // in_table.cc
  void clear_stack_back_to(std::initializer_list<std::string_view> names);

  // --- the tree (tree_builder.cc) ---
  InsertionPlace appropriate_place(Node* override_target = nullptr);
  Node* create_element_for(const Token& token, Namespace ns);
  Node* insert_html_element(const Token& token);
  Node* insert_foreign_element(const Token& token, Namespace ns);
  void insert_element_at(Node* element, InsertionPlace place);
  void insert_characters(std::string_view text, Position position);
  void insert_comment(const Token& token, InsertionPlace place);
  void insert_comment(const Token& token);
  void parse_raw_text(const Token& token, TokenizerState state);
  void merge_attributes(Node* element, const Token& token);

  // --- the stack of open elements (tree_builder.cc) ---
  Node* current_node() const { return open_.empty() ? nullptr : open_.back(); }
  Node* adjusted_current_node() const;
  // Changes at the top of the stack keep the index below up to date as they go; a change
  // further down (the adoption agency, removing a form or the head) rebuilds it.
  void push(Node* element);
  void reindex_stack();
  // The stack position of the topmost open HTML element named `name`, or -1.
  int topmost_open(std::string_view name) const;
  // The stack position of the topmost element that bounds `kind` of scope, or -1.
  int topmost_boundary(ScopeKind kind) const;
  void pop();
  void pop_until(std::string_view name);  // pops up to and including the HTML element `name`
  void pop_until_one_of(std::initializer_list<std::string_view> names);
  void remove_from_stack(Node* element);
  bool has_in_scope(std::string_view name, ScopeKind kind = SCOPE_DEFAULT) const;
  bool has_one_in_scope(std::initializer_list<std::string_view> names,
                        ScopeKind kind = SCOPE_DEFAULT) const;
  bool has_node_in_scope(const Node* element, ScopeKind kind = SCOPE_DEFAULT) const;
  bool stack_has(std::string_view name) const;
  void generate_implied_end_tags(std::string_view except = {});
  void generate_all_implied_end_tags_thoroughly();
  void reset_insertion_mode();

  // --- the list of active formatting elements (tree_builder.cc) ---
  void push_formatting(Node* element);
  void push_marker() { formatting_.push_back(nullptr); }
  void clear_formatting_to_marker();
  void reconstruct_formatting();
  void remove_formatting(Node* element);
  Node* formatting_after_marker(std::string_view name) const;

  // --- foreign content (foreign_content.cc) ---
  bool use_html_rules(const Token& token) const;
  void adjust_foreign_attributes(Node* element, const Token& token, Namespace ns);

  // --- errors ---
  void error(std::string_view message, Position position);
  void unexpected(const Token& token);  // "discarding unexpected <x>" and its kin
  void maybe_clone_option(Node* option);

  bool is_html(const Node* node, std::string_view name) const {
    return node && node->kind == NODE_ELEMENT && node->ns == NS_HTML &&
           document_.name(node) == name;
  }
  bool is_html_one_of(const Node* node, std::initializer_list<std::string_view> names) const;

  Document& document_;
  Tokenizer& tokenizer_;
  ErrorSink* errors_;
  bool scripting_;

  InsertionMode mode_ = MODE_INITIAL;
  InsertionMode original_mode_ = MODE_INITIAL;
  std::vector<Node*> open_;
  // An index of the stack: the positions of the open HTML elements by name number, and of the
  // elements that bound each kind of scope. Scope checks compare two positions instead of
  // walking down a stack that deep markup can make very long.
  std::vector<std::vector<int>> open_positions_;
  std::vector<int> boundaries_[SCOPE_TABLE + 1];
  std::vector<Node*> formatting_;  // null is a marker
  std::vector<InsertionMode> template_modes_;
  Node* head_ = nullptr;
  Node* form_ = nullptr;
  Node* context_ = nullptr;  // the fragment's context element, null for a document
  bool frameset_ok_ = true;
  bool foster_parenting_ = false;
  bool skip_next_newline_ = false;
  bool self_closing_acknowledged_ = false;
  bool seen_selectedcontent_ = false;  // spares every other document the option copies
  std::string pending_table_text_;
  bool pending_table_text_dirty_ = false;  // holds other than whitespace
  Position pending_table_text_position_;
  std::string message_;  // scratch for composed error texts
};

}  // namespace velk::html5
