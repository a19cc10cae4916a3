// The description of every option for the listings, with its related options.
#include "lib/pipeline/option_table.h"

namespace velk {
namespace {

// The related options of the rows that have any, each list ended by N_OPTIONS.
// clang-format off
constexpr OptionId kSeeNone[] = {N_OPTIONS};
// Used by the add-xml-decl row, whose description makes the automatic declaration depend on the
// output encoding. char-encoding stands beside output-encoding because it sets that one too. The
// link runs one way: neither of those two rows lists add-xml-decl in return.
constexpr OptionId kSeeCharEncodingOutputEncoding[] = {OPT_CHAR_ENCODING, OPT_OUTPUT_ENCODING, N_OPTIONS};
// Used by the join-classes row. This list and the next two tie three options together, each row
// naming the other two. A list's name spells out its entries in order, not the row that uses it,
// so a changed entry calls for a new name as well.
constexpr OptionId kSeeJoinStylesRepeatedAttributes[] = {OPT_JOIN_STYLES, OPT_REPEATED_ATTRIBUTES, N_OPTIONS};
// Used by the join-styles row. repeated-attributes belongs here because both descriptions deal
// with an attribute given more than once on an element: one joins the style values, the other
// keeps the first or the last of them.
constexpr OptionId kSeeJoinClassesRepeatedAttributes[] = {OPT_JOIN_CLASSES, OPT_REPEATED_ATTRIBUTES, N_OPTIONS};
// Used by the repeated-attributes row, and so it leaves that option out. The two entries are the
// options that join values instead of choosing one, and by their descriptions they concern the
// class and style attributes alone.
constexpr OptionId kSeeJoinClassesJoinStyles[] = {OPT_JOIN_CLASSES, OPT_JOIN_STYLES, N_OPTIONS};
// Shared by the ascii-chars and merge-divs rows, which are both described as working together with
// clean. An entry added here shows up under both options, so a relation that holds for just one of
// them needs a list of its own.
constexpr OptionId kSeeClean[] = {OPT_CLEAN, N_OPTIONS};
// Used by the new-blocklevel-tags row. The four options that declare tags refer to each other, and
// each row names the other three in the order blocklevel, empty, inline, pre. A fifth option of
// this kind would have to be added to all four lists and to their names.
constexpr OptionId kSeeNewEmptyTagsNewInlineTagsNewPreTags[] = {OPT_NEW_EMPTY_TAGS, OPT_NEW_INLINE_TAGS, OPT_NEW_PRE_TAGS, N_OPTIONS};
// Used by the new-empty-tags row. The row keeps just a pointer to the first entry and no length,
// so code that walks the list has the closing N_OPTIONS as its sole sign to stop: three ids are
// followed by a fourth element that is not an option.
constexpr OptionId kSeeNewBlocklevelTagsNewInlineTagsNewPreTags[] = {OPT_NEW_BLOCKLEVEL_TAGS, OPT_NEW_INLINE_TAGS, OPT_NEW_PRE_TAGS, N_OPTIONS};
// Used by the new-inline-tags row. The table holds the four tag rows in the order inline,
// blocklevel, empty, pre, which differs from the order of these lists, so match a list to its row
// by the option missing from its name and not by position.
constexpr OptionId kSeeNewBlocklevelTagsNewEmptyTagsNewPreTags[] = {OPT_NEW_BLOCKLEVEL_TAGS, OPT_NEW_EMPTY_TAGS, OPT_NEW_PRE_TAGS, N_OPTIONS};
// Used by the new-pre-tags row. Its description is the one among the four tag options that does
// not say how undeclared names are treated, and these entries lead to the three rows that do.
constexpr OptionId kSeeNewBlocklevelTagsNewEmptyTagsNewInlineTags[] = {OPT_NEW_BLOCKLEVEL_TAGS, OPT_NEW_EMPTY_TAGS, OPT_NEW_INLINE_TAGS, N_OPTIONS};
// Used by the numeric-entities row. The description there does not mention the doctype, so this
// list is the one place in the table that records the relation. The doctype row itself points to
// kSeeNone, so the link is not repeated from the other side.
constexpr OptionId kSeeDoctype[] = {OPT_DOCTYPE, N_OPTIONS};
// Used by the indent row, and paired with the list below: indent decides whether content is
// indented and indent-spaces by how much for each level. A change to one side of the pair usually
// needs the same change on the other.
constexpr OptionId kSeeIndentSpaces[] = {OPT_INDENT_SPACES, N_OPTIONS};
// Used by the indent-spaces row. Its description says the value is set to 0 when indent is no, so
// a reader who sets a width needs to know of indent as well. Like the other lists, it must be
// declared before kOptionDocs, whose rows take its address.
constexpr OptionId kSeeIndent[] = {OPT_INDENT, N_OPTIONS};
// Used by the wrap-attributes row, and paired with the list below. Just these two wrapping options
// refer to each other, as both concern attribute values; the rows for wrap itself and for
// sections, ASP, JSTE and PHP blocks all point to kSeeNone.
constexpr OptionId kSeeWrapScriptLiterals[] = {OPT_WRAP_SCRIPT_LITERALS, N_OPTIONS};
// Used by the wrap-script-literals row. The string literals it describes stand in script
// attributes, which makes it a special case of wrapping attribute values, and the reference leads
// back to the general option.
constexpr OptionId kSeeWrapAttributes[] = {OPT_WRAP_ATTRIBUTES, N_OPTIONS};
// Used by the char-encoding row, which is described as setting both of these options from one
// name. For latin0, for example, the description has the input read as latin0 while the output is
// written as US-ASCII, so the two entries can end up with different encodings.
constexpr OptionId kSeeInputEncodingOutputEncoding[] = {OPT_INPUT_ENCODING, OPT_OUTPUT_ENCODING, N_OPTIONS};
// Shared by the input-encoding and output-encoding rows. Neither names the other directly; a
// reader gets from one to the other in two steps, through char-encoding, whose own list holds
// both. Any entry added here appears under both options.
constexpr OptionId kSeeCharEncoding[] = {OPT_CHAR_ENCODING, N_OPTIONS};
// Used by the error-file row, and paired with the list below. The two options split what a run
// writes: messages go to one file and the cleaned markup to the other, with standard error and
// standard output as their defaults.
constexpr OptionId kSeeOutputFile[] = {OPT_OUTPUT_FILE, N_OPTIONS};
// Used by the output-file row. The lists have internal linkage, so other source files reach them
// just through the see_also pointers of the rows. A list that no row uses any longer is dead data
// and can be removed with its last reference.
constexpr OptionId kSeeErrorFile[] = {OPT_ERROR_FILE, N_OPTIONS};
// clang-format on

// clang-format off
// id, description, see_also
constexpr OptionDoc kOptionDocs[] = {
    {OPT_INDENT_SPACES, "This option specifies the number of spaces Velk adds for each level of indentation when indent is on. When indent is no, Velk sets it to 0. ", kSeeIndent},
    {OPT_WRAP, "This option specifies the column at which Velk wraps lines of text in the output; the default is 68. Set it to 0 to turn wrapping off. ", kSeeNone},
    {OPT_TAB_SIZE, "This option specifies the number of columns that Velk uses between successive tab stops. It is used to map tabs to spaces when reading the input. Velk never outputs tabs. ", kSeeNone},
    {OPT_CHAR_ENCODING, "This option sets input-encoding and output-encoding together from one encoding name; the default is ascii. For ascii, latin0, mac, win1252 and ibm858 the input is read in that encoding (Latin-1 for ascii) and the output is written as US-ASCII, with entities for every other character. ", kSeeInputEncodingOutputEncoding},
    {OPT_INPUT_ENCODING, "This option specifies the character encoding Velk assumes when it reads the input; the default is latin1. A byte order mark at the start of the input overrides it for that document. ", kSeeCharEncoding},
    {OPT_OUTPUT_ENCODING, "This option specifies the character encoding Velk uses when it writes the output; the default is ascii. Characters that the encoding cannot represent are written as entities. ", kSeeCharEncoding},
    {OPT_NEWLINE, "This option specifies the line ending Velk writes: LF, CRLF or CR. The default is the line ending of the platform Velk was built for. ", kSeeNone},
    {OPT_DOCTYPE, "This option specifies the DOCTYPE declaration Velk writes: omit, auto (a guess from the content, the default), strict, loose or transitional. A value in quotes is used as the formal public identifier of a user-defined DOCTYPE. ", kSeeNone},
    {OPT_REPEATED_ATTRIBUTES, "This option specifies which value Velk keeps when an element carries the same attribute more than once: keep-first or keep-last (the default). ", kSeeJoinClassesJoinStyles},
    {OPT_ALT_TEXT, "This option specifies the text Velk gives as the alt attribute to &lt;img&gt; elements that lack one. Without accessibility checks the missing attribute is still reported. ", kSeeNone},
    {OPT_SLIDE_STYLE, "Currently not used. ", kSeeNone},
    {OPT_ERROR_FILE, "This option specifies the file Velk writes its errors and warnings to. By default they are written to standard error. ", kSeeOutputFile},
    {OPT_OUTPUT_FILE, "This option specifies the file Velk writes the cleaned markup to. By default the markup is written to standard output. ", kSeeErrorFile},
    {OPT_WRITE_BACK, "This option specifies if Velk should write the cleaned markup back over the file it was read from. Standard input is never written back. ", kSeeNone},
    {OPT_MARKUP, "This option specifies if Velk should generate a pretty printed version of the markup. Note that Velk won't generate a pretty printed version if it finds significant errors (see force-output). ", kSeeNone},
    {OPT_SHOW_WARNINGS, "This option specifies if Velk should print its warnings. Set it to no to see the errors among many warnings; the warnings are still counted. ", kSeeNone},
    {OPT_QUIET, "This option specifies if Velk should leave out the summary of warnings and errors and the informational texts. ", kSeeNone},
    {OPT_INDENT, "This option specifies if Velk should indent the content of block-level elements. With auto, Velk indents the content of elements such as &lt;li&gt; or &lt;td&gt; only when it contains block-level elements. ", kSeeIndentSpaces},
    {OPT_HIDE_ENDTAGS, "This option specifies if Velk should leave out end tags that HTML allows to be omitted. It is ignored for XML output. ", kSeeNone},
    {OPT_INPUT_XML, "This option specifies if Velk should read the input as well-formed XML with its XML parser instead of the error correcting HTML parser. ", kSeeNone},
    {OPT_OUTPUT_XML, "This option specifies if Velk should write the output as well-formed XML. It is turned on by input-xml and output-xhtml. ", kSeeNone},
    {OPT_OUTPUT_XHTML, "This option specifies if Velk should write the output as XHTML: the DOCTYPE and the namespace are set to match, and the output is well-formed XML. ", kSeeNone},
    {OPT_OUTPUT_HTML, "This option specifies if Velk should write the output as HTML, even when the input is XHTML. ", kSeeNone},
    {OPT_ADD_XML_DECL, "This option specifies if Velk should add an XML declaration, &lt;?xml ... ?&gt;, when it writes XML or XHTML. Velk adds it anyway when the output encoding is neither ascii, raw, utf8 nor one of the UTF-16 encodings. ", kSeeCharEncodingOutputEncoding},
    {OPT_UPPERCASE_TAGS, "This option specifies if Velk should write element names in upper case instead of lower case. output-xhtml turns it off. ", kSeeNone},
    {OPT_UPPERCASE_ATTRIBUTES, "This option specifies if Velk should write attribute names in upper case instead of lower case. output-xhtml turns it off. ", kSeeNone},
    {OPT_BARE, "This option specifies if Velk should replace smart quotes and en and em dashes by plain ASCII punctuation, and non-breaking spaces by ordinary spaces. ", kSeeNone},
    {OPT_CLEAN, "This option specifies if Velk should replace presentational markup such as &lt;font&gt;, &lt;nobr&gt; and &lt;center&gt; by style rules and structural markup. ", kSeeNone},
    {OPT_LOGICAL_EMPHASIS, "This option specifies if Velk should replace &lt;i&gt; by &lt;em&gt; and &lt;b&gt; by &lt;strong&gt;, keeping their attributes. ", kSeeNone},
    {OPT_DROP_PROPRIETARY_ATTRIBUTES, "This option specifies if Velk should remove attributes that belong to no HTML standard, such as the data binding attributes of one vendor's browser. ", kSeeNone},
    {OPT_DROP_FONT_TAGS, "This option specifies if Velk should remove &lt;font&gt; and &lt;center&gt; elements, keeping their content, without creating style rules for them. ", kSeeNone},
    {OPT_DROP_EMPTY_PARAS, "This option specifies if Velk should remove empty paragraphs. ", kSeeNone},
    {OPT_FIX_BAD_COMMENTS, "This option specifies if Velk should replace adjacent hyphens inside a comment, which are not allowed there, by \"=\" characters. ", kSeeNone},
    {OPT_BREAK_BEFORE_BR, "This option specifies if Velk should start a new output line before each &lt;br&gt; element. ", kSeeNone},
    {OPT_SPLIT, "Currently not used. Velk Classic only. ", kSeeNone},
    {OPT_NUMERIC_ENTITIES, "This option specifies if Velk should write characters as numeric character references rather than as named entities. The built-in entities &amp;amp;, &amp;lt;, &amp;gt; and &amp;quot; keep their names. ", kSeeDoctype},
    {OPT_QUOTE_MARKS, "This option specifies if Velk should write double quotes as &amp;quot; and apostrophes as &amp;#39; in text. ", kSeeNone},
    {OPT_QUOTE_NBSP, "This option specifies if Velk should write non-breaking spaces as &amp;nbsp; (or &amp;#160;) rather than as the character itself. ", kSeeNone},
    {OPT_QUOTE_AMPERSAND, "This option specifies if Velk should write a bare ampersand as &amp;amp;. ", kSeeNone},
    {OPT_WRAP_ATTRIBUTES, "This option specifies if Velk may wrap long attribute values over several lines. ", kSeeWrapScriptLiterals},
    {OPT_WRAP_SCRIPT_LITERALS, "This option specifies if Velk may wrap string literals in script attributes, putting a backslash before each line break it inserts. ", kSeeWrapAttributes},
    {OPT_WRAP_SECTIONS, "This option specifies if Velk may wrap the text of &lt;![ ... ]&gt; sections. ", kSeeNone},
    {OPT_WRAP_ASP, "This option specifies if Velk may wrap the text of ASP blocks, &lt;% ... %&gt;. ", kSeeNone},
    {OPT_WRAP_JSTE, "This option specifies if Velk may wrap the text of JSTE blocks, &lt;# ... #&gt;. ", kSeeNone},
    {OPT_WRAP_PHP, "This option specifies if Velk may wrap the text of PHP blocks, &lt;?php ... ?&gt;. ", kSeeNone},
    {OPT_FIX_BACKSLASH, "This option specifies if Velk should replace backslashes in URI attribute values by forward slashes. ", kSeeNone},
    {OPT_INDENT_ATTRIBUTES, "This option specifies if Velk should write each attribute of an element on a line of its own. ", kSeeNone},
    {OPT_ASSUME_XML_PROCINS, "This option specifies if Velk should end processing instructions only at ?&gt; rather than at the first &gt;. It is turned on by input-xml. ", kSeeNone},
    {OPT_ADD_XML_SPACE, "This option specifies if Velk should add xml:space=\"preserve\" to elements such as &lt;pre&gt;, &lt;style&gt; and &lt;script&gt; when it writes XML, so that their white space is kept. ", kSeeNone},
    {OPT_ENCLOSE_TEXT, "This option specifies if Velk should wrap text that appears directly in the body in a &lt;p&gt; element. ", kSeeNone},
    {OPT_ENCLOSE_BLOCK_TEXT, "This option specifies if Velk should wrap the leading text of &lt;form&gt;, &lt;noscript&gt; and &lt;blockquote&gt; elements in a &lt;p&gt; element. It turns on enclose-text. ", kSeeNone},
    {OPT_KEEP_TIME, "This option specifies if Velk should give a file it writes back (see write-back) its original access and modification times. ", kSeeNone},
    {OPT_WORD_2000, "This option specifies if Velk should remove the surplus markup that Microsoft Word 2000 writes into documents saved as \"Web pages\". It also declares o:p as an inline tag. ", kSeeNone},
    {OPT_VELK_MARK, "This option specifies if Velk should add or update a generator meta element in the document head that names Velk. ", kSeeNone},
    {OPT_GNU_EMACS, "This option specifies if Velk should begin its messages with the file name, line and column, in the form that GNU Emacs understands. ", kSeeNone},
    {OPT_GNU_EMACS_FILE, "Used internally. ", kSeeNone},
    {OPT_LITERAL_ATTRIBUTES, "This option specifies if Velk should keep the white space inside attribute values as it is. ", kSeeNone},
    {OPT_SHOW_BODY_ONLY, "This option specifies if Velk should write only the content of the body element, as a fragment of HTML. ", kSeeNone},
    {OPT_FIX_URI, "This option specifies if Velk should escape the characters that URI attribute values may not contain, as %XX. ", kSeeNone},
    {OPT_LOWER_LITERALS, "This option specifies if Velk should turn attribute values taken from a fixed list of words into lower case. ", kSeeNone},
    {OPT_HIDE_COMMENTS, "This option specifies if Velk should remove comments from the output. ", kSeeNone},
    {OPT_INDENT_CDATA, "This option specifies if Velk should indent &lt;![CDATA[ ... ]]&gt; sections like other content. ", kSeeNone},
    {OPT_FORCE_OUTPUT, "This option specifies if Velk should write the output even when it finds errors. The output may then not be what the author meant. ", kSeeNone},
    {OPT_SHOW_ERRORS, "This option specifies the number Velk uses to determine if further errors should be shown. If set to 0, then no errors are shown. ", kSeeNone},
    {OPT_ASCII_CHARS, "This option specifies if, together with clean, Velk should replace smart quotes and en and em dashes by plain ASCII punctuation. ", kSeeClean},
    {OPT_JOIN_CLASSES, "This option specifies if Velk should join the values of repeated class attributes of an element into one class attribute. ", kSeeJoinStylesRepeatedAttributes},
    {OPT_JOIN_STYLES, "This option specifies if Velk should join the values of repeated style attributes of an element into one style attribute. ", kSeeJoinClassesRepeatedAttributes},
    {OPT_ESCAPE_CDATA, "This option specifies if Velk should turn &lt;![CDATA[ ... ]]&gt; sections into ordinary text. ", kSeeNone},
    {OPT_LANGUAGE, "This option specifies the two-letter code of the language of Velk's messages, such as en. Currently not used. ", kSeeNone},
    {OPT_NCR, "This option specifies if Velk should read numeric character references in the input; when it is off they stay as written text. ", kSeeNone},
    {OPT_OUTPUT_BOM, "This option specifies if Velk should write a Unicode Byte Order Mark character (BOM; also known as Zero Width No-Break Space; has value of U+FEFF) to the beginning of the output; only for UTF-8 and UTF-16 output encodings. If set to \"auto\", this option causes Velk to write a BOM to the output only if a BOM was present at the beginning of the input. A BOM is always written for XML/XHTML output using UTF-16 output encodings. ", kSeeNone},
    {OPT_REPLACE_COLOR, "This option specifies if Velk should replace numeric colour values, such as #FFFFFF, by their HTML colour names, such as white, where a name exists. ", kSeeNone},
    {OPT_CSS_PREFIX, "This option specifies the prefix of the class names Velk creates for style rules; c is used when it is not set. Velk adds a hyphen to the prefix. ", kSeeNone},
    {OPT_NEW_INLINE_TAGS, "This option declares new inline tags, given as a list of names separated by commas or white space. Velk treats elements of unknown names as errors unless they are declared. ", kSeeNewBlocklevelTagsNewEmptyTagsNewPreTags},
    {OPT_NEW_BLOCKLEVEL_TAGS, "This option declares new block-level tags, given as a list of names separated by commas or white space. Velk treats elements of unknown names as errors unless they are declared. ", kSeeNewEmptyTagsNewInlineTagsNewPreTags},
    {OPT_NEW_EMPTY_TAGS, "This option declares new empty tags, given as a list of names separated by commas or white space. Velk treats elements of unknown names as errors unless they are declared. ", kSeeNewBlocklevelTagsNewInlineTagsNewPreTags},
    {OPT_NEW_PRE_TAGS, "This option declares new tags whose content Velk treats like that of &lt;pre&gt;, given as a list of names separated by commas or white space. ", kSeeNewBlocklevelTagsNewEmptyTagsNewInlineTags},
    {OPT_ACCESSIBILITY_CHECK, "This option specifies the level of accessibility checks Velk runs: 0 (Velk Classic) runs none, and 1, 2 and 3 run the checks up to that priority of the Web Content Accessibility Guidelines 1.0 (https://www.w3.org/TR/WCAG10/). ", kSeeNone},
    {OPT_VERTICAL_SPACE, "This option specifies if Velk should add empty lines to the output for readability. ", kSeeNone},
    {OPT_PUNCTUATION_WRAP, "This option specifies if Velk may wrap lines after Unicode and Chinese punctuation characters. ", kSeeNone},
    {OPT_MERGE_DIVS, "This option specifies if, together with clean, Velk should merge a &lt;div&gt; whose only child is another &lt;div&gt;. With auto, the other attributes of the inner one move to the outer one and two ids prevent the merge; with yes, only the class and style of the inner one are kept. ", kSeeClean},
    {OPT_DECORATE_INFERRED_UL, "This option specifies if Velk should give the &lt;ul&gt; elements it infers a style that keeps them from being indented to the right. ", kSeeNone},
    {OPT_MESSAGE_FORMAT, "This option specifies how Velk writes its messages: text writes each message as a line with its position and level, followed by the summaries and advice; json writes one JSON object per line for each message (file, line, column, level, code and message) and a summary object after each document; sarif writes one SARIF 2.1.0 log for the whole run at its end. With json and sarif the summaries and advice texts are left out and no file name is cut; the codes are listed in the manual page. ", kSeeNone},
    {OPT_HTML5, "This option specifies if Velk should parse an HTML document as the HTML Living Standard does, with its error recovery, its elements and its encoding rules. With auto, a document whose doctype is &lt;!DOCTYPE html&gt; is parsed this way; with yes, every HTML document; with no, none. ", kSeeNone},
    {N_OPTIONS, nullptr, nullptr},
};
// clang-format on

static_assert(sizeof(kOptionDocs) / sizeof(kOptionDocs[0]) == 85);

}  // namespace

// The closing N_OPTIONS row is part of the array but describes no option, hence the subtraction:
// the array has 85 elements, so the result is 84. Adding an option's row makes that 86 and 85, and
// the static_assert above must be raised in the same change or the build stops. The division
// yields an unsigned size, and the cast brings it to int before 1 is taken off.
int option_doc_count() { return static_cast<int>(sizeof(kOptionDocs) / sizeof(kOptionDocs[0])) - 1; }

// Points at constant data that lasts as long as the program, so callers must not free it. Stop
// after option_doc_count() rows or at the row whose id is N_OPTIONS; that row has null pointers,
// so test the id before using the other fields. Every other row has a list, if just kSeeNone, and
// its see_also can be walked without a null test. The static_assert checks the number of rows but
// not their order, so find a row by its id. Descriptions hold HTML character references and end in
// a space.
const OptionDoc* option_doc_rows() { return kOptionDocs; }

}  // namespace velk
