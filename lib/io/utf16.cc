// UTF-16 surrogate helpers.
#include "lib/io/utf16.h"

namespace velk {

bool is_lead_surrogate(int ch) {
  return ch >= 0xD800 && ch <= 0xDBFF;
}

bool is_trail_surrogate(int ch) {
  return ch >= 0xDC00 && ch <= 0xDFFF;
}

int join_surrogates(int trail, int lead) {
  // Each unit carries ten bits, the lead the upper ones: DBFF and DFFF give 0x10000 + 0x3FF *
  // 0x400 + 0x3FF = 0x10FFFF.
  return 0x10000 + (lead - 0xD800) * 0x400 + (trail - 0xDC00);
}

bool is_valid_supplementary(int ch) {
  // No upper limit applies here; utf16_in_range tests that separately.
  return ch >= 0x10000 && (ch & 0xFFFF) != 0xFFFE && (ch & 0xFFFF) != 0xFFFF;
}

bool split_to_surrogates(int ch, int* lead, int* trail) {
  if (!is_valid_supplementary(ch)) {
    return false;
  }
  *lead = ((ch - 0x10000) >> 10) + 0xD800;
  *trail = (ch & 0x3FF) | 0xDC00;
  return true;
}

bool needs_surrogates(int ch) {
  return ch > 0xFFFF;
}

bool utf16_in_range(int ch) {
  return ch < 0x110000;
}

}  // namespace velk
