// The json format and the bookkeeping both structured formats share: which file a message
// belongs to, the counts of a document, and its summary.
#include "lib/report/structured_report.h"

#include <cstring>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/output_stream.h"
#include "lib/tree/node.h"
#include "lib/report/json_text.h"
#include "lib/report/message_codes.h"

namespace velk {
namespace {

// clang-format off
// level, its name, its SARIF level
struct LevelNames {
  ReportLevel level;
  const char* name;
  const char* sarif;
};
// names_of picks a row by its place and does not look at the level field, so each row must stand
// at the index equal to its level's value.
constexpr LevelNames kLevelNames[] = {
  {LEVEL_INFO,    "info",    "note"},
  {LEVEL_WARNING, "warning", "warning"},
  {LEVEL_CONFIG,  "config",  "warning"},
  {LEVEL_ACCESS,  "access",  "warning"},
  {LEVEL_ERROR,   "error",   "error"},
};

// outcome, why the document was not written
constexpr const char* kNotWrittenBecause[] = {
  nullptr,
  "input-not-read",
  "errors-found",
  "markup-off",
  "write-failed",
};
// clang-format on
static_assert(std::size(kNotWrittenBecause) == SAVE_WRITE_FAILED + 1);

const LevelNames& names_of(ReportLevel level) {
  // A level outside the range gets the error row, so the index stays inside the table.
  return kLevelNames[level >= LEVEL_INFO && level <= LEVEL_ERROR ? level : LEVEL_ERROR];
}

// The file a message or summary names: the file given, else (standard input) the
// gnu-emacs-file value, else "-"; null outside any document (configuration messages).
const char* report_file(const DocContext* doc) {
  const StructuredReport& report = doc->structured;
  if (!report.in_document) {
    return nullptr;
  }
  // The pointer belongs to document_name and is good only until the next document begins or this
  // one is finished; whoever keeps the name must copy it.
  if (report.from_file) {
    return report.document_name.c_str();
  }
  const char* given = option_get_text(doc, OPT_GNU_EMACS_FILE);
  return given != nullptr ? given : "-";
}

// Structured lines are not free texts: `quiet` does not hold them back, and they are
// handed to the stream whole, however long.
void put_line(DocContext* doc, std::string* line) {
  *line += '\n';
  // Without a diagnostics stream the line is dropped.
  if (doc->diagnostics_out != nullptr) {
    stream_put_text(line->c_str(), doc->diagnostics_out);
  }
}

// The public identifier of the tree's DOCTYPE, which is the one written; null without one.
const char* written_doctype(const DocContext* doc) {
  // Looks at the top level of the tree only and stops at the first DOCTYPE. One without a PUBLIC
  // attribute, such as <!DOCTYPE html>, gives null just like a missing one.
  for (const Node* node = doc->tree.first_child; node != nullptr; node = node->next_sibling) {
    if (node->node_type == NODE_DOCTYPE) {
      const Attribute* fpi = find_attribute(node, "PUBLIC");
      return fpi != nullptr ? fpi->attr_value : nullptr;
    }
  }
  return nullptr;
}

// The summary members after "file"; shared by the json line and the SARIF artifact.
void append_summary_members(JsonObject* object, const DocContext* doc,
                            const DocumentOutcome& outcome) {
  const StructuredReport& report = doc->structured;
  std::string counts;
  // The config counter is not restarted for a document, so the value noted at its start is
  // subtracted: 5 at the start and 7 now give 2.
  JsonObject(&counts)
      .number("info", report.info_count)
      .number("warning", doc->warning_count)
      .number("config", doc->config_error_count - report.config_count_at_start)
      .number("access", doc->access_count)
      .number("error", doc->error_count)
      .finish();
  const bool written = outcome.save == SAVE_WRITTEN;
  // Errors outrank the rest: 2 with any error, 1 with warnings or access messages only, otherwise
  // 0. Config and info messages do not affect it.
  object->number("status", doc->error_count > 0                                ? 2
                           : (doc->warning_count > 0 || doc->access_count > 0) ? 1
                                                                               : 0);
  object->raw("counts", counts);
  object->text_or_null("doctype_found", doc->input_doctype_fpi);
  object->text_or_null("doctype_written",
                       outcome.save == SAVE_NOT_LOADED ? nullptr : written_doctype(doc));
  object->boolean("written", written);
  if (written) {
    object->text("output", outcome.output != nullptr ? outcome.output : "-");
  } else {
    object->null("output");
  }
  // SAVE_WRITTEN is index 0, whose entry is null, so a written document gets a JSON null here.
  object->text_or_null("not_written_because", kNotWrittenBecause[outcome.save]);
  // The digests are compared only when the output was written and the input's digest is known.
  // Otherwise the answer is null, which a reader must not take for "same".
  if (written && report.input_digest_known) {
    object->boolean("differs", !same_digest(report.input_digest, report.output_digest));
  } else {
    object->null("differs");
  }
}

}  // namespace

std::string sarif_file_uri(std::string_view path) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = path.starts_with('/') ? "file://" : "";
  for (char ch : path) {
    // Made unsigned first, so that a byte such as E9 gives the digits E and 9; a negative char
    // would index outside kHex.
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || std::strchr("-._~/", byte) != nullptr) {
      uri += ch;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xF];
    }
  }
  return uri;
}

