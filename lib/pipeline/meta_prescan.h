// The prescan of a legacy document's first bytes for the charset its meta elements declare:
// comments and other tags are stepped over, and a meta element counts when it has a charset
// attribute, or an http-equiv of content-type together with a content naming a charset,
// with a label Velk can read.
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

}  // namespace velk
