// Whole-document decoding into UTF-8, for parsers that read the document as one
// string and do their own newline handling: nothing is expanded, folded or dropped here.
#pragma once

#include <string>

#include "lib/velk.h"

namespace velk {

// Decodes `bytes` in `encoding`. Bytes 0x80-0x9F of ascii, latin1 and win1252 input are read
// as Windows-1252 (an undefined one stays the C1 control of its value); latin0, mac and
// ibm858 use their own tables; raw bytes are their values. Invalid UTF-8 and unpaired UTF-16
// give U+FFFD, reported with "replacing" at the place they were found. Big5, Shift_JIS
// and ISO-2022 input travels as the input stream decodes it.
// Valid UTF-8 input is returned as it came, without a copy.
std::string decode_to_utf8(DocContext* doc, std::string bytes, EncodingId encoding);

}  // namespace velk
