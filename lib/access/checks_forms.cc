// Form checks: labels explicitly tied to their controls, and image buttons' alt texts.
#include "lib/access/access_checks.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// Labels and inputs are judged in pairs.
constexpr int kPairSize = 2;

}  // namespace

// Any two controls in document order form a pair, even two labels, and the verdict is reported at
// the second. Below level 2 nothing is counted.
void check_label_input_pairing(AccessRun& run, const Node* node) {
  if (!priority2(run)) {
    return;
  }
  AccessState& state = *run.state;
  if (element_id(node) == TAG_LABEL) {
    state.label_for_seen = state.label_for_seen || has_text_value(find_attr(node, ATTR_FOR));
  } else {
    state.input_id_seen = state.input_id_seen || has_text_value(find_attr(node, ATTR_ID));
  }
  if (++state.label_input_counter < kPairSize) {
    return;
  }
  // Only the count restarts. The flags stay set, so one good label and one good input satisfy
  // later pairs too.
  state.label_input_counter = 0;
  if (state.label_for_seen && state.input_id_seen) {
    return;
  }
  // An id without any for so far means the label side is at fault.
  if (state.input_id_seen) {
    access_report(run, node, ACC_12_4_1_2);
  } else if (state.label_for_seen) {
    access_report(run, node, ACC_12_4_1_3);
  } else {
    access_report(run, node, ACC_12_4_1_1);
  }
}

// A blank alt is reported like a missing one; an input without a type is left alone.
void check_image_button(AccessRun& run, const Node* node) {
  if (!priority1(run)) {
    return;
  }
  const Attribute* type = find_attr(node, ATTR_TYPE);
  if (type != nullptr && type->attr_value != nullptr &&
      text_equals_nocase(type->attr_value, "image") && !has_text_value(find_attr(node, ATTR_ALT))) {
    access_report(run, node, ACC_1_1_3_1);
  }
}

}  // namespace velk
