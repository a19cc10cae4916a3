// The explicit stack of open content routines and the loop that runs them.
#include "lib/parser/content_routines.h"
#include "lib/parser/descent.h"

#include <cassert>

#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

bool is_preformatted_routine(const Node* node) {
  return node->element_def && node->element_def->content_routine == ROUTINE_PREFORMATTED;
}

void push_frame(DocContext* doc, Node* element, RoutineTask task) {
  ContentDescent* descent = doc->descent;
  // A helper frame has no element and so gets no entry. The stored answer covers only what stands
  // above the element, not the element itself.
  if (element) {
    descent->preformatted_above.set(element, preformatted_ancestor_fast(doc, element));
  }
  descent->frames.push_back({task.release(), element});
}

// Resumes the top routine until the stack is back at `floor` entries. A routine suspends
// only right after pushing a child, so a routine that finishes is always the top one.
void run_until(ContentDescent* descent, size_t floor) {
  while (descent->frames.size() > floor) {
    // The handle is copied because resuming can push a child, which may move the vector's storage.
    const ContentDescent::Frame top = descent->frames.back();
    top.handle.resume();
    if (!top.handle.done()) {
      continue;
    }
    assert(descent->frames.back().handle == top.handle);
    if (top.element) {
      descent->preformatted_above.erase(top.element);
    }
    descent->frames.pop_back();
    // final_suspend leaves a finished coroutine allocated, so its memory is freed here.
    top.handle.destroy();
  }
}

}  // namespace

ContentDescent::~ContentDescent() {
  while (!frames.empty()) {
    frames.back().handle.destroy();
    frames.pop_back();
  }
}

void run_descent(DocContext* doc, Node* element, RoutineTask task) {
  ContentDescent descent;
  // The outer descent is put back at the end, so a run started inside another has its own stack
  // and leaves the outer frames alone.
  ContentDescent* outer = doc->descent;
  doc->descent = &descent;
  push_frame(doc, element, std::move(task));
  run_until(&descent, 0);
  doc->descent = outer;
}

void start_routine(DocContext* doc, Node* element, RoutineTask task) {
  if (doc->descent) {
    push_frame(doc, element, std::move(task));
    return;
  }
  run_descent(doc, element, std::move(task));
}

ChildRun run_nested(DocContext* doc, Node* element, RoutineTask task) {
  if (!doc->descent) {
    run_descent(doc, element, std::move(task));
    // The task has already finished here, so the awaiting caller goes straight on.
    return {};
  }
  push_frame(doc, element, std::move(task));
  return {true};
}

ChildRun dispatch_content(DocContext* doc, Node* node, TokenMode mode) {
  const ElementDef* def = node ? node->element_def : nullptr;
  if (!def) {
    return {};
  }
  if (def->content_flags & CONTENT_EMPTY) {
    doc->lexer->prev_was_space = false;
    if (!def->content_routine) {
      return {};
    }
  } else if (!(def->content_flags & CONTENT_INLINE)) {
    doc->lexer->space_pending = false;
  }
  if (!def->content_routine || node->node_type == NODE_SELF_CLOSING) {
    return {};
  }
  // Routines return nothing, so a push shows as stack growth: 3 frames before and 4 after means
  // the caller must suspend. Without a descent both counts are 0, as the routine has already run
  // to its end.
  const size_t before = doc->descent ? doc->descent->frames.size() : 0;
  content_routine_code(def->content_routine)(doc, node, mode);
  const size_t after = doc->descent ? doc->descent->frames.size() : 0;
  return {after > before};
}

void switch_routine_element(DocContext* doc, Node* previous, Node* element) {
  ContentDescent* descent = doc->descent;
  if (!descent || descent->frames.empty() || descent->frames.back().element != previous) {
    return;
  }
  descent->preformatted_above.erase(previous);
  descent->frames.back().element = element;
  // The walk starts at the parent of the new element, so that element must be in the tree before
  // this call.
  descent->preformatted_above.set(element, preformatted_ancestor_fast(doc, element));
}

bool preformatted_ancestor_fast(DocContext* doc, const Node* node) {
  for (const Node* above = node->parent_node; above; above = above->parent_node) {
    // The ancestor itself is tested before its entry, which speaks only for what is above it.
    // Under an open p inside pre, p fails this test but its entry is true.
    if (is_preformatted_routine(above)) {
      return true;
    }
    if (doc->descent) {
      if (const std::optional<bool> known = doc->descent->preformatted_above.find(above)) {
        return *known;
      }
    }
  }
  return false;
}

}  // namespace velk
