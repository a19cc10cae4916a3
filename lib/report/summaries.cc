// The free texts: the doctype information and the counts after each document, the errors
// block, the accessibility headings, and the closing advice chosen by the help flags.
#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/report/help_texts.h"
#include "lib/report/message_table.h"
#include "lib/report/report_core.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

namespace text = help_text;

// The text goes in as an argument, not as the format, so a percent sign in it is printed and not
// read as a conversion.
void put(DocContext* doc, const char* fixed_text) {
  write_diag_text(doc, "%s", fixed_text);
}

// The encoding the character advice talks about.
const char* help_encoding_name(const DocContext* doc) {
  // Any other encoding gives the word "specified", which still reads well in the advice: "the
  // specified encoding".
  switch (option_get_int(doc, OPT_CHAR_ENCODING)) {
    case ENC_WIN1252: return "Windows-1252";
    case ENC_MAC: return "MacRoman";
    case ENC_IBM858: return "ibm858";
    case ENC_LATIN0: return "latin0";
    default: return "specified";
  }
}

// The bits are tested independently, so several texts can follow each other, in the order of the
// tests.
void emit_char_help(DocContext* doc) {
  uint32_t bits = doc->char_help;
  const char* encoding = help_encoding_name(doc);
  if (bits & HELP_VENDOR_CHARS) {
    write_diag_text(doc, "%s%s%s", text::kVendorCharsBefore, encoding, text::kVendorCharsAfter);
  }
  if (bits & (HELP_C1_CHARS | HELP_NCR)) {
    write_diag_text(doc, "%s%s%s", text::kC1CharsBefore, encoding, text::kC1CharsAfter);
  }
  if (bits & HELP_UTF8) {
    write_diag_text(doc, "%s%s", text::kUtf8Help, text::kUnicodePages);
  }
  if (bits & HELP_UTF16) {
    write_diag_text(doc, "%s%s", text::kUtf16Help, text::kUnicodePages);
  }
  if (bits & HELP_URI) {
    put(doc, text::kUriHelp);
  }
}

void emit_access_help(DocContext* doc) {
  uint32_t bits = doc->access_help;
  // With the accessibility checks on, the texts for single problems are left out and only the
  // general pointers are given.
  if (option_get_int(doc, OPT_ACCESSIBILITY_CHECK) != 0) {
    write_diag_text(doc,
                    "For further advice on how to make your pages accessible, see\n"
                    "%s and\n%s.\n",
                    text::kAccessGuidelines, text::kAccessChecksPage);
    write_diag_text(doc,
                    "You may also want to try the tools listed at %s: each is a free Web-based\n",
                    text::kAccessCheckingService);
  } else {
    if (bits & HELP_TABLE_SUMMARY) {
      put(doc, text::kTableSummaryHelp);
    }
    if (bits & HELP_IMG_ALT) {
      put(doc, text::kImgAltHelp);
    }
    if (bits & HELP_AREA_ALT) {
      put(doc, text::kAreaAltHelp);
    }
    if ((bits & HELP_FRAMES_USED) && !(bits & HELP_NOFRAMES_FOUND)) {
      put(doc, text::kFramesHelp);
    }
    write_diag_text(doc,
                    "For further advice on how to make your pages accessible\n"
                    "see %s. You may also want to try\n",
                    text::kAccessGuidelines);
    write_diag_text(doc, "the tools listed at %s: each is a free Web-based\n",
                    text::kAccessCheckingService);
  }
  // Both branches stop in the middle of a sentence, after "each is a free Web-based", and this
  // text finishes it. It must therefore follow whichever branch ran.
  put(doc, text::kAccessAdviceEnd);
}

void emit_layout_help(DocContext* doc) {
  uint32_t bits = doc->layout_help;
  if (bits & HELP_LAYER) {
    put(doc, text::kLayerHelp);
  }
  if (bits & HELP_SPACER) {
    put(doc, text::kSpacerHelp);
  }
  if (bits & HELP_FONT) {
    put(doc, text::kFontHelp);
  }
  if (bits & HELP_NOBR) {
    put(doc, text::kNobrHelp);
  }
  if (bits & HELP_BODY_COLORS) {
    put(doc, text::kBodyColorsHelp);
  }
}

}  // namespace

