// ReadFiles: the files a run reads, its documents and configuration files. No output of the
// run (error file, output file) may truncate one of them: that would lose it before or after
// it is read.
#pragma once

#include <set>

#include "lib/platform/files.h"
#include "lib/velk.h"

namespace velk {

struct ReadFiles {
  std::set<FileIdentity> files;
  FileIdentity current;  // the document being processed, when it came from a file
  bool has_current = false;
};

// Notes the file at `path` as read by the run; nothing when it is no regular file (only those
// lose their content when truncated).
void note_read_file(DocContext* doc, const char* path);
// Notes `path` as the document now being processed (nothing for standard input: null).
void note_current_document(DocContext* doc, const char* path);
// True when `path` names a file the run reads. With `except_current`, the document being
// processed does not count (its own output may replace it safely).
bool is_read_file(const DocContext* doc, const char* path, bool except_current);
// True when `path` names the file of the document being processed.
bool is_current_document(const DocContext* doc, const char* path);
// True when both paths name one existing file.
bool is_same_file(const char* path, const char* other);

}  // namespace velk
