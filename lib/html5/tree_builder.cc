// Tree construction's core: the dispatcher, node insertion with foster parenting, the stack
// of open elements and its scopes, the list of active formatting elements, and the reset of
// the insertion mode.
#include "lib/html5/tree_builder.h"

#include <algorithm>

#include "lib/html5/foreign_names.h"

namespace velk::html5 {

// Exactly these five characters count. Vertical tab does not, and the result does not depend on a
// locale, unlike isspace.
bool is_whitespace(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// Splits the token in two: the whitespace prefix is returned and the rest stays in the token. For
// " \n a b" it returns " \n " and leaves "a b"; a token of whitespace alone is left with empty
// data.
std::string take_leading_whitespace(Token& token) {
  size_t n = 0;
  while (n < token.data.size() && is_whitespace(token.data[n])) {
    ++n;
  }
  std::string prefix = token.data.substr(0, n);
  token.data.erase(0, n);
  return prefix;
}

// True for empty text as well, since there is no character to fail the test.
bool all_whitespace(std::string_view text) {
  return std::all_of(text.begin(), text.end(), is_whitespace);
}

// Builds a start tag that was not in the input, so an implied element can take the same path as a
// written one. It has no attributes, and the caller supplies the position.
Token implied_start_tag(std::string_view name, Position position) {
  Token token;
  token.kind = TOKEN_START_TAG;
  token.name = name;
  token.position = position;
  return token;
}

// The kind is tested first, so an end tag of the same name does not match. Names are compared
// exactly, including case.
bool is_start(const Token& token, std::initializer_list<std::string_view> names) {
  if (token.kind != TOKEN_START_TAG) {
    return false;
  }
  for (std::string_view name : names) {
    if (token.name == name) {
      return true;
    }
  }
  return false;
}

bool is_end(const Token& token, std::initializer_list<std::string_view> names) {
  if (token.kind != TOKEN_END_TAG) {
    return false;
  }
  for (std::string_view name : names) {
    if (token.name == name) {
      return true;
    }
  }
  return false;
}

TreeBuilder::TreeBuilder(Document& document, Tokenizer& tokenizer, ErrorSink* errors,
                         bool scripting)
    : document_(document), tokenizer_(tokenizer), errors_(errors), scripting_(scripting) {}

// Null and non-element nodes give false, so callers need no check of their own. The namespace test
// keeps an SVG or MathML element from passing for the HTML element of the same name.
bool TreeBuilder::is_html_one_of(const Node* node,
                                 std::initializer_list<std::string_view> names) const {
  if (!node || node->kind != NODE_ELEMENT || node->ns != NS_HTML) {
    return false;
  }
  return std::find(names.begin(), names.end(), document_.name(node)) != names.end();
}

// Must come before run(). The context element is created but not put in the tree; an html element
// becomes the root and the bottom of the stack, and context_ stands in for it wherever the bottom
// element's identity matters.
void TreeBuilder::start_fragment(std::string_view context_name, Namespace context_ns) {
  context_ = document_.create_element(context_name, context_ns, Position{});
  // The context element decides how the tokenizer starts, as if its start tag had just been
  // seen; in foreign content every context starts in the data state.
  TokenizerState state = TOKENIZER_DATA;
  if (context_ns == NS_HTML) {
    if (context_name == "title" || context_name == "textarea") {
      state = TOKENIZER_RCDATA;
    } else if (context_name == "style" || context_name == "xmp" || context_name == "iframe" ||
               context_name == "noembed" || context_name == "noframes" ||
               (context_name == "noscript" && scripting_)) {
      state = TOKENIZER_RAWTEXT;
    } else if (context_name == "script") {
      state = TOKENIZER_SCRIPT_DATA;
    } else if (context_name == "plaintext") {
      state = TOKENIZER_PLAINTEXT;
    }
  }
  // No start tag has been seen, so no end tag is appropriate: "</script>" in a script
  // context stays text.
  tokenizer_.set_state(state);
  Node* html = document_.create_element("html", NS_HTML, Position{});
  document_.append_child(document_.root(), html);
  push(html);
  // reset_insertion_mode() reads the top of template_modes_ for a template context, so the entry
  // has to be there first; with an empty list it would pick MODE_IN_BODY.
  if (is_html(context_, "template")) {
    template_modes_.push_back(MODE_IN_TEMPLATE);
  }
  reset_insertion_mode();
  // The nearest form ancestor of the context would be the form element pointer; a lone
  // context element has no ancestors, so the pointer starts null.
  if (is_html(context_, "form")) {
    form_ = context_;
  }
}

// Call after run(). It relies on the root's first child being the html element made by
// start_fragment(), and moves that element's children up so the root becomes the fragment itself.
void TreeBuilder::finish_fragment() {
  Node* root = document_.root();
  Node* html = root->first_child;
  root->kind = NODE_FRAGMENT;
  document_.remove_child(html);
  // first_child is read afresh each time because removing a child brings the next one to the
  // front; order is kept.
  while (Node* child = html->first_child) {
    document_.remove_child(child);
    document_.append_child(root, child);
  }
}

void TreeBuilder::run() {
  Token token;
  for (;;) {
    Node* adjusted = adjusted_current_node();
    // Whether "<![CDATA[" opens a section depends on the element now open, and any token can
    // change the stack, so this is set before every pull.
    tokenizer_.set_cdata_allowed(adjusted && adjusted->ns != NS_HTML);
    tokenizer_.next_token(token);
    if (skip_next_newline_) {
      // A newline right after <pre>, <listing> or <textarea> is markup layout, not content.
      skip_next_newline_ = false;
      if (token.kind == TOKEN_CHARACTERS && !token.data.empty() && token.data[0] == '\n') {
        token.data.erase(0, 1);
        if (token.data.empty()) {
          // The token held nothing but that newline, so no handler sees it. The flag covers only
          // one token: it is cleared above even when the token turns out not to begin with a
          // newline.
          continue;
        }
      }
    }
    // Cleared for each token and read after process(), so the error below is raised only when
    // nothing handling this tag accepted its "/>".
    self_closing_acknowledged_ = false;
    process(token);
    if (token.kind == TOKEN_START_TAG && token.self_closing && !self_closing_acknowledged_) {
      error("ignoring the self-closing mark of <" + token.name + ">", token.position);
    }
    if (token.kind == TOKEN_END_OF_FILE) {
      break;
    }
  }
  // Stopping the parse closes every element still open.
  while (!open_.empty()) {
    // Popped one by one rather than cleared, because pop() also resets each node's open flag and
    // does the extra step for option elements.
    pop();
  }
}

void TreeBuilder::process(Token& token) {
  if (use_html_rules(token)) {
    process_in_mode(mode_, token);
  } else {
    foreign_content(token);
  }
}

// The mode is a parameter and not read from mode_, so a token can be run through another mode's
// rules while mode_ stays as it is.
void TreeBuilder::process_in_mode(InsertionMode mode, Token& token) {
  switch (mode) {
    case MODE_INITIAL: initial(token); break;
    case MODE_BEFORE_HTML: before_html(token); break;
    case MODE_BEFORE_HEAD: before_head(token); break;
    case MODE_IN_HEAD: in_head(token); break;
    case MODE_IN_HEAD_NOSCRIPT: in_head_noscript(token); break;
    case MODE_AFTER_HEAD: after_head(token); break;
    case MODE_IN_BODY: in_body(token); break;
    case MODE_TEXT: text(token); break;
    case MODE_IN_TABLE: in_table(token); break;
    case MODE_IN_TABLE_TEXT: in_table_text(token); break;
    case MODE_IN_CAPTION: in_caption(token); break;
    case MODE_IN_COLUMN_GROUP: in_column_group(token); break;
    case MODE_IN_TABLE_BODY: in_table_body(token); break;
    case MODE_IN_ROW: in_row(token); break;
    case MODE_IN_CELL: in_cell(token); break;
    case MODE_IN_TEMPLATE: in_template(token); break;
    case MODE_AFTER_BODY: after_body(token); break;
    case MODE_IN_FRAMESET: in_frameset(token); break;
    case MODE_AFTER_FRAMESET: after_frameset(token); break;
    case MODE_AFTER_AFTER_BODY: after_after_body(token); break;
    case MODE_AFTER_AFTER_FRAMESET: after_after_frameset(token); break;
  }
}

// --- errors ---

void TreeBuilder::error(std::string_view message, Position position) {
  // The sink is optional: with null, errors are dropped and parsing goes on the same. The message
  // is passed as a view, so a sink that keeps it must copy it.
  if (errors_) {
    errors_->parse_error(message, position);
  }
}

// Only reports; the token itself is left untouched. The text is built in message_, which the next
// call overwrites.
void TreeBuilder::unexpected(const Token& token) {
  switch (token.kind) {
    case TOKEN_START_TAG: message_ = "discarding unexpected <" + token.name + ">"; break;
    case TOKEN_END_TAG: message_ = "discarding unexpected </" + token.name + ">"; break;
    case TOKEN_DOCTYPE: message_ = "discarding unexpected <!DOCTYPE>"; break;
    case TOKEN_CHARACTERS: message_ = "discarding unexpected text"; break;
    case TOKEN_COMMENT: message_ = "discarding unexpected comment"; break;
    case TOKEN_END_OF_FILE: message_ = "unexpected end of file"; break;
  }
  error(message_, token.position);
}

// --- the tree ---

InsertionPlace TreeBuilder::appropriate_place(Node* override_target) {
  // The result is a parent and the child to insert before, where null means at the end of the
  // parent. Callers may name a target in place of the current node.
  Node* target = override_target ? override_target : current_node();
  InsertionPlace place{target, nullptr};
  // Foster parenting needs both the flag and a target that is itself a table part. Inside a cell
  // the target is a td or something within it, so content goes in normally.
  if (foster_parenting_ && is_html_one_of(target, {"table", "tbody", "tfoot", "thead", "tr"})) {
    // Content that may not sit in a table goes before the table instead, or into the
    // nearest template when that is open above the table.
    int last_template = -1;
    int last_table = -1;
    // Walks from the top of the stack down and keeps the first hit of each, so both indices name
    // the topmost one; a larger index means more deeply nested.
    for (int i = static_cast<int>(open_.size()) - 1; i >= 0; --i) {
      if (last_template < 0 && is_html(open_[i], "template")) {
        last_template = i;
      }
      if (last_table < 0 && is_html(open_[i], "table")) {
        last_table = i;
      }
    }
    if (last_template >= 0 && (last_table < 0 || last_template > last_table)) {
      // With table at 2 and template at 3, the template was opened inside the table and takes the
      // content. With the template at 1 the table is the nearer one and this branch is skipped.
      place = {open_[last_template], nullptr};
    } else if (last_table < 0) {
      // No table is open, as when a fragment's context is a table part, so the content goes to the
      // bottom element.
      place = {open_[0], nullptr};
    } else if (Node* table = open_[last_table]; table->parent) {
      // For "<table>x" in body this gives {body, table}, so "x" lands directly before the table.
      place = {table->parent, table};
    } else {
      // The table is no longer in the tree, so the element below it on the stack takes the
      // content. This counts on a table not being the bottom entry.
      place = {open_[last_table - 1], nullptr};
    }
  }
  // The flag is read first: this runs for every insertion, and templates are rare.
  if (place.parent->has_template_contents && is_html(place.parent, "template")) {
    // A template's children live in a separate contents fragment and not under the element. Doing
    // this last covers the current node and a foster parent alike.
    place = {document_.template_contents(place.parent), nullptr};
  }
  return place;
}

// Only creates the element; the caller inserts and pushes it. HTML attributes are copied as they
// are, without a namespace, while foreign ones go through their own adjustment.
Node* TreeBuilder::create_element_for(const Token& token, Namespace ns) {
  std::string_view name = ns == NS_SVG ? adjust_svg_element_name(token.name) : token.name;
  Node* element = document_.create_element(name, ns, token.position);
  if (ns == NS_HTML) {
    for (const TokenAttribute& attribute : token.attributes) {
      document_.add_attribute(element, ATTR_NS_NONE, attribute.name, attribute.value,
                              attribute.position);
    }
  } else {
    adjust_foreign_attributes(element, token, ns);
  }
  if (ns == NS_HTML && token.name == "selectedcontent") {
    seen_selectedcontent_ = true;
  }
  if (ns == NS_HTML && token.name == "template") {
    // Attached at creation, so the contents fragment exists before anything can be inserted in the
    // template.
    document_.set_template_contents(element, document_.create_node(NODE_FRAGMENT, token.position));
  }
  return element;
}

void TreeBuilder::insert_element_at(Node* element, InsertionPlace place) {
  document_.insert_before(place.parent, element, place.before);
}

Node* TreeBuilder::insert_html_element(const Token& token) {
  Node* element = create_element_for(token, NS_HTML);
  // The place is worked out before push(), while the parent is still the current node. After
  // push() the element would be chosen as its own parent.
  insert_element_at(element, appropriate_place());
  push(element);
  return element;
}

Node* TreeBuilder::insert_foreign_element(const Token& token, Namespace ns) {
  Node* element = create_element_for(token, ns);
  insert_element_at(element, appropriate_place());
  push(element);
  return element;
}

void TreeBuilder::insert_characters(std::string_view text, Position position) {
  // Empty text returns early so that no empty text node is created.
  if (text.empty()) {
    return;
  }
  InsertionPlace place = appropriate_place();
  // The document node takes no text; only a fragment parse can get here.
  if (place.parent->kind == NODE_DOCUMENT) {
    return;
  }
  document_.insert_text(place.parent, place.before, text, position);
}

void TreeBuilder::insert_comment(const Token& token, InsertionPlace place) {
  document_.insert_before(place.parent, document_.create_comment(token.data, token.position),
                          place.before);
}

void TreeBuilder::insert_comment(const Token& token) { insert_comment(token, appropriate_place()); }

// The tokenizer is switched before the next pull, so what follows the tag is already read in the
// new state. The last start tag is set so that "</name>" ends the text, and mode_ is saved in
// original_mode_ before it is overwritten.
void TreeBuilder::parse_raw_text(const Token& token, TokenizerState state) {
  insert_html_element(token);
  tokenizer_.set_state(state);
  tokenizer_.set_last_start_tag(token.name);
  original_mode_ = mode_;
  mode_ = MODE_TEXT;
}

// Existing values win. An element with a=1 that meets a token with a=2 b=3 ends up with a=1 b=3.
void TreeBuilder::merge_attributes(Node* element, const Token& token) {
  for (const TokenAttribute& attribute : token.attributes) {
    if (!document_.find_attribute(element, attribute.name)) {
      document_.add_attribute(element, ATTR_NS_NONE, attribute.name, attribute.value,
                              attribute.position);
    }
  }
}

// --- the stack of open elements ---

Node* TreeBuilder::adjusted_current_node() const {
  // In a fragment parse the html root alone on the stack stands for the context element, so the
  // context's namespace decides how content is treated at the top level.
  if (context_ && open_.size() == 1) {
    return context_;
  }
  return current_node();
}

// Keeps three records in step with open_: the node's open flag, the stack indices for each HTML
// name, and the indices of elements that bound each scope. Indices are added in rising order, so
// back() of any list is the topmost one; that is what makes scope checks cheap.
void TreeBuilder::push(Node* element) {
  open_.push_back(element);
  element->open = true;
  int index = static_cast<int>(open_.size()) - 1;
  if (element->ns == NS_HTML) {
    // The table is indexed by interned name number and grows when a larger number first appears.
    if (open_positions_.size() <= element->name_id) {
      open_positions_.resize(element->name_id + 1);
    }
    open_positions_[element->name_id].push_back(index);
  }
  // One element may bound several scopes and is then listed under each. The loop needs the scope
  // kinds to be consecutive values from SCOPE_DEFAULT to SCOPE_TABLE.
  for (int kind = SCOPE_DEFAULT; kind <= SCOPE_TABLE; ++kind) {
    if (is_scope_boundary(static_cast<ScopeKind>(kind), element)) {
      boundaries_[kind].push_back(index);
    }
  }
}

// Needed after any change below the top of open_, because every index above the change has
// shifted. The lists are rebuilt by pushing the whole stack again, so the cost grows with its
// depth.
void TreeBuilder::reindex_stack() {
  for (std::vector<int>& list : open_positions_) {
    list.clear();
  }
  for (std::vector<int>& list : boundaries_) {
    list.clear();
  }
  std::vector<Node*> stack;
  // open_ must be empty before the pushes, so that indices count from 0 again.
  stack.swap(open_);
  for (Node* element : stack) {
    push(element);
  }
}

int TreeBuilder::topmost_open(std::string_view name) const {
  const uint32_t id = document_.name_id(name);
  // A number past the table's end belongs to a name not yet pushed as an HTML element. Foreign
  // elements are not recorded, so they are not found here.
  if (id >= open_positions_.size() || open_positions_[id].empty()) {
    return -1;
  }
  return open_positions_[id].back();
}

int TreeBuilder::topmost_boundary(ScopeKind kind) const {
  return boundaries_[kind].empty() ? -1 : boundaries_[kind].back();
}

// Undoes push() and needs a non-empty stack. The popped element has the highest index, so its
// entry, where there is one, is the last in each list.
void TreeBuilder::pop() {
  Node* node = open_.back();
  int index = static_cast<int>(open_.size()) - 1;
  open_.pop_back();
  node->open = false;
  if (node->ns == NS_HTML) {
    open_positions_[node->name_id].pop_back();
  }
  for (std::vector<int>& list : boundaries_) {
    if (!list.empty() && list.back() == index) {
      list.pop_back();
    }
  }
  // Runs after all records are updated, so it sees the stack without this option.
  if (is_html(node, "option")) {
    maybe_clone_option(node);
  }
}

// Removes the named element too. If none is open the whole stack is emptied, so callers should
// know that it is there.
void TreeBuilder::pop_until(std::string_view name) {
  while (!open_.empty()) {
    Node* node = current_node();
    pop();
    if (is_html(node, name)) {
      return;
    }
  }
}

void TreeBuilder::pop_until_one_of(std::initializer_list<std::string_view> names) {
  while (!open_.empty()) {
    Node* node = current_node();
    pop();
    if (is_html_one_of(node, names)) {
      return;
    }
  }
}

// Takes an element out from anywhere and leaves those above it open, which pop() cannot do.
void TreeBuilder::remove_from_stack(Node* element) {
  // The flag also guards the erase below: std::find must succeed, as erasing end() is undefined.
  if (!element->open) {
    return;
  }
  element->open = false;
  open_.erase(std::find(open_.begin(), open_.end(), element));
  reindex_stack();
}

// An element is in scope when it is open above the topmost element that bounds the scope
// (or is that element itself).
bool TreeBuilder::has_in_scope(std::string_view name, ScopeKind kind) const {
  int position = topmost_open(name);
  // The first test is needed because both values are -1 when nothing is found. With the name at 5
  // and the boundary at 3 it is in scope; with the name at 2 it is not. Only the topmost match
  // matters, since lower ones are further below the boundary.
  return position >= 0 && position >= topmost_boundary(kind);
}

bool TreeBuilder::has_one_in_scope(std::initializer_list<std::string_view> names,
                                   ScopeKind kind) const {
  for (std::string_view name : names) {
    if (has_in_scope(name, kind)) {
      return true;
    }
  }
  return false;
}

// Asks about one particular node, while the name index only knows the topmost element of a name,
// so the stack is walked. The node is compared before the boundary test, so a node that is itself
// a boundary counts as in scope.
bool TreeBuilder::has_node_in_scope(const Node* element, ScopeKind kind) const {
  if (!element->open) {
    return false;
  }
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    if (*it == element) {
      return true;
    }
    if (is_scope_boundary(kind, *it)) {
      return false;
    }
  }
  return false;
}

bool TreeBuilder::stack_has(std::string_view name) const { return topmost_open(name) >= 0; }

// Stops at the first element not in the list or named by except. With div, li, p open and except
// "li", p is popped and li stays.
void TreeBuilder::generate_implied_end_tags(std::string_view except) {
  while (is_html_one_of(current_node(),
                        {"dd", "dt", "li", "optgroup", "option", "p", "rb", "rp", "rt", "rtc"}) &&
         document_.name(current_node()) != except) {
    pop();
  }
}

// Has no exception and closes table parts as well.
void TreeBuilder::generate_all_implied_end_tags_thoroughly() {
  while (is_html_one_of(current_node(),
                        {"caption", "colgroup", "dd", "dt", "li", "optgroup", "option", "p", "rb",
                         "rp", "rt", "rtc", "tbody", "td", "tfoot", "th", "thead", "tr"})) {
    pop();
  }
}

// The element found stays open. One of the names must be on the stack, since nothing else ends
// this loop.
void TreeBuilder::clear_stack_back_to(std::initializer_list<std::string_view> names) {
  while (!is_html_one_of(current_node(), names)) {
    pop();
  }
}

// Picks the mode from the topmost element that decides one, so html, body, table, tr gives
// MODE_IN_ROW. In a fragment parse the bottom entry is judged as the context element.
void TreeBuilder::reset_insertion_mode() {
  for (int i = static_cast<int>(open_.size()) - 1; i >= 0; --i) {
    bool last = i == 0;
    Node* node = open_[i];
    if (last && context_) {
      node = context_;
    }
    if (node->ns != NS_HTML) {
      if (last) {
        mode_ = MODE_IN_BODY;
        return;
      }
      continue;
    }
    std::string_view name = document_.name(node);
    if (name == "td" || name == "th") {
      // A cell or head as the context is not really open, so it does not select its mode; it falls
      // through to the last test and gives MODE_IN_BODY. A tr or table selects its mode even as
      // the context.
      if (!last) {
        mode_ = MODE_IN_CELL;
        return;
      }
    } else if (name == "tr") {
      mode_ = MODE_IN_ROW;
      return;
    } else if (name == "tbody" || name == "thead" || name == "tfoot") {
      mode_ = MODE_IN_TABLE_BODY;
      return;
    } else if (name == "caption") {
      mode_ = MODE_IN_CAPTION;
      return;
    } else if (name == "colgroup") {
      mode_ = MODE_IN_COLUMN_GROUP;
      return;
    } else if (name == "table") {
      mode_ = MODE_IN_TABLE;
      return;
    } else if (name == "template") {
      // The element does not say which mode its contents were in, so the top of template_modes_
      // does.
      mode_ = template_modes_.empty() ? MODE_IN_BODY : template_modes_.back();
      return;
    } else if (name == "head") {
      if (!last) {
        mode_ = MODE_IN_HEAD;
        return;
      }
    } else if (name == "body") {
      mode_ = MODE_IN_BODY;
      return;
    } else if (name == "frameset") {
      mode_ = MODE_IN_FRAMESET;
      return;
    } else if (name == "html") {
      mode_ = head_ ? MODE_AFTER_HEAD : MODE_BEFORE_HEAD;
      return;
    }
    if (last) {
      mode_ = MODE_IN_BODY;
      return;
    }
  }
  mode_ = MODE_IN_BODY;
}

// --- the list of active formatting elements ---

namespace {

// Attribute order does not matter. Equal counts plus finding each of a's attributes in b is enough
// because names do not repeat on an element.
bool same_attributes(const Document& document, const Node* a, const Node* b) {
  if (a->attribute_count != b->attribute_count) {
    return false;
  }
  const Attribute* list = document.attributes(a);
  for (uint32_t i = 0; i < a->attribute_count; ++i) {
    const Attribute* other = document.find_attribute(b, document.name(list[i]));
    if (!other || other->ns != list[i].ns ||
        document.text(other->value) != document.text(list[i].value)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void TreeBuilder::push_formatting(Node* element) {
  // Noah's Ark: at most three equal elements after the last marker, so misnested formatting
  // cannot pile up copies without bound; the earliest one gives way.
  int equal = 0;
  // The scan runs backwards and overwrites this at each match, so it ends at the lowest index. For
  // b, b, i, b plus a new b, three are equal and index 0 is erased, leaving b, i, b, b.
  int earliest = -1;
  for (int i = static_cast<int>(formatting_.size()) - 1; i >= 0; --i) {
    Node* entry = formatting_[i];
    // A null entry is a marker; equal elements below it are not counted.
    if (!entry) {
      break;
    }
    // Interned names are equal exactly when their numbers are.
    if (entry->name_id == element->name_id && entry->ns == element->ns &&
        same_attributes(document_, entry, element)) {
      ++equal;
      earliest = i;
    }
  }
  if (equal >= 3) {
    formatting_.erase(formatting_.begin() + earliest);
  }
  formatting_.push_back(element);
}

// The marker goes as well. Without one the whole list is emptied.
void TreeBuilder::clear_formatting_to_marker() {
  while (!formatting_.empty()) {
    Node* entry = formatting_.back();
    formatting_.pop_back();
    if (!entry) {
      return;
    }
  }
}

// Reopens formatting that was closed by the end of an enclosing element. In "<p><b>x<i>y</p>z" the
// list is still b, i with both closed, so "z" is put in a new i inside a new b.
void TreeBuilder::reconstruct_formatting() {
  if (formatting_.empty()) {
    return;
  }
  // Markers count as open, so they are neither cloned nor passed during the rewind.
  auto open = [](const Node* entry) { return !entry || entry->open; };
  size_t i = formatting_.size() - 1;
  if (open(formatting_[i])) {
    return;
  }
  // Rewind to the entry after the last one that is still open (or a marker), then reopen
  // every entry from there, each as a fresh copy in the current node.
  while (i > 0 && !open(formatting_[i - 1])) {
    --i;
  }
  for (; i < formatting_.size(); ++i) {
    Node* entry = formatting_[i];
    Node* copy = document_.clone_element(entry);
    // The place is found anew on every pass: the previous copy is now the current node, so the
    // copies nest in list order.
    insert_element_at(copy, appropriate_place());
    push(copy);
    // The entry must point to the open copy; otherwise it would still look closed and be cloned
    // again at the next call.
    formatting_[i] = copy;
  }
}

// Searches the whole list, past markers, and does nothing when the element is absent. The stack of
// open elements is not touched.
void TreeBuilder::remove_formatting(Node* element) {
  auto found = std::find(formatting_.begin(), formatting_.end(), element);
  if (found != formatting_.end()) {
    formatting_.erase(found);
  }
}

// Searches from the newest entry, so the latest match wins. The element returned may already be
// closed, so callers that need it open must check.
Node* TreeBuilder::formatting_after_marker(std::string_view name) const {
  for (auto it = formatting_.rbegin(); it != formatting_.rend(); ++it) {
    if (!*it) {
      return nullptr;
    }
    if (is_html(*it, name)) {
      return *it;
    }
  }
  return nullptr;
}

}  // namespace velk::html5
