// Inline content: inline elements, and the block elements whose content is inline (p,
// headings, address, dt, caption). Misnested and repeated emphasis, links inside links,
// blocks inside headings, and the inline formatting that continues across blocks.
#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/descent.h"
#include "lib/parser/element_repairs.h"
#include "lib/parser/inline_stack.h"
#include "lib/parser/placement.h"
#include "lib/parser/relocation.h"
#include "lib/parser/token_kinds.h"
#include "lib/report/reporter.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// Elements that nest in themselves as authors mean them to, so a second start tag is
// neither an end tag in disguise nor nested emphasis.
bool nests_in_itself(const Node* element) {
  switch (element->element_def->id) {
    case TAG_A:
    case TAG_FONT:
    case TAG_BIG:
    case TAG_SMALL:
    case TAG_SUB:
    case TAG_SUP:
    case TAG_Q:
    case TAG_SPAN:
      return true;
    default:
      return false;
  }
}

// A token passed up through many open levels is asked about at every level on the way up:
// an end tag that closes many open inline elements at once, a paragraph that leaves deeply
// nested inline markup. Remembering where the element was found (or that it was not), and
// the level above the one that asked, keeps that linear: the answer only changes when the
// walk reaches the element found. The memory belongs to the running parse.
const Node* open_ancestor_with_def(const DocContext* doc, const Node* element, const Node* token,
                                   const ElementDef* def) {
  OpenAncestorMemo unused;
  OpenAncestorMemo& memo = doc->descent ? doc->descent->open_ancestor_memo : unused;
  const Node* found = nullptr;
  if (memo.token == token && memo.def == def && memo.walk_start == element &&
      memo.found != element) {
    found = memo.found;
  } else {
    for (const Node* above = element->parent_node; above; above = above->parent_node) {
      if (above->element_def == def) {
        found = above;
        break;
      }
    }
  }
  memo = OpenAncestorMemo{token, def, element->parent_node, found};
  return found;
}

bool end_tag_closes_ancestor(const DocContext* doc, const Node* element, const Node* token) {
  const ElementDef* def = token->element_def;
  return def && open_ancestor_with_def(doc, element, token, def) != nullptr;
}

// A paragraph inside a term becomes a line break, however deep the term's inline markup.
bool inside_term(const DocContext* doc, const Node* element, const Node* token) {
  return is_tag_of(element, TAG_DT) ||
         open_ancestor_with_def(doc, element, token, element_def_by_id(TAG_DT)) != nullptr;
}

bool is_link_context(const Node* element) {
  return is_tag_of(element, TAG_A) || has_ancestor_with_id(element, TAG_A);
}

// A font whose only content is a link goes inside the link, so the link stays the outer
// element: <font><a>x</a></font> becomes <a><font>x</font></a>.
void move_font_inside_link(Node* font) {
  Node* link = font->first_child;
  if (!link || link != last_child(font) || !is_element_node(link) || !is_tag_of(link, TAG_A)) {
    return;
  }
  detach_node(link);
  insert_sibling_before(font, link);
  detach_node(font);
  while (Node* child = link->first_child) {
    detach_node(child);
    append_child(font, child);
  }
  append_child(link, font);
}

void turn_into_br(Node* token) {
  set_element_def(token, element_def_by_id(TAG_BR));
  set_tag_name(token, token->element_def->name);
}

// Splits `element` around `token` for a block found inside a heading or a dt: the part
// read so far stays, `token` follows it, and a copy of the element continues the content.
// Returns the element parsing goes on in.
Node* split_after(DocContext* doc, Node* element, Node* token, Node* copy_parent, bool trim) {
  insert_sibling_after(element, token);
  if (trim) {
    trim_element_edges(doc, element);
  }
  Node* copy = copy_node(doc->lexer, element);
  if (copy_parent) {
    append_child(copy_parent, copy);
  } else {
    insert_sibling_after(token, copy);
  }
  switch_routine_element(doc, element, copy);
  return copy;
}

