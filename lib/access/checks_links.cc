// Link checks: linked media and sounds, links that open new windows, and link texts.
#include <string_view>

#include "lib/access/access_checks.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// Link texts shorter than this say too little, longer than kLongLinkText too much.
constexpr size_t kShortLinkText = 6;
constexpr size_t kLongLinkText = 60;
// Sound file extensions are short: the dot and at most four letters.
constexpr size_t kLongestAudioExtension = 5;

// A sound is transcribed by non-blank text right after its link.
bool has_transcript(AccessRun& run, const Node* a) {
  return is_text_node(a->next_sibling) && !is_blank(node_text(run, a->next_sibling));
}

void check_href(AccessRun& run, const Node* a, const char* href, bool* transcript_found) {
  const std::string_view extension = file_extension(href);
  if (extension_in(extension, media_extensions())) {
    access_report(run, a, ACC_1_4_1_1);
  }
  if (extension.empty() || extension.size() > kLongestAudioExtension) {
    return;
  }
  const MessageCode audio = audio_extension_message(extension);
  if (audio == 0 || *transcript_found) {
    return;
  }
  *transcript_found = has_transcript(run, a);
  if (!*transcript_found) {
    access_report(run, a, audio);
  }
}

void check_target(AccessRun& run, const Node* a, const char* target) {
  if (text_equals_nocase(target, "_new")) {
    access_report(run, a, ACC_10_1_1_1);
  } else if (text_equals_nocase(target, "_blank")) {
    access_report(run, a, ACC_10_1_1_2);
  }
}

void check_link_text(AccessRun& run, const Node* a) {
  if (a->first_child == nullptr) {
    access_report(run, a, ACC_13_1_1_2);
    return;
  }
  if (!is_text_node(a->first_child)) {
    return;
  }
  const std::string_view text = node_text(run, a->first_child);
  if (is_blank(text)) {
    return;
  }
  if (text == "click here") {
    access_report(run, a, ACC_13_1_1_4);
  }
  if (text.size() < kShortLinkText && text != "more") {
    access_report(run, a, ACC_13_1_1_1);
  }
  if (text.size() > kLongLinkText) {
    access_report(run, a, ACC_13_1_1_3);
  }
}

}  // namespace

void check_links(AccessRun& run, const Node* node) {
  bool transcript_found = false;
  for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    const AttributeId id = attribute_id(attr);
    if (id == ATTR_HREF && priority1(run) && has_text_value(attr)) {
      check_href(run, node, attr->attr_value, &transcript_found);
    } else if (id == ATTR_TARGET && priority2(run) && attr->attr_value != nullptr) {
      check_target(run, node, attr->attr_value);
    }
  }
  if (priority2(run)) {
    check_link_text(run, node);
  }
}

}  // namespace velk
