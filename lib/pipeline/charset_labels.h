// Charset labels as documents write them (in meta elements and XML declarations), and the
// encoding Velk reads each in.
#pragma once

#include <span>
#include <string_view>

#include "lib/velk.h"

namespace velk {

inline constexpr int kNoEncoding = -1;

struct CharsetLabel {
  const char* label;     // lower case
  const char* encoding;  // the encoding's standard name
  int html5_encoding;    // the EncodingId an HTML5 document is read in, or kNoEncoding
  int legacy_encoding;   // the EncodingId any other document is read in, or kNoEncoding
};

// Every row, in table order.
std::span<const CharsetLabel> charset_label_rows();

// The row of `label`, compared without regard to ASCII case after leading and trailing
// ASCII white space are dropped; null when the label is unknown.
const CharsetLabel* lookup_charset_label(std::string_view label);

}  // namespace velk
