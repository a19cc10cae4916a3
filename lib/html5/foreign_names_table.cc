// The standard's tables of adjusted SVG and MathML names and of foreign attributes.
#include "lib/html5/foreign_names.h"

namespace velk::html5 {
namespace {

// One spelling change. The views point at string literals, which live as long as the program, so
// an adjusted name can be handed out without a copy.
struct NameRow {
  // Must be written in lower case: the lookup compares exactly and does no case folding of its
  // own.
  std::string_view token_name;
  // The spelling the DOM gets. Other code compares against it exactly, as the integration point
  // check does with "foreignObject", so its case matters.
  std::string_view adjusted;
};

// clang-format off
// tag name, element name
constexpr NameRow kSvgElements[] = {
    {"altglyph",            "altGlyph"},
    {"altglyphdef",         "altGlyphDef"},
    {"altglyphitem",        "altGlyphItem"},
    {"animatecolor",        "animateColor"},
    {"animatemotion",       "animateMotion"},
    {"animatetransform",    "animateTransform"},
    {"clippath",            "clipPath"},
    {"feblend",             "feBlend"},
    {"fecolormatrix",       "feColorMatrix"},
    {"fecomponenttransfer", "feComponentTransfer"},
    {"fecomposite",         "feComposite"},
    {"feconvolvematrix",    "feConvolveMatrix"},
    {"fediffuselighting",   "feDiffuseLighting"},
    {"fedisplacementmap",   "feDisplacementMap"},
    {"fedistantlight",      "feDistantLight"},
    {"fedropshadow",        "feDropShadow"},
    {"feflood",             "feFlood"},
    {"fefunca",             "feFuncA"},
    {"fefuncb",             "feFuncB"},
    {"fefuncg",             "feFuncG"},
    {"fefuncr",             "feFuncR"},
    {"fegaussianblur",      "feGaussianBlur"},
    {"feimage",             "feImage"},
    {"femerge",             "feMerge"},
    {"femergenode",         "feMergeNode"},
    {"femorphology",        "feMorphology"},
    {"feoffset",            "feOffset"},
    {"fepointlight",        "fePointLight"},
    {"fespecularlighting",  "feSpecularLighting"},
    {"fespotlight",         "feSpotLight"},
    {"fetile",              "feTile"},
    {"feturbulence",        "feTurbulence"},
    {"foreignobject",       "foreignObject"},
    {"glyphref",            "glyphRef"},
    {"lineargradient",      "linearGradient"},
    {"radialgradient",      "radialGradient"},
    {"textpath",            "textPath"},
};

// attribute name, element's attribute name
constexpr NameRow kSvgAttributes[] = {
    {"attributename",             "attributeName"},
    {"attributetype",             "attributeType"},
    {"basefrequency",             "baseFrequency"},
    {"baseprofile",               "baseProfile"},
    {"calcmode",                  "calcMode"},
    {"clippathunits",             "clipPathUnits"},
    {"diffuseconstant",           "diffuseConstant"},
    {"edgemode",                  "edgeMode"},
    {"filterunits",               "filterUnits"},
    {"glyphref",                  "glyphRef"},
    {"gradienttransform",         "gradientTransform"},
    {"gradientunits",             "gradientUnits"},
    {"kernelmatrix",              "kernelMatrix"},
    {"kernelunitlength",          "kernelUnitLength"},
    {"keypoints",                 "keyPoints"},
    {"keysplines",                "keySplines"},
    {"keytimes",                  "keyTimes"},
    {"lengthadjust",              "lengthAdjust"},
    {"limitingconeangle",         "limitingConeAngle"},
    {"markerheight",              "markerHeight"},
    {"markerunits",               "markerUnits"},
    {"markerwidth",               "markerWidth"},
    {"maskcontentunits",          "maskContentUnits"},
    {"maskunits",                 "maskUnits"},
    {"numoctaves",                "numOctaves"},
    {"pathlength",                "pathLength"},
    {"patterncontentunits",       "patternContentUnits"},
    {"patterntransform",          "patternTransform"},
    {"patternunits",              "patternUnits"},
    {"pointsatx",                 "pointsAtX"},
    {"pointsaty",                 "pointsAtY"},
    {"pointsatz",                 "pointsAtZ"},
    {"preservealpha",             "preserveAlpha"},
    {"preserveaspectratio",       "preserveAspectRatio"},
    {"primitiveunits",            "primitiveUnits"},
    {"refx",                      "refX"},
    {"refy",                      "refY"},
    {"repeatcount",               "repeatCount"},
    {"repeatdur",                 "repeatDur"},
    {"requiredextensions",        "requiredExtensions"},
    {"requiredfeatures",          "requiredFeatures"},
    {"specularconstant",          "specularConstant"},
    {"specularexponent",          "specularExponent"},
    {"spreadmethod",              "spreadMethod"},
    {"startoffset",               "startOffset"},
    {"stddeviation",              "stdDeviation"},
    {"stitchtiles",               "stitchTiles"},
    {"surfacescale",              "surfaceScale"},
    {"systemlanguage",            "systemLanguage"},
    {"tablevalues",               "tableValues"},
    {"targetx",                   "targetX"},
    {"targety",                   "targetY"},
    {"textlength",                "textLength"},
    {"viewbox",                   "viewBox"},
    {"viewtarget",                "viewTarget"},
    {"xchannelselector",          "xChannelSelector"},
    {"ychannelselector",          "yChannelSelector"},
    {"zoomandpan",                "zoomAndPan"},
};

// attribute name, element's attribute name
constexpr NameRow kMathmlAttributes[] = {
    {"definitionurl", "definitionURL"},
};

// One attribute that moves into a namespace. It needs its own row type because a match yields two
// results, the namespace and the name without its prefix.
struct ForeignRow {
  // The whole name as written in the markup, prefix and colon included; the lookup never splits a
  // name at its colon.
  std::string_view token_name;
  AttrNamespace ns;
  // What follows the prefix, except for plain "xmlns", which has no prefix and keeps its full
  // name.
  std::string_view local_name;
};

// attribute name, namespace, local name
constexpr ForeignRow kForeignAttributes[] = {
    {"xlink:actuate", ATTR_NS_XLINK, "actuate"},
    {"xlink:arcrole", ATTR_NS_XLINK, "arcrole"},
    {"xlink:href",    ATTR_NS_XLINK, "href"},
    {"xlink:role",    ATTR_NS_XLINK, "role"},
    {"xlink:show",    ATTR_NS_XLINK, "show"},
    {"xlink:title",   ATTR_NS_XLINK, "title"},
    {"xlink:type",    ATTR_NS_XLINK, "type"},
    {"xml:lang",      ATTR_NS_XML,   "lang"},
    {"xml:space",     ATTR_NS_XML,   "space"},
    {"xmlns",         ATTR_NS_XMLNS, "xmlns"},
    {"xmlns:xlink",   ATTR_NS_XMLNS, "xlink"},
};
// clang-format on

template <size_t N>
std::string_view find_adjusted(const NameRow (&rows)[N], std::string_view name) {
  // A linear scan, so the rows need no particular order; the alphabetical order only helps
  // readers. Token names are unique within each table, and if one were repeated the first row
  // would win.
  for (const NameRow& row : rows) {
    if (row.token_name == name) {
      return row.adjusted;
    }
  }
  // Not found means no change. This view is the caller's own, so it lives only as long as the text
  // behind the argument, while a name from the table lives for the whole program. Callers that
  // keep the result must allow for the shorter case.
  return name;
}

}  // namespace

// "clippath" gives "clipPath", while "circle" has no row and comes back as it is. The argument
// must be lower-cased already: "ClipPath" would match no row and stay as written.
std::string_view adjust_svg_element_name(std::string_view name) {
  return find_adjusted(kSvgElements, name);
}

// Kept apart from the element names because the two sets differ: "glyphref" is in both tables, but
// "textpath" changes only as an element and "viewbox" only as an attribute.
std::string_view adjust_svg_attribute_name(std::string_view name) {
  return find_adjusted(kSvgAttributes, name);
}

// With its single row, this changes "definitionurl" to "definitionURL" and returns any other name
// untouched. SVG names are not looked up here, so "viewbox" on a MathML element stays in lower
// case.
std::string_view adjust_mathml_attribute_name(std::string_view name) {
  return find_adjusted(kMathmlAttributes, name);
}

// TreeBuilder::adjust_foreign_attributes calls this on the result of the SVG or MathML adjustment.
// The order does no harm, since no name that those tables produce is a token name here.
// "xlink:href" gives ATTR_NS_XLINK with "href", and "xmlns:xlink" gives ATTR_NS_XMLNS with
// "xlink".
ForeignAttribute adjust_foreign_attribute(std::string_view name) {
  for (const ForeignRow& row : kForeignAttributes) {
    if (row.token_name == name) {
      return {row.ns, row.local_name};
    }
  }
  // A prefix alone is not enough: "xlink:foo" or "xml:base" has no row, so it stays in no
  // namespace with its colon as part of the local name. As above, the view returned is the
  // caller's.
  return {ATTR_NS_NONE, name};
}

}  // namespace velk::html5
