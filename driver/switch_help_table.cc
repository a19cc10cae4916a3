// The rows of the switch table printed by -help and -xml-help.
#include "driver/switch_help.h"

namespace velk {
namespace {

// clang-format off
// group, XML class, title
constexpr SwitchGroup kSwitchGroups[] = {
    {0, "file-manip",         "File manipulation"},
    {1, "process-directives", "Processing directives"},
    {2, "char-encoding",      "Character encodings"},
    {3, "misc",               "Miscellaneous"},
};

// first name, help text, equivalent configuration, group, second name, third name
constexpr SwitchHelpRow kSwitchHelpRows[] = {
    {"-output <file>",   "write output to the specified <file>", "output-file: <file>", 0, "-o <file>", nullptr},
    {"-config <file>",   "set configuration options from the specified <file>", nullptr, 0, nullptr, nullptr},
    {"-file <file>",     "write errors to the specified <file>", "error-file: <file>", 0, "-f <file>", nullptr},
    {"-modify",          "modify the original input files", "write-back: yes", 0, "-m", nullptr},
    {"-indent",          "indent element content", "indent: auto", 1, "-i", nullptr},
    {"-wrap <column>",   "wrap text at the specified <column>. 0 is assumed if <column> is missing. When this option is omitted, the default of the configuration option \"wrap\" applies.", "wrap: <column>", 1, "-w <column>", nullptr},
    {"-upper",           "force tags to upper case", "uppercase-tags: yes", 1, "-u", nullptr},
    {"-clean",           "replace FONT, NOBR and CENTER tags by CSS", "clean: yes", 1, "-c", nullptr},
    {"-bare",            "strip out smart quotes and em dashes, etc.", "bare: yes", 1, "-b", nullptr},
    {"-numeric",         "output numeric rather than named entities", "numeric-entities: yes", 1, "-n", nullptr},
    {"-errors",          "only show errors", "markup: no", 1, "-e", nullptr},
    {"-quiet",           "suppress nonessential output", "quiet: yes", 1, "-q", nullptr},
    {"-omit",            "omit optional end tags", "hide-endtags: yes", 1, nullptr, nullptr},
    {"-xml",             "specify the input is well formed XML", "input-xml: yes", 1, nullptr, nullptr},
    {"-asxml",           "convert HTML to well formed XHTML", "output-xhtml: yes", 1, "-asxhtml", nullptr},
    {"-ashtml",          "force XHTML to well formed HTML", "output-html: yes", 1, nullptr, nullptr},
    {"-access <level>",  "do additional accessibility checks (<level> = 0, 1, 2, 3). 0 is assumed if <level> is missing.", "accessibility-check: <level>", 1, nullptr, nullptr},
    {"-raw",             "output values above 127 without conversion to entities", nullptr, 2, nullptr, nullptr},
    {"-ascii",           "use ISO-8859-1 for input, US-ASCII for output", nullptr, 2, nullptr, nullptr},
    {"-latin0",          "use ISO-8859-15 for input, US-ASCII for output", nullptr, 2, nullptr, nullptr},
    {"-latin1",          "use ISO-8859-1 for both input and output", nullptr, 2, nullptr, nullptr},
    {"-iso2022",         "use ISO-2022 for both input and output", nullptr, 2, nullptr, nullptr},
    {"-utf8",            "use UTF-8 for both input and output", nullptr, 2, nullptr, nullptr},
    {"-mac",             "use MacRoman for input, US-ASCII for output", nullptr, 2, nullptr, nullptr},
    {"-win1252",         "use Windows-1252 for input, US-ASCII for output", nullptr, 2, nullptr, nullptr},
    {"-ibm858",          "use IBM-858 (CP850+Euro) for input, US-ASCII for output", nullptr, 2, nullptr, nullptr},
    {"-utf16le",         "use UTF-16LE for both input and output", nullptr, 2, nullptr, nullptr},
    {"-utf16be",         "use UTF-16BE for both input and output", nullptr, 2, nullptr, nullptr},
    {"-utf16",           "use UTF-16 for both input and output", nullptr, 2, nullptr, nullptr},
    {"-big5",            "use Big5 for both input and output", nullptr, 2, nullptr, nullptr},
    {"-shiftjis",        "use Shift_JIS for both input and output", nullptr, 2, nullptr, nullptr},
    {"-language <lang>", "set the two-letter language code <lang> (for future use)", "language: <lang>", 2, nullptr, nullptr},
    {"-version",         "show the version of Velk", nullptr, 3, "-v", nullptr},
    {"-help",            "list the command line options", nullptr, 3, "-h", "-?"},
    {"-xml-help",        "list the command line options in XML format", nullptr, 3, nullptr, nullptr},
    {"-help-config",     "list all configuration options", nullptr, 3, nullptr, nullptr},
    {"-xml-config",      "list all configuration options in XML format", nullptr, 3, nullptr, nullptr},
    {"-show-config",     "list the current configuration settings", nullptr, 3, nullptr, nullptr},
};
// clang-format on

static_assert(sizeof(kSwitchHelpRows) / sizeof(kSwitchHelpRows[0]) == 38);

}  // namespace

// Returns the first element of a constant array that lives for the whole run, so callers may keep
// the pointer and must not free it. A group's position must equal its group number: the XML
// listing indexes this array with a row's number, so "-raw" with group 2 gets the class
// "char-encoding", while the text listing compares the numbers. Inserting a group anywhere but at
// the end means renumbering the later groups and their rows.
const SwitchGroup* switch_groups() { return kSwitchGroups; }
// The pointer from switch_groups carries no length, so loops over the groups need this bound. It
// is computed from the array, currently 4, and so follows when a group is added. The cast gives
// callers a signed count that matches their int loop index.
int switch_group_count() { return static_cast<int>(sizeof(kSwitchGroups) / sizeof(kSwitchGroups[0])); }
// The order of the rows is the order of the output: the XML listing follows it directly, and the
// text listing follows it within each group. A row's group must be a number present in the group
// table, because the text listing would skip a row with an unknown number and the XML listing
// would index past the end of the groups. Null second and third names are skipped by both
// listings, and a null equivalent configuration becomes an empty element in the XML.
const SwitchHelpRow* switch_help_rows() { return kSwitchHelpRows; }
// Like the group count, this comes from the array size, so both listings pick up a new row without
// further change. The static_assert above also ties the table to 38 rows, so adding or removing
// one stops the build until that number is changed too.
int switch_help_count() { return static_cast<int>(sizeof(kSwitchHelpRows) / sizeof(kSwitchHelpRows[0])); }

}  // namespace velk
