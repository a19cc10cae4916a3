// Frame checks: frame titles, sources and long descriptions (judged for every three frames),
// inline frame sources, and the noframes alternative of a frameset.
#include <string_view>

#include "lib/access/access_checks.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// Every third frame asks for long descriptions unless three frames already have one.
constexpr int kFramesPerLongdescReport = 3;

bool names_frame_source(const char* src) {
  return extension_in(file_extension(src), frame_source_extensions());
}

// Judges the first title of a frame: only a non-blank one is good.
void check_frame_title(AccessRun& run, const Node* frame, const Attribute* title) {
  const char* value = title->attr_value;
  if (is_blank(value)) {
    access_report(run, frame, value == nullptr || *value == '\0' ? ACC_12_1_1_2 : ACC_12_1_1_3);
  }
}

void check_noframes_element(AccessRun& run, const Node* noframes) {
  const Node* first = noframes->first_child;
  if (first == nullptr) {
    access_report(run, noframes, ACC_6_5_1_2);
    return;
  }
  const Node* inner = first->first_child;
  if (is_element(inner, TAG_P)) {
    // An alternative that only tells the reader to get another browser is no alternative.
    if (is_text_node(inner->first_child) &&
        text_contains(node_text(run, inner->first_child), "browser")) {
      access_report(run, inner, ACC_6_5_1_3);
    }
    return;
  }
  if (is_blank(node_text(run, first))) {
    access_report(run, noframes, ACC_6_5_1_2);
  }
}

}  // namespace

void check_frame(AccessRun& run, const Node* node) {
  AccessState& state = *run.state;
  ++state.frame_count;
  if (!priority1(run)) {
    return;
  }
  if (node->attr_list == nullptr) {
    access_report(run, node, ACC_12_1_1_1);
  } else {
    bool titled = false;
    for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
      switch (attribute_id(attr)) {
        case ATTR_LONGDESC:
          if (has_text_value(attr) && std::string_view(attr->attr_value).size() > 1) {
            ++state.longdesc_frames;
          }
          break;
        case ATTR_SRC:
          if (has_text_value(attr) && !names_frame_source(attr->attr_value)) {
            access_report(run, node, ACC_6_2_1_1);
          }
          break;
        case ATTR_TITLE:
          if (!titled) {
            check_frame_title(run, node, attr);
            titled = true;
          }
          break;
        default: break;
      }
    }
    if (!titled) {
      access_report(run, node, ACC_12_1_1_1);
    }
  }
  if (state.frame_count == kFramesPerLongdescReport &&
      state.longdesc_frames < kFramesPerLongdescReport) {
    state.frame_count = 0;
    access_report(run, node, ACC_1_1_8_1);
  }
}

void check_frame_source(AccessRun& run, const Node* node) {
  if (!priority1(run)) {
    return;
  }
  const Attribute* src = find_attr(node, ATTR_SRC);
  if (has_text_value(src) && !names_frame_source(src->attr_value)) {
    access_report(run, node, ACC_6_2_1_1);
  }
}

void check_noframes(AccessRun& run, const Node* node) {
  if (!priority1(run)) {
    return;
  }
  bool noframes_found = false;
  for (const Node* child = node->first_child; child != nullptr; child = child->next_sibling) {
    if (is_element(child, TAG_A)) {
      access_report(run, child, ACC_6_5_1_4);
    } else if (is_element(child, TAG_NOFRAMES)) {
      noframes_found = true;
      check_noframes_element(run, child);
    }
  }
  if (!noframes_found) {
    access_report(run, node, ACC_6_5_1_1);
  }
}

}  // namespace velk
