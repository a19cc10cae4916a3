// The velk entry point: creates the run's context, reads HTML_VELK, walks the command line
// and ends with the closing texts and the exit status.
#include <csignal>
#include <cstdlib>

#include "driver/command_line.h"
#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/mem.h"
#include "lib/pipeline/config_file.h"
#include "lib/pipeline/context_create.h"
#include "lib/pipeline/pipeline.h"
#include "lib/platform/temporary_cleanup.h"
#include "lib/report/reporter.h"
#include "lib/report/structured_report.h"

namespace velk {

namespace {

void load_environment_config(DocContext* doc) {
  const char* path = std::getenv("HTML_VELK");
  // An empty value names no file, as in `HTML_VELK= velk page.html`.
  if (path == nullptr || path[0] == '\0') {
    return;
  }
  const int result = load_config_file(doc, path);
  if (result != 0) {
    write_diag_text(doc, "Loading config file \"%s\" failed, err = %d\n", path, result);
  }
}

void emit_closing_texts(const DriverRun& run) {
  DocContext* doc = run.doc;
  const bool quiet = option_get(doc, OPT_QUIET) != 0;
  if (!quiet && !run.errors_to_file && run.totals.errors == 0) {
    write_diag_text(doc, "\n");
  }
  if (run.totals.errors + run.totals.warnings != 0 && !quiet) {
    emit_help_summary(doc);
  }
  if (!quiet) {
    emit_closing_info(doc);
  }
  finish_run_report(doc);
}

int exit_status(const RunTotals& totals) {
  if (totals.errors > 0) {
    return 2;
  }
  return totals.warnings > 0 ? 1 : 0;
}

int run_velk(int argc, char** argv) {
  install_fatal_new_handler();
  // A closed output pipe must come back as a write error we can report, not end the run.
  std::signal(SIGPIPE, SIG_IGN);
  install_temporary_cleanup();
  DriverRun run;
  run.doc = context_create();
  if (argc > 0) {
    run.program_name = argv[0];
  }
  load_environment_config(run.doc);
  const bool finished = run_command_line(&run, argc, argv);
  if (!finished) {
    context_release(run.doc);
    return 0;
  }
  // Counted after the last document (an error file switch at the end) still counts.
  collect_counts(run.doc, &run.totals);
  emit_closing_texts(run);
  // An error file that could not be written is an error of the run, told on standard error.
  close_error_file(run.doc);
  collect_counts(run.doc, &run.totals);
  context_finish(run.doc);
  return exit_status(run.totals);
}

}  // namespace

}  // namespace velk

int main(int argc, char** argv) { return velk::run_velk(argc, argv); }
