// The files a run reads, by device and inode, so that any name of one is recognised.
#include "lib/pipeline/read_files.h"

#include "lib/context/doc_context.h"

namespace velk {
namespace {

// Only a regular file loses anything when it is truncated; a terminal or a device named as
// both input and output (/dev/stdin and /dev/stdout on one terminal) is no clash.
bool regular_file_identity(const char* path, FileIdentity* identity) {
  return is_regular_file(path) && file_identity(path, identity);
}

}  // namespace

void note_read_file(DocContext* doc, const char* path) {
  FileIdentity identity;
  if (regular_file_identity(path, &identity)) {
    doc->read_files.files.insert(identity);
  }
}

void note_current_document(DocContext* doc, const char* path) {
  ReadFiles& read = doc->read_files;
  read.has_current = path != nullptr && regular_file_identity(path, &read.current);
  if (read.has_current) {
    read.files.insert(read.current);
  }
}

bool is_read_file(const DocContext* doc, const char* path, bool except_current) {
  const ReadFiles& read = doc->read_files;
  FileIdentity identity;
  if (!file_identity(path, &identity) || read.files.count(identity) == 0) {
    return false;
  }
  return !(except_current && read.has_current && identity == read.current);
}

bool is_same_file(const char* path, const char* other) {
  FileIdentity first;
  FileIdentity second;
  return file_identity(path, &first) && file_identity(other, &second) && first == second;
}

bool is_current_document(const DocContext* doc, const char* path) {
  FileIdentity identity;
  return doc->read_files.has_current && file_identity(path, &identity) &&
         identity == doc->read_files.current;
}

}  // namespace velk
