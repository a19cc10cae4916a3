// The fixed texts of the summaries and the closing advice, as data. Only this folder
// includes it; the code that chooses among them is summaries.cc.
#pragma once

namespace velk::help_text {

// Where the closing texts send the reader. Velk has no web site of its own: its
// documentation is the README and the manual page.
inline constexpr char kProgramDocs[] = "the README file and the manual page (man velk)";
// A lower-case noun phrase without a full stop or newline, made to stand inside a sentence;
// punctuation and the line end have to come from the code that prints it.
inline constexpr char kProblemReports[] = "the maintainers of your Velk distribution";
inline constexpr char kStandardsSite[] = "http://www.w3.org/";
inline constexpr char kAccessGuidelines[] = "http://www.w3.org/WAI/GL";
// Names the manual page a second time, after kProgramDocs, so renaming the page means changing
// both texts.
inline constexpr char kAccessChecksPage[] = "the accessibility section of man velk";
inline constexpr char kAccessCheckingService[] = "https://www.w3.org/WAI/test-evaluate/tools/list/";

// Adjacent literals join with nothing between them, so each line carries its own newline. The
// second newline at the end leaves a blank line before whatever is printed next.
inline constexpr char kErrorsBlock[] =
    "This document has errors that must be fixed before\n"
    "using HTML Velk to generate a velked up version.\n\n";

// The leading newline sets the header off from the output before it, and the final one leaves a
// blank line beneath it.
inline constexpr char kAccessHeader[] =
    "\n"
    "Accessibility Checks: Version 0.1\n"
    "\n";

// The order of the steps decides the result. Take a data cell in row 3, column 3, with row headers
// in column 1 and column headers in row 1: going left passes column 2 and finds the row header,
// going up passes row 2 and finds the column header, and the list holds them in that order.
inline constexpr char kTableHeaderHelp[] =
    " \n"
    "      - First, search left from the cell's position to find row header cells.\n"
    "      - Then search upwards to find column header cells.\n"
    "      - The search in a given direction stops when the edge of the table is\n"
    "        reached or when a data cell is found after a header cell.\n"
    "      - Row headers are inserted into the list in the order they appear in\n"
    "        the table. \n"
    "      - For left-to-right tables, headers are inserted from left to right.\n"
    "      - Column headers are inserted after row headers, in \n"
    "        the order they appear in the table, from top to bottom. \n"
    "      - If a header cell has the headers attribute set, then the headers \n"
    "        referenced by this attribute are inserted into the list and the \n"
    "        search stops for the current direction.\n"
    "        TD cells that set the axis attribute are also treated as header cells.\n"
    " \n";

// The encoding name goes between the two parts.
inline constexpr char kVendorCharsBefore[] =
    "It is unlikely that vendor-specific, system-dependent encodings\n"
    "work widely enough on the World Wide Web; you should avoid using the \n";
// The leading space parts the encoding name from these words. As kVendorCharsBefore ends in a
// newline, the name opens a line: "windows-1252 character encoding, instead you are recommended
// to".
inline constexpr char kVendorCharsAfter[] =
    " character encoding, instead you are recommended to\n"
    "use named entities, e.g. &trade;.\n\n";

// Ends in a newline, so the encoding name starts the next line and kC1CharsAfter continues it. An
// example of the replacement described: code 128, taken as byte 0x80 of windows-1252, is the euro
// sign, U+20AC.
inline constexpr char kC1CharsBefore[] =
    "Character codes 128 to 159 (U+0080 to U+009F) are not allowed in HTML;\n"
    "even if they were, they would likely be unprintable control characters.\n"
    "Velk assumed you wanted to refer to a character with the same byte value in the \n";
inline constexpr char kC1CharsAfter[] =
    " encoding and replaced that reference with the Unicode equivalent.\n\n";

// Completes the sentence that kUtf8Help and kUtf16Help leave open after "refer to", and its two
// newlines close the paragraph for both.
inline constexpr char kUnicodePages[] =
    "http://www.unicode.org/ and http://www.ietf.org/rfc/rfc3629.txt\n\n";

// Stops in mid-sentence, so kUnicodePages has to follow it. The top of the range, U+10FFFF, needs
// four bytes (F4 8F BF BF); the five- and six-byte forms it rules out begin with F8 to FD.
inline constexpr char kUtf8Help[] =
    "Character codes for UTF-8 must be in the range: U+0000 to U+10FFFF.\n"
    "The definition of UTF-8 in Annex D of ISO/IEC 10646-1:2000 also\n"
    "allows for the use of five- and six-byte sequences to encode\n"
    "characters that are outside the range of the Unicode character set;\n"
    "those five- and six-byte sequences are illegal for the use of\n"
    "UTF-8 as a transformation of Unicode characters. ISO/IEC 10646\n"
    "does not allow mapping of unpaired surrogates, nor U+FFFE and U+FFFF\n"
    "(but it does allow other noncharacters). For more information please refer to\n";

// Left open for kUnicodePages like the UTF-8 text. The upper limit is the highest value a
// surrogate pair can express: DBFF DFFF stands for U+10FFFF.
inline constexpr char kUtf16Help[] =
    "Character codes for UTF-16 must be in the range: U+0000 to U+10FFFF.\n"
    "The definition of UTF-16 in Annex C of ISO/IEC 10646-1:2000 does not allow the\n"
    "mapping of unpaired surrogates. For more information please refer to\n";

// Holds its own reference and closing blank line, so nothing has to follow it. A space, U+0020,
// lies just below the range that may stay unescaped and is written %20; an e with acute accent
// lies above it and becomes %C3%A9, from its two UTF-8 bytes.
inline constexpr char kUriHelp[] =
    "URIs must be properly escaped, they must not contain unescaped\n"
    "characters below U+0021 including the space character and not\n"
    "above U+007E. Velk escapes the URI for you as recommended by\n"
    "HTML 4.01 section B.2.1 and XML 1.0 section 4.2.2. Some user agents\n"
    "use another algorithm to escape such URIs and some server-sided\n"
    "scripts depend on that. If you want to depend on that, you must\n"
    "escape the URI by your own. For more information please refer to\n"
    "http://www.w3.org/International/O-URL-and-ident.html\n\n";

// Tags appear with bare angle brackets, which suits plain text; placed into HTML or XML output,
// this text would need escaping first.
inline constexpr char kFormHelp[] =
    "You may need to move one or both of the <form> and </form>\n"
    "tags. HTML elements should be properly nested and form elements\n"
    "are no exception. For instance you should not place the <form>\n"
    "in one table cell and the </form> in another. If the <form> is\n"
    "placed before a table, the </form> cannot be placed inside the\n"
    "table! Note that one form can't be nested inside another!\n\n";

inline constexpr char kTableSummaryHelp[] =
    "The table summary attribute should be used to describe\n"
    "the table structure. It is very helpful for people using\n"
    "non-visual browsers. The scope and headers attributes for\n"
    "table cells are useful for specifying which headers apply\n"
    "to each table cell, enabling non-visual browsers to provide\n"
    "a meaningful context for each cell.\n\n";

inline constexpr char kImgAltHelp[] =
    "The alt attribute should be used to give a short description\n"
    "of an image; longer descriptions should be given with the\n"
    "longdesc attribute which takes a URL linked to the description.\n"
    "These measures are needed for people using non-graphical browsers.\n\n";

inline constexpr char kAreaAltHelp[] =
    "For hypertext links defined using a client-side image map, you\n"
    "need to use the alt attribute to provide a textual description\n"
    "of the link for people using non-graphical browsers.\n\n";

inline constexpr char kFramesHelp[] =
    "Pages designed using frames presents problems for\n"
    "people who are either blind or using a browser that\n"
    "doesn't support frames. A frames-based page should always\n"
    "include an alternative layout inside a NOFRAMES element.\n\n";

// Begins in mid-sentence, so the start of the line has to be printed before it.
inline constexpr char kAccessAdviceEnd[] = "service for checking URLs for accessibility.\n\n";

// This text and the three after it each end in a blank line, so they can be printed in any
// combination without running together.
inline constexpr char kLayerHelp[] =
    "The Cascading Style Sheets (CSS) Positioning mechanism\n"
    "is recommended in preference to the proprietary <LAYER>\n"
    "element due to limited vendor support for LAYER.\n\n";

inline constexpr char kSpacerHelp[] =
    "You are recommended to use CSS for controlling white\n"
    "space (e.g. for indentation, margins and line spacing).\n"
    "The proprietary <SPACER> element has limited vendor support.\n\n";

inline constexpr char kFontHelp[] =
    "You are recommended to use CSS to specify the font and\n"
    "properties such as its size and color. This will reduce\n"
    "the size of HTML files and make them easier to maintain\n"
    "compared with using <FONT> elements.\n\n";

inline constexpr char kNobrHelp[] =
    "You are recommended to use CSS to control line wrapping.\n"
    "Use \"white-space: nowrap\" to inhibit wrapping in place\n"
    "of inserting <NOBR>...</NOBR> into the markup.\n\n";

// Ends in one newline where the other CSS advice ends in two, so text printed next follows without
// a blank line.
inline constexpr char kBodyColorsHelp[] =
    "You are recommended to use CSS to specify page and link colors\n";

}  // namespace velk::help_text
