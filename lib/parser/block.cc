// Block containers (div, blockquote, li, td, form, object, declared block tags ...):
// implied end tags, stray end tags, head elements out of place, and the lists, definition
// lists and tables inferred around items found without their container.
#include "lib/parser/block.h"

#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/node.h"
#include "lib/parser/inline_stack.h"
#include "lib/parser/placement.h"
#include "lib/parser/relocation.h"
#include "lib/parser/token_kinds.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// Objects parse their content with the inline stack based at themselves, so formatting
// opened outside is not re-opened inside. The saved base comes back on every way out.
class ObjectBase {
 public:
  ObjectBase(DocContext* doc, const Node* element)
      : stack_(doc->inline_stack), active_(has_flags(element, CONTENT_OBJECT)) {
    if (active_) {
      saved_ = stack_.base;
      stack_.base = stack_.depth;
    }
  }
  ~ObjectBase() { restore(); }
  ObjectBase(const ObjectBase&) = delete;
  ObjectBase& operator=(const ObjectBase&) = delete;

  // Closes what was opened inside the object, then restores the base.
  void pop_and_restore(DocContext* doc) {
    if (!active_) {
      return;
    }
    while (doc->inline_stack.base < doc->inline_stack.depth) {
      unstack_inline_element(doc, nullptr);
    }
    restore();
  }
  void restore() {
    if (active_) {
      stack_.base = saved_;
    }
  }

 private:
  InlineStack& stack_;
  bool active_;
  uint32_t saved_ = 0;
};

bool is_own_end_tag(const Node* token, const Node* element) {
  return is_end_tag(token) && token->element_def &&
         (token->element_def == element->element_def ||
          (element->original_id != TAG_UNKNOWN && token->element_def->id == element->original_id));
}

// Elements whose bare text keeps a document out of the strict versions.
bool text_needs_transitional(const Node* element) {
  return is_tag_of(element, TAG_BODY) || is_tag_of(element, TAG_MAP) ||
         is_tag_of(element, TAG_BLOCKQUOTE) || is_tag_of(element, TAG_FORM) ||
         is_tag_of(element, TAG_NOSCRIPT);
}

bool has_list_routine(const Node* node) {
  return node && node->element_def && node->element_def->content_routine == ROUTINE_LIST;
}

// A th found in a form that stands in an inferred td makes that cell a header cell.
void make_header_cell(Node* cell) {
  set_element_def(cell, element_def_by_id(TAG_TH));
  set_tag_name(cell, cell->element_def->name);
}

}  // namespace

