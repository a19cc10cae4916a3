// The standard's public and system identifiers that select quirks or limited-quirks mode,
// and the test over them.
#include <cctype>

#include "lib/html5/quirks.h"

namespace velk::html5 {
namespace {

// clang-format off
// public identifier prefixes that select quirks mode
constexpr std::string_view kQuirksPublicPrefixes[] = {
    "+//Silmaril//dtd html Pro v0r11 19970101//",
    "-//AS//DTD HTML 3.0 asWedit + extensions//",
    "-//AdvaSoft Ltd//DTD HTML 3.0 asWedit + extensions//",
    "-//IETF//DTD HTML 2.0 Level 1//",
    "-//IETF//DTD HTML 2.0 Level 2//",
    "-//IETF//DTD HTML 2.0 Strict Level 1//",
    "-//IETF//DTD HTML 2.0 Strict Level 2//",
    "-//IETF//DTD HTML 2.0 Strict//",
    "-//IETF//DTD HTML 2.0//",
    "-//IETF//DTD HTML 2.1E//",
    "-//IETF//DTD HTML 3.0//",
    "-//IETF//DTD HTML 3.2 Final//",
    "-//IETF//DTD HTML 3.2//",
    "-//IETF//DTD HTML 3//",
    "-//IETF//DTD HTML Level 0//",
    "-//IETF//DTD HTML Level 1//",
    "-//IETF//DTD HTML Level 2//",
    "-//IETF//DTD HTML Level 3//",
    "-//IETF//DTD HTML Strict Level 0//",
    "-//IETF//DTD HTML Strict Level 1//",
    "-//IETF//DTD HTML Strict Level 2//",
    "-//IETF//DTD HTML Strict Level 3//",
    "-//IETF//DTD HTML Strict//",
    "-//IETF//DTD HTML//",
    "-//Metrius//DTD Metrius Presentational//",
    "-//Microsoft//DTD Internet Explorer 2.0 HTML Strict//",
    "-//Microsoft//DTD Internet Explorer 2.0 HTML//",
    "-//Microsoft//DTD Internet Explorer 2.0 Tables//",
    "-//Microsoft//DTD Internet Explorer 3.0 HTML Strict//",
    "-//Microsoft//DTD Internet Explorer 3.0 HTML//",
    "-//Microsoft//DTD Internet Explorer 3.0 Tables//",
    "-//Netscape Comm. Corp.//DTD HTML//",
    "-//Netscape Comm. Corp.//DTD Strict HTML//",
    "-//O'Reilly and Associates//DTD HTML 2.0//",
    "-//O'Reilly and Associates//DTD HTML Extended 1.0//",
    "-//O'Reilly and Associates//DTD HTML Extended Relaxed 1.0//",
    "-//SQ//DTD HTML 2.0 HoTMetaL + extensions//",
    "-//SoftQuad Software//DTD HoTMetaL PRO 6.0::19990601::extensions to HTML 4.0//",
    "-//SoftQuad//DTD HoTMetaL PRO 4.0::19971010::extensions to HTML 4.0//",
    "-//Spyglass//DTD HTML 2.0 Extended//",
    "-//Sun Microsystems Corp.//DTD HotJava HTML//",
    "-//Sun Microsystems Corp.//DTD HotJava Strict HTML//",
    "-//W3C//DTD HTML 3 1995-03-24//",
    "-//W3C//DTD HTML 3.2 Draft//",
    "-//W3C//DTD HTML 3.2 Final//",
    "-//W3C//DTD HTML 3.2//",
    "-//W3C//DTD HTML 3.2S Draft//",
    "-//W3C//DTD HTML 4.0 Frameset//",
    "-//W3C//DTD HTML 4.0 Transitional//",
    "-//W3C//DTD HTML Experimental 19960712//",
    "-//W3C//DTD HTML Experimental 970421//",
    "-//W3C//DTD W3 HTML//",
    "-//W3O//DTD W3 HTML 3.0//",
    "-//WebTechs//DTD Mozilla HTML 2.0//",
    "-//WebTechs//DTD Mozilla HTML//",
};

// public identifiers that select quirks mode when they match whole
constexpr std::string_view kQuirksPublicIds[] = {
    "-//W3O//DTD W3 HTML Strict 3.0//EN//",
    "-/W3C/DTD HTML 4.0 Transitional/EN",
    "HTML",
};

// system identifier that selects quirks mode when it matches whole
constexpr std::string_view kQuirksSystemId = "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd";

// public identifier prefixes that select quirks mode when the system identifier is missing,
// and limited-quirks mode when it is present
constexpr std::string_view kQuirksWithoutSystemPrefixes[] = {
    "-//W3C//DTD HTML 4.01 Frameset//",
    "-//W3C//DTD HTML 4.01 Transitional//",
};

// public identifier prefixes that select limited-quirks mode
constexpr std::string_view kLimitedQuirksPrefixes[] = {
    "-//W3C//DTD XHTML 1.0 Frameset//",
    "-//W3C//DTD XHTML 1.0 Transitional//",
};
// clang-format on

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  // With the sizes known to be equal, the loop can index both strings by the same i.
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for negative values other than EOF, which a plain
    // char above 127 can be. In the default C locale only A to Z change.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool starts_ignoring_case(std::string_view text, std::string_view prefix) {
  // A text shorter than the prefix cannot match, while one of exactly its length can. Whatever
  // follows the prefix is ignored, such as the language part EN.
  return text.size() >= prefix.size() && equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

// N is deduced from the array, so one function serves tables of different lengths. The answer is a
// plain yes or no, so the order of entries within a table does not matter.
template <size_t N>
bool any_prefix(const std::string_view (&prefixes)[N], std::string_view id) {
  for (std::string_view prefix : prefixes) {
    if (starts_ignoring_case(id, prefix)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Tests run from the strongest reason to the weakest and the first match decides, so an identifier
// that would give limited quirks can still end in full quirks through an earlier test.
QuirksMode quirks_mode_for_doctype(const Token& doctype) {
  // A missing identifier is read as empty here, and the has_ flags tested below keep missing and
  // empty apart.
  const std::string_view public_id = doctype.has_public_id ? std::string_view(doctype.public_id) : "";
  const std::string_view system_id = doctype.has_system_id ? std::string_view(doctype.system_id) : "";
  // The name is compared exactly, unlike the identifiers, so it must arrive in lower case. A wrong
  // or missing name gives full quirks whatever the identifiers say.
  if (doctype.force_quirks || !doctype.has_name || doctype.name != "html") {
    return QUIRKS_FULL;
  }
  // These must match as a whole: a public identifier of html selects quirks through the entry
  // HTML, but a longer one that merely begins with it does not.
  for (std::string_view id : kQuirksPublicIds) {
    if (doctype.has_public_id && equal_ignoring_case(public_id, id)) {
      return QUIRKS_FULL;
    }
  }
  // Comes before the limited-quirks tests, so this system identifier gives full quirks even next
  // to an XHTML 1.0 Transitional public identifier.
  if (doctype.has_system_id && equal_ignoring_case(system_id, kQuirksSystemId)) {
    return QUIRKS_FULL;
  }
  // The entries end in //, which keeps versions apart: HTML 4.0 Transitional matches here, while
  // HTML 4.01 Transitional differs at the 1 and goes on to the next test.
  if (doctype.has_public_id && any_prefix(kQuirksPublicPrefixes, public_id)) {
    return QUIRKS_FULL;
  }
  if (doctype.has_public_id && any_prefix(kQuirksWithoutSystemPrefixes, public_id)) {
    // Presence alone counts, so even an empty system identifier gives limited quirks: 4.01
    // Transitional with "x" is limited, without any it is full.
    return doctype.has_system_id ? QUIRKS_LIMITED : QUIRKS_FULL;
  }
  // For these prefixes the system identifier makes no difference, present or not.
  if (doctype.has_public_id && any_prefix(kLimitedQuirksPrefixes, public_id)) {
    return QUIRKS_LIMITED;
  }
  // Unknown identifiers end here as well, as does HTML 4.01 strict, whose public identifier
  // -//W3C//DTD HTML 4.01//EN matches no entry.
  return QUIRKS_NONE;
}

}  // namespace velk::html5
