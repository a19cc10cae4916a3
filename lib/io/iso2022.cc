// The ISO-2022 escape machine: the state after each byte.
#include "lib/io/iso2022.h"

namespace velk {

int iso2022_next_state(int state, int c) {
  if (c == 27) {
    return 1;
  }
  switch (state) {
    case 1: return c == '$' ? 2 : (c == '(' ? 4 : kIso2022OneByte);
    case 2: return c == '(' ? 3 : kIso2022TwoByte;
    case 3: return kIso2022TwoByte;
    case 4: return kIso2022OneByte;
    default: return state;
  }
}

}  // namespace velk
