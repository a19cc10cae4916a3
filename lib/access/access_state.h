// AccessState: accessibility checker state.
#pragma once

namespace velk {

struct AccessState {};

}  // namespace velk
