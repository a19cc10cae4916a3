// The switch table, matched in its order (the first match wins), and the consumption rules
// for switch arguments.
#include "driver/command_line.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "driver/listings.h"
#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/output_stream.h"
#include "lib/io/strings.h"
#include "lib/pipeline/config_file.h"
#include "lib/pipeline/context_create.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/pipeline.h"
#include "lib/pipeline/read_files.h"
#include "lib/platform/platform.h"
#include "lib/report/file_messages.h"
#include "lib/report/reporter.h"

namespace velk {

namespace {

enum SwitchMatch : int {
  MATCH_NAMES = 0,              // one of the names, any case
  MATCH_NAMES_OR_QUESTION = 1,  // one of the names, or any name beginning with "?"
  MATCH_TWO_DASHES = 2,         // the argument begins with "--": any option by name
};

enum SwitchArgument : int {
  ARGUMENT_NONE = 0,
  ARGUMENT_TEXT = 1,    // the next argument, consumed whatever the switch did with it
  ARGUMENT_NUMBER = 2,  // the next argument, consumed only when it is a number
  ARGUMENT_OPTION = 3,  // the next argument, consumed only when the option accepted it
};

enum SwitchOutcome : int {
  OUTCOME_CONTINUE = 0,
  OUTCOME_REJECTED = 1,  // the value was not taken: it is handled as the next argument
  OUTCOME_END_RUN = 2,
};

struct Switch {
  DriverRun* run;
  const char* name;   // the text after the first dash
  const char* value;  // the next argument, or null when the switch is the last one
};

using SwitchAction = SwitchOutcome (*)(const Switch& sw);

struct SwitchRow {
  SwitchMatch match;
  const char* names;  // separated by "|"
  SwitchArgument argument;
  SwitchAction action;
};

SwitchOutcome set_yes(DriverRun* run, OptionId id) {
  option_set_int(run->doc, id, 1);
  return OUTCOME_CONTINUE;
}

void set_indent_auto(DocContext* doc) {
  option_set_int(doc, OPT_INDENT, 2);
  if (option_get(doc, OPT_INDENT_SPACES) == 0) {
    option_reset_default(doc, OPT_INDENT_SPACES);
  }
}

// An error file that is a document or a configuration file of the run would be truncated
// before or after it is read: the run stops instead, with nothing touched.
bool refuse_error_file(DriverRun* run, const char* path) {
  if (!is_read_file(run->doc, path, false)) {
    return false;
  }
  report_file_problem(run->doc, FILE_ERROR_FILE_IS_READ, path);
  run->stopped = true;
  return true;
}

// The same for the output file, which may only be the document's own file: that one is
// replaced safely once its new text is complete.
bool refuse_output_file(DriverRun* run, const char* name, bool from_file) {
  DocContext* doc = run->doc;
  const char* output = option_get_text(doc, OPT_OUTPUT_FILE);
  if (output == nullptr || option_get(doc, OPT_MARKUP) == 0 ||
      (from_file && option_get(doc, OPT_WRITE_BACK) != 0) ||
      !is_read_file(doc, output, false) || (from_file && is_same_file(output, name))) {
    return false;
  }
  report_file_problem(doc, FILE_OUTPUT_FILE_IS_READ, output);
  run->stopped = true;
  return true;
}

// Opens the error file named by `error-file` when it names another file than last time.
void check_error_file(DriverRun* run) {
  const char* wanted = option_get_text(run->doc, OPT_ERROR_FILE);
  if (wanted == nullptr ||
      (run->has_last_error_file && cstr_compare_nocase(wanted, run->last_error_file.c_str()) == 0)) {
    return;
  }
  // Copied first: opening the file may report, and the option's text must not be borrowed.
  const std::string name = wanted;
  if (refuse_error_file(run, name.c_str())) {
    return;
  }
  if (open_error_file(run->doc, name.c_str()) != nullptr) {
    run->errors_to_file = true;
  }
  run->has_last_error_file = true;
  run->last_error_file = name;
}

// An unsigned decimal number at the start of `text`; no sign is taken.
bool read_number(const char* text, int* value) {
  unsigned number = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, number);
  if (error != std::errc() || stop == text || number > 0x7fffffffU) {
    return false;
  }
  *value = static_cast<int>(number);
  return true;
}

SwitchOutcome set_number(const Switch& sw, OptionId id) {
  int number = 0;
  const bool read = read_number(sw.value, &number);
  option_set_int(sw.run->doc, id, number);
  return read ? OUTCOME_CONTINUE : OUTCOME_REJECTED;
}

SwitchOutcome do_xml(const Switch& sw) { return set_yes(sw.run, OPT_INPUT_XML); }
SwitchOutcome do_asxhtml(const Switch& sw) { return set_yes(sw.run, OPT_OUTPUT_XHTML); }
SwitchOutcome do_ashtml(const Switch& sw) { return set_yes(sw.run, OPT_OUTPUT_HTML); }
SwitchOutcome do_indent(const Switch& sw) {
  set_indent_auto(sw.run->doc);
  return OUTCOME_CONTINUE;
}
SwitchOutcome do_omit(const Switch& sw) { return set_yes(sw.run, OPT_HIDE_ENDTAGS); }
SwitchOutcome do_upper(const Switch& sw) { return set_yes(sw.run, OPT_UPPERCASE_TAGS); }
SwitchOutcome do_clean(const Switch& sw) { return set_yes(sw.run, OPT_CLEAN); }
SwitchOutcome do_bare(const Switch& sw) { return set_yes(sw.run, OPT_BARE); }
SwitchOutcome do_encoding(const Switch& sw) {
  set_char_encoding_by_name(sw.run->doc, sw.name);
  return OUTCOME_CONTINUE;
}
SwitchOutcome do_numeric(const Switch& sw) { return set_yes(sw.run, OPT_NUMERIC_ENTITIES); }
SwitchOutcome do_modify(const Switch& sw) { return set_yes(sw.run, OPT_WRITE_BACK); }
SwitchOutcome do_errors(const Switch& sw) {
  option_set_int(sw.run->doc, OPT_MARKUP, 0);
  return OUTCOME_CONTINUE;
}
SwitchOutcome do_quiet(const Switch& sw) { return set_yes(sw.run, OPT_QUIET); }
SwitchOutcome do_help(const Switch& sw) {
  list_usage(sw.run->program_name);
  return OUTCOME_END_RUN;
}
SwitchOutcome do_xml_help(const Switch&) {
  list_usage_xml();
  return OUTCOME_END_RUN;
}
SwitchOutcome do_help_config(const Switch& sw) {
  list_options(sw.run->doc);
  return OUTCOME_END_RUN;
}
SwitchOutcome do_xml_config(const Switch& sw) {
  list_options_xml(sw.run->doc);
  return OUTCOME_END_RUN;
}
SwitchOutcome do_show_config(const Switch& sw) {
  list_current_values(sw.run->doc);
  return OUTCOME_END_RUN;
}
SwitchOutcome do_config(const Switch& sw) {
  load_config_file(sw.run->doc, sw.value);
  check_error_file(sw.run);
  return OUTCOME_CONTINUE;
}
SwitchOutcome do_language(const Switch& sw) {
  option_set_from_text(sw.run->doc, OPT_LANGUAGE, sw.value);
  return OUTCOME_CONTINUE;
}
SwitchOutcome do_output(const Switch& sw) {
  option_set_from_text(sw.run->doc, OPT_OUTPUT_FILE, sw.value);
  return OUTCOME_CONTINUE;
}
SwitchOutcome do_file(const Switch& sw) {
  if (refuse_error_file(sw.run, sw.value)) {
    return OUTCOME_CONTINUE;
  }
  if (open_error_file(sw.run->doc, sw.value) != nullptr) {
    sw.run->errors_to_file = true;
  }
  sw.run->has_last_error_file = true;
  sw.run->last_error_file = sw.value;
  return OUTCOME_CONTINUE;
}
SwitchOutcome do_wrap(const Switch& sw) { return set_number(sw, OPT_WRAP); }
SwitchOutcome do_version(const Switch&) {
  flush_standard_error();  // messages before it stay before it in a shared file
  std::printf("HTML Velk for %s released on %s\n", kPlatformName, kReleaseDate);
  return OUTCOME_END_RUN;
}
SwitchOutcome do_option(const Switch& sw) {
  if (!option_set_by_name(sw.run->doc, sw.name + 1, sw.value)) {
    return OUTCOME_REJECTED;
  }
  check_error_file(sw.run);
  return OUTCOME_CONTINUE;
}
SwitchOutcome do_access(const Switch& sw) { return set_number(sw, OPT_ACCESSIBILITY_CHECK); }

// The two-dash spellings of the listings act as the one-dash ones: no option has their names.
// clang-format off
// match, names, argument, action
constexpr SwitchRow kSwitchTable[] = {
    {MATCH_NAMES,             "xml",                       ARGUMENT_NONE,   do_xml},
    {MATCH_NAMES,             "asxml|asxhtml",             ARGUMENT_NONE,   do_asxhtml},
    {MATCH_NAMES,             "ashtml",                    ARGUMENT_NONE,   do_ashtml},
    {MATCH_NAMES,             "indent",                    ARGUMENT_NONE,   do_indent},
    {MATCH_NAMES,             "omit",                      ARGUMENT_NONE,   do_omit},
    {MATCH_NAMES,             "upper",                     ARGUMENT_NONE,   do_upper},
    {MATCH_NAMES,             "clean",                     ARGUMENT_NONE,   do_clean},
    {MATCH_NAMES,             "bare",                      ARGUMENT_NONE,   do_bare},
    {MATCH_NAMES,             "raw|ascii|latin0|latin1|utf8|iso2022|utf16le|utf16be|utf16|shiftjis|big5|mac|win1252|ibm858", ARGUMENT_NONE, do_encoding},
    {MATCH_NAMES,             "numeric",                   ARGUMENT_NONE,   do_numeric},
    {MATCH_NAMES,             "modify|change|update",      ARGUMENT_NONE,   do_modify},
    {MATCH_NAMES,             "errors",                    ARGUMENT_NONE,   do_errors},
    {MATCH_NAMES,             "quiet",                     ARGUMENT_NONE,   do_quiet},
    {MATCH_NAMES_OR_QUESTION, "help|h|-help",              ARGUMENT_NONE,   do_help},
    {MATCH_NAMES,             "xml-help|-xml-help",        ARGUMENT_NONE,   do_xml_help},
    {MATCH_NAMES,             "help-config|-help-config",  ARGUMENT_NONE,   do_help_config},
    {MATCH_NAMES,             "xml-config|-xml-config",    ARGUMENT_NONE,   do_xml_config},
    {MATCH_NAMES,             "show-config|-show-config",  ARGUMENT_NONE,   do_show_config},
    {MATCH_NAMES,             "config",                    ARGUMENT_TEXT,   do_config},
    {MATCH_NAMES,             "language|lang",             ARGUMENT_TEXT,   do_language},
    {MATCH_NAMES,             "output|-output-file|o",     ARGUMENT_TEXT,   do_output},
    {MATCH_NAMES,             "file|-file|f",              ARGUMENT_TEXT,   do_file},
    {MATCH_NAMES,             "wrap|-wrap|w",              ARGUMENT_NUMBER, do_wrap},
    {MATCH_NAMES,             "version|-version|v",        ARGUMENT_NONE,   do_version},
    {MATCH_TWO_DASHES,        "",                          ARGUMENT_OPTION, do_option},
    {MATCH_NAMES,             "access",                    ARGUMENT_NUMBER, do_access},
};
// clang-format on

bool name_in_list(std::string_view names, const char* name) {
  while (true) {
    const size_t bar = names.find('|');
    const std::string_view candidate = names.substr(0, bar);
    if (candidate.size() == std::strlen(name) &&
        cstr_compare_n_nocase(name, candidate.data(), candidate.size()) == 0) {
      return true;
    }
    if (bar == std::string_view::npos) {
      return false;
    }
    names.remove_prefix(bar + 1);
  }
}

bool row_matches(const SwitchRow& row, const char* name) {
  switch (row.match) {
    case MATCH_NAMES: return name_in_list(row.names, name);
    case MATCH_NAMES_OR_QUESTION: return name[0] == '?' || name_in_list(row.names, name);
    case MATCH_TWO_DASHES: return name[0] == '-';
  }
  return false;
}

// A cluster of one-letter switches, case-sensitive.
void apply_letters(DriverRun* run, const char* letters) {
  DocContext* doc = run->doc;
  for (const char* letter = letters; *letter != '\0'; ++letter) {
    switch (*letter) {
      case 'b': option_set_int(doc, OPT_BARE, 1); break;
      case 'c': option_set_int(doc, OPT_CLEAN, 1); break;
      case 'e': option_set_int(doc, OPT_MARKUP, 0); break;
      case 'i': set_indent_auto(doc); break;
      case 'm': option_set_int(doc, OPT_WRITE_BACK, 1); break;
      case 'n': option_set_int(doc, OPT_NUMERIC_ENTITIES, 1); break;
      case 'q': option_set_int(doc, OPT_QUIET, 1); break;
      case 'u': option_set_int(doc, OPT_UPPERCASE_TAGS, 1); break;
      default: report_unknown_switch_letter(doc, *letter); break;
    }
  }
}

// Handles the switch at argv[index]; returns how many arguments it consumed, or 0 when it
// ended the run.
int handle_switch(DriverRun* run, int argc, char** argv, int index) {
  const char* name = argv[index] + 1;
  const char* value = index + 1 < argc ? argv[index + 1] : nullptr;
  for (const SwitchRow& row : kSwitchTable) {
    if (!row_matches(row, name)) {
      continue;
    }
    if (row.argument != ARGUMENT_NONE && row.argument != ARGUMENT_OPTION && value == nullptr) {
      return 1;
    }
    const SwitchOutcome outcome = row.action(Switch{run, name, value});
    if (outcome == OUTCOME_END_RUN) {
      return 0;
    }
    if (row.argument == ARGUMENT_NONE || outcome == OUTCOME_REJECTED || value == nullptr) {
      return 1;
    }
    return 2;
  }
  apply_letters(run, name);
  return 1;
}

const SwitchRow* find_switch(const char* name) {
  for (const SwitchRow& row : kSwitchTable) {
    if (row_matches(row, name)) {
      return &row;
    }
  }
  return nullptr;
}

// A context in which two-dash options are tried out before the walk, to learn whether the
// walk will take a value as the option's or as a document. Its messages are dropped.
class ScratchOptions {
 public:
  ScratchOptions() = default;
  ScratchOptions(const ScratchOptions&) = delete;
  ScratchOptions& operator=(const ScratchOptions&) = delete;
  ~ScratchOptions() { context_release(doc_); }  // which releases the string stream too

