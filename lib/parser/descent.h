// The parser's descent into nested elements without native recursion. Each content routine
// body is a coroutine; running a child's routine pushes the child's coroutine on an
// explicit stack (ContentDescent) and suspends the parent, and one loop resumes whatever is
// on top. Nesting depth therefore costs one heap frame per open element, never stack.
// Internal to lib/parser.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

#include "lib/parser/node_bit_table.h"
#include "lib/velk.h"

namespace velk {

// The coroutine type of a content routine body. It starts suspended; the descent owns it
// once pushed.
class RoutineTask {
 public:
  struct promise_type {
    RoutineTask get_return_object() {
      return RoutineTask(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit RoutineTask(Handle handle) : handle_(handle) {}
  RoutineTask(RoutineTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  RoutineTask(const RoutineTask&) = delete;
  RoutineTask& operator=(const RoutineTask&) = delete;
  ~RoutineTask() {
    if (handle_) {
      handle_.destroy();
    }
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// What a routine awaits after starting a child: suspends only when a child was pushed.
struct [[nodiscard]] ChildRun {
  bool pending = false;
  bool await_ready() const noexcept { return !pending; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

// Where an end tag's element was last found above the element that asked about it (see
// inline.cc); it lives as long as one parse, so no key can outlive the nodes it names.
struct OpenAncestorMemo {
  const Node* token = nullptr;
  const ElementDef* def = nullptr;
  const Node* walk_start = nullptr;  // parent of the element last asked about
  const Node* found = nullptr;       // the ancestor with `def`, at or above walk_start
};

// The stack of open content routines of one parse.
struct ContentDescent {
  struct Frame {
    RoutineTask::Handle handle;
    Node* element;  // the element the routine parses, or null for a helper
  };
  std::vector<Frame> frames;
  // Open elements and whether a preformatted element is above them, so that the space
  // trimming at every element's end does not walk to the root.
  NodeBitTable preformatted_above;
  OpenAncestorMemo open_ancestor_memo;
  // Where the parse stands, for the rules that look beyond the element they are in.
  bool blocks_excluded = false;     // a block here would break what is being built (a list)
  bool moved_out_of_table = false;  // content moved out of a table is being parsed
  bool body_end_seen = false;       // </body> was read
  bool html_end_seen = false;       // </html> was read

  ContentDescent() = default;
  ContentDescent(const ContentDescent&) = delete;
  ContentDescent& operator=(const ContentDescent&) = delete;
  ~ContentDescent();
};

// Starts `task` as the routine of `element`: on the running descent it is pushed and runs
// when the caller suspends; with no parse running it runs to the end now (for callers
// outside a parse, such as tests).
void start_routine(DocContext* doc, Node* element, RoutineTask task);

// Runs `task` inside the current parse (pushing it); await the result.
ChildRun run_nested(DocContext* doc, Node* element, RoutineTask task);

// Runs the node's content routine through the element dictionary's routine slot, after
// clearing the lexer's space flags as the node's kind requires. Await the result.
ChildRun dispatch_content(DocContext* doc, Node* node, TokenMode mode);

// Runs `task` and every routine it starts until all have finished, with `doc->descent`
// pointing at a fresh descent for the duration.
void run_descent(DocContext* doc, Node* element, RoutineTask task);

// Makes `element` the element of the running routine in place of `previous` (routines that
// go on parsing inside a copy of their element call it).
void switch_routine_element(DocContext* doc, Node* previous, Node* element);

// Whether some ancestor of `node` is parsed by the preformatted routine; answers from the
// open elements of the running parse where it can, so it costs O(1) for a node under an
// open element.
bool preformatted_ancestor_fast(DocContext* doc, const Node* node);

}  // namespace velk
