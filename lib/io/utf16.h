// UTF-16 surrogate helpers.
#pragma once

namespace velk {

// U+D800..U+DBFF.
bool is_lead_surrogate(int ch);
// U+DC00..U+DFFF.
bool is_trail_surrogate(int ch);
// 0x10000 + (lead - 0xD800) * 0x400 + (trail - 0xDC00).
int join_surrogates(int trail, int lead);
// From U+10000 up, with low 16 bits neither FFFE nor FFFF.
bool is_valid_supplementary(int ch);
// The two units of ch; false (nothing written) unless is_valid_supplementary(ch).
bool split_to_surrogates(int ch, int* lead, int* trail);
// Above 0xFFFF.
bool needs_surrogates(int ch);
// Below 0x110000.
bool utf16_in_range(int ch);

}  // namespace velk
