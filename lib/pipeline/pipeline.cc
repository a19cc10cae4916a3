// The pipeline operations: loading a document into the context, repairing and diagnosing
// it, and saving it to a stream, a file (or back over its input) or standard output.
#include "lib/pipeline/pipeline.h"

#include <optional>
#include <string>
#include <utility>

#include "lib/access/access.h"
#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/attributes.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/file_input.h"
#include "lib/io/input_bytes.h"
#include "lib/io/input_stream.h"
#include "lib/io/mem.h"
#include "lib/io/output_stream.h"
#include "lib/lexer/doctype_choice.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/html5_document.h"
#include "lib/parser/parser.h"
#include "lib/parser/xml_parser.h"
#include "lib/pipeline/code_points.h"
#include "lib/pipeline/context_create.h"
#include "lib/pipeline/input_choice.h"
#include "lib/pipeline/input_sniff.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/pipeline_steps.h"
#include "lib/pipeline/read_files.h"
#include "lib/platform/files.h"
#include "lib/platform/replacement_file.h"
#include "lib/report/file_messages.h"
#include "lib/report/reporter.h"
#include "lib/report/stream_hooks.h"
#include "lib/report/structured_report.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

bool option_on(const DocContext* doc, OptionId id) { return option_get(doc, id) != 0; }

EncodingId input_encoding(const DocContext* doc) {
  return static_cast<EncodingId>(option_get(doc, OPT_INPUT_ENCODING));
}

// An output stream over `file` that leaves closing the file to the caller, who checks
// that everything reached it.
OutputStream* borrowed_output(DocContext* doc, FILE* file) {
  OutputStream* stream =
      open_stdio_output(file, static_cast<EncodingId>(option_get(doc, OPT_OUTPUT_ENCODING)),
                        static_cast<NewlineMode>(option_get(doc, OPT_NEWLINE)));
  stream->file_borrowed = true;
  // The structured formats tell whether the written bytes differ from the input's.
  if (diagnostics_format(doc) != FORMAT_TEXT) {
    stream->byte_sink.block->digest = &doc->structured.output_digest;
  }
  return stream;
}

int write_to_borrowed_file(DocContext* doc, FILE* file) {
  flush_standard_error();
  OutputStream* stream = borrowed_output(doc, file);
  const int status = write_document_stream(doc, stream);
  release_output_stream(stream);
  return status;
}

// Only the structured formats compare input and output, so text runs do not pay for reading
// a mapped input a second time.
void note_input_digest(DocContext* doc, const InputStream* stream) {
  StructuredReport& report = doc->structured;
  report.input_digest_known = diagnostics_format(doc) != FORMAT_TEXT &&
                              byte_source_digest(stream->byte_source, &report.input_digest);
  report.output_digest = ByteDigest{};
}

int report_write_failure(DocContext* doc, const char* path) {
  report_file_problem(doc, FILE_CANNOT_WRITE, path);
  return kStatusWriteFailed;
}

// Replaces the file at `path` without ever losing it: the new text goes to a temporary
// beside it, which is renamed over it only after a complete write.
int write_back_file(DocContext* doc, const char* path) {
  ReplaceFailure failure = REPLACE_CANNOT_CREATE;
  std::optional<ReplacementFile> replacement = ReplacementFile::create(path, &failure);
  if (!replacement) {
    if (failure == REPLACE_NOT_WRITABLE) {
      report_file_problem(doc, FILE_NOT_WRITABLE, path);
    } else if (failure == REPLACE_OWNER_NOT_KEPT) {
      report_file_problem(doc, FILE_OWNER_NOT_KEPT, path);
    } else {
      report_cannot_open(doc, path, LEVEL_ERROR);
    }
    return kStatusCannotOpen;
  }
  const int status = write_to_borrowed_file(doc, replacement->stream());
  if (!replacement->commit()) {
    return report_write_failure(doc, path);
  }
  // The rewritten file is a new file: later outputs of the run must spare it as well.
  note_read_file(doc, replacement->target_path().c_str());
  apply_kept_times(doc->kept_times, replacement->target_path().c_str());
  return status;
}

