// AttributeTable: attribute dictionary state with the anchor list.
#pragma once

namespace velk {

struct AttributeTable {};

}  // namespace velk
