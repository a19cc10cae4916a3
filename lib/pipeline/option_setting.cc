// Option values from text and by name, defaults, the dependencies between options, and the
// snapshot taken around each document.
#include "lib/pipeline/option_setting.h"

#include "lib/context/option_store.h"

#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
#include "lib/pipeline/option_reader.h"
#include "lib/pipeline/option_table.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// Sets option values, from text or directly, and keeps them consistent with each other.
// option_set_from_text lends the row's parser a temporary reader through the option store.
// options_take_snapshot first applies the dependencies in options_adjust and then saves the
// values, which options_restore_snapshot later copies back. Declared tags live outside the value
// array, so a reset has to drop them separately and a restore has to declare them again from the
// option texts.
constexpr int kNoWrapping = 2147483647;

OptionValue default_value(const OptionDef& row) {
  OptionValue value;
  value.number = row.default_int;
  // Without a default text the value's text stays unset, which differs from an empty text:
  // options_restore_snapshot skips tag lists that are unset.
  if (row.default_text != nullptr) {
    value.text = std::string(row.default_text);
  }
  return value;
}

bool is_utf16(int encoding) {
  return encoding == ENC_UTF16LE || encoding == ENC_UTF16BE || encoding == ENC_UTF16;
}

// The options whose text is parsed again on restore. A new tag-list option needs an entry here and
// in declared_kind_of_option.
constexpr OptionId kTagListOptions[] = {OPT_NEW_INLINE_TAGS, OPT_NEW_BLOCKLEVEL_TAGS,
                                        OPT_NEW_EMPTY_TAGS, OPT_NEW_PRE_TAGS};

}  // namespace

bool option_reset_default(DocContext* doc, OptionId id) {
  // Id 0 is refused here, although options_reset_all does reset that slot.
  if (id < 1 || id >= N_OPTIONS) {
    return false;
  }
  doc->options.values[id] = default_value(*option_def_by_id(id));
  return true;
}

void options_reset_all(DocContext* doc) {
  for (int id = 0; id < N_OPTIONS; ++id) {
    doc->options.values[id] = default_value(*option_def_by_id(id));
  }
  doc->options.input_encoding_given = false;
  doc->options.output_encoding_given = false;
  // The tag-list texts have just gone back to their defaults, so tags declared from the old texts
  // must go too.
  drop_declared_tags(doc, 0);
}

void options_init(DocContext* doc) {
  doc->options.current_char = -1;
  doc->options.reader = nullptr;
  options_reset_all(doc);
}

void options_release(DocContext* doc) {
  options_reset_all(doc);
  // Overwrites the snapshot as well, so that it does not keep the values from before the release.
  options_take_snapshot(doc);
}

bool option_set_from_text(DocContext* doc, OptionId id, const char* text) {
  const OptionDef* row = option_def_by_id(id);
  if (row == nullptr || text == nullptr) {
    // Without a row there is no name to report, so a fixed word stands in.
    report_bad_option_value(doc, row != nullptr ? row->name : "unknown!");
    return false;
  }
  if (is_read_only(row)) {
    return false;
  }
  // Nested readers do not occur (parsers never set options from text), but keep the outer
  // one intact in case a parser ever does.
  OptionStore& store = doc->options;
  ConfigReader* outer_reader = store.reader;
  int outer_char = store.current_char;
  ConfigReader reader = make_text_reader(doc, text);
  store.reader = &reader;
  // The parser finds its first character already loaded. An empty text starts it at -1, the end.
  store.current_char = reader_get_char(&reader);
  bool ok = row->parser(doc, row);
  // The reader is a local variable, so the store must stop pointing at it before this method
  // returns, whether or not the parser succeeded.
  store.reader = outer_reader;
  store.current_char = outer_char;
  return ok;
}

bool option_set_by_name(DocContext* doc, const char* name, const char* text) {
  const OptionDef* row = option_lookup_by_name(name);
  if (row == nullptr) {
    report_unknown_option(doc, name != nullptr ? name : "");
    return false;
  }
  return option_set_from_text(doc, row->id, text);
}

int set_char_encoding_by_name(DocContext* doc, const char* name) {
  // A label's position in the pick list is the encoding's number, and encoding_value_name relies
  // on the same match in the other direction.
  int encoding = picklist_index_of(option_def_by_id(OPT_CHAR_ENCODING), name);
  if (encoding < 0) {
    report_bad_option_value(doc, "char-encoding");
    return -22;
  }
  apply_char_encoding(doc, encoding);
  return 0;
}

