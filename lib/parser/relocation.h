// Repairs the content routines share: discarding a token, moving it to the head, before
// the table or before html, inferring a list or a table cell. Internal to lib/parser.
#pragma once

#include "lib/parser/descent.h"
#include "lib/velk.h"

namespace velk {

// Reports "discarding unexpected %s" for (element, token) and frees the token.
void discard_token(DocContext* doc, Node* element, Node* token);
// Frees a token without a message.
void free_token(DocContext* doc, Node* token);

// Moves a head element found elsewhere into the head and parses it there; an end tag is
// discarded. Await the result.
ChildRun relocate_to_head(DocContext* doc, Node* element, Node* token);

// A doctype found inside html: moved before html when the document has none, else
// discarded.
void relocate_late_doctype(DocContext* doc, Node* element, Node* token);

// Inserts the token before the nearest table above `row` (a row or row group), or before
// the outermost row or row group holding it when there is no table. False, with the token
// left to the caller, when there is no such place (a row group at the top of the tree).
bool move_before_table(Node* row, Node* token);

// Content that a repair leaves directly in the body (text, or an inline element) narrows
// the versions as it would had it been read there, so the version judged for the output
// is the one a second reading of it judges.
void restrict_for_bare_body_content(DocContext* doc, const Node* node);

// When the row has no children, appends an inferred td and reports "missing <td>".
void fill_empty_row(DocContext* doc, Node* row);

// Gives an inferred ul the decoration of the `decorate-inferred-ul` option.
void decorate_inferred_ul(DocContext* doc, Node* ul);
// An inferred ul, decorated.
Node* make_inferred_list(DocContext* doc);

// Watches the token an inferred container was made for. When the container's routine
// hands that very token back untouched (no input read meanwhile), the token fits nowhere
// here: it is discarded, so the caller makes progress instead of inferring the container
// again.
class BounceWatch {
 public:
  BounceWatch(DocContext* doc, Node* token);
  // Call after the container's routine returned; true when the token was discarded.
  bool discard_if_bounced(DocContext* doc, Node* element) const;

 private:
  Node* token_;
  int line_;
  int column_;
};

// Re-opens the inline formatting before a token, deferring the token, but at most once per
// token: when the re-opened formatting hands the same token back (it fit nowhere inside),
// scheduling again would repeat forever.
class ReinsertionBefore {
 public:
  // schedule_reinsertion(doc, token) > 0, unless this token was deferred last time.
  bool schedule(DocContext* doc, Node* token);

 private:
  Node* last_deferred_ = nullptr;
};

// Adds one style declaration ("property: value") to the node's style attribute.
void add_style_declaration(DocContext* doc, Node* node, const char* declaration);

}  // namespace velk
