// The pipeline as the fuzz targets drive it: an option header read from the first bytes of
// an input, and one document run through load, repair, diagnose and save into memory.
//
// Input layout (a shorter input reads as zero-padded, so a zero header is the defaults):
//   bytes 0-7   flags, little-endian: bit i flips kFlipped[i] away from its default
//   byte  8     low nibble: input-encoding, high nibble: output-encoding (both mod 14)
//   byte  9     wrap (0 turns wrapping off)
//   byte 10     bits 0-1 indent (3 reads as -i), bits 2-3 accessibility-check,
//               bits 4-5 newline (mod 3), bits 6-7 output-bom (mod 3)
//   byte 11     low nibble: indent-spaces, high nibble: tab-size
//   byte 12     low nibble: a doctype pick from kDoctypes, bits 4-5 merge-divs (mod 3),
//               bit 6 repeated-attributes keep-first, bit 7 the -raw .. -ibm858 switch
//               named by the low nibble of byte 8 instead of the two encodings
//   byte 13     bit i sets text option kTextOptions[i] to its value
//   byte 14     show-errors
//   byte 15     bit 0: the same document runs twice through one context (switches stay
//               in force across documents); bits 1-2: html5 (0 auto, 1 yes, 2 no, 3 auto)
// tests/fuzz/make_seeds.py writes headers in this layout; keep the two in step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/byte_buffer.h"
#include "lib/io/encodings.h"
#include "lib/io/input_stream.h"
#include "lib/io/output_stream.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/pipeline.h"
#include "lib/report/stream_hooks.h"