// The plain truncating write of an output file (which may be a device or a pipe).
int write_new_file(DocContext* doc, const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    report_cannot_open(doc, path, LEVEL_ERROR);
    return kStatusCannotOpen;
  }
  const int status = write_to_borrowed_file(doc, file);
  const bool failed = std::ferror(file) != 0;
  if (std::fclose(file) != 0 || failed) {
    return report_write_failure(doc, path);
  }
  apply_kept_times(doc->kept_times, path);
  return status;
}

// The stream reads on in `encoding`, and the option says so for what looks at it later, as
// for a byte-order mark.
void use_input_encoding(DocContext* doc, InputStream* stream, int encoding) {
  stream->enc_id = static_cast<EncodingId>(encoding);
  option_set_int(doc, OPT_INPUT_ENCODING, encoding);
}

// Big5, Shift_JIS and ISO-2022 text is carried as its own byte values, which only an output
// in the same encoding writes as the characters they are: anything else would make wrong
// references of them. Such a document is read in its declared encoding only when it is also
// written in it, which it is unless the user named another output encoding.
bool writes_back_declared(DocContext* doc, int declared) {
  if (declared != ENC_BIG5 && declared != ENC_SHIFTJIS && declared != ENC_ISO2022) {
    return true;
  }
  if (doc->options.output_encoding_given) {
    return option_get(doc, OPT_OUTPUT_ENCODING) == declared;
  }
  option_set_int(doc, OPT_OUTPUT_ENCODING, declared);
  // As for a named legacy output encoding, XML output then says which one it is.
  if (option_get(doc, OPT_OUTPUT_XML) != 0) {
    option_set_int(doc, OPT_ADD_XML_DECL, 1);
  }
  return true;
}

// An HTML5 document is decoded whole. Without a named encoding, a mark or a declaration,
// valid UTF-8 is UTF-8 and anything else windows-1252. The bytes go before the parse starts.
std::string decode_whole_input(DocContext* doc, InputStream* stream, bool encoding_known) {
  std::string bytes = read_input_bytes(stream);
  if (!encoding_known) {
    use_input_encoding(doc, stream, is_valid_utf8(bytes) ? ENC_UTF8 : ENC_WIN1252);
  }
  return decode_to_utf8(doc, std::move(bytes), stream->enc_id);
}

// The output of an HTML5 document is UTF-8 unless the user named another encoding.
void build_html5_from_stream(DocContext* doc, InputStream* stream, bool encoding_known) {
  if (!doc->options.output_encoding_given) {
    option_set_int(doc, OPT_OUTPUT_ENCODING, ENC_UTF8);
  }
  build_html5_document(doc, decode_whole_input(doc, stream, encoding_known));
}

}  // namespace

int load_document_stream(DocContext* doc, InputStream* stream) {
  const bool input_xml = option_on(doc, OPT_INPUT_XML);
  doc->input = stream;
  options_take_snapshot(doc);

  release_document(doc);
  mem_release(doc->input_doctype_fpi);
  doc->input_doctype_fpi = nullptr;

  doc->lexer = make_lexer(doc);
  doc->document = doc->lexer;
  if (doc->lexer != nullptr) {
    doc->tree.src_line = doc->lexer->token_line;
    doc->tree.src_column = doc->lexer->token_column;
  }

  doc->bom_seen = false;
  const int bom_encoding = detect_bom(stream);
  if (bom_encoding >= 0) {
    doc->bom_seen = true;
    stream->enc_id = static_cast<EncodingId>(bom_encoding);
    option_set_int(doc, OPT_INPUT_ENCODING, bom_encoding);
  }

  const InputChoice choice = choose_input(doc, stream, input_xml);
  doc->html5_document = choice.html5;
  if (choice.declared_encoding >= 0 && choice.declared_encoding != stream->enc_id &&
      writes_back_declared(doc, choice.declared_encoding)) {
    use_input_encoding(doc, stream, choice.declared_encoding);
  }

  if (input_xml) {
    build_xml_document(doc);
  } else {
    // A warning about the byte-order mark is shown but not counted for HTML.
    doc->warning_count = 0;
    if (choice.html5) {
      const bool encoding_known = doc->options.input_encoding_given || doc->bom_seen ||
                                  choice.declared_encoding >= 0;
      build_html5_from_stream(doc, stream, encoding_known);
    } else {
      build_document(doc);
    }
  }
  check_tree_links(doc);
  doc->input = nullptr;
  if (doc->lexer != nullptr && doc->lexer->text_buffer_full) {
    report_document_too_large(doc);
    return kStatusTooLarge;
  }
  return document_status(doc);
}