// Sets three options from one encoding. ENC_ASCII reads as Latin-1 and writes ASCII, ENC_WIN1252
// reads as itself and writes ASCII, and ENC_UTF8 is used for both. A number out of range changes
// nothing.
bool apply_char_encoding(DocContext* doc, int encoding) {
  if (encoding < 0 || encoding >= kEncodingCount) {
    return false;
  }
  option_set_int(doc, OPT_CHAR_ENCODING, encoding);
  int input = encoding;
  int output = encoding;
  switch (encoding) {
    case ENC_ASCII:
      input = ENC_LATIN1;
      break;
    case ENC_LATIN0:
    case ENC_MAC:
    case ENC_WIN1252:
    case ENC_IBM858:
      output = ENC_ASCII;
      break;
    default:
      break;
  }
  option_set_int(doc, OPT_INPUT_ENCODING, input);
  option_set_int(doc, OPT_OUTPUT_ENCODING, output);
  doc->options.input_encoding_given = true;
  doc->options.output_encoding_given = true;
  return true;
}

void options_adjust(DocContext* doc) {
  // The order matters: input-xml turns output-xhtml off before output-xhtml's own rule
  // would turn output-xml on for it.
  if (option_get_bool(doc, OPT_ENCLOSE_BLOCK_TEXT)) {
    option_set_int(doc, OPT_ENCLOSE_TEXT, 1);
  }
  if (option_get(doc, OPT_INDENT) == 0) {
    option_set_int(doc, OPT_INDENT_SPACES, 0);
  }
  if (option_get(doc, OPT_WRAP) == 0) {
    // Zero stands for no wrapping and is replaced by the largest 32-bit signed integer. Running
    // the adjustment again leaves that value alone, but a listing made afterwards shows the large
    // number instead of 0.
    option_set_int(doc, OPT_WRAP, kNoWrapping);
  }
  if (option_get_bool(doc, OPT_WORD_2000)) {
    declare_tag(doc, DECLARED_INLINE, "o:p");
  }
  if (option_get_bool(doc, OPT_INPUT_XML)) {
    option_set_int(doc, OPT_OUTPUT_XHTML, 0);
  }
  if (option_get_bool(doc, OPT_OUTPUT_XHTML)) {
    option_set_int(doc, OPT_OUTPUT_XML, 1);
    option_set_int(doc, OPT_UPPERCASE_TAGS, 0);
    option_set_int(doc, OPT_UPPERCASE_ATTRIBUTES, 0);
  }
  if (option_get_bool(doc, OPT_INPUT_XML)) {
    option_set_int(doc, OPT_OUTPUT_XML, 1);
    option_set_int(doc, OPT_ASSUME_XML_PROCINS, 1);
  }
  int output = option_get(doc, OPT_OUTPUT_ENCODING);
  if (output != ENC_RAW && output != ENC_ASCII && output != ENC_UTF8 && !is_utf16(output)) {
    // Output in a legacy encoding needs the declaration to say which one.
    if (!option_get_bool(doc, OPT_OUTPUT_XML)) {
      // Leaving early skips nothing, since the last block also needs output-xml.
      return;
    }
    option_set_int(doc, OPT_ADD_XML_DECL, 1);
  }
  if (option_get_bool(doc, OPT_OUTPUT_XML)) {
    if (is_utf16(output)) {
      // XML in UTF-16 has to begin with a byte order mark, so this overrides the option's own
      // setting.
      option_set_int(doc, OPT_OUTPUT_BOM, 1);
    }
    option_set_int(doc, OPT_QUOTE_AMPERSAND, 1);
    // XML does not allow end tags to be left out.
    option_set_int(doc, OPT_HIDE_ENDTAGS, 0);
  }
}

void options_take_snapshot(DocContext* doc) {
  // Adjusting before the copy means the restored values already obey the dependencies.
  options_adjust(doc);
  doc->options.snapshot = doc->options.values;
}

void options_restore_snapshot(DocContext* doc) {
  doc->options.values = doc->options.snapshot;
  // Clears the tags declared since the snapshot before the loop declares the saved ones.
  drop_declared_tags(doc, 0);
  for (OptionId id : kTagListOptions) {
    if (doc->options.values[id].text) {
      // The parser clears the option's text before it reads, so it reads a copy.
      std::string names = *doc->options.values[id].text;
      option_set_from_text(doc, id, names.c_str());
    }
  }
}

const char* encoding_value_name(uint32_t encoding) {
  // A number without a label gives "unknown" rather than null, so callers can use the result as
  // text directly.
  const char* name = option_value_label(option_def_by_id(OPT_CHAR_ENCODING), encoding);
  return name != nullptr ? name : "unknown";
}

// Returns 0 for an option that declares no tags.
int declared_kind_of_option(OptionId id) {
  switch (id) {
    case OPT_NEW_INLINE_TAGS: return DECLARED_INLINE;
    case OPT_NEW_BLOCKLEVEL_TAGS: return DECLARED_BLOCK;
    case OPT_NEW_EMPTY_TAGS: return DECLARED_EMPTY;
    case OPT_NEW_PRE_TAGS: return DECLARED_PRE;
    default: return 0;
  }
}

}  // namespace velk