namespace velk {
namespace fuzz {

constexpr size_t kHeaderSize = 16;

// Boolean options a flag bit flips; options that touch files (write-back, keep-time,
// split, error and output files) are left out, so a run never writes to the disk.
// clang-format off
constexpr OptionId kFlipped[64] = {
    // option flipped by bit i, i from 0
    OPT_INPUT_XML,                    // 0
    OPT_OUTPUT_XML,                   // 1
    OPT_OUTPUT_XHTML,                 // 2
    OPT_OUTPUT_HTML,                  // 3
    OPT_ADD_XML_DECL,                 // 4
    OPT_UPPERCASE_TAGS,               // 5
    OPT_UPPERCASE_ATTRIBUTES,         // 6
    OPT_BARE,                         // 7
    OPT_CLEAN,                        // 8
    OPT_LOGICAL_EMPHASIS,             // 9
    OPT_DROP_PROPRIETARY_ATTRIBUTES,  // 10
    OPT_DROP_FONT_TAGS,               // 11
    OPT_DROP_EMPTY_PARAS,             // 12
    OPT_FIX_BAD_COMMENTS,             // 13
    OPT_BREAK_BEFORE_BR,              // 14
    OPT_NUMERIC_ENTITIES,             // 15
    OPT_QUOTE_MARKS,                  // 16
    OPT_QUOTE_NBSP,                   // 17
    OPT_QUOTE_AMPERSAND,              // 18
    OPT_WRAP_ATTRIBUTES,              // 19
    OPT_WRAP_SCRIPT_LITERALS,         // 20
    OPT_HIDE_ENDTAGS,                 // 21
    OPT_FIX_BACKSLASH,                // 22
    OPT_INDENT_ATTRIBUTES,            // 23
    OPT_ASSUME_XML_PROCINS,           // 24
    OPT_ADD_XML_SPACE,                // 25
    OPT_ENCLOSE_TEXT,                 // 26
    OPT_ENCLOSE_BLOCK_TEXT,           // 27
    OPT_WORD_2000,                    // 28
    OPT_SHOW_BODY_ONLY,               // 29
    OPT_HIDE_COMMENTS,                // 30
    OPT_FORCE_OUTPUT,                 // 31
    OPT_MARKUP,                       // 32
    OPT_QUIET,                        // 33
    OPT_VELK_MARK,                    // 34
    OPT_LITERAL_ATTRIBUTES,           // 35
    OPT_FIX_URI,                      // 36
    OPT_LOWER_LITERALS,               // 37
    OPT_INDENT_CDATA,                 // 38
    OPT_ASCII_CHARS,                  // 39
    OPT_JOIN_CLASSES,                 // 40
    OPT_JOIN_STYLES,                  // 41
    OPT_ESCAPE_CDATA,                 // 42
    OPT_NCR,                          // 43
    OPT_REPLACE_COLOR,                // 44
    OPT_VERTICAL_SPACE,               // 45
    OPT_PUNCTUATION_WRAP,             // 46
    OPT_DECORATE_INFERRED_UL,         // 47
    OPT_WRAP_SECTIONS,                // 48
    OPT_WRAP_ASP,                     // 49
    OPT_WRAP_JSTE,                    // 50
    OPT_WRAP_PHP,                     // 51
    OPT_SHOW_WARNINGS,                // 52
    OPT_GNU_EMACS,                    // 53
    OPT_UNKNOWN,                      // 54
    OPT_UNKNOWN,                      // 55
    OPT_UNKNOWN,                      // 56
    OPT_UNKNOWN,                      // 57
    OPT_UNKNOWN,                      // 58
    OPT_UNKNOWN,                      // 59
    OPT_UNKNOWN,                      // 60
    OPT_UNKNOWN,                      // 61
    OPT_UNKNOWN,                      // 62
    OPT_UNKNOWN,                      // 63
};

// Values for the doctype option, read as a configuration value would be.
constexpr const char* kDoctypes[16] = {
    nullptr, "omit", "auto", "strict", "transitional", "loose",
    "\"-//W3C//DTD HTML 4.01//EN\"", "\"-//W3C//DTD XHTML 1.0 Strict//EN\"", "user", "\"\"",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

struct TextOption {
  OptionId id;
  const char* value;
};
constexpr TextOption kTextOptions[8] = {
    {OPT_NEW_INLINE_TAGS,     "foo, bar:baz"},
    {OPT_NEW_BLOCKLEVEL_TAGS, "section article p"},
    {OPT_NEW_EMPTY_TAGS,      "void, br"},
    {OPT_NEW_PRE_TAGS,        "code-block"},
    {OPT_CSS_PREFIX,          "fz"},
    {OPT_ALT_TEXT,            "alt"},
    {OPT_LANGUAGE,            "en"},
    {OPT_GNU_EMACS_FILE,      "fuzz.html"},
};

// The switch names that set all three encodings at once.
constexpr const char* kEncodingSwitches[16] = {
    "raw", "ascii", "latin0", "latin1", "utf8", "iso2022", "mac", "win1252",
    "ibm858", "utf16le", "utf16be", "utf16", "big5", "shiftjis", "utf8", "latin1",
};
// clang-format on

inline void flip(DocContext* doc, OptionId id) {
  if (id != OPT_UNKNOWN) {
    option_set_int(doc, id, option_get(doc, id) == 0 ? 1 : 0);
  }
}

inline void apply_header(DocContext* doc, const uint8_t* h) {
  for (int bit = 0; bit < 64; ++bit) {
    if ((h[bit / 8] >> (bit % 8)) & 1) {
      flip(doc, kFlipped[bit]);
    }
  }
  if (h[12] & 0x80) {
    set_char_encoding_by_name(doc, kEncodingSwitches[h[8] & 0x0f]);
  } else {
    option_set_int(doc, OPT_INPUT_ENCODING, (h[8] & 0x0f) % kEncodingCount);
    option_set_int(doc, OPT_OUTPUT_ENCODING, (h[8] >> 4) % kEncodingCount);
  }
  option_set_int(doc, OPT_WRAP, h[9]);
  const int indent = h[10] & 3;
  option_set_int(doc, OPT_INDENT, indent == 3 ? 2 : indent);
  option_set_int(doc, OPT_ACCESSIBILITY_CHECK, (h[10] >> 2) & 3);
  option_set_int(doc, OPT_NEWLINE, ((h[10] >> 4) & 3) % 3);
  option_set_int(doc, OPT_OUTPUT_BOM, ((h[10] >> 6) & 3) % 3);
  option_set_int(doc, OPT_INDENT_SPACES, h[11] & 0x0f);
  option_set_int(doc, OPT_TAB_SIZE, h[11] >> 4);
  if (indent == 3 && option_get(doc, OPT_INDENT_SPACES) == 0) {
    option_reset_default(doc, OPT_INDENT_SPACES);  // as the -i switch does
  }
  if (const char* doctype = kDoctypes[h[12] & 0x0f]; doctype != nullptr) {
    option_set_from_text(doc, OPT_DOCTYPE, doctype);
  }
  option_set_int(doc, OPT_MERGE_DIVS, ((h[12] >> 4) & 3) % 3);
  if (h[12] & 0x40) {
    option_set_from_text(doc, OPT_REPEATED_ATTRIBUTES, "keep-first");
  }
  for (int bit = 0; bit < 8; ++bit) {
    if ((h[13] >> bit) & 1) {
      option_set_from_text(doc, kTextOptions[bit].id, kTextOptions[bit].value);
    }
  }
  option_set_int(doc, OPT_SHOW_ERRORS, h[14]);
  constexpr int kHtml5Values[4] = {2, 1, 0, 2};
  option_set_int(doc, OPT_HTML5, kHtml5Values[(h[15] >> 1) & 3]);
}

// One document as the driver runs it, with the output going to memory.
inline void run_document(DocContext* doc, const uint8_t* data, size_t size) {
  ByteBuffer buffer;
  byte_buffer_attach(&buffer, data, static_cast<uint32_t>(size));
  InputStream* input =
      open_buffer_input(stream_hooks(doc), &buffer, static_cast<EncodingId>(option_get(doc, OPT_INPUT_ENCODING)));
  int status = load_document_stream(doc, input);
  close_input_stream(input, false);
  if (status >= 0) {
    status = repair_document(doc);
  }
  if (status >= 0) {
    status = diagnose_document(doc);
  }
  if (status >= 0 && (status <= 1 || option_get(doc, OPT_FORCE_OUTPUT) != 0) &&
      option_get(doc, OPT_MARKUP) != 0) {
    std::string printed;
    OutputStream* output =
        open_string_output(&printed, static_cast<EncodingId>(option_get(doc, OPT_OUTPUT_ENCODING)),
                           static_cast<NewlineMode>(option_get(doc, OPT_NEWLINE)));
    write_document_stream(doc, output);
    release_output_stream(output);
  }
  doc->error_count = 0;
  doc->warning_count = 0;
  doc->access_count = 0;
}

}  // namespace fuzz
}  // namespace velk

