// The prescan of a document's first bytes for the charset its meta elements declare, as the
// HTML standard describes it: comments and other tags are stepped over, and a meta element
// counts when it has a charset attribute, or an http-equiv of content-type together with a
// content naming a charset.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velk {

// How many bytes the prescan looks at.
inline constexpr size_t kPrescanLength = 1024;

// The charset label declared in the first kPrescanLength bytes, as written (lower-cased),
// or none.
std::optional<std::string> prescan_meta_charset(std::string_view bytes);

// The charset named in a Content-Type value ("text/html; charset=utf-8"), or none.
std::optional<std::string> charset_from_content_type(std::string_view content);

}  // namespace velk
