// TagTable: element dictionary state with the declared tags.
#pragma once

namespace velk {

struct TagTable {};

}  // namespace velk