  bool accepts(const char* name, const char* value) {
    if (doc_ == nullptr) {
      doc_ = context_create();
      doc_->diagnostics_out = open_string_output(&dropped_, ENC_ASCII, NEWLINE_LF);
    }
    dropped_.clear();
    return option_set_by_name(doc_, name, value) != 0;
  }

 private:
  DocContext* doc_ = nullptr;
  std::string dropped_;
};

// How many arguments the switch at argv[index] will consume, by the rules handle_switch
// follows.
int foreseen_consumption(ScratchOptions* scratch, int argc, char** argv, int index) {
  const SwitchRow* row = find_switch(argv[index] + 1);
  const char* value = index + 1 < argc ? argv[index + 1] : nullptr;
  if (row == nullptr || row->argument == ARGUMENT_NONE || value == nullptr) {
    return 1;
  }
  int number = 0;
  switch (row->argument) {
    case ARGUMENT_NONE: return 1;
    case ARGUMENT_TEXT: return 2;
    case ARGUMENT_NUMBER: return read_number(value, &number) ? 2 : 1;
    case ARGUMENT_OPTION: return scratch->accepts(argv[index] + 2, value) ? 2 : 1;
  }
  return 1;
}

// Notes, before anything is opened, every document and configuration file that the walk
// will read, so that no error or output file named before them can truncate them.
void note_run_files(DriverRun* run, int argc, char** argv) {
  ScratchOptions scratch;
  for (int index = 1; index < argc;) {
    if (argv[index][0] != '-') {
      note_read_file(run->doc, argv[index]);
      ++index;
      continue;
    }
    const int consumed = foreseen_consumption(&scratch, argc, argv, index);
    const SwitchRow* row = find_switch(argv[index] + 1);
    if (consumed == 2 && row != nullptr && row->action == do_config) {
      note_read_file(run->doc, expand_home_path(argv[index + 1]).c_str());
    }
    index += consumed;
  }
}

}  // namespace

bool run_command_line(DriverRun* run, int argc, char** argv) {
  note_run_files(run, argc, argv);
  int index = 1;
  while (true) {
    if (index >= argc) {
      if (!refuse_output_file(run, "stdin", false)) {
        process_document(run->doc, "stdin", false, &run->totals);
      }
      return true;
    }
    if (argv[index][0] == '-') {
      const int consumed = handle_switch(run, argc, argv, index);
      if (consumed == 0) {
        return false;
      }
      if (run->stopped) {
        return true;
      }
      index += consumed;
      continue;
    }
    if (refuse_output_file(run, argv[index], true)) {
      return true;
    }
    process_document(run->doc, argv[index], true, &run->totals);
    ++index;
    if (index >= argc) {
      return true;
    }
  }
}

}  // namespace velk
