// Image checks: alt texts, long descriptions and description links of images, server-side
// and client-side image maps, and the areas of a map.
#include <string_view>

#include "lib/access/access_checks.h"
#include "lib/context/doc_context.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// Alt texts this long are descriptions, not alternatives.
constexpr size_t kAltTooLong = 150;
// Images narrower or lower than this, or wider than kWideImage, are decoration-sized.
constexpr int kSmallImage = 30;
constexpr int kWideImage = 150;

struct ImageFacts {
  bool alt = false;
  bool narrow = false;
  bool wide = false;
  bool low = false;
  bool long_description = false;
  bool server_map = false;
};

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool names_image_file(std::string_view text) {
  return extension_in(file_extension(text), image_extensions());
}

// Judges one alt text: an acceptable text or a reported suspicious one counts as present.
bool examine_alt(AccessRun& run, const Node* img, std::string_view alt) {
  const bool placeholder = text_contains(alt, "image") || text_contains(alt, "photo");
  const bool file_size = ends_with(alt, "bytes");
  const bool file_name = names_image_file(alt);
  if (alt.size() < kAltTooLong && !placeholder && !text_contains(alt, "object") && !file_size &&
      !file_name) {
    return true;
  }
  MessageCode code = static_cast<MessageCode>(0);
  if (alt.size() > kAltTooLong) {
    code = ACC_1_1_1_10;
  } else if (file_name) {
    code = ACC_1_1_1_2;
  } else if (placeholder) {
    code = ACC_1_1_1_4;
  } else if (file_size) {
    code = ACC_1_1_1_3;
  }
  // A text whose only fault is "object", or exactly 150 characters long, is neither
  // acceptable nor reported, and so counts as missing.
  if (code == 0) {
    return false;
  }
  access_report(run, img, code);
  return true;
}

ImageFacts examine_image(AccessRun& run, const Node* img) {
  ImageFacts facts;
  for (const Attribute* attr = img->attr_list; attr != nullptr; attr = attr->next_attr) {
    switch (attribute_id(attr)) {
      case ATTR_ALT:
        // An alt written without a value is no alternative at all.
        if (attr->attr_value != nullptr && examine_alt(run, img, attr->attr_value)) {
          facts.alt = true;
        }
        break;
      case ATTR_WIDTH:
        if (has_text_value(attr)) {
          const int width = decimal_value(attr->attr_value);
          facts.narrow = facts.narrow || width < kSmallImage;
          facts.wide = facts.wide || width > kWideImage;
        }
        break;
      case ATTR_HEIGHT:
        if (has_text_value(attr) && decimal_value(attr->attr_value) < kSmallImage) {
          facts.low = true;
        }
        break;
      case ATTR_LONGDESC:
        if (has_text_value(attr) && std::string_view(attr->attr_value).size() > 1) {
          facts.long_description = true;
        }
        break;
      case ATTR_ISMAP: facts.server_map = true; break;
      default: break;
    }
  }
  return facts;
}

// A link whose whole text is "d" or "D" points at an image's description.
bool is_description_link(AccessRun& run, const Node* a) {
  const Node* first = a->first_child;
  if (!is_text_node(first)) {
    return false;
  }
  const std::string_view text = node_text(run, first);
  return text == "d" || text == "D";
}

}  // namespace

void check_images(AccessRun& run, const Node* node) {
  if (!priority1(run)) {
    return;
  }
  const ImageFacts facts = examine_image(run, node);

  // The description link follows the image, directly or after one text node; the reports
  // below point at the last node looked at.
  const Node* at = node;
  bool description_link = false;
  if (is_element(at->next_sibling, TAG_A)) {
    at = at->next_sibling;
    description_link = is_description_link(run, at);
  }
  if (is_text_node(at->next_sibling)) {
    at = at->next_sibling;
    if (is_element(at->next_sibling, TAG_A)) {
      at = at->next_sibling;
      description_link = description_link || is_description_link(run, at);
    }
  }

  if (!facts.alt) {
    access_report(run, at, ACC_1_1_1_1);
  }
  // Small decorative images (low and very narrow or very wide) need no long description.
  const bool decoration = facts.low && (facts.wide || facts.narrow) && !facts.long_description;
  if (!decoration) {
    if (description_link && !facts.long_description) {
      access_report(run, at, ACC_1_1_2_3);
    } else if (facts.long_description && !description_link) {
      access_report(run, at, ACC_1_1_2_2);
    } else if (!facts.long_description && !description_link) {
      access_report(run, at, ACC_1_1_2_1);
    }
  }
  if (facts.server_map) {
    access_report(run, at, ACC_9_1_1_1);
    access_report(run, at, ACC_1_2_1_1);
  }
}

void check_image_map(AccessRun& run, const Node* node) {
  if (!run.link_hrefs_gathered) {
    run.link_hrefs_gathered = true;
    // The content of a elements is not searched: links do not nest.
    const Node* top = &run.doc->tree;
    for (const Node* at = top; at != nullptr;) {
      const bool link = is_element(at, TAG_A);
      if (link) {
        for (const Attribute* attr = at->attr_list; attr != nullptr; attr = attr->next_attr) {
          if (attribute_id(attr) == ATTR_HREF && attr->attr_value != nullptr) {
            run.link_hrefs.insert(attr->attr_value);
          }
        }
      }
      at = next_in_document_order(at, top, !link);
    }
  }
  for (const Node* area = node->first_child; area != nullptr; area = area->next_sibling) {
    if (!is_element(area, TAG_AREA)) {
      continue;
    }
    for (const Attribute* attr = area->attr_list; attr != nullptr; attr = attr->next_attr) {
      if (attribute_id(attr) == ATTR_HREF && has_text_value(attr) &&
          !run.link_hrefs.contains(attr->attr_value)) {
        access_report(run, node, ACC_1_5_1_1);
      }
    }
  }
}

void check_area(AccessRun& run, const Node* node) {
  bool alt = false;
  for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    const AttributeId id = attribute_id(attr);
    if (id == ATTR_ALT && priority1(run) && attr->attr_value != nullptr) {
      alt = true;
    } else if (id == ATTR_TARGET && priority2(run) && attr->attr_value != nullptr) {
      if (text_equals_nocase(attr->attr_value, "_new")) {
        access_report(run, node, ACC_10_1_1_1);
      } else if (text_equals_nocase(attr->attr_value, "_blank")) {
        access_report(run, node, ACC_10_1_1_2);
      }
    }
  }
  if (priority1(run) && !alt) {
    access_report(run, node, ACC_1_1_9_1);
  }
}

}  // namespace velk
