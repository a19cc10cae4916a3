// The adoption agency algorithm: how an end tag of a formatting element closes it when
// other elements were opened inside it and are still open (<b><p>x</b>y).
#include <algorithm>

#include "lib/html5/tree_builder.h"

namespace velk::html5 {
namespace {

// The loop limits bound the work on pathological misnesting.
constexpr int kOuterLoopLimit = 8;
constexpr int kInnerLoopLimit = 3;

// A node is at most once in either list, and the one sought is usually near the end (the
// current node's side), so the search runs from there.
int index_of(const std::vector<Node*>& list, const Node* node) {
  for (size_t i = list.size(); i > 0; --i) {
    if (list[i - 1] == node) {
      return static_cast<int>(i - 1);
    }
  }
  return -1;
}

}  // namespace

void TreeBuilder::adoption_agency(Token& token) {
  const std::string& subject = token.name;
  Node* current = current_node();
  if (is_html(current, subject) && index_of(formatting_, current) < 0) {
    pop();
    return;
  }
  for (int outer = 0; outer < kOuterLoopLimit; ++outer) {
    Node* formatting = formatting_after_marker(subject);
    if (!formatting) {
      any_other_end_tag(token);
      return;
    }
    int stack_index = formatting->open ? index_of(open_, formatting) : -1;
    if (stack_index < 0) {
      // Already closed by something else: only its entry in the list remains.
      error("discarding </" + subject + "> of an element closed earlier", token.position);
      remove_formatting(formatting);
      return;
    }
    if (!has_node_in_scope(formatting)) {
      unexpected(token);
      return;
    }
    if (formatting != current_node()) {
      error("closing <" + subject + "> across elements opened inside it", token.position);
    }
    // The furthest block is the first special element opened inside the formatting element.
    Node* furthest_block = nullptr;
    for (size_t i = static_cast<size_t>(stack_index) + 1; i < open_.size(); ++i) {
      if (is_special(open_[i])) {
        furthest_block = open_[i];
        break;
      }
    }
    if (!furthest_block) {
      while (current_node() != formatting) {
        pop();
      }
      pop();
      remove_formatting(formatting);
      return;
    }
    Node* common_ancestor = open_[stack_index - 1];
    int bookmark = index_of(formatting_, formatting);
    Node* last_node = furthest_block;
    int node_index = index_of(open_, furthest_block);
    // Stack entries below are edited in place (holes, copies) and reindexed at the end.
    for (int inner = 1;; ++inner) {
      --node_index;
      Node* node = open_[node_index];
      if (node == formatting) {
        break;
      }
      // Only formatting elements can have an entry in the list.
      int list_index = (node->categories & CATEGORY_FORMATTING) ? index_of(formatting_, node) : -1;
      if (inner > kInnerLoopLimit && list_index >= 0) {
        formatting_.erase(formatting_.begin() + list_index);
        if (list_index < bookmark) {
          --bookmark;
        }
        list_index = -1;
      }
      if (list_index < 0) {
        // Left as a hole and compacted once below, so a long run of such elements costs
        // linear time.
        node->open = false;
        open_[node_index] = nullptr;
        continue;
      }
      // A formatting element between the two is reopened as a copy that holds the block.
      Node* copy = document_.clone_element(node);
      formatting_[list_index] = copy;
      node->open = false;
      open_[node_index] = copy;
      copy->open = true;
      if (last_node == furthest_block) {
        bookmark = list_index + 1;
      }
      document_.remove_child(last_node);
      document_.append_child(copy, last_node);
      last_node = copy;
    }
    document_.remove_child(last_node);
    InsertionPlace place = appropriate_place(common_ancestor);
    document_.insert_before(place.parent, last_node, place.before);
    // The formatting element continues as a copy inside the block, holding its content.
    Node* copy = document_.clone_element(formatting);
    while (Node* child = furthest_block->first_child) {
      document_.remove_child(child);
      document_.append_child(copy, child);
    }
    document_.append_child(furthest_block, copy);
    int formatting_index = index_of(formatting_, formatting);
    formatting_.erase(formatting_.begin() + formatting_index);
    if (formatting_index < bookmark) {
      --bookmark;
    }
    formatting_.insert(formatting_.begin() + bookmark, copy);
    formatting->open = false;
    open_.erase(std::remove_if(open_.begin(), open_.end(),
                               [&](Node* n) { return n == nullptr || n == formatting; }),
                open_.end());
    open_.insert(open_.begin() + index_of(open_, furthest_block) + 1, copy);
    copy->open = true;
    reindex_stack();
  }
}

}  // namespace velk::html5