const char* level_name(ReportLevel level) {
  return names_of(level).name;
}
const char* sarif_level(ReportLevel level) {
  return names_of(level).sarif;
}

DiagnosticsFormat diagnostics_format(const DocContext* doc) {
  switch (option_get(doc, OPT_MESSAGE_FORMAT)) {
    case FORMAT_JSON: return FORMAT_JSON;
    case FORMAT_SARIF: return FORMAT_SARIF;
    default: return FORMAT_TEXT;
  }
}

void structured_message(DocContext* doc, MessageCode code, ReportLevel level, int line, int column,
                        const char* text) {
  // The text form ends a few messages with a line feed of their own, for an empty line.
  std::string_view message = text;
  while (message.ends_with('\n')) {
    message.remove_suffix(1);
  }
  const char* file = report_file(doc);
  const bool positioned = line > 0 && column > 0;
  if (diagnostics_format(doc) == FORMAT_SARIF) {
    // Kept until finish_run_report writes the log, so the file name and the text are copied; the
    // document's own strings will have changed by then. Nothing is written now.
    doc->structured.results.push_back({code, level, file != nullptr, file != nullptr ? file : "",
                                       positioned ? line : 0, positioned ? column : 0,
                                       std::string(message)});
    return;
  }
  std::string out;
  JsonObject object(&out);
  object.text("type", "message").text_or_null("file", file);
  object.number("line", positioned ? line : 0).number("column", positioned ? column : 0);
  object.text("level", level_name(level)).text("code", message_code_name(code));
  object.text("message", message);
  // The checkpoint member appears only for codes that have one; readers cannot count on it.
  std::string_view checkpoint = message_checkpoint(code);
  if (!checkpoint.empty()) {
    object.text("checkpoint", checkpoint);
  }
  object.finish();
  put_line(doc, &out);
}

void begin_document_report(DocContext* doc, const char* name, bool from_file) {
  StructuredReport& report = doc->structured;
  report.in_document = true;
  report.from_file = from_file;
  report.document_name = from_file && name != nullptr ? name : "";
  report.info_count = 0;
  // The base that append_summary_members subtracts, so that config messages from before this
  // document are not counted as its own.
  report.config_count_at_start = doc->config_error_count;
  // Until the digest is marked as known again, the summary gives null for "differs" and does not
  // compare against the previous document's input.
  report.input_digest_known = false;
  report.output_digest = ByteDigest{};
}

void finish_document_report(DocContext* doc, const DocumentOutcome& outcome) {
  StructuredReport& report = doc->structured;
  const DiagnosticsFormat format = diagnostics_format(doc);
  // Needs a begin_document_report before it: a second call for the same document writes no second
  // summary.
  if (format != FORMAT_TEXT && report.in_document) {
    // Must run before in_document is cleared below, since report_file gives null outside a
    // document.
    const char* file = report_file(doc);
    std::string out;
    JsonObject object(&out);
    if (format == FORMAT_JSON) {
      object.text("type", "summary").text_or_null("file", file);
      append_summary_members(&object, doc, outcome);
      object.finish();
      put_line(doc, &out);
    } else {
      std::string location;
      JsonObject(&location).text("uri", sarif_file_uri(file != nullptr ? file : "-")).finish();
      std::string properties;
      JsonObject members(&properties);
      append_summary_members(&members, doc, outcome);
      members.finish();
      object.raw("location", location).raw("properties", properties).finish();
      // Held for the log, which finish_run_report writes after the last document.
      report.artifacts.push_back(std::move(out));
    }
  }
  // Done for the text format too. Messages from here to the next document carry no file.
  report.in_document = false;
  report.document_name.clear();
}

void finish_run_report(DocContext* doc) {
  StructuredReport& report = doc->structured;
  // A sarif run writes its log even with nothing kept, with empty arrays. In the other formats a
  // log is written only if results or artifacts were kept while the format was sarif.
  if (diagnostics_format(doc) != FORMAT_SARIF && report.results.empty() &&
      report.artifacts.empty()) {
    return;
  }
  std::string log = sarif_log_text(report);
  put_line(doc, &log);
  // Emptied after writing, so that a later log does not repeat these entries.
  report.results.clear();
  report.artifacts.clear();
}

}  // namespace velk
