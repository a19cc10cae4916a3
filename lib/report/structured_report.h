// Machine-readable diagnostics: the json format (one JSON object per line for each message
// and a summary object after each document) and the sarif format (one SARIF 2.1.0 log for
// the run). The core hands every shown message here when `message-format` is not text; the
// driver marks where documents begin and end and finishes the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/io/byte_digest.h"
#include "lib/report/reporter.h"
#include "lib/velk.h"

namespace velk {

// Values of the message-format option.
enum DiagnosticsFormat : int {
  FORMAT_TEXT = 0,
  FORMAT_JSON = 1,
  FORMAT_SARIF = 2,
};

// How a document's save step ended, as the driver saw it.
enum SaveOutcome : int {
  SAVE_WRITTEN = 0,
  SAVE_NOT_LOADED = 1,    // the input could not be read, or held no bytes
  SAVE_ERRORS_FOUND = 2,  // errors were counted and force-output is off
  SAVE_MARKUP_OFF = 3,    // markup is off (-e): nothing is written
  SAVE_WRITE_FAILED = 4,  // the output could not be written completely
};

struct DocumentOutcome {
  SaveOutcome save = SAVE_WRITTEN;
  const char* output = nullptr;  // the file written, or null for standard output
};

// One message kept for the SARIF log.
struct StructuredResult {
  MessageCode code;
  ReportLevel level;
  bool has_file;
  std::string file;
  int line;
  int column;
  std::string text;
};

// The per-run state of the structured formats; a member of the DocContext.
struct StructuredReport {
  bool in_document = false;
  bool from_file = false;
  std::string document_name;  // the file name given for the current document
  uint32_t info_count = 0;    // info messages of the current document
  uint32_t config_count_at_start = 0;
  ByteDigest input_digest;  // of the current document's input bytes
  bool input_digest_known = false;
  ByteDigest output_digest;               // of the bytes written for the current document
  std::vector<StructuredResult> results;  // for the SARIF log, in the order reported
  std::vector<std::string> artifacts;     // the SARIF artifact of each document, as JSON
};

// The value of message-format; text for anything unknown.
DiagnosticsFormat diagnostics_format(const DocContext* doc);

// The core's hand-over of a shown message (`text` without position or level prefix): a JSON
// line for json, a kept result for sarif.
void structured_message(DocContext* doc, MessageCode code, ReportLevel level, int line, int column,
                        const char* text);

// A document starts: `name` is the file name given, ignored for standard input.
void begin_document_report(DocContext* doc, const char* name, bool from_file);
// The document has been saved (or not): writes its summary object (json) or keeps it as an
// artifact of the log (sarif). Nothing for text.
void finish_document_report(DocContext* doc, const DocumentOutcome& outcome);
// The run ends: writes the SARIF log when message-format is sarif or results were kept.
void finish_run_report(DocContext* doc);

// The SARIF log of the kept results and artifacts (sarif_log.cc).
std::string sarif_log_text(const StructuredReport& report);
// A URI reference for a file name: unreserved bytes and "/" kept, the rest percent-encoded;
// an absolute path becomes a file URI.
std::string sarif_file_uri(std::string_view path);
// The SARIF name of a level: "error", "warning" or "note".
const char* sarif_level(ReportLevel level);
// The name of a level in both formats: "info", "warning", "config", "access" or "error".
const char* level_name(ReportLevel level);

}  // namespace velk
