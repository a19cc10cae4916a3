// Structure checks: heading order and headings used for formatting, paragraphs that look
// like headings, list markup, and ascii art with its description and skip link.
#include <string_view>

#include "lib/access/access_checks.h"
#include "lib/context/doc_context.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// Headings of more words than this format text rather than name a section.
constexpr int kHeadingWordLimit = 20;
// A run of this many equal bytes, or this many line feeds, makes preformatted text art.
constexpr size_t kArtRunLength = 5;
constexpr int kArtLineFeeds = 7;

// The node's whole text range; empty when it lies outside the lexer's buffer.
std::string_view full_text(const Lexer* lexer, const Node* node) {
  if (lexer == nullptr || lexer->text_buf == nullptr || node->text_start >= node->text_end ||
      node->text_end > lexer->text_length) {
    return {};
  }
  return {lexer->text_buf + node->text_start, node->text_end - node->text_start};
}

bool is_ascii_art(std::string_view text) {
  int line_feeds = 0;
  // The first byte is skipped: a leading line feed belongs to the pre, not to the picture.
  for (size_t at = 1; at < text.size(); ++at) {
    if (text[at] == '\n') {
      ++line_feeds;
    }
    size_t run = 0;
    while (at + run < text.size() && run < kArtRunLength && text[at + run] == text[at]) {
      ++run;
    }
    if (run >= kArtRunLength) {
      return true;
    }
  }
  return line_feeds >= kArtLineFeeds;
}

// The skip link before the art: the non-blank hrefs of the sibling before the previous one.
int count_skip_links(const Node* node, const char** last_href) {
  int count = 0;
  const Node* before = prev_sibling(node) != nullptr ? prev_sibling(prev_sibling(node)) : nullptr;
  if (before == nullptr) {
    return 0;
  }
  for (const Attribute* attr = before->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attribute_id(attr) == ATTR_HREF && has_text_value(attr)) {
      *last_href = attr->attr_value;
      ++count;
    }
  }
  return count;
}

}  // namespace

void check_headings(AccessRun& run, const Node* node) {
  if (!priority2(run)) {
    return;
  }
  // The next heading of the same or a deeper level may go at most one level deeper.
  const int level = heading_level(node);
  for (const Node* at = node->next_sibling; at != nullptr; at = at->next_sibling) {
    const int next_level = heading_level(at);
    if (next_level >= level) {
      if (next_level > level + 1) {
        access_report(run, node, ACC_3_5_1_1);
      }
      break;
    }
  }
  const Node* first = node->first_child;
  if (first == nullptr || is_element_node(first)) {
    return;
  }
  // The words are counted over the whole text, not the 127 bytes a text copy keeps: a
  // long heading would otherwise pass for a short one.
  int words = 1;
  for (char c : full_text(run.doc->lexer, first)) {
    words += c == ' ' ? 1 : 0;
  }
  if (words > kHeadingWordLimit) {
    access_report(run, node, ACC_3_5_3_1);
  }
}

void check_potential_headings(AccessRun& run, const Node* node) {
  if (!priority2(run) || node->first_child == nullptr) {
    return;
  }
  for (const Node* child = node->first_child; child != nullptr; child = child->next_sibling) {
    if (!is_element_node(child)) {
      return;
    }
  }
  switch (element_id(node->first_child)) {
    case TAG_STRONG: access_report(run, node, ACC_3_5_2_1); break;
    case TAG_U: access_report(run, node, ACC_3_5_2_3); break;
    case TAG_EM: access_report(run, node, ACC_3_5_2_2); break;
    default: break;
  }
}

void check_list_usage(AccessRun& run, const Node* node) {
  switch (element_id(node)) {
    case TAG_UL:
      if (!is_element(node->first_child, TAG_LI)) {
        access_report(run, node, ACC_3_6_1_1);
      }
      break;
    case TAG_OL:
      if (!is_element(node->first_child, TAG_LI)) {
        access_report(run, node, ACC_3_6_1_2);
      }
      break;
    case TAG_LI:
      if (!is_element(node->parent_node, TAG_OL) && !is_element(node->parent_node, TAG_UL)) {
        access_report(run, node, ACC_3_6_1_4);
      }
      break;
    default: break;
  }
}

void check_ascii_art(AccessRun& run, const Node* node) {
  if (!priority1(run) || node->first_child == nullptr ||
      !is_ascii_art(full_text(run.doc->lexer, node->first_child))) {
    return;
  }
  const char* href = nullptr;
  int skip_links = count_skip_links(node, &href);
  if (!priority2(run)) {
    return;
  }
  // A skip link is complete when the anchor after the art is the one it points at.
  if (skip_links == 1 && is_element(node->next_sibling, TAG_A)) {
    for (const Attribute* attr = node->next_sibling->attr_list; attr != nullptr;
         attr = attr->next_attr) {
      if (attribute_id(attr) == ATTR_NAME && has_text_value(attr) &&
          text_contains(href, attr->attr_value)) {
        ++skip_links;
      }
    }
  }
  access_report(run, node, ACC_1_1_12_1);
  if (skip_links < 2) {
    access_report(run, node, ACC_13_10_1_1);
  }
}

}  // namespace velk
