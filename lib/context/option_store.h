// OptionStore: option values, snapshot and configuration reader.
#pragma once

namespace velk {

struct OptionStore {};

}  // namespace velk
