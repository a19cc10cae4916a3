// The attribute version lists of the built-in elements, one per element that belongs to
// some HTML version; the element table points at them. Internal to the dictionary.
#pragma once

#include "lib/dict/attribute_versions.h"

namespace velk {

// clang-format off
extern const AttributeVersion kAttributesOfA[];
// The arrays are declared without a bound, so sizeof can't be applied to them from this header and
// a caller learns no length here. A reader gets a pointer to the first row and has to walk on
// until the row with ATTR_UNKNOWN.
extern const AttributeVersion kAttributesOfAbbr[];
extern const AttributeVersion kAttributesOfAcronym[];
extern const AttributeVersion kAttributesOfAddress[];
extern const AttributeVersion kAttributesOfApplet[];
extern const AttributeVersion kAttributesOfArea[];
extern const AttributeVersion kAttributesOfB[];
extern const AttributeVersion kAttributesOfBase[];
extern const AttributeVersion kAttributesOfBasefont[];
extern const AttributeVersion kAttributesOfBdo[];
extern const AttributeVersion kAttributesOfBig[];
extern const AttributeVersion kAttributesOfBlockquote[];
extern const AttributeVersion kAttributesOfBody[];
extern const AttributeVersion kAttributesOfBr[];
extern const AttributeVersion kAttributesOfButton[];
extern const AttributeVersion kAttributesOfCaption[];
extern const AttributeVersion kAttributesOfCenter[];
extern const AttributeVersion kAttributesOfCite[];
extern const AttributeVersion kAttributesOfCode[];
// Col and Colgroup have equal rows but are two arrays with two addresses, so a change to one does
// not reach the other.
extern const AttributeVersion kAttributesOfCol[];
extern const AttributeVersion kAttributesOfColgroup[];
extern const AttributeVersion kAttributesOfDd[];
extern const AttributeVersion kAttributesOfDel[];
extern const AttributeVersion kAttributesOfDfn[];
// This is the list of the dir element, not of the dir attribute. Other element names, such as
// cite, code, frame, label, span, style and title, double as attribute names in the same way.
extern const AttributeVersion kAttributesOfDir[];
extern const AttributeVersion kAttributesOfDiv[];
extern const AttributeVersion kAttributesOfDl[];
extern const AttributeVersion kAttributesOfDt[];
extern const AttributeVersion kAttributesOfEm[];
extern const AttributeVersion kAttributesOfFieldset[];
extern const AttributeVersion kAttributesOfFont[];
extern const AttributeVersion kAttributesOfForm[];
extern const AttributeVersion kAttributesOfFrame[];
extern const AttributeVersion kAttributesOfFrameset[];
// Six separate arrays for the headings, though their rows are equal. An edit meant for headings in
// general has to be made in all six definitions.
extern const AttributeVersion kAttributesOfH1[];
extern const AttributeVersion kAttributesOfH2[];
extern const AttributeVersion kAttributesOfH3[];
extern const AttributeVersion kAttributesOfH4[];
extern const AttributeVersion kAttributesOfH5[];
extern const AttributeVersion kAttributesOfH6[];
extern const AttributeVersion kAttributesOfHead[];
extern const AttributeVersion kAttributesOfHr[];
extern const AttributeVersion kAttributesOfHtml[];
extern const AttributeVersion kAttributesOfI[];
extern const AttributeVersion kAttributesOfIframe[];
extern const AttributeVersion kAttributesOfImg[];
extern const AttributeVersion kAttributesOfInput[];
extern const AttributeVersion kAttributesOfIns[];
extern const AttributeVersion kAttributesOfIsindex[];
extern const AttributeVersion kAttributesOfKbd[];
extern const AttributeVersion kAttributesOfLabel[];
extern const AttributeVersion kAttributesOfLegend[];
extern const AttributeVersion kAttributesOfLi[];
extern const AttributeVersion kAttributesOfLink[];
// A list may be very short: listing, plaintext and xmp have only rows for the lowest version bit
// and then the end row.
extern const AttributeVersion kAttributesOfListing[];
extern const AttributeVersion kAttributesOfMap[];
extern const AttributeVersion kAttributesOfMenu[];
extern const AttributeVersion kAttributesOfMeta[];
extern const AttributeVersion kAttributesOfNoframes[];
extern const AttributeVersion kAttributesOfNoscript[];
extern const AttributeVersion kAttributesOfObject[];
extern const AttributeVersion kAttributesOfOl[];
extern const AttributeVersion kAttributesOfOptgroup[];
extern const AttributeVersion kAttributesOfOption[];
extern const AttributeVersion kAttributesOfP[];
extern const AttributeVersion kAttributesOfParam[];
extern const AttributeVersion kAttributesOfPlaintext[];
extern const AttributeVersion kAttributesOfPre[];
extern const AttributeVersion kAttributesOfQ[];
// The six lists from here to kAttributesOfRuby hold rows for one version bit only, 0x800.
extern const AttributeVersion kAttributesOfRb[];
extern const AttributeVersion kAttributesOfRbc[];
extern const AttributeVersion kAttributesOfRp[];
extern const AttributeVersion kAttributesOfRt[];
extern const AttributeVersion kAttributesOfRtc[];
extern const AttributeVersion kAttributesOfRuby[];
extern const AttributeVersion kAttributesOfS[];
extern const AttributeVersion kAttributesOfSamp[];
extern const AttributeVersion kAttributesOfScript[];
extern const AttributeVersion kAttributesOfSelect[];
extern const AttributeVersion kAttributesOfSmall[];
extern const AttributeVersion kAttributesOfSpan[];
extern const AttributeVersion kAttributesOfStrike[];
extern const AttributeVersion kAttributesOfStrong[];
extern const AttributeVersion kAttributesOfStyle[];
extern const AttributeVersion kAttributesOfSub[];
extern const AttributeVersion kAttributesOfSup[];
extern const AttributeVersion kAttributesOfTable[];
// The lists of tbody, tfoot and thead have equal rows, and so have those of td and th. As the
// order is alphabetical, they do not stand side by side.
extern const AttributeVersion kAttributesOfTbody[];
extern const AttributeVersion kAttributesOfTd[];
extern const AttributeVersion kAttributesOfTextarea[];
extern const AttributeVersion kAttributesOfTfoot[];
extern const AttributeVersion kAttributesOfTh[];
extern const AttributeVersion kAttributesOfThead[];
extern const AttributeVersion kAttributesOfTitle[];
extern const AttributeVersion kAttributesOfTr[];
extern const AttributeVersion kAttributesOfTt[];
extern const AttributeVersion kAttributesOfU[];
extern const AttributeVersion kAttributesOfUl[];
extern const AttributeVersion kAttributesOfVar[];
extern const AttributeVersion kAttributesOfXmp[];
// Stands after the alphabetical run, as its definition does. A new list needs a declaration here
// and a definition of the same name and type in attribute_version_table.cc. A declaration alone
// compiles, and the linker complains only once something uses the array.
extern const AttributeVersion kAttributesOfNextid[];
// clang-format on

}  // namespace velk
