// Data only: per element, the attributes it may carry and the versions that allow each.
// The group macros stand for the sets of pairs that many elements share.
#include "lib/dict/attribute_version_lists.h"

namespace velk {

namespace {
// Ends each list. The header declares the arrays without a bound, so this row is what tells a
// reader to stop; a list without it would be read past its end. Its mask 0 has no version bit set.
// It has to be a constant expression, because the constexpr lists below copy it into their last
// element.
constexpr AttributeVersion kEnd = {ATTR_UNKNOWN, 0};
}  // namespace

// clang-format off
#define EVENTS(m) {ATTR_ONCLICK, m}, {ATTR_ONDBLCLICK, m}, {ATTR_ONKEYDOWN, m}, {ATTR_ONKEYPRESS, m}, {ATTR_ONKEYUP, m}, {ATTR_ONMOUSEDOWN, m}, {ATTR_ONMOUSEMOVE, m}, {ATTR_ONMOUSEOUT, m}, {ATTR_ONMOUSEOVER, m}, {ATTR_ONMOUSEUP, m}
// Eighteen pairs: the ten events and eight more. None of the masks has 0x1 or 0x2, and only class,
// id, title, XML_LANG and XMLNS reach 0x1000. LANG and XML_LANG overlap in part: 0x7fc and 0x1f00
// share 0x700, so 0x800 and 0x1000 allow just XML_LANG. The macro ends without a comma, which the
// list using it supplies.
#define GROUP_A EVENTS(0xffc), {ATTR_CLASS, 0x1ffc}, {ATTR_DIR, 0xffc}, {ATTR_ID, 0x1ffc}, {ATTR_LANG, 0x7fc}, {ATTR_STYLE, 0xffc}, {ATTR_TITLE, 0x1ffc}, {ATTR_XML_LANG, 0x1f00}, {ATTR_XMLNS, 0x1800}
// GROUP_A with the bit 0x1000 taken out of the five masks that have it: 0x1ffc becomes 0xffc,
// 0x1f00 becomes 0xf00 and 0x1800 becomes 0x800. The lists that use this group have no 0x1000 in
// their own rows either.
#define GROUP_B EVENTS(0xffc), {ATTR_CLASS, 0xffc}, {ATTR_DIR, 0xffc}, {ATTR_ID, 0xffc}, {ATTR_LANG, 0x7fc}, {ATTR_STYLE, 0xffc}, {ATTR_TITLE, 0xffc}, {ATTR_XML_LANG, 0xf00}, {ATTR_XMLNS, 0x800}
// Seventeen pairs, as there is no XMLNS row. 0x6d8 is made of 0x400, 0x200, 0x80, 0x40, 0x10 and
// 0x8, and XML_LANG keeps the two of these that also lie in the 0x1f00 of GROUP_A, which gives
// 0x600.
#define GROUP_C EVENTS(0x6d8), {ATTR_CLASS, 0x6d8}, {ATTR_DIR, 0x6d8}, {ATTR_ID, 0x6d8}, {ATTR_LANG, 0x6d8}, {ATTR_STYLE, 0x6d8}, {ATTR_TITLE, 0x6d8}, {ATTR_XML_LANG, 0x600}

// element list: {attribute id, version mask}, ..., end
extern constexpr AttributeVersion kAttributesOfA[] = {{ATTR_ACCESSKEY, 0x1ffc}, {ATTR_CHARSET, 0x1ffc}, {ATTR_CLASS, 0x1ffc}, {ATTR_COORDS, 0xffc}, {ATTR_DIR, 0x7fc}, {ATTR_HREF, 0x1fff}, {ATTR_HREFLANG, 0x1ffc}, {ATTR_ID, 0x1ffc}, {ATTR_LANG, 0x7fc}, {ATTR_METHODS, 0x1}, {ATTR_NAME, 0x7ff}, {ATTR_ONBLUR, 0x7fc}, EVENTS(0x7fc), {ATTR_ONFOCUS, 0x7fc}, {ATTR_REL, 0x1fff}, {ATTR_REV, 0x1fff}, {ATTR_SDAPREF, 0x1}, {ATTR_SHAPE, 0xffc}, {ATTR_STYLE, 0xffc}, {ATTR_TABINDEX, 0x1ffc}, {ATTR_TARGET, 0x6d8}, {ATTR_TITLE, 0x1fff}, {ATTR_TYPE, 0x1ffc}, {ATTR_URN, 0x1}, {ATTR_XML_LANG, 0x1f00}, {ATTR_XMLNS, 0x1800}, kEnd};
// Nothing but the shared pairs: eighteen rows and the end row. A const object at namespace scope
// has internal linkage by default; the extern, here and in the included header, lets other files
// refer to the array.
extern constexpr AttributeVersion kAttributesOfAbbr[] = {GROUP_A, kEnd};
extern constexpr AttributeVersion kAttributesOfAcronym[] = {GROUP_A, kEnd};
// The two rows with 0x1 use a bit that GROUP_A has nowhere, so under that bit alone this list
// allows just these two attributes.
extern constexpr AttributeVersion kAttributesOfAddress[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, {ATTR_SDAPREF, 0x1}, kEnd};
// No group fits, as there are no rows for events, dir or lang. The masks come in two kinds, 0x6da
// and 0x6d8, which differ in the bit 0x2 alone: width has it, style does not.
extern constexpr AttributeVersion kAttributesOfApplet[] = {{ATTR_ALIGN, 0x6da}, {ATTR_ALT, 0x6da}, {ATTR_ARCHIVE, 0x6d8}, {ATTR_CLASS, 0x6d8}, {ATTR_CODE, 0x6da}, {ATTR_CODEBASE, 0x6da}, {ATTR_HEIGHT, 0x6da}, {ATTR_HSPACE, 0x6da}, {ATTR_ID, 0x6d8}, {ATTR_NAME, 0x6da}, {ATTR_OBJECT, 0x6d8}, {ATTR_STYLE, 0x6d8}, {ATTR_TITLE, 0x6d8}, {ATTR_VSPACE, 0x6da}, {ATTR_WIDTH, 0x6da}, kEnd};
// The pairs after a group are not merged into its order, so accesskey comes after class here but
// before class in the list of a. A reader can't rely on sorted rows and has to go through them
// until it finds its attribute or the end. The focus rows have 0x7fc, one bit (0x800) short of the
// events in GROUP_B.
extern constexpr AttributeVersion kAttributesOfArea[] = {GROUP_B, {ATTR_ACCESSKEY, 0xffc}, {ATTR_ALT, 0xffe}, {ATTR_COORDS, 0xffe}, {ATTR_HREF, 0xffe}, {ATTR_NOHREF, 0xffe}, {ATTR_ONBLUR, 0x7fc}, {ATTR_ONFOCUS, 0x7fc}, {ATTR_SHAPE, 0xffe}, {ATTR_TABINDEX, 0xffc}, {ATTR_TARGET, 0x6d8}, kEnd};
extern constexpr AttributeVersion kAttributesOfB[] = {GROUP_B, {ATTR_SDAFORM, 0x1}, kEnd};
// 0x1fff has all thirteen bits that occur in these masks, so no version bit used here rules out
// href. The id has just 0x700; head, html, meta, script, style and title have the same narrow mask
// for it.
extern constexpr AttributeVersion kAttributesOfBase[] = {{ATTR_HREF, 0x1fff}, {ATTR_ID, 0x700}, {ATTR_TARGET, 0x6d8}, {ATTR_XMLNS, 0x1800}, kEnd};
extern constexpr AttributeVersion kAttributesOfBasefont[] = {{ATTR_COLOR, 0x6d8}, {ATTR_FACE, 0x6d8}, {ATTR_ID, 0x6d8}, {ATTR_SIZE, 0x6da}, kEnd};
// Equal to GROUP_B but for the events, which have 0x700 in place of 0xffc. Using the group here
// would allow the events under 0x800 and under the six bits of 0xfc as well.
extern constexpr AttributeVersion kAttributesOfBdo[] = {{ATTR_CLASS, 0xffc}, {ATTR_DIR, 0xffc}, {ATTR_ID, 0xffc}, {ATTR_LANG, 0x7fc}, EVENTS(0x700), {ATTR_STYLE, 0xffc}, {ATTR_TITLE, 0xffc}, {ATTR_XML_LANG, 0xf00}, {ATTR_XMLNS, 0x800}, kEnd};
extern constexpr AttributeVersion kAttributesOfBig[] = {GROUP_B, kEnd};
extern constexpr AttributeVersion kAttributesOfBlockquote[] = {GROUP_A, {ATTR_CITE, 0x1ffc}, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfBody[] = {GROUP_A, {ATTR_ALINK, 0x6da}, {ATTR_BACKGROUND, 0x6da}, {ATTR_BGCOLOR, 0x6da}, {ATTR_LINK, 0x6da}, {ATTR_ONLOAD, 0x7fc}, {ATTR_ONUNLOAD, 0x7fc}, {ATTR_TEXT, 0x6da}, {ATTR_VLINK, 0x6da}, kEnd};
// Written out, since br has no rows for events, dir or lang and a group would bring those in.
extern constexpr AttributeVersion kAttributesOfBr[] = {{ATTR_CLASS, 0x1ffc}, {ATTR_CLEAR, 0x6da}, {ATTR_ID, 0x1ffc}, {ATTR_SDAPREF, 0x1}, {ATTR_STYLE, 0xffc}, {ATTR_TITLE, 0x1ffc}, {ATTR_XMLNS, 0x1800}, kEnd};
extern constexpr AttributeVersion kAttributesOfButton[] = {GROUP_B, {ATTR_ACCESSKEY, 0xffc}, {ATTR_DISABLED, 0xffc}, {ATTR_NAME, 0xffc}, {ATTR_ONBLUR, 0x7fc}, {ATTR_ONFOCUS, 0x7fc}, {ATTR_TABINDEX, 0xffc}, {ATTR_TYPE, 0xffc}, {ATTR_VALUE, 0xffc}, kEnd};
extern constexpr AttributeVersion kAttributesOfCaption[] = {GROUP_A, {ATTR_ALIGN, 0x6da}, kEnd};
extern constexpr AttributeVersion kAttributesOfCenter[] = {GROUP_C, kEnd};
extern constexpr AttributeVersion kAttributesOfCite[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfCode[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfCol[] = {GROUP_B, {ATTR_ALIGN, 0xffc}, {ATTR_CHAR, 0xffc}, {ATTR_CHAROFF, 0xffc}, {ATTR_SPAN, 0xffc}, {ATTR_VALIGN, 0xffc}, {ATTR_WIDTH, 0xffc}, kEnd};
extern constexpr AttributeVersion kAttributesOfColgroup[] = {GROUP_B, {ATTR_ALIGN, 0xffc}, {ATTR_CHAR, 0xffc}, {ATTR_CHAROFF, 0xffc}, {ATTR_SPAN, 0xffc}, {ATTR_VALIGN, 0xffc}, {ATTR_WIDTH, 0xffc}, kEnd};
extern constexpr AttributeVersion kAttributesOfDd[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfDel[] = {GROUP_B, {ATTR_CITE, 0xffc}, {ATTR_DATETIME, 0xffc}, kEnd};
extern constexpr AttributeVersion kAttributesOfDfn[] = {GROUP_A, kEnd};
// compact has 0x6db, which is 0x6d8 with 0x2 and 0x1 added, so it reaches two bits for which
// GROUP_C has nothing.
extern constexpr AttributeVersion kAttributesOfDir[] = {GROUP_C, {ATTR_COMPACT, 0x6db}, {ATTR_SDAFORM, 0x1}, {ATTR_SDAPREF, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfDiv[] = {GROUP_A, {ATTR_ALIGN, 0x6da}, kEnd};
extern constexpr AttributeVersion kAttributesOfDl[] = {GROUP_A, {ATTR_COMPACT, 0x6db}, {ATTR_SDAFORM, 0x1}, {ATTR_SDAPREF, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfDt[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfEm[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfFieldset[] = {GROUP_B, kEnd};
extern constexpr AttributeVersion kAttributesOfFont[] = {{ATTR_CLASS, 0x6d8}, {ATTR_COLOR, 0x6da}, {ATTR_DIR, 0x6d8}, {ATTR_FACE, 0x6d8}, {ATTR_ID, 0x6d8}, {ATTR_LANG, 0x6d8}, {ATTR_SIZE, 0x6da}, {ATTR_STYLE, 0x6d8}, {ATTR_TITLE, 0x6d8}, {ATTR_XML_LANG, 0x600}, kEnd};
// Two masks are easy to misread. accept has 0xfe0, which is 0xffc without 0x10, 0x8 and 0x4,
// whereas accept on input has the full 0xffc. name has 0x6e0, not the common 0x6d8: it has 0x20
// and lacks 0x10 and 0x8.
extern constexpr AttributeVersion kAttributesOfForm[] = {GROUP_A, {ATTR_ACCEPT, 0xfe0}, {ATTR_ACCEPT_CHARSET, 0xffc}, {ATTR_ACTION, 0x1fff}, {ATTR_ENCTYPE, 0x1fff}, {ATTR_METHOD, 0x1fff}, {ATTR_NAME, 0x6e0}, {ATTR_ONRESET, 0x7fc}, {ATTR_ONSUBMIT, 0x7fc}, {ATTR_SDAPREF, 0x1}, {ATTR_SDASUFF, 0x1}, {ATTR_TARGET, 0x6d8}, kEnd};
// Every row has 0x490, the bits 0x400, 0x80 and 0x10, and so have the rows of frameset. All three
// lie within 0x6d8, the mask of the iframe rows.
extern constexpr AttributeVersion kAttributesOfFrame[] = {{ATTR_CLASS, 0x490}, {ATTR_FRAMEBORDER, 0x490}, {ATTR_ID, 0x490}, {ATTR_LONGDESC, 0x490}, {ATTR_MARGINHEIGHT, 0x490}, {ATTR_MARGINWIDTH, 0x490}, {ATTR_NAME, 0x490}, {ATTR_NORESIZE, 0x490}, {ATTR_SCROLLING, 0x490}, {ATTR_SRC, 0x490}, {ATTR_STYLE, 0x490}, {ATTR_TITLE, 0x490}, kEnd};
extern constexpr AttributeVersion kAttributesOfFrameset[] = {{ATTR_CLASS, 0x490}, {ATTR_COLS, 0x490}, {ATTR_ID, 0x490}, {ATTR_ONLOAD, 0x490}, {ATTR_ONUNLOAD, 0x490}, {ATTR_ROWS, 0x490}, {ATTR_STYLE, 0x490}, {ATTR_TITLE, 0x490}, kEnd};
extern constexpr AttributeVersion kAttributesOfH1[] = {GROUP_A, {ATTR_ALIGN, 0x6da}, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfH2[] = {GROUP_A, {ATTR_ALIGN, 0x6da}, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfH3[] = {GROUP_A, {ATTR_ALIGN, 0x6da}, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfH4[] = {GROUP_A, {ATTR_ALIGN, 0x6da}, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfH5[] = {GROUP_A, {ATTR_ALIGN, 0x6da}, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfH6[] = {GROUP_A, {ATTR_ALIGN, 0x6da}, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfHead[] = {{ATTR_DIR, 0xffc}, {ATTR_ID, 0x700}, {ATTR_LANG, 0x7fc}, {ATTR_PROFILE, 0x1ffc}, {ATTR_XML_LANG, 0x1f00}, {ATTR_XMLNS, 0x1800}, kEnd};
// Close to GROUP_B, but dir and lang start at 0x20: 0xfe0 and 0x7e0 are the masks of the group,
// 0xffc and 0x7fc, without the bits 0x1c. The group would therefore allow too much.
extern constexpr AttributeVersion kAttributesOfHr[] = {{ATTR_ALIGN, 0x6da}, {ATTR_CLASS, 0xffc}, {ATTR_DIR, 0xfe0}, {ATTR_ID, 0xffc}, {ATTR_LANG, 0x7e0}, {ATTR_NOSHADE, 0x6da}, EVENTS(0xffc), {ATTR_SDAPREF, 0x1}, {ATTR_SIZE, 0x6da}, {ATTR_STYLE, 0xffc}, {ATTR_TITLE, 0xffc}, {ATTR_WIDTH, 0x6da}, {ATTR_XML_LANG, 0xf00}, {ATTR_XMLNS, 0x800}, kEnd};
// xmlns has 0x1f00 here and 0x1800 or 0x800 in the other lists, so under 0x700 html is the only
// element that may carry it. version has 0x18db, which skips 0x4, 0x20 and 0x700.
extern constexpr AttributeVersion kAttributesOfHtml[] = {{ATTR_DIR, 0xffc}, {ATTR_ID, 0x700}, {ATTR_LANG, 0x7fc}, {ATTR_SDAFORM, 0x1}, {ATTR_VERSION, 0x18db}, {ATTR_XML_LANG, 0x1f00}, {ATTR_XMLNS, 0x1f00}, kEnd};
extern constexpr AttributeVersion kAttributesOfI[] = {GROUP_B, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfIframe[] = {{ATTR_ALIGN, 0x6d8}, {ATTR_CLASS, 0x6d8}, {ATTR_FRAMEBORDER, 0x6d8}, {ATTR_HEIGHT, 0x6d8}, {ATTR_ID, 0x6d8}, {ATTR_LONGDESC, 0x6d8}, {ATTR_MARGINHEIGHT, 0x6d8}, {ATTR_MARGINWIDTH, 0x6d8}, {ATTR_NAME, 0x6d8}, {ATTR_SCROLLING, 0x6d8}, {ATTR_SRC, 0x6d8}, {ATTR_STYLE, 0x6d8}, {ATTR_TITLE, 0x6d8}, {ATTR_WIDTH, 0x6d8}, kEnd};
// Events and dir have 0x7fc, as they do for a, while GROUP_A has 0xffc, so the group would add
// 0x800 to both. The mask of align includes 0x1; input is the only other list where it does.
extern constexpr AttributeVersion kAttributesOfImg[] = {{ATTR_ALIGN, 0x6db}, {ATTR_ALT, 0x1fff}, {ATTR_BORDER, 0x6da}, {ATTR_CLASS, 0x1ffc}, {ATTR_DIR, 0x7fc}, {ATTR_HEIGHT, 0x1ffe}, {ATTR_HSPACE, 0x6da}, {ATTR_ID, 0x1ffc}, {ATTR_ISMAP, 0xfff}, {ATTR_LANG, 0x7fc}, {ATTR_LONGDESC, 0x1ffc}, {ATTR_NAME, 0x6e0}, EVENTS(0x7fc), {ATTR_SDAPREF, 0x1}, {ATTR_SRC, 0x1fff}, {ATTR_STYLE, 0xffc}, {ATTR_TITLE, 0x1ffc}, {ATTR_USEMAP, 0xffe}, {ATTR_VSPACE, 0x6da}, {ATTR_WIDTH, 0x1ffe}, {ATTR_XML_LANG, 0x1f00}, {ATTR_XMLNS, 0x1800}, kEnd};
// ismap has 0xe0, the three bits 0x80, 0x40 and 0x20, though on img it has 0xfff. usemap is
// narrower here too, 0x7fc against 0xffe.
extern constexpr AttributeVersion kAttributesOfInput[] = {GROUP_A, {ATTR_ACCEPT, 0xffc}, {ATTR_ACCESSKEY, 0x1ffc}, {ATTR_ALIGN, 0x6db}, {ATTR_ALT, 0xffc}, {ATTR_CHECKED, 0x1fff}, {ATTR_DISABLED, 0xffc}, {ATTR_ISMAP, 0xe0}, {ATTR_MAXLENGTH, 0x1fff}, {ATTR_NAME, 0x1fff}, {ATTR_ONBLUR, 0x7fc}, {ATTR_ONCHANGE, 0x7fc}, {ATTR_ONFOCUS, 0x7fc}, {ATTR_ONSELECT, 0x7fc}, {ATTR_READONLY, 0xffc}, {ATTR_SDAPREF, 0x1}, {ATTR_SIZE, 0x1fff}, {ATTR_SRC, 0x1fff}, {ATTR_TABINDEX, 0xffc}, {ATTR_TYPE, 0x1fff}, {ATTR_USEMAP, 0x7fc}, {ATTR_VALUE, 0x1fff}, kEnd};
extern constexpr AttributeVersion kAttributesOfIns[] = {GROUP_B, {ATTR_CITE, 0xffc}, {ATTR_DATETIME, 0xffc}, kEnd};
extern constexpr AttributeVersion kAttributesOfIsindex[] = {{ATTR_CLASS, 0x6d8}, {ATTR_DIR, 0x6d8}, {ATTR_ID, 0x6d8}, {ATTR_LANG, 0x6d8}, {ATTR_PROMPT, 0x6da}, {ATTR_SDAPREF, 0x1}, {ATTR_STYLE, 0x6d8}, {ATTR_TITLE, 0x6d8}, {ATTR_XML_LANG, 0x600}, kEnd};
extern constexpr AttributeVersion kAttributesOfKbd[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfLabel[] = {GROUP_A, {ATTR_ACCESSKEY, 0x1ffc}, {ATTR_FOR, 0x1ffc}, {ATTR_ONBLUR, 0x7fc}, {ATTR_ONFOCUS, 0x7fc}, kEnd};
extern constexpr AttributeVersion kAttributesOfLegend[] = {GROUP_B, {ATTR_ACCESSKEY, 0xffc}, {ATTR_ALIGN, 0x6d8}, kEnd};
extern constexpr AttributeVersion kAttributesOfLi[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, {ATTR_TYPE, 0x6da}, {ATTR_VALUE, 0x6da}, kEnd};
// Matches GROUP_A in the shared attributes except for title, which has 0x1fff here and 0x1ffc in
// the group. The group plus a second title row would give one attribute two masks, and no list
// here names an attribute twice.
extern constexpr AttributeVersion kAttributesOfLink[] = {{ATTR_CHARSET, 0x1ffc}, {ATTR_CLASS, 0x1ffc}, {ATTR_DIR, 0xffc}, {ATTR_HREF, 0x1fff}, {ATTR_HREFLANG, 0x1ffc}, {ATTR_ID, 0x1ffc}, {ATTR_LANG, 0x7fc}, {ATTR_MEDIA, 0x1ffc}, {ATTR_METHODS, 0x1}, EVENTS(0xffc), {ATTR_REL, 0x1fff}, {ATTR_REV, 0x1fff}, {ATTR_SDAPREF, 0x1}, {ATTR_STYLE, 0xffc}, {ATTR_TARGET, 0x6d8}, {ATTR_TITLE, 0x1fff}, {ATTR_TYPE, 0x1ffc}, {ATTR_URN, 0x1}, {ATTR_XML_LANG, 0x1f00}, {ATTR_XMLNS, 0x1800}, kEnd};
// Both rows have 0x1 only, so under the other version bits this list allows no attribute at all.
extern constexpr AttributeVersion kAttributesOfListing[] = {{ATTR_SDAFORM, 0x1}, {ATTR_SDAPREF, 0x1}, kEnd};
// name has 0x7fe and the id of GROUP_B has 0xffc, so they overlap in 0x7fc: 0x2 allows only name
// and 0x800 only id.
extern constexpr AttributeVersion kAttributesOfMap[] = {GROUP_B, {ATTR_NAME, 0x7fe}, kEnd};
extern constexpr AttributeVersion kAttributesOfMenu[] = {GROUP_C, {ATTR_COMPACT, 0x6db}, {ATTR_SDAFORM, 0x1}, {ATTR_SDAPREF, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfMeta[] = {{ATTR_CONTENT, 0x1fff}, {ATTR_DIR, 0xffc}, {ATTR_HTTP_EQUIV, 0x1fff}, {ATTR_ID, 0x700}, {ATTR_LANG, 0x7fc}, {ATTR_NAME, 0x1fff}, {ATTR_SCHEME, 0x1ffc}, {ATTR_XML_LANG, 0x1f00}, {ATTR_XMLNS, 0x1800}, kEnd};
extern constexpr AttributeVersion kAttributesOfNoframes[] = {GROUP_C, kEnd};
extern constexpr AttributeVersion kAttributesOfNoscript[] = {GROUP_B, kEnd};
// align, border, hspace and vspace have 0x6d8 here, while img adds 0x2 to each of them and 0x1 to
// align. height and width are wider, at 0x1ffc.
extern constexpr AttributeVersion kAttributesOfObject[] = {GROUP_A, {ATTR_ALIGN, 0x6d8}, {ATTR_ARCHIVE, 0x1ffc}, {ATTR_BORDER, 0x6d8}, {ATTR_CLASSID, 0x1ffc}, {ATTR_CODEBASE, 0x1ffc}, {ATTR_CODETYPE, 0x1ffc}, {ATTR_DATA, 0x1ffc}, {ATTR_DECLARE, 0x1ffc}, {ATTR_HEIGHT, 0x1ffc}, {ATTR_HSPACE, 0x6d8}, {ATTR_NAME, 0x1ffc}, {ATTR_STANDBY, 0x1ffc}, {ATTR_TABINDEX, 0x1ffc}, {ATTR_TYPE, 0x1ffc}, {ATTR_USEMAP, 0x7fc}, {ATTR_VSPACE, 0x6d8}, {ATTR_WIDTH, 0x1ffc}, kEnd};
extern constexpr AttributeVersion kAttributesOfOl[] = {GROUP_A, {ATTR_COMPACT, 0x6db}, {ATTR_SDAFORM, 0x1}, {ATTR_START, 0x6da}, {ATTR_TYPE, 0x6da}, kEnd};
extern constexpr AttributeVersion kAttributesOfOptgroup[] = {GROUP_B, {ATTR_DISABLED, 0xffc}, {ATTR_LABEL, 0xffc}, kEnd};
extern constexpr AttributeVersion kAttributesOfOption[] = {GROUP_A, {ATTR_DISABLED, 0xffc}, {ATTR_LABEL, 0xffc}, {ATTR_SDAFORM, 0x1}, {ATTR_SDAPREF, 0x1}, {ATTR_SELECTED, 0x1fff}, {ATTR_VALUE, 0x1fff}, kEnd};
extern constexpr AttributeVersion kAttributesOfP[] = {GROUP_A, {ATTR_ALIGN, 0x6da}, {ATTR_SDAFORM, 0x1}, kEnd};
// Of the attributes in the groups only id and xmlns appear. name and value have 0x1ffe, so the bit
// 0x1 allows nothing here.
extern constexpr AttributeVersion kAttributesOfParam[] = {{ATTR_ID, 0x1ffc}, {ATTR_NAME, 0x1ffe}, {ATTR_TYPE, 0x1ffc}, {ATTR_VALUE, 0x1ffe}, {ATTR_VALUETYPE, 0x1ffc}, {ATTR_XMLNS, 0x1800}, kEnd};
extern constexpr AttributeVersion kAttributesOfPlaintext[] = {{ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfPre[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, {ATTR_WIDTH, 0x6db}, {ATTR_XML_SPACE, 0x1f00}, kEnd};
extern constexpr AttributeVersion kAttributesOfQ[] = {GROUP_A, {ATTR_CITE, 0x1ffc}, kEnd};
// Rows with 0x800 and no other bit. They are what GROUP_B gives under that bit; lang is missing
// because its 0x7fc does not contain it. rbc, rp, rtc and ruby repeat these rows exactly.
extern constexpr AttributeVersion kAttributesOfRb[] = {{ATTR_CLASS, 0x800}, {ATTR_DIR, 0x800}, {ATTR_ID, 0x800}, EVENTS(0x800), {ATTR_STYLE, 0x800}, {ATTR_TITLE, 0x800}, {ATTR_XML_LANG, 0x800}, {ATTR_XMLNS, 0x800}, kEnd};
extern constexpr AttributeVersion kAttributesOfRbc[] = {{ATTR_CLASS, 0x800}, {ATTR_DIR, 0x800}, {ATTR_ID, 0x800}, EVENTS(0x800), {ATTR_STYLE, 0x800}, {ATTR_TITLE, 0x800}, {ATTR_XML_LANG, 0x800}, {ATTR_XMLNS, 0x800}, kEnd};
extern constexpr AttributeVersion kAttributesOfRp[] = {{ATTR_CLASS, 0x800}, {ATTR_DIR, 0x800}, {ATTR_ID, 0x800}, EVENTS(0x800), {ATTR_STYLE, 0x800}, {ATTR_TITLE, 0x800}, {ATTR_XML_LANG, 0x800}, {ATTR_XMLNS, 0x800}, kEnd};
// The list of rb with one row more, rbspan, which no other list has.
extern constexpr AttributeVersion kAttributesOfRt[] = {{ATTR_CLASS, 0x800}, {ATTR_DIR, 0x800}, {ATTR_ID, 0x800}, EVENTS(0x800), {ATTR_RBSPAN, 0x800}, {ATTR_STYLE, 0x800}, {ATTR_TITLE, 0x800}, {ATTR_XML_LANG, 0x800}, {ATTR_XMLNS, 0x800}, kEnd};
extern constexpr AttributeVersion kAttributesOfRtc[] = {{ATTR_CLASS, 0x800}, {ATTR_DIR, 0x800}, {ATTR_ID, 0x800}, EVENTS(0x800), {ATTR_STYLE, 0x800}, {ATTR_TITLE, 0x800}, {ATTR_XML_LANG, 0x800}, {ATTR_XMLNS, 0x800}, kEnd};
extern constexpr AttributeVersion kAttributesOfRuby[] = {{ATTR_CLASS, 0x800}, {ATTR_DIR, 0x800}, {ATTR_ID, 0x800}, EVENTS(0x800), {ATTR_STYLE, 0x800}, {ATTR_TITLE, 0x800}, {ATTR_XML_LANG, 0x800}, {ATTR_XMLNS, 0x800}, kEnd};
extern constexpr AttributeVersion kAttributesOfS[] = {GROUP_C, kEnd};
extern constexpr AttributeVersion kAttributesOfSamp[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, kEnd};
// event and for have 0xfc, the six bits from 0x4 to 0x80, while for on label has 0x1ffc.
extern constexpr AttributeVersion kAttributesOfScript[] = {{ATTR_CHARSET, 0xffc}, {ATTR_DEFER, 0xffc}, {ATTR_EVENT, 0xfc}, {ATTR_FOR, 0xfc}, {ATTR_ID, 0x700}, {ATTR_LANGUAGE, 0x6d8}, {ATTR_SRC, 0xffc}, {ATTR_TYPE, 0xffc}, {ATTR_XML_SPACE, 0xf00}, {ATTR_XMLNS, 0x800}, kEnd};
extern constexpr AttributeVersion kAttributesOfSelect[] = {GROUP_A, {ATTR_DISABLED, 0xffc}, {ATTR_MULTIPLE, 0x1fff}, {ATTR_NAME, 0x1fff}, {ATTR_ONBLUR, 0x7fc}, {ATTR_ONCHANGE, 0x7fc}, {ATTR_ONFOCUS, 0x7fc}, {ATTR_SDAFORM, 0x1}, {ATTR_SDAPREF, 0x1}, {ATTR_SIZE, 0x1fff}, {ATTR_TABINDEX, 0xffc}, kEnd};
extern constexpr AttributeVersion kAttributesOfSmall[] = {GROUP_B, kEnd};
extern constexpr AttributeVersion kAttributesOfSpan[] = {GROUP_A, kEnd};
extern constexpr AttributeVersion kAttributesOfStrike[] = {GROUP_C, kEnd};
extern constexpr AttributeVersion kAttributesOfStrong[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfStyle[] = {{ATTR_DIR, 0xffc}, {ATTR_ID, 0x700}, {ATTR_LANG, 0x7fc}, {ATTR_MEDIA, 0xffc}, {ATTR_TITLE, 0xffc}, {ATTR_TYPE, 0xffc}, {ATTR_XML_LANG, 0xf00}, {ATTR_XML_SPACE, 0xf00}, {ATTR_XMLNS, 0x800}, kEnd};
extern constexpr AttributeVersion kAttributesOfSub[] = {GROUP_B, kEnd};
extern constexpr AttributeVersion kAttributesOfSup[] = {GROUP_B, kEnd};
// datapagesize stops at 0x80, and of the rows added to the group only summary reaches 0x1000.
// border, cellpadding, cellspacing and width have 0xffe, the bits from 0x2 to 0x800.
extern constexpr AttributeVersion kAttributesOfTable[] = {GROUP_A, {ATTR_ALIGN, 0x6da}, {ATTR_BGCOLOR, 0x6d8}, {ATTR_BORDER, 0xffe}, {ATTR_CELLPADDING, 0xffe}, {ATTR_CELLSPACING, 0xffe}, {ATTR_DATAPAGESIZE, 0xfc}, {ATTR_FRAME, 0xffc}, {ATTR_RULES, 0xffc}, {ATTR_SUMMARY, 0x1ffc}, {ATTR_WIDTH, 0xffe}, kEnd};
extern constexpr AttributeVersion kAttributesOfTbody[] = {GROUP_B, {ATTR_ALIGN, 0xffc}, {ATTR_CHAR, 0xffc}, {ATTR_CHAROFF, 0xffc}, {ATTR_VALIGN, 0xffc}, kEnd};
// th has the same rows and masks, so an edit here usually concerns both. colspan and rowspan have
// 0x1ffe but height, nowrap and width 0x6da, so under 0x1000 a cell may span others and yet have
// no width.
extern constexpr AttributeVersion kAttributesOfTd[] = {GROUP_A, {ATTR_ABBR, 0x1ffc}, {ATTR_ALIGN, 0x1ffe}, {ATTR_AXIS, 0x1ffc}, {ATTR_BGCOLOR, 0x6d8}, {ATTR_CHAR, 0xffc}, {ATTR_CHAROFF, 0xffc}, {ATTR_COLSPAN, 0x1ffe}, {ATTR_HEADERS, 0x1ffc}, {ATTR_HEIGHT, 0x6da}, {ATTR_NOWRAP, 0x6da}, {ATTR_ROWSPAN, 0x1ffe}, {ATTR_SCOPE, 0x1ffc}, {ATTR_VALIGN, 0x1ffe}, {ATTR_WIDTH, 0x6da}, kEnd};
extern constexpr AttributeVersion kAttributesOfTextarea[] = {GROUP_A, {ATTR_ACCESSKEY, 0x1ffc}, {ATTR_COLS, 0x1fff}, {ATTR_DISABLED, 0xffc}, {ATTR_NAME, 0x1fff}, {ATTR_ONBLUR, 0x7fc}, {ATTR_ONCHANGE, 0x7fc}, {ATTR_ONFOCUS, 0x7fc}, {ATTR_ONSELECT, 0x7fc}, {ATTR_READONLY, 0xffc}, {ATTR_ROWS, 0x1fff}, {ATTR_SDAFORM, 0x1}, {ATTR_SDAPREF, 0x1}, {ATTR_TABINDEX, 0xffc}, kEnd};
extern constexpr AttributeVersion kAttributesOfTfoot[] = {GROUP_B, {ATTR_ALIGN, 0xffc}, {ATTR_CHAR, 0xffc}, {ATTR_CHAROFF, 0xffc}, {ATTR_VALIGN, 0xffc}, kEnd};
extern constexpr AttributeVersion kAttributesOfTh[] = {GROUP_A, {ATTR_ABBR, 0x1ffc}, {ATTR_ALIGN, 0x1ffe}, {ATTR_AXIS, 0x1ffc}, {ATTR_BGCOLOR, 0x6d8}, {ATTR_CHAR, 0xffc}, {ATTR_CHAROFF, 0xffc}, {ATTR_COLSPAN, 0x1ffe}, {ATTR_HEADERS, 0x1ffc}, {ATTR_HEIGHT, 0x6da}, {ATTR_NOWRAP, 0x6da}, {ATTR_ROWSPAN, 0x1ffe}, {ATTR_SCOPE, 0x1ffc}, {ATTR_VALIGN, 0x1ffe}, {ATTR_WIDTH, 0x6da}, kEnd};
extern constexpr AttributeVersion kAttributesOfThead[] = {GROUP_B, {ATTR_ALIGN, 0xffc}, {ATTR_CHAR, 0xffc}, {ATTR_CHAROFF, 0xffc}, {ATTR_VALIGN, 0xffc}, kEnd};
extern constexpr AttributeVersion kAttributesOfTitle[] = {{ATTR_DIR, 0xffc}, {ATTR_ID, 0x700}, {ATTR_LANG, 0x7fc}, {ATTR_SDAFORM, 0x1}, {ATTR_XML_LANG, 0x1f00}, {ATTR_XMLNS, 0x1800}, kEnd};
// align and valign have 0x1ffe but char and charoff 0xffc, as on td; tbody, tfoot and thead have
// 0xffc for all four.
extern constexpr AttributeVersion kAttributesOfTr[] = {GROUP_A, {ATTR_ALIGN, 0x1ffe}, {ATTR_BGCOLOR, 0x6d8}, {ATTR_CHAR, 0xffc}, {ATTR_CHAROFF, 0xffc}, {ATTR_VALIGN, 0x1ffe}, kEnd};
extern constexpr AttributeVersion kAttributesOfTt[] = {GROUP_B, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfU[] = {GROUP_C, kEnd};
extern constexpr AttributeVersion kAttributesOfUl[] = {GROUP_A, {ATTR_COMPACT, 0x6db}, {ATTR_SDAFORM, 0x1}, {ATTR_TYPE, 0x6da}, kEnd};
extern constexpr AttributeVersion kAttributesOfVar[] = {GROUP_A, {ATTR_SDAFORM, 0x1}, kEnd};
extern constexpr AttributeVersion kAttributesOfXmp[] = {{ATTR_SDAFORM, 0x1}, {ATTR_SDAPREF, 0x1}, kEnd};
// A single row with 0x1. The group macros are undefined after this list, so a new list that uses
// one has to stand above that point.
extern constexpr AttributeVersion kAttributesOfNextid[] = {{ATTR_N, 0x1}, kEnd};

#undef GROUP_C
#undef GROUP_B
#undef GROUP_A
#undef EVENTS
// clang-format on

}  // namespace velk
