// AccessState: what the accessibility checker remembers while it walks one document.
// Most fields accumulate over the whole document, so later tables and form controls are
// judged together with earlier ones.
#pragma once

#include <cstdint>

namespace velk {

// Texts copied out of the document keep at most this many bytes (plus a NUL).
inline constexpr uint32_t kAccessTextLimit = 127;

struct AccessState {
  int check_level = 0;                           // the value of accessibility-check
  char caption_text[kAccessTextLimit + 1] = {};  // text of the last table caption examined
  uint32_t caption_length = 0;
  char node_text[kAccessTextLimit + 1] = {};  // text of the node last examined
  uint32_t node_text_length = 0;
  int frame_count = 0;      // frames seen since the last frame longdesc report
  int longdesc_frames = 0;  // frames with a longdesc seen in the document
  int header_analyses = 0;  // row and column header analyses made in the document
  bool th_seen = false;     // a header analysis met a th
  bool all_rows_headed = false;
  bool column_headers = false;
  bool partial_row_headers = false;
  bool partial_column_headers = false;
  bool label_for_seen = false;  // a label with a for attribute
  bool input_id_seen = false;   // an input with an id attribute
  int label_input_counter = 0;  // labels and inputs since the last pairing judgement
};

}  // namespace velk