RoutineTask block_content(DocContext* doc, Node* element, TokenMode) {
  const ContentFlags flags = element->element_def->content_flags;
  if (flags & CONTENT_EMPTY) {
    co_return;
  }
  // Forms do not nest: a browser ignores the inner form, so its controls submit with the outer one.
  // The nesting is kept but reported.
  if (is_tag_of(element, TAG_FORM) && has_ancestor_with_id(element, TAG_FORM)) {
    report_tag_warning(doc, element, nullptr, MSG_NESTING_DISCOURAGED);
  }
  ObjectBase object(doc, element);
  const bool either = flags & CONTENT_BLOCK_OR_INLINE;
  // A block is where formatting left open before it resumes; elements that may stand inside inline
  // formatting (ins, del, noscript) still sit inside it and re-open nothing.
  if (!either) {
    schedule_reinsertion(doc, nullptr);
  }
  TokenMode mode = TOKEN_MODE_SKIP_SPACE;
  bool check_reinsertion = true;
  ReinsertionBefore reinsertion;
  while (Node* token = read_token(doc, mode)) {
    if (is_own_end_tag(token, element)) {
      free_token(doc, token);
      object.pop_and_restore(doc);
      element->explicit_end = true;
      trim_element_edges(doc, element);
      co_return;
    }
    // A body tag inside a block in the head (an object, say) means the head is over; every block up
    // to the head ends so the body can start.
    if (is_tag_of(token, TAG_BODY) && has_ancestor_with_id(element, TAG_HEAD)) {
      push_back_token(doc);
      break;
    }
    if (is_tag_of(token, TAG_HTML) || is_tag_of(token, TAG_HEAD) ||
        is_tag_of(token, TAG_BODY)) {
      // These tags open nothing inside a block. An early </body> or </html> goes quietly: what
      // follows it stays in the body anyway, as browsers keep it.
      if (is_opening_tag(token)) {
        discard_token(doc, element, token);
      } else {
        free_token(doc, token);
      }
      continue;
    }
    if (is_end_tag(token)) {
      // An unknown end tag closes nothing.
      if (!token->element_def) {
        discard_token(doc, element, token);
        continue;
      }
      if (is_tag_of(token, TAG_BR)) {
        // </br> is a common slip for <br>, and browsers break the line for it too.
        token->node_type = NODE_START_TAG;
      } else if (is_tag_of(token, TAG_P)) {
        // A lone </p> stands for an empty paragraph.
        token->node_type = NODE_SELF_CLOSING;
        token->inferred = true;
      } else if (has_ancestor_def(element, token->element_def)) {
        // The end tag closes an element around this one, which implies this block's end too.
        push_back_token(doc);
        break;
      } else if (doc->descent->moved_out_of_table && has_flags(token, CONTENT_TABLE_PART)) {
        // In content moved out of a table, a table part's end tag means the table resumes: this
        // block ends and hands the tag back.
        push_back_token(doc);
        trim_element_edges(doc, element);
        co_return;
      }
    }
    if (is_text(token)) {
      // The first text after a block start re-opens the formatting left open before it, and follows
      // the re-opened tags.
      if (check_reinsertion) {
        check_reinsertion = false;
        if (!either && reinsertion.schedule(doc, token)) {
          continue;
        }
      }
      append_child(element, token);
      mode = TOKEN_MODE_MIXED;
      // The strict versions want text in these elements inside a paragraph or other block.
      if (text_needs_transitional(element)) {
        restrict_versions(doc, ~DT_ALL_STRICT);
      }
      continue;
    }
    if (place_misc_token(element, token)) {
      continue;
    }
    if (is_tag_of(token, TAG_PARAM)) {
      // param gives values to an object or applet; anywhere else it means nothing.
      if (is_opening_tag(token) && (flags & CONTENT_PARAM_HOLDER)) {
        append_child(element, token);
      } else {
        discard_token(doc, element, token);
      }
      continue;
    }
      // An area is a region of an image map; outside a map it has nothing to describe.
    if (is_tag_of(token, TAG_AREA)) {
      if (is_opening_tag(token) && is_tag_of(element, TAG_MAP)) {
        append_child(element, token);
      } else {
        discard_token(doc, element, token);
      }
      continue;
    }
    if (!token->element_def) {
      // A tag the dictionary does not know cannot be placed.
      discard_token(doc, element, token);
      continue;
    }
    Node* node = token;
    if (!has_flags(token, CONTENT_INLINE)) {
      if (is_end_tag(token)) {
        if (is_tag_of(token, TAG_FORM)) {
          // From here on discarded tokens count as errors: the form's content is in doubt.
          doc->form_help = true;
        }
        // A block end tag that matches nothing open closes nothing.
        discard_token(doc, element, token);
        continue;
      }
      // Frames and options mean nothing inside a list item, and no container for them can stand
      // there.
      if (is_tag_of(element, TAG_LI) && is_opening_tag(token) &&
          (is_tag_of(token, TAG_FRAME) || is_tag_of(token, TAG_FRAMESET) ||
           is_tag_of(token, TAG_OPTGROUP) || is_tag_of(token, TAG_OPTION))) {
        discard_token(doc, element, token);
        continue;
      }
      if (is_tag_of(element, TAG_TD) || is_tag_of(element, TAG_TH)) {
        // A head element written in a cell still describes the document; it moves to the head.
        if (has_flags(token, CONTENT_HEAD)) {
          co_await relocate_to_head(doc, element, token);
          continue;
        }
        if (is_tag_of(token, TAG_LI)) {
          push_back_token(doc);
          // A list item in a cell gets the list it was meant to be in; the next block closes that
          // list again.
          node = make_inferred_list(doc);
          doc->descent->blocks_excluded = true;
        } else if (is_tag_of(token, TAG_DT) || is_tag_of(token, TAG_DD)) {
          push_back_token(doc);
          // A term or definition in a cell gets its definition list, closed again by a block.
          node = make_inferred_element(doc, TAG_DL);
          doc->descent->blocks_excluded = true;
        }
        if (!has_flags(node, CONTENT_BLOCK)) {
          // Rows, cells and other table parts end the cell.
          push_back_token(doc);
          trim_element_edges(doc, element);
          co_return;
        }
      } else if (!has_flags(token, CONTENT_BLOCK)) {
        // A head element written in a block still describes the document; it moves to the head.
        if (has_flags(token, CONTENT_HEAD)) {
          co_await relocate_to_head(doc, element, token);
          continue;
        }
        Node* parent = element->parent_node;
        // A form written between a row and its cell got an inferred cell; the author's td inside
        // the form stands for that cell, and a th makes it a header cell.
        if (is_tag_of(element, TAG_FORM) && is_tag_of(parent, TAG_TD) && parent->inferred) {
          if (is_start_tag(token) && is_tag_of(token, TAG_TD)) {
            discard_token(doc, element, token);
            continue;
          }
          if (is_start_tag(token) && is_tag_of(token, TAG_TH)) {
            discard_token(doc, element, token);
            make_header_cell(parent);
            continue;
          }
        }
        // The tag cannot nest here, so this element ends before it. Elements whose end tag is
        // optional, and inferred ones, end like this by design and are not reported.
        if (!(flags & CONTENT_END_OPTIONAL) && !element->inferred) {
          report_tag_warning(doc, element, token, MSG_END_TAG_MISSING_BEFORE);
        }
        push_back_token(doc);
        if (has_flags(token, CONTENT_LIST_ITEM)) {
          // When this block stands in a list, the item ends it and the list takes the item;
          // elsewhere the item gets an inferred list here.
          if (has_list_routine(parent)) {
            trim_element_edges(doc, element);
            co_return;
          }
          node = make_inferred_list(doc);
        } else if (has_flags(token, CONTENT_DEF_ITEM)) {
          // When this block stands in a definition list, the term or definition ends it; elsewhere
          // it gets an inferred definition list here.
          if (is_tag_of(parent, TAG_DL)) {
            trim_element_edges(doc, element);
            co_return;
          }
          node = make_inferred_element(doc, TAG_DL);
        } else if (has_flags(token, CONTENT_TABLE_PART | CONTENT_CELL)) {
          // In content moved out of a table, a table part means the table resumes: this block ends
          // and hands the tag back. Elsewhere the part gets an inferred table.
          if (doc->descent->moved_out_of_table) {
            co_return;
          }
          node = make_inferred_element(doc, TAG_TABLE);
        } else {
          // Any other tag that cannot stand in this block ends it, and the tag goes to an enclosing
          // element.
          object.pop_and_restore(doc);
          trim_element_edges(doc, element);
          co_return;
        }
      } else if (doc->descent->blocks_excluded) {
        // While an inferred list or table is open for a stray item, a block does not nest in the
        // item: it ends the item, and the container the author never opened.
        if (!(flags & CONTENT_END_OPTIONAL)) {
          report_tag_warning(doc, element, token, MSG_END_TAG_MISSING_BEFORE);
        }
        push_back_token(doc);
        object.restore();
        trim_element_edges(doc, element);
        co_return;
      }
    }
    // Start and empty-element tags, the inferred containers among them.
    if (is_end_tag(node)) {
      // An inline end tag that closes nothing here.
      // It still ends the formatting, so the next block does not re-open it.
      unstack_inline_element(doc, node);
      discard_token(doc, element, node);
      continue;
    }
    if (has_flags(node, CONTENT_INLINE)) {
      // The first inline content after a block re-opens the formatting left open before it;
      // re-opened tags are inferred, so they do not trigger this again.
      if (check_reinsertion && !node->inferred) {
        check_reinsertion = false;
        if (!either && reinsertion.schedule(doc, node)) {
          continue;
        }
      }
      mode = TOKEN_MODE_MIXED;
    } else {
      // After a nested block, the next inline content is again a place to re-open formatting.
      check_reinsertion = true;
      mode = TOKEN_MODE_SKIP_SPACE;
    }
    // Space before a line break would print at the end of a line.
    if (is_tag_of(node, TAG_BR)) {
      trim_element_edges(doc, element);
    }
    append_child(element, node);
    if (node->inferred) {
      // Inferred markup (a container, or the paragraph a lone </p> stands for) is reported: the
      // author did not write it.
      report_tag_warning(doc, element, node, MSG_IMPLICIT_TAG_INSERTED);
    }
    const BounceWatch watch(doc, token);
    co_await dispatch_content(doc, node, TOKEN_MODE_SKIP_SPACE);
    if (node != token) {
      // A token that the inferred container hands straight back fits nowhere; it is discarded so
      // the block does not infer the container for it again and again.
      watch.discard_if_bounced(doc, element);
    }
  }
  // The input ended, or an enclosing element's tag ended this block before its own end tag.
  if (!(flags & CONTENT_END_OPTIONAL)) {
    report_tag_warning(doc, element, nullptr, MSG_END_TAG_MISSING);
  }
  object.pop_and_restore(doc);
  trim_element_edges(doc, element);
}

void build_block(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, block_content(doc, element, mode));
}

}  // namespace velk