RoutineTask inline_content(DocContext* doc, Node* element, TokenMode given_mode) {
  const ContentFlags flags = element->element_def->content_flags;
  if (flags & CONTENT_EMPTY) {
    co_return;
  }
  if (((flags & CONTENT_BLOCK) || is_tag_of(element, TAG_DT)) &&
      !(flags & CONTENT_BLOCK_OR_INLINE)) {
    // A paragraph, heading or term is a block: formatting left open before it is re-opened at the
    // start of its content.
    schedule_reinsertion(doc, nullptr);
  } else if (flags & CONTENT_INLINE) {
    // An inline element is remembered so that a block breaking into it can re-open it inside.
    stack_inline_element(doc, element);
  }
  // nobr and font are layout markup that style sheets do better; the closing help says so.
  if (is_tag_of(element, TAG_NOBR)) {
    doc->layout_help |= HELP_NOBR;
  } else if (is_tag_of(element, TAG_FONT)) {
    doc->layout_help |= HELP_FONT;
  }
  const bool preserve = given_mode == TOKEN_MODE_PRESERVE;
  const TokenMode mode = preserve ? TOKEN_MODE_PRESERVE : TOKEN_MODE_MIXED;
  const bool inline_element = flags & CONTENT_INLINE;
  for (;;) {
    Node* token = read_token(doc, mode);
    if (!token) {
      if (!(flags & CONTENT_END_OPTIONAL)) {
        report_tag_warning(doc, element, nullptr, MSG_END_TAG_MISSING);
      }
      co_return;
    }
    // Every way out below trims the element's edges first, except in preformatted mode.
    const auto leave_trimmed = [&] {
      if (!preserve) {
        trim_element_edges(doc, element);
      }
    };
    if (is_end_tag(token) && same_element(token, element)) {
      if (inline_element) {
        unstack_inline_element(doc, token);
      }
      free_token(doc, token);
      leave_trimmed();
      if (is_tag_of(element, TAG_FONT)) {
        move_font_inside_link(element);
      }
      element->explicit_end = true;
      trim_element_edges(doc, element);
      co_return;
    }
    if (is_start_tag(token) && same_element(token, element) && inline_element &&
        is_on_inline_stack(doc, token) && !token->inferred && !element->inferred &&
        !nests_in_itself(element)) {
      if (element->first_child && !token->attr_list) {
        // <b>bold<b> more: the second tag was meant to close the first.
        report_notice(doc, element, token, MSG_START_AS_END_TAG_NOTE);
        token->node_type = NODE_END_TAG;
        push_back_token(doc);
        continue;
      }
      // A repeated tag that comes first in the element, or carries attributes, opens a nested
      // element as written; it is noted, except when both tags carry attributes on purpose.
      if (!(token->attr_list && element->attr_list)) {
        report_notice(doc, element, token, MSG_EMPHASIS_NESTED);
      }
    } else if (is_start_tag(token) && is_tag_of(token, TAG_Q) && is_on_inline_stack(doc, token)) {
      // Nested quotations are valid, but more often a forgotten </q>; noted, not changed.
      report_notice(doc, element, token, MSG_Q_NESTED);
    }
    if (is_text(token)) {
      // Text that the lexer's space handling left empty is no content.
      if (text_length(token) > 0) {
        append_child(element, token);
      } else {
        free_token(doc, token);
      }
      continue;
    }
    if (place_misc_token(element, token)) {
      continue;
    }
    if (is_tag_of(token, TAG_HTML)) {
      // </html> closes every open inline element on its way to the body, which handles it.
      if (is_end_tag(token)) {
        push_back_token(doc);
        leave_trimmed();
        co_return;
      }
      // An html start tag opens nothing inside inline content.
      discard_token(doc, element, token);
      continue;
    }
    if (is_start_tag(token) && is_tag_of(token, TAG_P)) {
      if (preserve || inside_term(doc, element, token)) {
        // A paragraph break inside preformatted text or a term is a line break.
        turn_into_br(token);
        trim_element_edges(doc, element);
        append_child(element, token);
        continue;
      }
      // The transitional versions let an address hold paragraphs, so the p nests instead of ending
      // the address.
      if (is_tag_of(element, TAG_ADDRESS)) {
        restrict_versions(doc, ~DT_ALL_STRICT);
        append_child(element, token);
        co_await dispatch_content(doc, token, mode);
        continue;
      }
    }
    // param means something only in an object or applet, and an unknown tag cannot be placed.
    if (is_tag_of(token, TAG_PARAM) || !token->element_def) {
      discard_token(doc, element, token);
      continue;
    }
    // </br> is a common slip for <br>, and browsers break the line for it too.
    if (is_end_tag(token) && is_tag_of(token, TAG_BR)) {
      token->node_type = NODE_START_TAG;
    }
    if (is_end_tag(token)) {
      if (is_tag_of(token, TAG_P) && !has_ancestor_with_id(element, TAG_P)) {
        // </p> without a paragraph: a paragraph break made of two line breaks.
        retag_node(doc, token, TAG_BR, false, false);
        trim_element_edges(doc, element);
        append_child(element, token);
        append_child(element, make_inferred_element(doc, TAG_BR));
        continue;
      }
      if (has_flags(token, CONTENT_INLINE) && !is_tag_of(token, TAG_A) &&
          !has_flags(token, CONTENT_OBJECT) && inline_element) {
        // An inline end tag that is not this element's still closes it: misnested formatting such
        // as <b><i>x</b> most often means the inner element ends here.
        unstack_inline_element(doc, element);
        // A link keeps its extent: the stray end tag inside it is dropped.
        if (is_tag_of(element, TAG_A)) {
          discard_token(doc, element, token);
          continue;
        }
        report_tag_warning(doc, element, token, MSG_UNEXPECTED_AS_END_TAG);
        free_token(doc, token);
        leave_trimmed();
        co_return;
      }
      // In content moved out of a table, a table part's end tag means the table resumes: this
      // element ends and hands the tag back.
      if (doc->descent->moved_out_of_table && has_flags(token, CONTENT_TABLE_PART)) {
        push_back_token(doc);
        trim_element_edges(doc, element);
        co_return;
      }
    }
    if (is_heading(element) && is_heading(token)) {
      // Headings do not nest: another heading means this one was left open. A second tag of this
      // same heading was meant to close it.
      if (!same_element(token, element)) {
        report_tag_warning(doc, element, token, MSG_END_TAG_MISSING_BEFORE);
        push_back_token(doc);
      } else {
        report_tag_warning(doc, element, token, MSG_UNEXPECTED_AS_END_TAG);
        free_token(doc, token);
      }
      leave_trimmed();
      co_return;
    }
    if (is_tag_of(token, TAG_A) && !token->inferred && is_link_context(element)) {
      // Links cannot nest: an </a>, or a new link with attributes, ends what is open inside the
      // current link, and then that link.
      if (is_end_tag(token) || (is_start_tag(token) && token->attr_list)) {
        push_back_token(doc);
        report_tag_warning(doc, element, token, MSG_END_TAG_MISSING_BEFORE);
        leave_trimmed();
        co_return;
      }
      if (is_start_tag(token)) {
        // <a>, bare, inside a link: the author meant </a>.
        token->node_type = NODE_END_TAG;
        report_tag_warning(doc, element, token, MSG_START_AS_END_TAG);
        push_back_token(doc);
        continue;
      }
    }
    // A heading cannot hold a block, but the block was meant for the heading: it goes around the
    // heading, or splits it so that the rest of the heading's text is inside the block.
    if (is_heading(element) && (is_tag_of(token, TAG_CENTER) || is_tag_of(token, TAG_DIV))) {
      if (is_end_tag(token)) {
        // From inside the heading, a center or div end tag cannot reach its block, which stands
        // outside the heading.
        discard_token(doc, element, token);
        continue;
      }
      report_tag_warning(doc, element, token, MSG_NOT_ALLOWED_INSIDE);
      if (!element->first_child) {
        // The block takes the heading's place and the heading goes inside it.
        insert_sibling_before(element, token);
        detach_node(element);
        append_child(token, element);
      } else {
        element = split_after(doc, element, token, token, !preserve);
      }
      continue;
    }
    // A rule cannot stand in a heading: it goes before an empty heading, or splits it, and a copy
    // of the heading carries on after the rule.
    if (is_heading(element) && is_tag_of(token, TAG_HR)) {
      if (is_end_tag(token)) {
        discard_token(doc, element, token);
        continue;
      }
      report_tag_warning(doc, element, token, MSG_NOT_ALLOWED_INSIDE);
      if (!element->first_child) {
        insert_sibling_before(element, token);
      } else {
        element = split_after(doc, element, token, nullptr, !preserve);
      }
      continue;
    }
    // A term holds inline content only: a rule in it goes into an inferred definition, and a copy
    // of the term carries on after it.
    if (is_tag_of(element, TAG_DT) && is_tag_of(token, TAG_HR)) {
      if (is_end_tag(token)) {
        discard_token(doc, element, token);
        continue;
      }
      report_tag_warning(doc, element, token, MSG_NOT_ALLOWED_INSIDE);
      Node* dd = make_inferred_element(doc, TAG_DD);
      append_child(dd, token);
      if (!element->first_child) {
        insert_sibling_before(element, dd);
      } else {
        element = split_after(doc, element, dd, nullptr, !preserve);
      }
      continue;
    }
    if (is_end_tag(token) && end_tag_closes_ancestor(doc, element, token)) {
      // An enclosing element's end tag implies this element's end; elements with an optional end
      // tag, and inferred ones, end like this by design and are not reported.
      if (!(flags & CONTENT_END_OPTIONAL) && !element->inferred) {
        report_tag_warning(doc, element, token, MSG_END_TAG_MISSING_BEFORE);
      }
      // Only an entry for the end tag's own element leaves the stack here; other formatting stays
      // open and is re-opened in the next block.
      if (is_top_of_inline_stack(doc, element, token)) {
        unstack_inline_element(doc, element);
      }
      push_back_token(doc);
      leave_trimmed();
      co_return;
    }
    if (has_flags(token, CONTENT_INLINE) || (flags & CONTENT_BLOCK_OR_INLINE)) {
      if (is_end_tag(token)) {
        // An inline end tag that matches nothing open closes nothing.
        discard_token(doc, element, token);
        continue;
      }
      if (token->inferred) {
        // Re-opened formatting is inferred markup, so it is reported.
        report_tag_warning(doc, element, token, MSG_IMPLICIT_TAG_INSERTED);
      }
      // Space before a line break would print at the end of a line.
      if (is_tag_of(token, TAG_BR)) {
        trim_element_edges(doc, element);
      }
      append_child(element, token);
      co_await dispatch_content(doc, token, mode);
      continue;
    }
    // A block-level tag inside inline content ends the inline element.
    if (is_end_tag(token)) {
      // A block end tag that matches nothing open closes nothing.
      discard_token(doc, element, token);
      continue;
    }
    // A block cannot stand in inline content: the element ends before it (reported unless its end
    // tag is optional), and the inline stack re-opens its formatting inside the block.
    if (!(flags & CONTENT_END_OPTIONAL)) {
      report_tag_warning(doc, element, token, MSG_END_TAG_MISSING_BEFORE);
    }
    // A head element written in the text still describes the document; it moves to the head and
    // this element goes on.
    if (has_flags(token, CONTENT_HEAD) && !has_flags(token, CONTENT_BLOCK)) {
      co_await relocate_to_head(doc, element, token);
      continue;
    }
    if (is_tag_of(element, TAG_A)) {
      // A link is not carried into a block, where it would turn into one link per block.
      if (!is_heading(token)) {
        unstack_inline_element(doc, element);
      } else if (!element->first_child) {
        // <a href><h1>: the heading goes first and the link, still on the inline stack,
        // is re-opened inside it.
        drop_node(doc, element);
        push_back_token(doc);
        co_return;
      }
    }
    // The block is handed to the enclosing element, which can hold it.
    push_back_token(doc);
    leave_trimmed();
    co_return;
  }
}

}  // namespace

void build_inline(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, inline_content(doc, element, mode));
}

}  // namespace velk
