// The event handler content attributes of the HTML standard: those every HTML element may
// carry, then those of the window that body and frameset carry for it.
#include "lib/dict/html5_attributes.h"

namespace velk {
namespace {

// clang-format off
// name
constexpr const char* kEventHandlers[] = {
    "onabort", "onauxclick", "onbeforeinput", "onbeforematch", "onbeforetoggle", "onblur",
    "oncancel", "oncanplay", "oncanplaythrough", "onchange", "onclick", "onclose", "oncommand",
    "oncontextlost", "oncontextmenu", "oncontextrestored", "oncopy", "oncuechange", "oncut",
    "ondblclick", "ondrag", "ondragend", "ondragenter", "ondragleave", "ondragover",
    "ondragstart", "ondrop", "ondurationchange", "onemptied", "onended", "onerror", "onfocus",
    "onformdata", "oninput", "oninvalid", "onkeydown", "onkeypress", "onkeyup", "onload",
    "onloadeddata", "onloadedmetadata", "onloadstart", "onmousedown", "onmouseenter",
    "onmouseleave", "onmousemove", "onmouseout", "onmouseover", "onmouseup", "onpaste",
    "onpause", "onplay", "onplaying", "onprogress", "onratechange", "onreset", "onresize",
    "onscroll", "onscrollend", "onsecuritypolicyviolation", "onseeked", "onseeking",
    "onselect", "onslotchange", "onstalled", "onsubmit", "onsuspend", "ontimeupdate",
    "ontoggle", "onvolumechange", "onwaiting", "onwheel",
};

// name
constexpr const char* kWindowEventHandlers[] = {
    "onafterprint", "onbeforeprint", "onbeforeunload", "onhashchange", "onlanguagechange",
    "onmessage", "onmessageerror", "onoffline", "ononline", "onpagehide", "onpagereveal",
    "onpageshow", "onpageswap", "onpopstate", "onrejectionhandled", "onstorage",
    "onunhandledrejection", "onunload",
};
// clang-format on

}  // namespace

std::span<const char* const> html5_event_handler_table() { return kEventHandlers; }
std::span<const char* const> html5_window_event_handler_table() { return kWindowEventHandlers; }

}  // namespace velk
