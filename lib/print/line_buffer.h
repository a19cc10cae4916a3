// LineBuffer: the printer's line buffer, wrapping and indentation state.
#pragma once

namespace velk {

struct LineBuffer {};

}  // namespace velk
