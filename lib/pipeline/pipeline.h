// The document pipeline: load (parse), repair, diagnose and save, one document at a time in
// the run's context. Each operation returns the document's status: 0 nothing counted, 1
// warnings or accessibility findings, 2 errors; failures are negative.
#pragma once

#include <cstdint>
#include <cstdio>

#include "lib/velk.h"

namespace velk {

// Failure statuses, errno-style.
inline constexpr int kStatusCannotOpen = -2;  // a file could not be opened or created
inline constexpr int kStatusWriteFailed = -5;  // the output could not be written completely
inline constexpr int kStatusNoSource = -12;   // no byte source for an opened file (empty file)
inline constexpr int kStatusBadArgument = -22;
inline constexpr int kStatusTooLarge = -27;   // the document's text does not fit the buffer

// Opens and parses the file at `path` in `input-encoding`; with `keep-time` its times are
// kept for the next write_document_file. -2 after reporting "Can't open" when the file
// cannot be opened; -12 without a message for an empty or unmappable file.
int parse_named_file(DocContext* doc, const char* path);
// Parses standard input (which stays open).
int load_document_stdin(DocContext* doc);
// The parse step proper: snapshot of the options, a new lexer and tree, the byte-order mark,
// then the HTML or XML tree builder. The stream is borrowed for the call. A document with
// more text than the text buffer holds reports "Document too large" and returns -27; it is
// then neither repaired nor written.
int load_document_stream(DocContext* doc, InputStream* stream);

// The clean-and-repair steps in their fixed order (none for XML input).
int repair_document(DocContext* doc);
// The doctype information, counts summary, errors block and accessibility checks.
int diagnose_document(DocContext* doc);

// The save-time steps and the printer into `stream`, then the option snapshot restored.
int write_document_stream(DocContext* doc, OutputStream* stream);
// Writes the document to `path`. With `write-back` the new text goes to a temporary file in
// the target's directory that replaces the target (a symbolic link's destination) only after
// a complete write, keeping its permission bits; the target is never lost. An output file
// that is the document's own input is replaced the same way. With errors
// counted, `write-back` set and no `force-output`, returns 2 and touches nothing.
// A file that cannot be created reports "Can't open" (-2); a failed write reports
// "Can't write" (-5) and, for write-back, leaves the original untouched. Kept times are
// put on the written file.
int write_document_file(DocContext* doc, const char* path);
// Writes the document to standard output; a write error reports "Can't write" (-5).
int write_document_stdout(DocContext* doc);

// Makes the file at `path` (truncated) the diagnostics destination and returns its stream,
// which the context owns; a previous error file is closed first (close_error_file). Null
// after reporting "Can't open" when it cannot be opened; the diagnostics then stay where
// they were. Every write to the file ends on a line boundary.
FILE* open_error_file(DocContext* doc, const char* path);
// Writes what the error file still holds, closes it and puts the diagnostics back on
// standard error; when any of its bytes could not be written, reports "Can't write" there
// (an error). Nothing while the diagnostics are on standard error.
void close_error_file(DocContext* doc);

// 2 when errors were counted, else 1 for warnings or accessibility findings, else 0.
int document_status(const DocContext* doc);
uint32_t error_count(const DocContext* doc);
uint32_t warning_count(const DocContext* doc);
uint32_t access_count(const DocContext* doc);

}  // namespace velk
