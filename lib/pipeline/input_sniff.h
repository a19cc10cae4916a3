// What the first bytes of a document say before it is parsed: whether it declares itself an
// HTML5 document, and which charset its XML declaration names; and whether its bytes are
// valid UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/velk.h"

namespace velk {

// How many bytes are peeked at to find the doctype.
inline constexpr size_t kDoctypePeekLength = 4096;

// The peeked bytes as one byte per character: UTF-16 units below 0x80 become that byte and
// the others 0x80; any other encoding's bytes stay as they are.
std::string ascii_view_of(std::string_view bytes, EncodingId encoding);

// True when the first markup of `text`, after white space, comments and processing
// instructions, is <!DOCTYPE html> (any case), with no identifiers or with only the
// about:legacy-compat system identifier.
bool declares_html5_doctype(std::string_view text);

// The encoding label of an XML declaration at the very start of `text`, or none.
std::optional<std::string> xml_declared_encoding(std::string_view text);

// True when `bytes` is well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

}  // namespace velk
