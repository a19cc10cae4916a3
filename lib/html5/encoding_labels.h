// The encodings of the Encoding standard by their labels, and the ones Velk can read.
#pragma once

#include <span>
#include <string_view>

#include "lib/velk.h"

namespace velk::html5 {

struct EncodingLabel {
  const char* label;  // lower case, as the table lists it
  const char* name;   // the encoding's canonical name
};

// Every label, grouped by encoding in the standard's order.
std::span<const EncodingLabel> encoding_label_rows();

struct VelkEncoding {
  const char* name;  // canonical name
  EncodingId id;
};

// The encodings Velk's input streams can read, by canonical name.
std::span<const VelkEncoding> velk_encoding_rows();

// The canonical name for `label` (ASCII white space around it ignored, ASCII case ignored),
// or an empty view for an unknown label.
std::string_view encoding_for_label(std::string_view label);

// The EncodingId that reads the encoding with this canonical name, or -1 when Velk has none.
int velk_encoding_for(std::string_view name);

}  // namespace velk::html5