// Unlike the other functions here, this one reports info messages rather than free text. The
// doctype given in the input comes first, then what the content looks like, and each return below
// drops the lines after it.
void emit_doctype_info(DocContext* doc, const DoctypeFacts& facts) {
  if (doc->input_doctype_fpi != nullptr) {
    report_coded_plain(doc, MSG_DOCTYPE_GIVEN, LEVEL_INFO, message_format(MSG_DOCTYPE_GIVEN),
                       doc->input_doctype_fpi);
  }
  // For XML input nothing is said about the content, but a given doctype has already been reported
  // by now.
  if (option_get_bool(doc, OPT_INPUT_XML)) {
    return;
  }
  if (doc->html5_document) {
    report_plain(doc, LEVEL_INFO, "Document content looks like HTML5");
    return;
  }
  if (!facts.known) {
    return;
  }
  const char* name =
      facts.content_version_name != nullptr ? facts.content_version_name : "HTML Proprietary";
  report_coded_plain(doc, MSG_CONTENT_LOOKS_LIKE, LEVEL_INFO,
                     message_format(MSG_CONTENT_LOOKS_LIKE), name);
  if (facts.missing_system_id) {
    // The text is passed as an argument here, so it is printed as it stands.
    report_coded_plain(doc, MSG_NO_SYSTEM_IDENTIFIER, LEVEL_INFO, "%s",
                       message_format(MSG_NO_SYSTEM_IDENTIFIER));
  }
}

void emit_counts_summary(DocContext* doc) {
  uint32_t warnings = doc->warning_count;
  uint32_t errors = doc->error_count;
  if (warnings == 0 && errors == 0) {
    put(doc, "No warnings or errors were found.\n\n");
    return;
  }
  // Some messages were held back when the error limit was reached or warnings were off.
  bool all_shown =
      errors <= option_get_uint(doc, OPT_SHOW_ERRORS) && option_get_bool(doc, OPT_SHOW_WARNINGS);
  // With a limit of 6, 6 errors count as all shown and 7 add the closing note; turning warnings
  // off adds it too. Only a count of 1 takes the singular, so 0 warnings and 1 error give "0
  // warnings, 1 error were found!".
  write_diag_text(doc, "%u %s, %u %s were found!%s", warnings,
                  warnings == 1 ? "warning" : "warnings", errors, errors == 1 ? "error" : "errors",
                  all_shown ? "\n\n" : " Not all warnings/errors were shown.\n\n");
}

void emit_errors_block(DocContext* doc) {
  put(doc, text::kErrorsBlock);
}

void emit_access_header(DocContext* doc) {
  put(doc, text::kAccessHeader);
}

void emit_table_header_help(DocContext* doc) {
  put(doc, text::kTableHeaderHelp);
}

// Writes the advice in a fixed order (characters, form, accessibility, layout) and nothing at all
// when no flag is set.
void emit_help_summary(DocContext* doc) {
  // The frames advice is for frames without a noframes alternative only.
  uint32_t frames_bits = HELP_FRAMES_USED | HELP_NOFRAMES_FOUND;
  // Only HELP_FRAMES_USED on its own survives this test. With both bits set, or
  // HELP_NOFRAMES_FOUND alone, both are cleared in the document itself, while its other
  // accessibility bits stay.
  if ((doc->access_help & frames_bits) != 0 &&
      (doc->access_help & frames_bits) != HELP_FRAMES_USED) {
    // This must come before access_help is tested below: a page with frames and a noframes would
    // otherwise still have a nonzero value and get the general accessibility advice.
    doc->access_help &= ~frames_bits;
  }
  if (doc->char_help != 0) {
    emit_char_help(doc);
  }
  if (doc->form_help) {
    put(doc, text::kFormHelp);
  }
  if (doc->access_help != 0) {
    emit_access_help(doc);
  }
  if (doc->layout_help != 0) {
    emit_layout_help(doc);
  }
}

void emit_closing_info(DocContext* doc) {
  write_diag_text(doc, "To learn more about HTML Velk see %s\n", text::kProgramDocs);
  write_diag_text(doc, "Please send bug reports to %s\n", text::kProblemReports);
  write_diag_text(doc, "HTML and CSS specifications are available from %s\n", text::kStandardsSite);
  // The page name is joined straight onto the address, so a slash between them has to come from
  // kStandardsSite.
  write_diag_text(doc, "Lobby your company to join W3C, see %sConsortium\n", text::kStandardsSite);
}

}  // namespace velk
