// The name adjustments of foreign content: SVG element and attribute names in their mixed
// case, MathML's one attribute, and the namespaced xlink/xml/xmlns attributes.
#pragma once

#include <string_view>

#include "lib/html5/dom.h"

namespace velk::html5 {

// The SVG element name for a lower-cased tag name; the name itself when it needs no change.
std::string_view adjust_svg_element_name(std::string_view name);
// The SVG attribute name for a lower-cased attribute name, or the name itself.
std::string_view adjust_svg_attribute_name(std::string_view name);
// The MathML attribute name for a lower-cased attribute name, or the name itself.
std::string_view adjust_mathml_attribute_name(std::string_view name);

struct ForeignAttribute {
  AttrNamespace ns;
  std::string_view local_name;
};
// The namespace and local name of a prefixed attribute on a foreign element ("xlink:href" is
// href in the XLink namespace); ATTR_NS_NONE and the name unchanged otherwise.
ForeignAttribute adjust_foreign_attribute(std::string_view name);

}  // namespace velk::html5