int parse_named_file(DocContext* doc, const char* path) {
  note_current_document(doc, path);
  NamedFileInput file;
  const int opened = file.open(stream_hooks(doc), path, input_encoding(doc),
                               option_on(doc, OPT_KEEP_TIME), doc->kept_times);
  if (opened == kStatusCannotOpen) {
    report_cannot_open(doc, path, LEVEL_ERROR);
    return opened;
  }
  if (opened < 0) {
    return opened;
  }
  const int status = load_document_stream(doc, file.stream());
  note_input_digest(doc, file.stream());
  return status;
}

int load_document_stdin(DocContext* doc) {
  note_current_document(doc, nullptr);
  InputStream* stream = open_stdio_input(stream_hooks(doc), stdin, input_encoding(doc));
  const int status = load_document_stream(doc, stream);
  note_input_digest(doc, stream);
  close_input_stream(stream, false);
  return status;
}

int repair_document(DocContext* doc) {
  if (!option_on(doc, OPT_INPUT_XML)) {
    run_repair_steps(doc);
  }
  return document_status(doc);
}

int diagnose_document(DocContext* doc) {
  if (!option_on(doc, OPT_QUIET)) {
    emit_doctype_info(doc, doctype_facts(doc));
    emit_counts_summary(doc);
  }
  if (doc->error_count > 0 && !option_on(doc, OPT_FORCE_OUTPUT)) {
    emit_errors_block(doc);
  }
  if (option_get(doc, OPT_ACCESSIBILITY_CHECK) != 0) {
    run_access_checks(doc);
  }
  return document_status(doc);
}

int write_document_stream(DocContext* doc, OutputStream* stream) {
  run_save_steps(doc, stream);
  return document_status(doc);
}

int write_document_file(DocContext* doc, const char* path) {
  const bool write_back = option_on(doc, OPT_WRITE_BACK);
  if (doc->error_count > 0 && write_back && !option_on(doc, OPT_FORCE_OUTPUT)) {
    return document_status(doc);
  }
  // Write-back replaces an existing file; a target that does not exist yet has nothing to
  // lose and is written directly.
  if (write_back && is_regular_file(path)) {
    return write_back_file(doc, path);
  }
  // An output file that is the document's own input is replaced the same way: truncating
  // it first would lose the document on a full disk.
  if (is_current_document(doc, path) && is_regular_file(path)) {
    return write_back_file(doc, path);
  }
  return write_new_file(doc, path);
}

int write_document_stdout(DocContext* doc) {
  const int status = write_to_borrowed_file(doc, stdout);
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  std::clearerr(stdout);
  if (failed) {
    return report_write_failure(doc, "stdout");
  }
  return status;
}

FILE* open_error_file(DocContext* doc, const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    report_cannot_open(doc, path, LEVEL_ERROR);
    return nullptr;
  }
  close_error_file(doc);
  doc->diagnostics_out =
      open_line_output(file, static_cast<EncodingId>(option_get(doc, OPT_OUTPUT_ENCODING)),
                       static_cast<NewlineMode>(option_get(doc, OPT_NEWLINE)));
  doc->error_file_path = path;
  return file;
}

void close_error_file(DocContext* doc) {
  OutputStream* stream = doc->diagnostics_out;
  if (stream == nullptr || stream == standard_error_stream()) {
    return;
  }
  drain_byte_sink(&stream->byte_sink);
  bool failed = output_stream_failed(stream);
  FILE* file = byte_sink_file(stream->byte_sink);
  stream->file_borrowed = true;  // closed here, where its result is seen
  release_output_stream(stream);
  failed = (file != nullptr && std::fclose(file) != 0) || failed;
  // The failure is told where the user can see it, and counts like any error.
  doc->diagnostics_out = standard_error_stream();
  if (failed) {
    report_file_problem(doc, FILE_CANNOT_WRITE, doc->error_file_path.c_str());
  }
  doc->error_file_path.clear();
}

}  // namespace velk
