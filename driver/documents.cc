// One document through the pipeline, and where its output goes.
#include "driver/documents.h"

#include <string>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/pipeline.h"
#include "lib/report/structured_report.h"

namespace velk {

namespace {

bool option_on(const DocContext* doc, OptionId id) { return option_get(doc, id) != 0; }

int write_document(DocContext* doc, const char* name, bool from_file, DocumentOutcome* outcome) {
  // Standard input is never written back: it goes to the output file or standard output.
  if (option_on(doc, OPT_WRITE_BACK) && from_file) {
    outcome->output = name;
    return write_document_file(doc, name);
  }
  const char* output_file = option_get_text(doc, OPT_OUTPUT_FILE);
  if (output_file != nullptr) {
    outcome->output = output_file;
    return write_document_file(doc, output_file);
  }
  return write_document_stdout(doc);
}

// Why the document was or was not written, for the document's summary.
SaveOutcome save_outcome(const DocContext* doc, int status) {
  if (status < 0) {
    return SAVE_NOT_LOADED;
  }
  if (status > 1 && !option_on(doc, OPT_FORCE_OUTPUT)) {
    return SAVE_ERRORS_FOUND;
  }
  return option_on(doc, OPT_MARKUP) ? SAVE_WRITTEN : SAVE_MARKUP_OFF;
}

}  // namespace

void collect_counts(DocContext* doc, RunTotals* totals) {
  totals->errors += doc->error_count;
  totals->warnings += doc->warning_count;
  totals->access += doc->access_count;
  doc->error_count = 0;
  doc->warning_count = 0;
  doc->access_count = 0;
}

void process_document(DocContext* doc, const char* name, bool from_file, RunTotals* totals) {
  // What was counted before this document (an error file that could not be opened) belongs
  // to the run, not to this document's status.
  collect_counts(doc, totals);
  begin_document_report(doc, name, from_file);
  int status = 0;
  // The file name stored for a file is put back to the user's value afterwards, so it never
  // carries over to standard input, while a name the user gave (an editor naming the buffer
  // it pipes in) stays in force.
  const char* given = option_get_text(doc, OPT_GNU_EMACS_FILE);
  std::string user_file = given != nullptr ? given : "";
  bool user_gave_file = given != nullptr;
  bool stored_name = from_file && option_on(doc, OPT_GNU_EMACS);
  if (from_file) {
    if (stored_name) {
      option_set_from_text(doc, OPT_GNU_EMACS_FILE, name);
    }
    status = parse_named_file(doc, name);
  } else {
    status = load_document_stdin(doc);
  }
  if (status >= 0) {
    status = repair_document(doc);
  }
  if (status >= 0) {
    status = diagnose_document(doc);
  }
  DocumentOutcome outcome;
  outcome.save = save_outcome(doc, status);
  if (outcome.save == SAVE_WRITTEN && write_document(doc, name, from_file, &outcome) < 0) {
    outcome.save = SAVE_WRITE_FAILED;
  }
  finish_document_report(doc, outcome);
  if (stored_name) {
    option_set_text(doc, OPT_GNU_EMACS_FILE, user_gave_file ? user_file.c_str() : nullptr);
  }
  collect_counts(doc, totals);
}

}  // namespace velk
