// The ISO-2022 escape machine shared by the input and the output stream. Folder-internal.
#pragma once

namespace velk {

// The one- and two-byte set states; 1-4 are the steps of an escape sequence.
inline constexpr int kIso2022OneByte = 0;
inline constexpr int kIso2022TwoByte = 5;

// The state after byte c in `state`: ESC starts a sequence; ESC $ ( or ESC $ x selects the
// two-byte set, ESC ( x the one-byte set; any other byte leaves a set as it was.
int iso2022_next_state(int state, int c);

}  // namespace velk
