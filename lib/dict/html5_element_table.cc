// The elements of the HTML standard, in the order of its element index, followed by the
// obsolete elements it still parses, each with the advice for it.
#include "lib/dict/html5_elements.h"

namespace velk {
namespace {

// Short names for the flag bits in the second column of the table, visible in this file alone.
// VOID marks elements that have no content and no end tag, such as br and img. It is joined with
// INL or BLK in its rows, and never with RAW or ERAW, which describe content.
constexpr uint16_t VOID = HTML5_VOID;
// Marks elements whose content is plain text up to their own end tag, so that a "less than" sign
// in a script opens no element. Set for iframe, script and style, and among the obsolete ones for
// noembed, noframes and xmp. noscript and plaintext do not have it.
constexpr uint16_t RAW = HTML5_RAW_TEXT;
// Like RAW, except that character references in the text are still decoded. Set for textarea and
// title alone; giving them RAW instead would leave a reference in a page title as it was typed.
constexpr uint16_t ERAW = HTML5_ESCAPABLE_RAW_TEXT;
// Marks the 14 elements that HTML parsing reopens when they are closed in the wrong order, as when
// a b is still open at the end of a paragraph. All of them are INL too. Similar looking elements
// such as kbd, sub and span are not in the group, so the bit must not be added just because an
// element styles text.
constexpr uint16_t FMT = HTML5_FORMATTING;
// Each row has exactly one of BLK and INL, so a new row needs one of them. The choice is separate
// from the categories: link, meta, noscript, script and template are BLK although they are also
// PHR.
constexpr uint16_t BLK = HTML5_BLOCK;
// The counterpart of BLK. INL does not imply PHR either: rp, rt, rb, rtc, param, basefont and
// menuitem are INL with no category at all, so neither column can be worked out from the other.
constexpr uint16_t INL = HTML5_INLINE;
// Set on the rows from acronym to the end, and those are also the rows with advice text. A new
// obsolete element needs both the bit and the advice; the static_assert below compares the number
// of rows and does not notice when one of the two is left out.
constexpr uint16_t OBS = HTML5_OBSOLETE;
// Set for math and svg alone, the elements at which HTML parsing enters another vocabulary with
// its own element names. The elements inside them, such as an svg path, have no rows here. Both
// are also INL and EMB.
constexpr uint16_t FOREIGN = HTML5_FOREIGN_ROOT;

// From here on the names are category bits for the third column. They have the same type as the
// flags above, so the compiler does not object to a bit put in the wrong column. META stands alone
// for base, style, title, bgsound and nextid; link, meta, noscript, script and template add FLOW
// and PHR to it.
constexpr uint16_t META = CATEGORY_METADATA;
// The widest category: a row with any category has FLOW too, except the five that are META alone.
// A row with 0, such as li, td or option, is an element that belongs inside particular parents and
// not wherever general content may stand.
constexpr uint16_t FLOW = CATEGORY_FLOW;
// Set for article, aside, nav and section, together with FLOW. header, footer and main are plain
// FLOW, and body has no category at all.
constexpr uint16_t SECT = CATEGORY_SECTIONING;
// This is about headings, h1 to h6 and hgroup, and not about the head element, whose row has no
// category. header does not have the bit either.
constexpr uint16_t HEAD = CATEGORY_HEADING;
// Joined with FLOW in each row that has it, because phrasing content may stand wherever flow
// content may. Leaving FLOW out of a new PHR row would break that rule for code that tests the
// FLOW bit alone.
constexpr uint16_t PHR = CATEGORY_PHRASING;
// Rows with this bit also have FLOW and PHR: audio, canvas, embed, iframe, img, math, object,
// picture, svg and video, and the obsolete applet. source and track, which serve such elements as
// children, have no category.
constexpr uint16_t EMB = CATEGORY_EMBEDDED;
// A row is fixed for a name and cannot look at attributes. HTML counts audio and video as
// interactive when they have controls, while here the bit is set for the name in any case, so code
// that needs the finer answer has to read the attributes itself. details has the bit without PHR.
constexpr uint16_t INTR = CATEGORY_INTERACTIVE;
// Marks the elements that can belong to a form, not the form element itself, which is plain FLOW.
// fieldset and object have it without LAB; the other rows with it, such as input, select and
// output, have both.
constexpr uint16_t FORM = CATEGORY_FORM_ASSOCIATED;
// Marks the elements a label can point to, not label itself, which is INTR instead. It is not a
// subset of FORM: meter and progress can be labelled although they are not form-associated, so the
// two bits have to be tested separately.
constexpr uint16_t LAB = CATEGORY_LABELABLE;

// clang-format off
// name, flags, categories, advice for an obsolete one
constexpr Html5ElementDef kHtml5Elements[] = {
    {"a",          INL | FMT,        FLOW | PHR | INTR,                     nullptr},
    {"abbr",       INL,              FLOW | PHR,                            nullptr},
    {"address",    BLK,              FLOW,                                  nullptr},
    {"area",       VOID | INL,       FLOW | PHR,                            nullptr},
    {"article",    BLK,              FLOW | SECT,                           nullptr},
    {"aside",      BLK,              FLOW | SECT,                           nullptr},
    {"audio",      INL,              FLOW | PHR | EMB | INTR,               nullptr},
    {"b",          INL | FMT,        FLOW | PHR,                            nullptr},
    {"base",       VOID | BLK,       META,                                  nullptr},
    {"bdi",        INL,              FLOW | PHR,                            nullptr},
    {"bdo",        INL,              FLOW | PHR,                            nullptr},
    {"blockquote", BLK,              FLOW,                                  nullptr},
    {"body",       BLK,              0,                                     nullptr},
    {"br",         VOID | INL,       FLOW | PHR,                            nullptr},
    {"button",     INL,              FLOW | PHR | INTR | FORM | LAB,        nullptr},
    {"canvas",     INL,              FLOW | PHR | EMB,                      nullptr},
    {"caption",    BLK,              0,                                     nullptr},
    {"cite",       INL,              FLOW | PHR,                            nullptr},
    {"code",       INL | FMT,        FLOW | PHR,                            nullptr},
    {"col",        VOID | BLK,       0,                                     nullptr},
    {"colgroup",   BLK,              0,                                     nullptr},
    {"data",       INL,              FLOW | PHR,                            nullptr},
    {"datalist",   INL,              FLOW | PHR,                            nullptr},
    {"dd",         BLK,              0,                                     nullptr},
    {"del",        INL,              FLOW | PHR,                            nullptr},
    {"details",    BLK,              FLOW | INTR,                           nullptr},
    {"dfn",        INL,              FLOW | PHR,                            nullptr},
    {"dialog",     BLK,              FLOW,                                  nullptr},
    {"div",        BLK,              FLOW,                                  nullptr},
    {"dl",         BLK,              FLOW,                                  nullptr},
    {"dt",         BLK,              0,                                     nullptr},
    {"em",         INL | FMT,        FLOW | PHR,                            nullptr},
    {"embed",      VOID | INL,       FLOW | PHR | EMB | INTR,               nullptr},
    {"fieldset",   BLK,              FLOW | FORM,                           nullptr},
    {"figcaption", BLK,              0,                                     nullptr},
    {"figure",     BLK,              FLOW,                                  nullptr},
    {"footer",     BLK,              FLOW,                                  nullptr},
    {"form",       BLK,              FLOW,                                  nullptr},
    {"h1",         BLK,              FLOW | HEAD,                           nullptr},
    {"h2",         BLK,              FLOW | HEAD,                           nullptr},
    {"h3",         BLK,              FLOW | HEAD,                           nullptr},
    {"h4",         BLK,              FLOW | HEAD,                           nullptr},
    {"h5",         BLK,              FLOW | HEAD,                           nullptr},
    {"h6",         BLK,              FLOW | HEAD,                           nullptr},
    {"head",       BLK,              0,                                     nullptr},
    {"header",     BLK,              FLOW,                                  nullptr},
    {"hgroup",     BLK,              FLOW | HEAD,                           nullptr},
    {"hr",         VOID | BLK,       FLOW,                                  nullptr},
    {"html",       BLK,              0,                                     nullptr},
    {"i",          INL | FMT,        FLOW | PHR,                            nullptr},
    {"iframe",     INL | RAW,        FLOW | PHR | EMB | INTR,               nullptr},
    {"img",        VOID | INL,       FLOW | PHR | EMB,                      nullptr},
    {"input",      VOID | INL,       FLOW | PHR | INTR | FORM | LAB,        nullptr},
    {"ins",        INL,              FLOW | PHR,                            nullptr},
    {"kbd",        INL,              FLOW | PHR,                            nullptr},
    {"label",      INL,              FLOW | PHR | INTR,                     nullptr},
    {"legend",     BLK,              0,                                     nullptr},
    {"li",         BLK,              0,                                     nullptr},
    {"link",       VOID | BLK,       META | FLOW | PHR,                     nullptr},
    {"main",       BLK,              FLOW,                                  nullptr},
    {"map",        INL,              FLOW | PHR,                            nullptr},
    {"mark",       INL,              FLOW | PHR,                            nullptr},
    {"math",       INL | FOREIGN,    FLOW | PHR | EMB,                      nullptr},
    {"menu",       BLK,              FLOW,                                  nullptr},
    {"meta",       VOID | BLK,       META | FLOW | PHR,                     nullptr},
    {"meter",      INL,              FLOW | PHR | LAB,                      nullptr},
    {"nav",        BLK,              FLOW | SECT,                           nullptr},
    {"noscript",   BLK,              META | FLOW | PHR,                     nullptr},
    {"object",     INL,              FLOW | PHR | EMB | FORM,               nullptr},
    {"ol",         BLK,              FLOW,                                  nullptr},
    {"optgroup",   BLK,              0,                                     nullptr},
    {"option",     BLK,              0,                                     nullptr},
    {"output",     INL,              FLOW | PHR | FORM | LAB,               nullptr},
    {"p",          BLK,              FLOW,                                  nullptr},
    {"picture",    INL,              FLOW | PHR | EMB,                      nullptr},
    {"pre",        BLK,              FLOW,                                  nullptr},
    {"progress",   INL,              FLOW | PHR | LAB,                      nullptr},
    {"q",          INL,              FLOW | PHR,                            nullptr},
    {"rp",         INL,              0,                                     nullptr},
    {"rt",         INL,              0,                                     nullptr},
    {"ruby",       INL,              FLOW | PHR,                            nullptr},
    {"s",          INL | FMT,        FLOW | PHR,                            nullptr},
    {"samp",       INL,              FLOW | PHR,                            nullptr},
    {"script",     BLK | RAW,        META | FLOW | PHR,                     nullptr},
    {"search",     BLK,              FLOW,                                  nullptr},
    {"section",    BLK,              FLOW | SECT,                           nullptr},
    {"select",     INL,              FLOW | PHR | INTR | FORM | LAB,        nullptr},
    {"slot",       INL,              FLOW | PHR,                            nullptr},
    {"small",      INL | FMT,        FLOW | PHR,                            nullptr},
    {"source",     VOID | BLK,       0,                                     nullptr},
    {"span",       INL,              FLOW | PHR,                            nullptr},
    {"strong",     INL | FMT,        FLOW | PHR,                            nullptr},
    {"style",      BLK | RAW,        META,                                  nullptr},
    {"sub",        INL,              FLOW | PHR,                            nullptr},
    {"summary",    BLK,              0,                                     nullptr},
    {"sup",        INL,              FLOW | PHR,                            nullptr},
    {"svg",        INL | FOREIGN,    FLOW | PHR | EMB,                      nullptr},
    {"table",      BLK,              FLOW,                                  nullptr},
    {"tbody",      BLK,              0,                                     nullptr},
    {"td",         BLK,              0,                                     nullptr},
    {"template",   BLK,              META | FLOW | PHR,                     nullptr},
    {"textarea",   INL | ERAW,       FLOW | PHR | INTR | FORM | LAB,        nullptr},
    {"tfoot",      BLK,              0,                                     nullptr},
    {"th",         BLK,              0,                                     nullptr},
    {"thead",      BLK,              0,                                     nullptr},
    {"time",       INL,              FLOW | PHR,                            nullptr},
    {"title",      BLK | ERAW,       META,                                  nullptr},
    {"tr",         BLK,              0,                                     nullptr},
    {"track",      VOID | BLK,       0,                                     nullptr},
    {"u",          INL | FMT,        FLOW | PHR,                            nullptr},
    {"ul",         BLK,              FLOW,                                  nullptr},
    {"var",        INL,              FLOW | PHR,                            nullptr},
    {"video",      INL,              FLOW | PHR | EMB | INTR,               nullptr},
    {"wbr",        VOID | INL,       FLOW | PHR,                            nullptr},
    {"acronym",    INL | OBS,        FLOW | PHR,                            "use abbr instead"},
    {"applet",     INL | OBS,        FLOW | PHR | EMB,                      "use embed or object instead"},
    {"basefont",   VOID | INL | OBS, 0,                                     "use CSS instead"},
    {"bgsound",    VOID | BLK | OBS, META,                                  "use audio instead"},
    {"big",        INL | FMT | OBS,  FLOW | PHR,                            "use CSS instead"},
    {"blink",      INL | OBS,        FLOW | PHR,                            "use CSS animations instead"},
    {"center",     BLK | OBS,        FLOW,                                  "use CSS instead"},
    {"dir",        BLK | OBS,        FLOW,                                  "use ul instead"},
    {"font",       INL | FMT | OBS,  FLOW | PHR,                            "use CSS instead"},
    {"frame",      VOID | BLK | OBS, 0,                                     "use iframe and CSS instead"},
    {"frameset",   BLK | OBS,        0,                                     "use iframe and CSS instead"},
    {"keygen",     VOID | INL | OBS, FLOW | PHR | INTR | FORM | LAB,        "use the Web Cryptography API instead"},
    {"listing",    BLK | OBS,        FLOW,                                  "use pre and code instead"},
    {"marquee",    INL | OBS,        FLOW | PHR,                            "use CSS animations instead"},
    {"menuitem",   INL | OBS,        0,                                     "use script to handle the contextmenu event instead"},
    {"nobr",       INL | FMT | OBS,  FLOW | PHR,                            "use the CSS white-space property instead"},
    {"noembed",    INL | RAW | OBS,  FLOW | PHR,                            "use object instead"},
    {"noframes",   BLK | RAW | OBS,  FLOW,                                  "use iframe and CSS instead"},
    {"param",      VOID | INL | OBS, 0,                                     "use the data attribute of object instead"},
    {"plaintext",  BLK | OBS,        FLOW,                                  "use pre and code, or a text/plain document instead"},
    {"rb",         INL | OBS,        0,                                     "use the ruby base text written directly in ruby instead"},
    {"rtc",        INL | OBS,        0,                                     "use a nested ruby element instead"},
    {"spacer",     VOID | INL | OBS, FLOW | PHR,                            "use CSS instead"},
    {"strike",     INL | FMT | OBS,  FLOW | PHR,                            "use del or s instead"},
    {"tt",         INL | FMT | OBS,  FLOW | PHR,                            "use kbd, var, code or samp instead"},
    {"isindex",    VOID | BLK | OBS, 0,                                     "use an explicit form and text control instead"},
    {"multicol",   BLK | OBS,        FLOW,                                  "use CSS instead"},
    {"nextid",     VOID | BLK | OBS, META,                                  "use GUIDs instead"},
    {"xmp",        BLK | RAW | OBS,  FLOW,                                  "use pre and code instead"},
};
// clang-format on

static_assert(sizeof(kHtml5Elements) / sizeof(kHtml5Elements[0]) == kHtml5ElementCount);

}  // namespace

// Gives a view of the constant array without copying it, so pointers to its rows stay valid for
// the whole run. The rows are in alphabetical order up to wbr, and the order starts again at
// acronym, with a few later rows such as isindex out of order as well. A binary search over the
// whole span would therefore miss elements; a lookup has to scan it or build an index.
std::span<const Html5ElementDef> html5_element_table() { return kHtml5Elements; }

}  // namespace velk
