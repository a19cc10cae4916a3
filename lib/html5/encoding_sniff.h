// How an HTML5 document's bytes tell their encoding when the user named none: a byte-order
// mark, else a <meta> charset or http-equiv declaration in the first 1,024 bytes of markup,
// else UTF-8 when the bytes are valid UTF-8, else windows-1252. Names are the Encoding standard's
// canonical names (see encoding_labels.h for the EncodingId of each).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velk::html5 {

// "UTF-8", "UTF-16BE" or "UTF-16LE" for a byte-order mark at the start of `bytes`, else empty;
// `length` (when given) gets the size of the mark, 0 without one.
std::string_view sniff_byte_order_mark(std::string_view bytes, size_t* length = nullptr);

// The encoding the first 1,024 bytes declare in a <meta> element, or empty when they declare
// none that is known. Bytes inside comments do not count towards the 1,024. A declared UTF-16 means UTF-8 (the declaration could not be read in
// UTF-16), and x-user-defined means windows-1252.
std::string_view prescan_meta_charset(std::string_view bytes);

// The encoding named by a "charset=" in a meta element's content attribute, or empty.
std::string_view encoding_from_meta_content(std::string_view content);
// The label after a "charset=" in a content attribute, as written, or none.
std::optional<std::string_view> label_from_meta_content(std::string_view content);

// How a prescan reads: the standard's way, or the way a legacy document's declaration is
// read (the first 1,024 bytes whatever they hold; a meta cut off by their end still counts
// with the attributes read whole).
enum PrescanReach : uint8_t {
  PRESCAN_STANDARD,
  PRESCAN_FIRST_BYTES,
};

struct PrescanRules {
  bool (*known_label)(std::string_view label);  // whether the reader can read that encoding
  PrescanReach reach;
};

// The label (lower-cased, as written) of the first meta declaration with a known label.
std::optional<std::string> prescan_meta_label(std::string_view bytes, const PrescanRules& rules);

// Whether `bytes` are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

enum SniffSource : uint8_t {
  SNIFF_BYTE_ORDER_MARK,
  SNIFF_META,
  SNIFF_VALID_UTF8,
  SNIFF_DEFAULT,
};

struct SniffedEncoding {
  std::string_view name;
  SniffSource source;
};

// The whole sniffing order; the name is never empty.
SniffedEncoding sniff_encoding(std::string_view bytes);

}  // namespace velk::html5
