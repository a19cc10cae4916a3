// The doctype rows: preference, version bit, display name, public and system identifier.
#include "lib/lexer/doctype.h"

namespace velk {
namespace {

// clang-format off
// preference, version bit, name, FPI, system identifier
constexpr VersionDef kVersionTable[] = {
    {2,  DT_HTML20,               "HTML 2.0",               "-//IETF//DTD HTML 2.0//EN",               nullptr},
    {2,  DT_HTML20,               "HTML 2.0",               "-//IETF//DTD HTML//EN",                   nullptr},
    {2,  DT_HTML20,               "HTML 2.0",               "-//W3C//DTD HTML 2.0//EN",                nullptr},
    {1,  DT_HTML32,               "HTML 3.2",               "-//W3C//DTD HTML 3.2//EN",                nullptr},
    {1,  DT_HTML32,               "HTML 3.2",               "-//W3C//DTD HTML 3.2 Final//EN",          nullptr},
    {1,  DT_HTML32,               "HTML 3.2",               "-//W3C//DTD HTML 3.2 Draft//EN",          nullptr},
    {6,  DT_HTML40_STRICT,        "HTML 4.0 Strict",        "-//W3C//DTD HTML 4.0//EN",                "http://www.w3.org/TR/REC-html40/strict.dtd"},
    {8,  DT_HTML40_TRANSITIONAL,  "HTML 4.0 Transitional",  "-//W3C//DTD HTML 4.0 Transitional//EN",   "http://www.w3.org/TR/REC-html40/loose.dtd"},
    {7,  DT_HTML40_FRAMESET,      "HTML 4.0 Frameset",      "-//W3C//DTD HTML 4.0 Frameset//EN",       "http://www.w3.org/TR/REC-html40/frameset.dtd"},
    {3,  DT_HTML401_STRICT,       "HTML 4.01 Strict",       "-//W3C//DTD HTML 4.01//EN",               "http://www.w3.org/TR/html4/strict.dtd"},
    {5,  DT_HTML401_TRANSITIONAL, "HTML 4.01 Transitional", "-//W3C//DTD HTML 4.01 Transitional//EN",  "http://www.w3.org/TR/html4/loose.dtd"},
    {4,  DT_HTML401_FRAMESET,     "HTML 4.01 Frameset",     "-//W3C//DTD HTML 4.01 Frameset//EN",      "http://www.w3.org/TR/html4/frameset.dtd"},
    {9,  DT_XHTML10_STRICT,       "XHTML 1.0 Strict",       "-//W3C//DTD XHTML 1.0 Strict//EN",        "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd"},
    {11, DT_XHTML10_TRANSITIONAL, "XHTML 1.0 Transitional", "-//W3C//DTD XHTML 1.0 Transitional//EN",  "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd"},
    {10, DT_XHTML10_FRAMESET,     "XHTML 1.0 Frameset",     "-//W3C//DTD XHTML 1.0 Frameset//EN",      "http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd"},
    {12, DT_XHTML11,              "XHTML 1.1",              "-//W3C//DTD XHTML 1.1//EN",               "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd"},
    {13, DT_XHTML_BASIC10,        "XHTML Basic 1.0",        "-//W3C//DTD XHTML Basic 1.0//EN",         "http://www.w3.org/TR/xhtml-basic/xhtml-basic10.dtd"},
    {0,  0,                       nullptr,                  nullptr,                                   nullptr},
};
// clang-format on

constexpr size_t kVersionCount = 17;
// The table holds 17 real rows and a closing row of zeros and nulls, 18 in all. A new row
// therefore needs kVersionCount raised with it, or the build stops here; the size expected in
// doctype_test.cc has to follow too.
static_assert(sizeof(kVersionTable) / sizeof(kVersionTable[0]) == kVersionCount + 1);

}  // namespace

// The closing row is left out of the span, so callers can rely on a name and a public identifier
// in every row they see; only the system identifier may be null, as it is for HTML 2.0 and 3.2.
// The span points into static storage and stays valid for the whole run. Row order matters to
// callers: a version with several public identifiers has one row for each, and the first is the
// one written to output. For HTML 2.0 that is "-//IETF//DTD HTML 2.0//EN". Lower preference wins,
// so HTML 4.01 at 3 to 5 goes before HTML 4.0 at 6 to 8 and XHTML from 9.
std::span<const VersionDef> version_table() { return {kVersionTable, kVersionCount}; }

}  // namespace velk
